#include "windowcapture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace input {

namespace {

constexpr quint32 xkbOffset = 8;

} // namespace

WindowCapture::WindowCapture(QWindow *window, KeyHandler keys, ButtonHandler buttons)
    : window_(window), keys_(std::move(keys)), buttons_(std::move(buttons))
{
    if (window_)
        window_->installEventFilter(this);
}

WindowCapture::~WindowCapture()
{
    if (window_)
        window_->removeEventFilter(this);
}

void WindowCapture::setReporting(bool reporting)
{
    if (!reporting)
        held_.clear();
    reporting_ = reporting;
}

bool WindowCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        buttonEvent(event);
        return false;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        releaseHeldKeys();
        return false;
    default:
        return false;
    }
}

bool WindowCapture::keyEvent(QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool hold = holding_ && holding_();
    // Events made up by an input method carry no key code: nothing to record.
    if (!reporting_ || key->isAutoRepeat() || key->nativeScanCode() <= xkbOffset)
        return hold;
    const unsigned code = key->nativeScanCode() - xkbOffset;
    const bool down = event->type() == QEvent::KeyPress;
    if (down) {
        if (held_.contains(code))
            return hold;
        held_.append(code);
    } else if (!held_.removeOne(code)) {
        return hold; // pressed before the window had the focus
    }
    keys_(translator_.translate(code, down));
    return hold;
}

void WindowCapture::buttonEvent(QEvent *event)
{
    if (!reporting_)
        return;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool down = event->type() == QEvent::MouseButtonPress;
    ButtonMessage message;
    switch (mouse->button()) {
    case Qt::LeftButton:
        message = down ? LeftDown : LeftUp;
        break;
    case Qt::RightButton:
        message = down ? RightDown : RightUp;
        break;
    case Qt::MiddleButton:
        message = down ? MiddleDown : MiddleUp;
        break;
    default:
        return;
    }
    const QPoint at = mouse->globalPosition().toPoint();
    buttons_({message, at.x(), at.y()});
}

void WindowCapture::releaseHeldKeys()
{
    const QList<unsigned> held = std::exchange(held_, {});
    for (unsigned code : held)
        keys_(translator_.translate(code, false));
}

} // namespace input
