#include "inputhooks.h"

#include "singleapplication.h"

#include <iterator>

namespace {

struct ScanCodeEntry {
    quint8 scanCode;
    bool extended;
    uchar virtualKey;
};

// Set-1 scan code (with the extended-key flag) → virtual-key code. The keypad Enter gets a
// code of its own (0EH) that the key-code map turns into the keypad's usage; the right GUI key
// has no entry.
constexpr ScanCodeEntry scanCodeTable[] = {
    {0x01, false, 0x1B}, {0x02, false, 0x31}, {0x03, false, 0x32}, {0x04, false, 0x33},
    {0x05, false, 0x34}, {0x06, false, 0x35}, {0x07, false, 0x36}, {0x08, false, 0x37},
    {0x09, false, 0x38}, {0x0A, false, 0x39}, {0x0B, false, 0x30}, {0x0C, false, 0xBD},
    {0x0D, false, 0xBB}, {0x0E, false, 0x08}, {0x0F, false, 0x09}, {0x10, false, 0x51},
    {0x11, false, 0x57}, {0x12, false, 0x45}, {0x13, false, 0x52}, {0x14, false, 0x54},
    {0x15, false, 0x59}, {0x16, false, 0x55}, {0x17, false, 0x49}, {0x18, false, 0x4F},
    {0x19, false, 0x50}, {0x1A, false, 0xDB}, {0x1B, false, 0xDD}, {0x1C, false, 0x0D},
    {0x1D, false, 0xA2}, {0x1E, false, 0x41}, {0x1F, false, 0x53}, {0x20, false, 0x44},
    {0x21, false, 0x46}, {0x22, false, 0x47}, {0x23, false, 0x48}, {0x24, false, 0x4A},
    {0x25, false, 0x4B}, {0x26, false, 0x4C}, {0x27, false, 0xBA}, {0x28, false, 0xDE},
    {0x29, false, 0xC0}, {0x2A, false, 0xA0}, {0x2B, false, 0xDC}, {0x2C, false, 0x5A},
    {0x2D, false, 0x58}, {0x2E, false, 0x43}, {0x2F, false, 0x56}, {0x30, false, 0x42},
    {0x31, false, 0x4E}, {0x32, false, 0x4D}, {0x33, false, 0xBC}, {0x34, false, 0xBE},
    {0x35, false, 0xBF}, {0x37, false, 0x6A}, {0x38, false, 0xA4}, {0x39, false, 0x20},
    {0x3A, false, 0x14}, {0x3B, false, 0x70}, {0x3C, false, 0x71}, {0x3D, false, 0x72},
    {0x3E, false, 0x73}, {0x3F, false, 0x74}, {0x40, false, 0x75}, {0x41, false, 0x76},
    {0x42, false, 0x77}, {0x43, false, 0x78}, {0x44, false, 0x79}, {0x45, false, 0x13},
    {0x46, false, 0x91}, {0x47, false, 0x67}, {0x48, false, 0x68}, {0x49, false, 0x69},
    {0x4A, false, 0x6D}, {0x4B, false, 0x64}, {0x4C, false, 0x65}, {0x4D, false, 0x66},
    {0x4E, false, 0x6B}, {0x4F, false, 0x61}, {0x50, false, 0x62}, {0x51, false, 0x63},
    {0x52, false, 0x60}, {0x53, false, 0x6E}, {0x56, false, 0xE2}, {0x57, false, 0x7A},
    {0x58, false, 0x7B}, {0x6E, false, 0x86}, {0x1C, true, 0x0E},  {0x1D, true, 0xA3},
    {0x35, true, 0x6F},  {0x36, true, 0xA1},  {0x37, true, 0x2C},  {0x38, true, 0xA5},
    {0x45, true, 0x90},  {0x47, true, 0x24},  {0x48, true, 0x26},  {0x49, true, 0x21},
    {0x4B, true, 0x25},  {0x4D, true, 0x27},  {0x4F, true, 0x23},  {0x50, true, 0x28},
    {0x51, true, 0x22},  {0x52, true, 0x2D},  {0x53, true, 0x2E},  {0x5B, true, 0x5B},
    {0x5D, true, 0x5D},
};
static_assert(std::size(scanCodeTable) == 105);

struct KeyCodeEntry {
    uchar virtualKey;
    uchar usage;
};

// Virtual-key code → USB HID keyboard usage code.
constexpr KeyCodeEntry keyCodeTable[] = {
    {0x08, 0x2A}, {0x09, 0x2B}, {0x0D, 0x28}, {0x0E, 0x58}, {0x13, 0x48}, {0x14, 0x39},
    {0x1B, 0x29}, {0x20, 0x2C}, {0x21, 0x4B}, {0x22, 0x4E}, {0x23, 0x4D}, {0x24, 0x4A},
    {0x25, 0x50}, {0x26, 0x52}, {0x27, 0x4F}, {0x28, 0x51}, {0x2C, 0x46}, {0x2D, 0x49},
    {0x2E, 0x4C}, {0x30, 0x27}, {0x31, 0x1E}, {0x32, 0x1F}, {0x33, 0x20}, {0x34, 0x21},
    {0x35, 0x22}, {0x36, 0x23}, {0x37, 0x24}, {0x38, 0x25}, {0x39, 0x26}, {0x41, 0x04},
    {0x42, 0x05}, {0x43, 0x06}, {0x44, 0x07}, {0x45, 0x08}, {0x46, 0x09}, {0x47, 0x0A},
    {0x48, 0x0B}, {0x49, 0x0C}, {0x4A, 0x0D}, {0x4B, 0x0E}, {0x4C, 0x0F}, {0x4D, 0x10},
    {0x4E, 0x11}, {0x4F, 0x12}, {0x50, 0x13}, {0x51, 0x14}, {0x52, 0x15}, {0x53, 0x16},
    {0x54, 0x17}, {0x55, 0x18}, {0x56, 0x19}, {0x57, 0x1A}, {0x58, 0x1B}, {0x59, 0x1C},
    {0x5A, 0x1D}, {0x5B, 0xE3}, {0x5C, 0xE7}, {0x5D, 0x65}, {0x60, 0x62}, {0x61, 0x59},
    {0x62, 0x5A}, {0x63, 0x5B}, {0x64, 0x5C}, {0x65, 0x5D}, {0x66, 0x5E}, {0x67, 0x5F},
    {0x68, 0x60}, {0x69, 0x61}, {0x6A, 0x55}, {0x6B, 0x57}, {0x6D, 0x56}, {0x6E, 0x63},
    {0x6F, 0x54}, {0x70, 0x3A}, {0x71, 0x3B}, {0x72, 0x3C}, {0x73, 0x3D}, {0x74, 0x3E},
    {0x75, 0x3F}, {0x76, 0x40}, {0x77, 0x41}, {0x78, 0x42}, {0x79, 0x43}, {0x7A, 0x44},
    {0x7B, 0x45}, {0x7C, 0x68}, {0x7D, 0x69}, {0x7E, 0x6A}, {0x7F, 0x6B}, {0x80, 0x6C},
    {0x81, 0x6D}, {0x82, 0x6E}, {0x83, 0x6F}, {0x84, 0x70}, {0x85, 0x71}, {0x86, 0x72},
    {0x87, 0x73}, {0x90, 0x53}, {0x91, 0x47}, {0xA0, 0xE1}, {0xA1, 0xE5}, {0xA2, 0xE0},
    {0xA3, 0xE4}, {0xA4, 0xE2}, {0xA5, 0xE6}, {0xBA, 0x33}, {0xBB, 0x2E}, {0xBC, 0x36},
    {0xBD, 0x2D}, {0xBE, 0x37}, {0xBF, 0x38}, {0xC0, 0x35}, {0xC1, 0x87}, {0xC2, 0x85},
    {0xDB, 0x2F}, {0xDC, 0x31}, {0xDD, 0x30}, {0xDE, 0x34}, {0xE2, 0x64}, {0xEB, 0x8B},
    {0xFF, 0x66},
};
static_assert(std::size(keyCodeTable) == 121);

// The two keys whose virtual-key code depends on more than the scan-code map: Ctrl + Pause
// (E0 46) is still Pause, and Alt + Print Screen (54H, SysRq) is still Print Screen.
constexpr quint16 breakScanCode = 0x46;
constexpr uchar pauseKey = 0x13;
constexpr quint16 sysRqScanCode = 0x54;
constexpr uchar snapshotKey = 0x2C;

struct MouseEntry {
    uchar button; // 0: not reported
    bool pressed;
};

// Indexed by button message − 201H: left down, up, double click, right down, up, double
// click, middle down, up.
constexpr MouseEntry mouseTable[] = {
    {0xF0, true},  {0xF0, false}, {0, false},   {0xF1, true},
    {0xF1, false}, {0, false},    {0xF2, true}, {0xF2, false},
};

ushort scanCodeKey(quint16 scanCode, bool extended)
{
    return static_cast<ushort>(scanCode << 8 | (extended ? 1 : 0));
}

} // namespace

