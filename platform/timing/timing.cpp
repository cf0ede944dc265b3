/*
 * Turns a prescribed pause into its scaled length. Negative lengths count as 0, and a zero length
 * does not sleep. For example, with scaled(0.5) a pause of 30 ms becomes 15000 µs, or 15 ms for
 * timers.
 */
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace timing {

Timing Timing::scaled(double factor)
{
    // A factor above 1 becomes 1, and a negative one becomes 0, which skips every pause.
    return Timing(std::clamp(factor, 0.0, 1.0));
}

std::chrono::microseconds Timing::length(int ms) const
{
    return std::chrono::microseconds(std::llround(std::max(ms, 0) * 1000.0 * scale_));
}

int Timing::milliseconds(int ms) const
{
    // Rounds to the nearest millisecond: 25 ms at factor 0.1 gives 2.5, which rounds to 3.
    return static_cast<int>(std::llround(std::max(ms, 0) * scale_));
}

void Timing::pause(int ms) const
{
    const std::chrono::microseconds wait = length(ms);
    if (wait.count() > 0)
        std::this_thread::sleep_for(wait);
}

} // namespace timing
