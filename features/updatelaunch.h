// Hands the mouse over to the firmware updater of its family.
#pragma once

#include <QString>

class Hid_Thread;

namespace updatelaunch {

// The updater's output, appended in the settings folder.
inline constexpr const char *logFile = "update.log";

// The updater of the family of the connected mouse, among the shipped files.
QString updaterPath(unsigned catalogueIndex);
// Stops the input loop, waits until it has let go of the mouse, and starts the updater in its own
// folder, detached: quitting configurator never ends an update that runs.
void openUpdater(Hid_Thread &link);

} // namespace updatelaunch
