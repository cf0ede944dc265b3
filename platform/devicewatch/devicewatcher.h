// Notices of HID interfaces that arrive on the machine or leave it.
//
// The configurator restarts its device check on any notice; the updater tells arrivals from
// removals. Two watchers stand behind the interface, chosen as hid::systemBus() chooses its
// bus: a libudev monitor of the hidraw subsystem on real hardware, and the plug and unplug
// notices of the mouse simulator when KX720_SIMULATOR names its socket.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace devicewatch {

class DeviceWatcher : public QObject {
    Q_OBJECT
public:
    enum class Change { Arrived, Removed };
    Q_ENUM(Change)

    using QObject::QObject;

    // True once notices can come in: the udev monitor is open, or the simulator has taken
    // the watch request. A watcher that is not watching stays silent; it never fails loudly.
    virtual bool isWatching() const = 0;

signals:
    // One interface arrived or left. The path is the one hid::DeviceInfo::path names it by:
    // the hidraw node (/dev/hidrawN) on real hardware, the simulator's own path otherwise.
    // Emitted on the thread that created the watcher.
    void deviceChanged(devicewatch::DeviceWatcher::Change change, const QString &path);
};

// The watcher of this process: the simulator's when KX720_SIMULATOR is set, udev's otherwise.
// The pointer owns the watcher; a parent given here must outlive it (a member of the parent,
// as the widgets hold it, is destroyed first).
std::unique_ptr<DeviceWatcher> makeDeviceWatcher(QObject *parent = nullptr);

std::unique_ptr<DeviceWatcher> makeUdevWatcher(QObject *parent = nullptr);
// Connects without blocking; while the simulator cannot be reached it tries again every
// second, so the watcher may be created before the simulator listens.
std::unique_ptr<DeviceWatcher> makeSimulatorWatcher(const QString &socketPath,
                                                    QObject *parent = nullptr);

} // namespace devicewatch
