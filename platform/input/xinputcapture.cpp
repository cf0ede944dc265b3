// Captures through XInput 2 raw events: the server sends them to whoever selects them on the
// root window, whichever window has the focus or holds a grab.
#include "inputcapture.h"

#include <QDebug>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace input {

namespace {

// X key codes are the kernel's key codes shifted by 8.
constexpr int evdevOffset = 8;

// A connection of its own to the X server, so that reading it never competes with the GUI's.
class XInputCapture : public Capture {
public:
    ~XInputCapture() override
    {
        notifier_.reset();
        if (display_)
            XCloseDisplay(display_);
    }

    // Selects the raw events of these types from every master device; false without an X
    // server or without XInput 2.
    bool open(std::initializer_list<int> eventTypes)
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            qDebug("input capture: no X display");
            return false;
        }
        // When the X server goes away, Xlib would call exit() from inside a read of this
        // connection, possibly while Qt's own connection is ending the program the same way:
        // two exits at once. The capture stops reading instead and leaves the ending to Qt.
        XSetIOErrorExitHandler(display_, &XInputCapture::connectionLost, this);
        int event = 0, error = 0;
        if (!XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error)) {
            qDebug("input capture: the X server has no XInput extension");
            return false;
        }
        // 2.1 and later deliver raw events even while another client holds a grab.
        int major = 2, minor = 2;
        if (XIQueryVersion(display_, &major, &minor) != Success) {
            qDebug("input capture: the X server has no XInput 2.2");
            return false;
        }
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        for (int type : eventTypes)
            XISetMask(bits, type);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
        XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
        XSync(display_, False);
        notifier_ =
            std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
        return true;
    }

protected:
    virtual void handle(const XIRawEvent &event) = 0;

    Display *display_ = nullptr;

private:
    static void connectionLost(Display *, void *capture)
    {
        static_cast<XInputCapture *>(capture)->lost_ = true;
    }

    void readEvents()
    {
        // A round trip inside a handler may queue more events: read until the queue is empty.
        while (!lost_ && XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (lost_)
                break;
            XGenericEventCookie *cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
                !XGetEventData(display_, cookie))
                continue;
            handle(*static_cast<const XIRawEvent *>(cookie->data));
            XFreeEventData(display_, cookie);
        }
        // A closed socket stays readable: it is not watched any more.
        if (lost_)
            notifier_->setEnabled(false);
    }

    int opcode_ = 0;
    // The X server went away: the connection is not read again.
    bool lost_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class KeyboardCapture : public XInputCapture {
public:
    explicit KeyboardCapture(KeyHandler handler) : handler_(std::move(handler)) {}

private:
    void handle(const XIRawEvent &event) override
    {
        const bool down = event.evtype == XI_RawKeyPress;
        handler_(translator_.translate(static_cast<unsigned>(event.detail - evdevOffset), down));
    }

    KeyHandler handler_;
    KeyTranslator translator_;
};

class MouseCapture : public XInputCapture {
public:
    explicit MouseCapture(ButtonHandler handler) : handler_(std::move(handler)) {}

private:
    void handle(const XIRawEvent &event) override
    {
        const bool down = event.evtype == XI_RawButtonPress;
        ButtonMessage message;
        switch (event.detail) {
        case Button1:
            message = down ? LeftDown : LeftUp;
            break;
        case Button3:
            message = down ? RightDown : RightUp;
            break;
        case Button2:
            message = down ? MiddleDown : MiddleUp;
            break;
        default:
            return; // wheel and extra buttons
        }
        // Raw events carry no position: ask where the pointer is now.
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int buttons = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY,
                      &windowX, &windowY, &buttons);
        handler_({message, rootX, rootY});
    }

    ButtonHandler handler_;
};

template <typename CaptureType, typename Handler>
std::unique_ptr<Capture> install(Handler handler, std::initializer_list<int> eventTypes)
{
    auto capture = std::make_unique<CaptureType>(std::move(handler));
    if (!capture->open(eventTypes))
        return nullptr;
    return capture;
}

} // namespace

std::unique_ptr<Capture> captureKeyboard(KeyHandler handler)
{
    return install<KeyboardCapture>(std::move(handler), {XI_RawKeyPress, XI_RawKeyRelease});
}

std::unique_ptr<Capture> captureMouse(ButtonHandler handler)
{
    return install<MouseCapture>(std::move(handler), {XI_RawButtonPress, XI_RawButtonRelease});
}

} // namespace input
