#include "shortcutinhibitor.h"

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace input {

// Objects of the window's own Wayland connection, on an event queue of their own so that Qt's
// dispatching never meets them.
struct ShortcutInhibitor::Wayland {
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_registry *registry = nullptr;
    wl_seat *seat = nullptr;
    zwp_keyboard_shortcuts_inhibit_manager_v1 *manager = nullptr;
    zwp_keyboard_shortcuts_inhibitor_v1 *inhibitor = nullptr;

    ~Wayland()
    {
        if (inhibitor)
            zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor);
        if (manager)
            zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(manager);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_flush(display);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                       uint32_t)
    {
        auto *wayland = static_cast<Wayland *>(data);
        if (!wayland->manager &&
            std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) == 0)
            wayland->manager =
                static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1 *>(wl_registry_bind(
                    registry, name, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
        // The first seat: the one whose keyboard reaches the window.
        else if (!wayland->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
            wayland->seat =
                static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }

    static void globalRemoved(void *, wl_registry *, uint32_t) {}

    static const wl_registry_listener listener;
};

const wl_registry_listener ShortcutInhibitor::Wayland::listener{&Wayland::global,
                                                                &Wayland::globalRemoved};

ShortcutInhibitor::ShortcutInhibitor(QWindow *window) : window_(window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!window_ || !native ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
    if (!display)
        return;
    auto wayland = std::make_unique<Wayland>();
    wayland->display = display;
    wayland->queue = wl_display_create_queue(display);
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), wayland->queue);
    wayland->registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(wayland->registry, &Wayland::listener, wayland.get());
    if (wl_display_roundtrip_queue(display, wayland->queue) < 0 || !wayland->manager ||
        !wayland->seat)
        return;
    wayland_ = std::move(wayland);
}

ShortcutInhibitor::~ShortcutInhibitor() = default;

bool ShortcutInhibitor::supported() const
{
    return wayland_ != nullptr;
}

bool ShortcutInhibitor::active() const
{
    return wayland_ && wayland_->inhibitor;
}

void ShortcutInhibitor::setActive(bool active)
{
    if (!wayland_ || active == this->active())
        return;
    if (active) {
        auto *surface = static_cast<wl_surface *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface",
                                                                                window_));
        if (!surface)
            return;
        wayland_->inhibitor = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(
            wayland_->manager, surface, wayland_->seat);
    } else {
        zwp_keyboard_shortcuts_inhibitor_v1_destroy(wayland_->inhibitor);
        wayland_->inhibitor = nullptr;
    }
    // Its answers (active, inactive) are not needed: read them off the queue.
    wl_display_dispatch_queue_pending(wayland_->display, wayland_->queue);
    wl_display_flush(wayland_->display);
}

} // namespace input
