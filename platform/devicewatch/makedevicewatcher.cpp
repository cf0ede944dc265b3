/*
 * Picks the watcher from the simulator environment variable; an empty value counts as unset and
 * gives the udev watcher.
 */
#include "devicewatcher.h"
#include "hid/hidbus.h"

namespace devicewatch {

std::unique_ptr<DeviceWatcher> makeDeviceWatcher(QObject *parent)
{
    const QString socketPath = qEnvironmentVariable(hid::simulatorEnvironmentVariable);
    return socketPath.isEmpty() ? makeUdevWatcher(parent)
                                : makeSimulatorWatcher(socketPath, parent);
}

} // namespace devicewatch