InputHooks::InputHooks()
{
    for (const ScanCodeEntry &entry : scanCodeTable)
        scanCodeMap_.insert(scanCodeKey(entry.scanCode, entry.extended), entry.virtualKey);
    for (const KeyCodeEntry &entry : keyCodeTable)
        keyCodeMap_.insert(entry.virtualKey, entry.usage);
}

InputHooks::~InputHooks()
{
    remove();
}

bool InputHooks::install()
{
    if (keyboard_ || mouse_)
        remove();
    keyboard_ =
        input::captureKeyboard([this](const input::KeyEvent &event) { keyboardEvent(event); });
    mouse_ = input::captureMouse([this](const input::ButtonEvent &event) { mouseEvent(event); });
    if (!isInstalled()) {
        // Half a capture would record keys without buttons, or the other way round.
        remove();
        return false;
    }
    if (window_)
        window_->setReporting(false);
    return true;
}

void InputHooks::remove()
{
    keyboard_.reset();
    mouse_.reset();
    if (window_)
        window_->setReporting(true);
}

bool InputHooks::desktopCaptureFits(const QString &platformName)
{
    return platformName == QLatin1String("xcb") &&
           qEnvironmentVariable("KX720_KEY_CAPTURE") != QLatin1String("window");
}

void InputHooks::captureWindow(QWindow *window, std::function<bool()> holding)
{
    window_ = std::make_unique<input::WindowCapture>(
        window, [this](const input::KeyEvent &event) { keyboardEvent(event); },
        [this](const input::ButtonEvent &event) { mouseEvent(event); });
    window_->setHolding(std::move(holding));
    window_->setReporting(!isInstalled());
}

