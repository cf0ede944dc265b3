#include "server/bus.h"

#include <QJsonObject>
#include <QTimer>

namespace simserver {
namespace {

// A real device takes a moment to enumerate again; the answer that asked for it goes first.
constexpr int modeSwitchDelayMs = 20;

} // namespace

Bus::Bus(std::vector<std::unique_ptr<simfw::Mouse>> mice, QObject *parent)
    : QObject(parent), mice_(std::move(mice))
{
    for (const auto &m : mice_) {
        simfw::Mouse *mouse = m.get();
        mouse->setInputListener(
            [this, mouse](simfw::Interface iface) { emit inputQueued(mouse, iface); });
        mouse->setModeSwitchListener([this, mouse] {
            QTimer::singleShot(modeSwitchDelayMs, this, [this, mouse] { switchMode(*mouse); });
        });
    }
}

simfw::Mouse *Bus::mouse(int entry) const
{
    for (const auto &m : mice_) {
        if (m->identity().entry == entry)
            return m.get();
    }
    return nullptr;
}

QJsonArray Bus::enumerate(int vendorId, int productId) const
{
    QJsonArray devices;
    for (const auto &m : mice_) {
        const simfw::Identity &id = m->identity();
        const int vid = m->presentVendorId();
        const int pid = m->presentProductId();
        if ((vendorId != 0 && vendorId != vid) || (productId != 0 && productId != pid))
            continue;
        for (const simfw::InterfaceInfo &info : m->presentInterfaces()) {
            devices.append(QJsonObject{
                {"path", simfw::interfacePath(id.entry, info.kind)},
                {"vid", vid},
                {"pid", pid},
                {"usage_page", info.usagePage},
                {"usage", info.usage},
                {"interface", info.number},
                {"product", simfw::productString},
            });
        }
    }
    return devices;
}

void Bus::plug(simfw::Mouse &mouse)
{
    if (mouse.plugged())
        return;
    mouse.plug();
    for (const simfw::InterfaceInfo &info : mouse.presentInterfaces())
        emit interfaceAdded(simfw::interfacePath(mouse.identity().entry, info.kind));
}

void Bus::unplug(simfw::Mouse &mouse)
{
    if (!mouse.plugged())
        return;
    const auto interfaces = mouse.presentInterfaces();
    mouse.unplug();
    emit unplugged(&mouse);
    for (const simfw::InterfaceInfo &info : interfaces)
        emit interfaceRemoved(simfw::interfacePath(mouse.identity().entry, info.kind));
}

void Bus::switchMode(simfw::Mouse &mouse)
{
    const auto interfaces = mouse.presentInterfaces();
    if (!interfaces.empty())
        emit unplugged(&mouse);
    if (!mouse.completeModeSwitch())
        return;
    const int entry = mouse.identity().entry;
    for (const simfw::InterfaceInfo &info : interfaces)
        emit interfaceRemoved(simfw::interfacePath(entry, info.kind));
    for (const simfw::InterfaceInfo &info : mouse.presentInterfaces())
        emit interfaceAdded(simfw::interfacePath(entry, info.kind));
}

} // namespace simserver
