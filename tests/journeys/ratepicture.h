// Where the report-rate picture stands in the window, for the journeys that click it.
#pragma once

#include <QPoint>

// The picture (200 x 120) is centred in its panel's body, which is 146 high below an 18 px title
// bar. On the 553 family the panel follows the DPI panel (251 high) and the lighting panel (156)
// in the right column, 5 apart: at y 449. On the 541 family it follows the button panel (159) and
// the macro button's strip (38) in the left column, from (18, 106): at y 313.
inline const QPoint rateCentre553(734 + 121, 449 + 18 + 73);
inline const QPoint rateCentre541(18 + 121, 313 + 18 + 73);

// The picture's quadrant of a report interval in ms: 125 Hz upper left, 1000 Hz upper right,
// 250 Hz lower left, 500 Hz lower right.
inline QPoint rateAt(QPoint centre, int interval)
{
    const int dx = interval == 1 || interval == 2 ? 50 : -50;
    const int dy = interval == 8 || interval == 1 ? -30 : 30;
    return centre + QPoint(dx, dy);
}
