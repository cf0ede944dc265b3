// Whether keys and buttons pressed anywhere on the desktop can be captured here, asked without
// installing a capture: for the diagnostics of the program.
#pragma once

#include <string>

namespace input {

enum class CaptureSupport {
    // DISPLAY names no X server, or none answers there.
    NoXServer,
    // The X server answers but has no XInput 2.2.
    NoXInput2,
    Available,
};

struct CaptureCheck {
    CaptureSupport support = CaptureSupport::NoXServer;
    // The display asked: DISPLAY as set, empty when unset.
    std::string display;
};

// Opens the X display named by DISPLAY once, asks for XInput 2.2, and closes it again.
CaptureCheck checkCaptureSupport();

} // namespace input