void InputHooks::setKeyboardCallback(KeyboardCallback callback, void *context)
{
    keyboardCallback_ = callback;
    keyboardContext_ = context;
}

void InputHooks::setMouseCallback(MouseCallback callback, void *context)
{
    mouseCallback_ = callback;
    mouseContext_ = context;
}

void InputHooks::setFilterCallback(SingleApplication &application, FilterCallback callback,
                                   void *context)
{
    if (!filterCallback_) {
        connect(&application, &SingleApplication::copyDataReceived, this,
                [this](quint64 dwData, const QByteArray &data) {
                    copyDataEvent({dwData, static_cast<quint32>(data.size()), data.constData()});
                });
    }
    filterCallback_ = callback;
    filterContext_ = context;
}

uchar InputHooks::usageCode(quint16 scanCode, bool extended, bool altDown) const
{
    if (scanCode > 0xFF)
        scanCode = 0;
    uchar virtualKey = scanCodeMap_.value(scanCodeKey(scanCode, extended));
    if (scanCode == breakScanCode && extended)
        virtualKey = pauseKey;
    else if (scanCode == sysRqScanCode && altDown)
        virtualKey = snapshotKey;
    return virtualKey ? keyCodeMap_.value(virtualKey) : 0;
}

void InputHooks::keyboardEvent(const input::KeyEvent &event)
{
    const uchar usage = usageCode(event.scanCode, event.extended, event.altDown);
    if (!usage || keyStates_[usage] == event.down)
        return; // dropped, or a held key repeating
    keyStates_[usage] = event.down;
    if (keyboardCallback_)
        keyboardCallback_(usage, event.down, keyboardContext_);
}

void InputHooks::mouseEvent(const input::ButtonEvent &event)
{
    const int index = event.message - input::LeftDown;
    if (index < 0 || index >= static_cast<int>(std::size(mouseTable)))
        return;
    const MouseEntry &entry = mouseTable[index];
    if (entry.button && mouseCallback_)
        mouseCallback_(entry.button, entry.pressed, event.x, event.y, mouseContext_);
}

void InputHooks::copyDataEvent(const CopyData &message)
{
    if (filterCallback_)
        filterCallback_(message, filterContext_);
}
