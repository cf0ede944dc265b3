// Arrivals and removals of hidraw nodes, from the udev monitor's netlink socket.
#include "devicewatcher.h"

#include <QSocketNotifier>
#include <cstring>
#include <libudev.h>

namespace devicewatch {
namespace {

class UdevWatcher final : public DeviceWatcher {
public:
    explicit UdevWatcher(QObject *parent) : DeviceWatcher(parent)
    {
        udev_ = udev_new();
        if (udev_ != nullptr)
            monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        // Only hidraw nodes: they are the paths the hidraw backend of hidapi opens.
        if (monitor_ == nullptr ||
            udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor_) < 0) {
            qDebug("device watch: no udev monitor, device changes go unnoticed");
            return;
        }
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &UdevWatcher::receive);
    }

    ~UdevWatcher() override
    {
        delete notifier_; // before the socket it watches is closed
        udev_monitor_unref(monitor_);
        udev_unref(udev_);
    }

    bool isWatching() const override { return notifier_ != nullptr && notifier_->isEnabled(); }

private:
    // One message per activation: the notifier fires again while more are queued.
    void receive()
    {
        udev_device *device = udev_monitor_receive_device(monitor_);
        if (device == nullptr)
            return;
        const char *action = udev_device_get_action(device);
        const char *node = udev_device_get_devnode(device);
        if (action != nullptr && node != nullptr) {
            const QString path = QString::fromLocal8Bit(node);
            if (std::strcmp(action, "add") == 0)
                emit deviceChanged(Change::Arrived, path);
            else if (std::strcmp(action, "remove") == 0)
                emit deviceChanged(Change::Removed, path);
        }
        udev_device_unref(device);
    }

    udev *udev_ = nullptr;
    udev_monitor *monitor_ = nullptr;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace

std::unique_ptr<DeviceWatcher> makeUdevWatcher(QObject *parent)
{
    return std::make_unique<UdevWatcher>(parent);
}

} // namespace devicewatch
