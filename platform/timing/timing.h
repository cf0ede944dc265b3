// How long the pauses last that the mouse and its boot loader are given: the settle delays and
// the pauses between reports of the device link, the steps of a firmware update, and the waits
// measured from them, such as the device check after a device change. Each caller names a pause
// by its prescribed length; the timing says how long it is waited. The programs keep the
// default, the prescribed lengths. A test that checks only what reaches the mouse, and in which
// order, shortens them all by one factor, as the scene's tests shorten its input locks.
#pragma once

#include <chrono>

namespace timing {

class Timing {
public:
    // The prescribed lengths.
    Timing() = default;
    // Every pause at factor times its prescribed length; factor is at most 1, and a pause is
    // never shorter than 0.
    static Timing scaled(double factor);

    // A pause prescribed as ms milliseconds.
    std::chrono::microseconds length(int ms) const;
    // The same, rounded to whole milliseconds, for timers.
    int milliseconds(int ms) const;
    // Blocks the calling thread for the pause prescribed as ms milliseconds.
    void pause(int ms) const;

private:
    explicit Timing(double scale) : scale_(scale) {}

    double scale_ = 1.0;
};

} // namespace timing
