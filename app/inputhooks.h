// The global input hooks of configurator: keys and mouse buttons pressed anywhere on the
// desktop, and the copy-data messages other programs send.
//
// Key events arrive as set-1 scan codes and go through two fixed tables, scan code to
// virtual-key code and virtual-key code to USB HID usage code; only changes of a key's state
// are reported. Buttons go through the mouse table. Each kind of event reaches one registered
// callback with the context it was registered with.
#pragma once

#include "input/inputcapture.h"
#include "input/windowcapture.h"

#include <QMap>
#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QWindow;
class SingleApplication;

// A copy-data message as the filter callback sees it: a number and cbData bytes at lpData.
struct CopyData {
    quint64 dwData = 0;
    quint32 cbData = 0;
    const char *lpData = nullptr;
};

class InputHooks : public QObject {
public:
    using KeyboardCallback = void (*)(uchar usage, bool down, void *context);
    using MouseCallback = void (*)(uchar button, bool pressed, int x, int y, void *context);
    using FilterCallback = void (*)(const CopyData &message, void *context);

    // Builds both tables; the hooks are installed by install().
    InputHooks();
    ~InputHooks() override;

    // Installs the keyboard and the mouse capture, removing held ones first. True only when
    // both are in place; when one of them fails, neither stays.
    bool install();
    // Removes the keyboard capture, then the mouse capture.
    void remove();
    bool isInstalled() const { return keyboard_ && mouse_; }

    // Whether a desktop capture can see the keys typed into the program's window on this Qt
    // platform: on X11 it can; through XWayland it would miss every native Wayland window,
    // this program's own included. KX720_KEY_CAPTURE=window keeps to the window everywhere.
    static bool desktopCaptureFits(const QString &platformName);
    // Also takes the keys and buttons that reach window; they are reported only while no
    // desktop capture is installed. While holding() is true, keys are kept from the window:
    // recorded, not acted on.
    void captureWindow(QWindow *window, std::function<bool()> holding);
    // Keys typed elsewhere on the desktop are not seen.
    bool recordsWindowOnly() const { return !isInstalled(); }

    void setKeyboardCallback(KeyboardCallback callback, void *context);
    void setMouseCallback(MouseCallback callback, void *context);
    // Also starts taking the copy-data messages that reach the application.
    void setFilterCallback(SingleApplication &application, FilterCallback callback, void *context);

    // The usage code of a key, 0 when the tables drop it.
    uchar usageCode(quint16 scanCode, bool extended, bool altDown) const;

    // What the captures deliver; tests feed events here directly.
    void keyboardEvent(const input::KeyEvent &event);
    void mouseEvent(const input::ButtonEvent &event);
    void copyDataEvent(const CopyData &message);

private:
    QMap<ushort, uchar> scanCodeMap_;
    QMap<uchar, uchar> keyCodeMap_;
    std::array<bool, 256> keyStates_{};
    std::unique_ptr<input::Capture> keyboard_;
    std::unique_ptr<input::Capture> mouse_;
    std::unique_ptr<input::WindowCapture> window_;
    KeyboardCallback keyboardCallback_ = nullptr;
    void *keyboardContext_ = nullptr;
    MouseCallback mouseCallback_ = nullptr;
    void *mouseContext_ = nullptr;
    FilterCallback filterCallback_ = nullptr;
    void *filterContext_ = nullptr;
};
