// Keys and mouse buttons pressed anywhere on the desktop, seen before any window gets them.
//
// A capture reports key events as a PC keyboard in scan-code set 1 makes them (make code,
// E0 prefix, Alt held) and button events as the mouse messages of the hook set's table, so
// the translation tables above this layer stay the same on every system. On Linux the events
// come from XInput 2 raw events on the root window of the X display named by DISPLAY, read on
// the thread that installed the capture; without a reachable X server there is no capture.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace input {

// One key going down or up.
struct KeyEvent {
    bool down = false;
    quint16 scanCode = 0;  // set-1 make code without its E0 prefix
    bool extended = false; // the make code has the E0 prefix
    bool altDown = false;  // an Alt key was held
};

// Mouse button messages: left down, left up, left double click, right down, right up, right
// double click, middle down, middle up. The double clicks never come from a capture.
enum ButtonMessage : quint16 {
    LeftDown = 0x201,
    LeftUp = 0x202,
    LeftDoubleClick = 0x203,
    RightDown = 0x204,
    RightUp = 0x205,
    RightDoubleClick = 0x206,
    MiddleDown = 0x207,
    MiddleUp = 0x208,
};

// One button going down or up, with the pointer's position on the screen.
struct ButtonEvent {
    quint16 message = 0;
    int x = 0;
    int y = 0;
};

struct Set1Code {
    quint16 scanCode = 0; // 0: the key has no set-1 code
    bool extended = false;
};

// The set-1 code of a Linux key (evdev KEY_* code). Right Shift carries the extended flag and
// Num Lock and Pause trade codes (E0 45, 45), as system keyboard hooks report them. With Alt
// held, Print Screen gives 54H (SysRq), as the keyboard itself sends it.
Set1Code set1FromEvdev(unsigned evdevCode, bool altDown);

// Turns a Linux key going down or up into its key event. Neither capture's events carry the
// modifier state the way a hook sees it, so the Alt keys are followed here.
class KeyTranslator {
public:
    KeyEvent translate(unsigned evdevCode, bool down);

private:
    bool leftAlt_ = false;
    bool rightAlt_ = false;
};

// An installed capture; destroying it removes it.
class Capture {
public:
    virtual ~Capture() = default;
};

using KeyHandler = std::function<void(const KeyEvent &)>;
using ButtonHandler = std::function<void(const ButtonEvent &)>;

// Installs a capture of every key event; null when none can be installed (no X display, no
// XInput 2). The handler runs on the calling thread, from its event loop.
std::unique_ptr<Capture> captureKeyboard(KeyHandler handler);
// Installs a capture of the left, right and middle buttons; null when none can be installed.
std::unique_ptr<Capture> captureMouse(ButtonHandler handler);

} // namespace input
