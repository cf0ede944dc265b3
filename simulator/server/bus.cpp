/*
 * Owns the served mice and maps their collections to device paths: one path per collection, or, in
 * the hidraw presentation, one shared node per mouse for every collection except the boot
 * loader's. The constructor turns each mouse's listeners into the inputQueued signal and a
 * deferred switchMode. plug, unplug and switchMode announce each path that appears or disappears.
 */
#include "server/bus.h"

#include <QJsonObject>
#include <QTimer>

namespace simserver {
namespace {

// A real device takes a moment to enumerate again; the answer that asked for it goes first.
constexpr int modeSwitchDelayMs = 20;

// A path that names no served mouse, or a kind this presentation has no path for, is refused with
// the same reason as a device that has gone.
simfw::TransferResult noSuchPath(const QString &path)
{
    simfw::TransferResult result;
    result.error = QStringLiteral("no such path \"%1\"").arg(path);
    result.reason = QString::fromLatin1(simfw::reason::gone);
    return result;
}

} // namespace

Bus::Bus(std::vector<std::unique_ptr<simfw::Mouse>> mice, Presentation presentation,
         QObject *parent)
    : QObject(parent), mice_(std::move(mice)), presentation_(presentation)
{
    for (const auto &m : mice_) {
        simfw::Mouse *mouse = m.get();
        mouse->setInputListener(
            [this, mouse](simfw::Interface iface) { emit inputQueued(mouse, iface); });
        // With this as the timer's context, a pending switch is dropped if the bus is destroyed
        // first.
        mouse->setModeSwitchListener([this, mouse] {
            QTimer::singleShot(modeSwitchDelayMs, this, [this, mouse] { switchMode(*mouse); });
        });
        if (presentation_ == Presentation::Hidraw)
            nodes_[mouse] = std::make_unique<simfw::HidrawNode>(*mouse);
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

// In hidraw, every collection except the boot loader's lives on the shared Hidraw node; in the
// Windows presentation, each collection is its own node.
simfw::Interface Bus::nodeOf(simfw::Interface collection) const
{
    if (presentation_ == Presentation::Hidraw && collection != simfw::Interface::Bootloader)
        return simfw::Interface::Hidraw;
    return collection;
}

bool Bus::isNode(simfw::Interface kind) const
{
    // In hidraw, only the kinds that map to themselves have paths, Hidraw and Bootloader;
    // otherwise every kind except Hidraw does.
    if (presentation_ == Presentation::Hidraw)
        return nodeOf(kind) == kind;
    return kind != simfw::Interface::Hidraw;
}

std::vector<std::pair<QString, simfw::InterfaceInfo>>
Bus::presentPaths(const simfw::Mouse &mouse) const
{
    std::vector<std::pair<QString, simfw::InterfaceInfo>> paths;
    const auto collections = mouse.presentInterfaces();
    for (simfw::InterfaceInfo info : collections) {
        const simfw::Interface node = nodeOf(info.kind);
        // The collections of a hidraw node are one USB interface: the first one's number.
        if (node == simfw::Interface::Hidraw)
            info.number = collections.front().number;
        // In hidraw, several collections share one path, so a path can repeat here; enumerate
        // lists each collection, and presentNodes keeps one of each path.
        paths.emplace_back(simfw::interfacePath(mouse.identity().entry, node), info);
    }
    return paths;
}

QStringList Bus::presentNodes(const simfw::Mouse &mouse) const
{
    QStringList nodes;
    for (const auto &[path, info] : presentPaths(mouse)) {
        if (!nodes.contains(path))
            nodes.append(path);
    }
    return nodes;
}

QJsonArray Bus::enumerate(int vendorId, int productId) const
{
    QJsonArray devices;
    for (const auto &m : mice_) {
        const int vid = m->presentVendorId();
        const int pid = m->presentProductId();
        // 0 is a wildcard: enumerate(0, 0) lists every mouse, and enumerate(vid, 0) lists only
        // those with that vendor ID.
        if ((vendorId != 0 && vendorId != vid) || (productId != 0 && productId != pid))
            continue;
        for (const auto &[path, info] : presentPaths(*m)) {
            devices.append(QJsonObject{
                {"path", path},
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

OpenOutcome Bus::open(const QString &path)
{
    const auto parsed = simfw::parseInterfacePath(path);
    simfw::Mouse *found = parsed ? mouse(parsed->entry) : nullptr;
    // parsed is dereferenced only after found is non-null, which already implies that parsed holds
    // a value.
    if (!found || !isNode(parsed->kind))
        return {nullptr, noSuchPath(path)};
    OpenOutcome outcome;
    if (presentation_ == Presentation::Hidraw) {
        outcome.file = nodes_.at(found)->open(parsed->kind, &outcome.refusal);
    } else {
        outcome.refusal = found->open(parsed->kind);
        if (outcome.refusal.ok)
            outcome.file = std::make_unique<simfw::CollectionFile>(*found, parsed->kind);
    }
    return outcome;
}

void Bus::plug(simfw::Mouse &mouse)
{
    if (mouse.plugged())
        return;
    mouse.plug();
    for (const QString &path : presentNodes(mouse))
        emit interfaceAdded(path);
}

void Bus::unplug(simfw::Mouse &mouse)
{
    if (!mouse.plugged())
        return;
    // Paths are gathered before unplugging, and unplugged goes out before the removals, so
    // connections on the mouse end before watchers hear that the paths are gone.
    const QStringList nodes = presentNodes(mouse);
    mouse.unplug();
    emit unplugged(&mouse);
    for (const QString &path : nodes)
        emit interfaceRemoved(path);
}

void Bus::switchMode(simfw::Mouse &mouse)
{
    const QStringList nodes = presentNodes(mouse);
    if (!nodes.isEmpty())
        emit unplugged(&mouse);
    // If the switch does not complete, no add or remove is announced, although connections were
    // already told to end.
    if (!mouse.completeModeSwitch())
        return;
    // Every old path is removed before any new one is added, even a path present in both modes.
    for (const QString &path : nodes)
        emit interfaceRemoved(path);
    for (const QString &path : presentNodes(mouse))
        emit interfaceAdded(path);
}

} // namespace simserver
