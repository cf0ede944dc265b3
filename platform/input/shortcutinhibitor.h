// Asks a Wayland compositor to pass its own shortcuts (Super, Alt + Tab and the like) to one
// window while it records keys, through the keyboard-shortcuts-inhibit protocol. A compositor
// without the protocol, or a platform other than Wayland, keeps its shortcuts: supported() then
// says so, and the window tells the user which keys it cannot record.
#pragma once

#include <memory>

class QWindow;

namespace input {

class ShortcutInhibitor {
public:
    explicit ShortcutInhibitor(QWindow *window);
    ~ShortcutInhibitor();
    ShortcutInhibitor(const ShortcutInhibitor &) = delete;
    ShortcutInhibitor &operator=(const ShortcutInhibitor &) = delete;

    bool supported() const;
    // Asks for the desktop's shortcuts while active, and gives them back after.
    void setActive(bool active);
    bool active() const;

private:
    struct Wayland;
    QWindow *window_ = nullptr;
    std::unique_ptr<Wayland> wayland_;
};

} // namespace input
