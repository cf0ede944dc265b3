// Where the program's files are. The shipped data lies beside the program; the settings that
// the user changes (configuration, profiles, name list, macros, gun presets) live under
// modules/setting, modules/macro and modules/gun of the working folder, which the program
// chooses once at start-up:
//  - the program's own folder when the user may write to it (the build folder, a copy of the
//    program the user owns): the program runs in place;
//  - otherwise (an installed, read-only copy) the user's folder under the XDG config home,
//    into which every shipped settings file that the user does not have yet is copied; a file
//    the user has is never replaced.
// Read-only data (languages, images, the updaters, the factory profile) is always the shipped
// one, reached through shippedPath().
#pragma once

#include <QString>
#include <QStringList>

namespace datafolder {

// Name of the user's folder under the XDG config home.
inline constexpr const char *userFolderName = "torva-kx720";

// The folders under modules/ that hold the user's settings.
QStringList settingsFolders();

struct Choice {
    // The program's folder, holding the shipped data.
    QString shipped;
    // The working folder: the settings files are relative to it.
    QString working;
    bool inPlace = true;
};

// In place when the settings folders of programFolder (or programFolder itself, where they are
// missing) can be written; else configHome/torva-kx720.
Choice choose(const QString &programFolder, const QString &configHome);

// Copies into the working folder the shipped settings files it lacks. False, with the reason,
// when a folder or a file could not be made; what could be copied is copied.
bool seed(const Choice &choice, QString *error);

// Chooses for this process (configHome from QStandardPaths), seeds, and makes the working
// folder the current one. Returns the choice; a failure is written to the debug output.
Choice setUp(const QString &programFolder);

// The absolute path of shipped, read-only data, such as "modules/i18n/": in the folder of the
// process's choice, or in the current folder before setUp().
QString shippedPath(const QString &relative);

} // namespace datafolder
