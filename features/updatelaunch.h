// Hands the mouse over to the firmware updater of its family.
#pragma once

#include <QString>

class Hid_Thread;
class QObject;

namespace updatelaunch {

// Time for the input loop to let go of the mouse before the updater opens it.
inline constexpr int releaseDelayMs = 500;

// The updater of the family of the connected mouse, relative to the program's folder.
QString updaterPath(unsigned catalogueIndex);
// Stops the input loop, waits, and starts the updater as a child of parent without waiting
// for it.
void openUpdater(Hid_Thread &link, QObject *parent);

} // namespace updatelaunch
