/*
 * Watches one X display through Xlib for the start-up benchmark. open must come first: it
 * connects, installs an error handler that ignores errors, and subscribes to the root window's
 * substructure events. holdTray creates a 1x1 window and takes the tray selection with it.
 * windowMapped drains the queued events until a MapNotify arrives for a window whose _NET_WM_PID
 * is the given process and that is wide enough, then remembers that window. middleRow and origin
 * read only that remembered window and give an empty row or (0, 0) until it is found.
 */
#include "xwatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// _NET_WM_PID of a window, or -1.
qint64 windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    qint64 pid = -1;
    // Reads at most one item of type CARDINAL; Xlib returns 32-bit items as unsigned long, which
    // is why format 32 is checked before the cast.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<qint64>(*reinterpret_cast<unsigned long *>(data));
    // The buffer is freed whenever Xlib allocated it, including when type, count or format did not
    // match.
    if (data)
        XFree(data);
    return pid;
}

// Xlib's own handler ends the process; a window may go away between two requests.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XWatch::~XWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

bool XWatch::open(const QString &display)
{
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!display_)
        return false;
    XSetErrorHandler(ignoreError);
    // SubstructureNotifyMask on the root window delivers a MapNotify for each child of the root
    // that is mapped.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    return true;
}

bool XWatch::holdTray()
{
    tray_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(display_, selection, tray_, CurrentTime);
    XSync(display_, False);
    // False when the selection did not end up with this window after the sync.
    return XGetSelectionOwner(display_, selection) == tray_;
}

bool XWatch::windowMapped(qint64 pid, int minimumWidth)
{
    // The loop stops as soon as a window is found, so any later events stay queued; windows that
    // are narrower than minimumWidth, or that belong to another process, are passed over.
    while (!window_ && XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != MapNotify || windowPid(display_, event.xmap.window) != pid)
            continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, event.xmap.window, &attributes) &&
            attributes.width >= minimumWidth)
            window_ = event.xmap.window;
    }
    return window_ != 0;
}

QByteArray XWatch::middleRow()
{
    XWindowAttributes attributes;
    if (!window_ || !XGetWindowAttributes(display_, window_, &attributes))
        return {};
    // Takes one row at half the height, e.g. row 300 of a window 600 pixels high, across the full
    // width.
    XImage *row = XGetImage(display_, window_, 0, attributes.height / 2, attributes.width, 1,
                            AllPlanes, ZPixmap);
    if (!row)
        return {};
    // bytes_per_line may include padding past the last pixel, and the copy keeps it, so two rows
    // compare equal only if their padding also matches.
    const QByteArray pixels(row->data, row->bytes_per_line);
    XDestroyImage(row);
    return pixels;
}

QPoint XWatch::origin()
{
    int x = 0, y = 0;
    Window child = 0;
    if (window_)
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}
