// What the benchmarks measure their figures against: the pauses that the transport prescribes,
// and the median of a set of runs.
#pragma once

#include "hid_thread.h"

#include <algorithm>
#include <vector>

namespace prescribed {

inline constexpr int settle = Transport::settleDelayMs;
inline constexpr int chunkPause = Transport::chunkPauseMs;

// A command sent with settle delays around a bulk phase of payload bytes.
inline double bulkMs(int payload, int reportLength)
{
    const int chunk = std::min(payload, reportLength);
    return 2 * settle + ((payload + chunk - 1) / chunk) * chunkPause;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace prescribed
