// A copy of the runnable folder for a test: the program from the build, the data it ships.
#pragma once

#include <QString>

// Copies configurator and the files it ships under modules/ into target, with an empty macro
// folder. The settings that the build keeps for the user once they exist there (profiles, the
// configuration, the name list, gun presets) come from the source tree as shipped, so that a
// folder the user ran the program in gives every test the same start. False, with the reason
// in error, when a file cannot be copied.
bool copyRunnableFolder(const QString &target, QString *error);
