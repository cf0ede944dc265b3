// The virtual HID bus: the mice being served, what is plugged in, and the announcements of
// changes that connections pass on.
#pragma once

#include "firmware/mouse.h"

#include <QJsonArray>
#include <QObject>

#include <memory>
#include <vector>

namespace simserver {

class Bus : public QObject {
    Q_OBJECT
public:
    explicit Bus(std::vector<std::unique_ptr<simfw::Mouse>> mice, QObject *parent = nullptr);

    // nullptr when no mouse of that catalogue entry is served.
    simfw::Mouse *mouse(int entry) const;
    simfw::Mouse &firstMouse() const { return *mice_.front(); }
    const std::vector<std::unique_ptr<simfw::Mouse>> &mice() const { return mice_; }

    // Interfaces of the plugged mice with these identifiers (0 matches any), as the enumerate
    // reply lists them.
    QJsonArray enumerate(int vendorId, int productId) const;

    void plug(simfw::Mouse &mouse);
    void unplug(simfw::Mouse &mouse);
    // The mouse leaves the bus and comes back in the mode its firmware asked for.
    void switchMode(simfw::Mouse &mouse);

signals:
    void interfaceAdded(const QString &path);
    void interfaceRemoved(const QString &path);
    // Connections on the mouse's interfaces must end.
    void unplugged(simfw::Mouse *mouse);
    void inputQueued(simfw::Mouse *mouse, simfw::Interface iface);

private:
    std::vector<std::unique_ptr<simfw::Mouse>> mice_;
};

} // namespace simserver
