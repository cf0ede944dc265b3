#include "capturesupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <cstdlib>

namespace input {

CaptureCheck checkCaptureSupport()
{
    CaptureCheck check;
    if (const char *name = std::getenv("DISPLAY"))
        check.display = name;
    if (check.display.empty())
        return check;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return check;
    int opcode = 0, event = 0, error = 0;
    // The same version as the capture asks for: raw events while another client holds a grab.
    int major = 2, minor = 2;
    check.support = XQueryExtension(display, "XInputExtension", &opcode, &event, &error) &&
                            XIQueryVersion(display, &major, &minor) == Success
                        ? CaptureSupport::Available
                        : CaptureSupport::NoXInput2;
    XCloseDisplay(display);
    return check;
}

} // namespace input
