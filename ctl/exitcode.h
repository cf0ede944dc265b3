// The exit codes of torva-kx720-ctl; docs/ctl.md lists them for scripts.
#pragma once

namespace ctl {

enum ExitCode : int {
    Done = 0,
    Usage = 1,   // an unknown verb or value, a missing argument
    NoMouse = 2, // none plugged in, or no family to read without one
};

} // namespace ctl
