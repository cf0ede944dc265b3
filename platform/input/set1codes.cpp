#include "inputcapture.h"

#include <linux/input-event-codes.h>

namespace input {

namespace {

struct EvdevToSet1 {
    unsigned evdev;
    quint16 scanCode;
    bool extended;
};

// The kernel numbers the keys of the PC keyboard after their set-1 make codes: KEY_ESC (1) to
// KEY_KPDOT (83) and KEY_102ND (86) to KEY_F12 (88) are their own codes. This table holds the
// exceptions to that rule and every key beyond it.
constexpr EvdevToSet1 set1Table[] = {
    // Hooks report these two unlike the keyboard's own bytes.
    {KEY_RIGHTSHIFT, 0x36, true},
    {KEY_NUMLOCK, 0x45, true},
    {KEY_PAUSE, 0x45, false},
    // The E0 keys.
    {KEY_KPENTER, 0x1C, true},
    {KEY_RIGHTCTRL, 0x1D, true},
    {KEY_KPSLASH, 0x35, true},
    {KEY_SYSRQ, 0x37, true},
    {KEY_RIGHTALT, 0x38, true},
    {KEY_HOME, 0x47, true},
    {KEY_UP, 0x48, true},
    {KEY_PAGEUP, 0x49, true},
    {KEY_LEFT, 0x4B, true},
    {KEY_RIGHT, 0x4D, true},
    {KEY_END, 0x4F, true},
    {KEY_DOWN, 0x50, true},
    {KEY_PAGEDOWN, 0x51, true},
    {KEY_INSERT, 0x52, true},
    {KEY_DELETE, 0x53, true},
    {KEY_LEFTMETA, 0x5B, true},
    {KEY_RIGHTMETA, 0x5C, true},
    {KEY_COMPOSE, 0x5D, true},
    // Japanese and Brazilian keys, the keypad's = and comma.
    {KEY_KPEQUAL, 0x59, false},
    {KEY_KATAKANAHIRAGANA, 0x70, false},
    {KEY_RO, 0x73, false},
    {KEY_HENKAN, 0x79, false},
    {KEY_MUHENKAN, 0x7B, false},
    {KEY_YEN, 0x7D, false},
    {KEY_KPCOMMA, 0x7E, false},
    // F13 to F24.
    {KEY_F13, 0x64, false},
    {KEY_F14, 0x65, false},
    {KEY_F15, 0x66, false},
    {KEY_F16, 0x67, false},
    {KEY_F17, 0x68, false},
    {KEY_F18, 0x69, false},
    {KEY_F19, 0x6A, false},
    {KEY_F20, 0x6B, false},
    {KEY_F21, 0x6C, false},
    {KEY_F22, 0x6D, false},
    {KEY_F23, 0x6E, false},
    {KEY_F24, 0x76, false},
};

constexpr quint16 sysRqScanCode = 0x54;

} // namespace

Set1Code set1FromEvdev(unsigned evdevCode, bool altDown)
{
    if (evdevCode == KEY_SYSRQ && altDown)
        return {sysRqScanCode, false};
    for (const EvdevToSet1 &entry : set1Table) {
        if (entry.evdev == evdevCode)
            return {entry.scanCode, entry.extended};
    }
    if ((evdevCode >= KEY_ESC && evdevCode <= KEY_KPDOT) ||
        (evdevCode >= KEY_102ND && evdevCode <= KEY_F12))
        return {static_cast<quint16>(evdevCode), false};
    return {};
}

KeyEvent KeyTranslator::translate(unsigned evdevCode, bool down)
{
    if (evdevCode == KEY_LEFTALT)
        leftAlt_ = down;
    else if (evdevCode == KEY_RIGHTALT)
        rightAlt_ = down;
    const bool altDown = leftAlt_ || rightAlt_;
    const Set1Code code = set1FromEvdev(evdevCode, altDown);
    return {down, code.scanCode, code.extended, altDown};
}

} // namespace input
