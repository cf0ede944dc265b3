// The entry that starts configurator with the desktop session: off until the user turns it on
// with `configurator --autostart on`, as the program lives in the tray.
#pragma once

#include <QString>

namespace autostart {

// $XDG_CONFIG_HOME/autostart/<id>.desktop
QString entryPath();
// Writes the entry, starting program, or removes it. False, after a message on standard
// error, when the file cannot be written or removed.
bool set(bool on, const QString &program);
// `--autostart on|off` for this program: the exit code, or -1 when the arguments do not ask.
int handleOption(int argc, char **argv);

} // namespace autostart
