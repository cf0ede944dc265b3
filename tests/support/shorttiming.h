// The timing of the tests that check what reaches the mouse and in which order, not the pauses
// between: every pause at 1/32 of its prescribed length (the settle delay 4 ms). The tests that
// check the pauses themselves, the benchmarks and the programs keep the prescribed timing.
#pragma once

#include "timing/timing.h"

inline timing::Timing shortTiming()
{
    return timing::Timing::scaled(1.0 / 32);
}
