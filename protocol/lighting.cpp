/*
 * Turns a lighting-panel effect and a level into the mouse's effect code and two options, with
 * brightness or speed looked up in a five-entry table.
 */
#include "lighting.h"

namespace lighting {
namespace {

constexpr int levelCount = 5;
constexpr std::uint8_t brightness[levelCount] = {0, 10, 50, 100, 250};
constexpr std::uint8_t speeds[levelCount] = {1, 2, 3, 6, 10};

// A level outside the panel's five takes 1.
std::uint8_t atLevel(const std::uint8_t (&table)[levelCount], int level)
{
    // Level -1 or 5 reads as 1, so Static at level 7 gives {1, 1, 1} and Breath at level 9 gives
    // {3, 1, 1}.
    return level >= 0 && level < levelCount ? table[level] : 1;
}

} // namespace

DeviceEffect deviceEffect(int panelEffect, int level)
{
    switch (panelEffect) {
    case Static:
        if (level == 0)
            return {1, 0, 0};
        // Static at level 2 gives {1, 50, 1}.
        return {1, atLevel(brightness, level), 1};
    case Breath:
        return {3, 1, atLevel(speeds, level)};
    case Neon:
        return {5, 250, atLevel(speeds, level)};
    case Streamer:
        return {4, 1, atLevel(speeds, level)};
    default:
        return {0, 1, 1};
    }
}

} // namespace lighting
