// Where the DPI panel's stage tracks stand in the window, for the journeys that click them.
#pragma once

#include <QPoint>

// The right column starts at (734, 32) with the DPI panel, whose body begins below its 18 px
// title bar. The stages' tracks, 7 wide and 32 apart, stand 53 px in from the panel's left and
// 12 px into its body, 170 high; a track's fill rises from 162 px below its top, 154 px for 200 to
// 10000 DPI.
constexpr int trackTop = 32 + 18 + 12;

inline int trackX(int stage)
{
    return 734 + 53 + 32 * stage + 3;
}

// A click y px below a track's top, from 8 px on, fills it to 154 - (y - 8) px.
inline QPoint onTrack(int stage, int y)
{
    return {trackX(stage), trackTop + y};
}
