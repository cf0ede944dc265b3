// Keys and mouse buttons that reach one window of the program, reported as the desktop capture
// reports them. Where no desktop capture runs (a native Wayland window, no X server, a capture
// that could not be installed), these are the keys a user can record; the events themselves
// never leave the program's own window.
//
// A key event's native scan code is the XKB key code on X11 and on Wayland alike: the Linux key
// code plus 8. Repeats of a held key are dropped, and keys still held when the window loses
// the focus are reported released then, so that every recorded down has its up.
#pragma once

#include "inputcapture.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWindow;

namespace input {

class WindowCapture : public QObject {
public:
    WindowCapture(QWindow *window, KeyHandler keys, ButtonHandler buttons);
    ~WindowCapture() override;

    // While holding() is true, the window's key events are kept from the window: recorded, not
    // acted on. Mouse buttons always reach it, so that its buttons stay usable.
    void setHolding(std::function<bool()> holding) { holding_ = std::move(holding); }
    // Whether events go to the handlers; off where a desktop capture reports them already.
    void setReporting(bool reporting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyEvent(QEvent *event);
    void buttonEvent(QEvent *event);
    void releaseHeldKeys();

    QPointer<QWindow> window_;
    KeyHandler keys_;
    ButtonHandler buttons_;
    std::function<bool()> holding_;
    bool reporting_ = true;
    KeyTranslator translator_;
    // Linux key codes reported down and not yet up, in the order they went down.
    QList<unsigned> held_;
};

} // namespace input
