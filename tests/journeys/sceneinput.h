// Waiting, as a user does, until the scene takes input again after holding it, as it does for a
// moment after it sent a profile and says nothing when it lets go.
#pragma once

#include "journey.h"

#include <QPoint>
#include <QString>

// A point where the pointer lights nothing up.
const QPoint awayFromEverything(500, 600);
// The button list's first name box lights up under the pointer once the scene takes input.
const QPoint firstButtonName(122, 139);
const QString hoveredNameColour = QStringLiteral("#761212");

// The user moves the pointer until the button list lights up under it; a slow GUI thread (the
// sanitizers) may hold the input longer.
inline bool waitForInput(Journey &journey)
{
    return Journey::waitFor(
        [&] {
            return journey.move(awayFromEverything.x(), awayFromEverything.y()) &&
                   journey.move(firstButtonName.x(), firstButtonName.y()) &&
                   journey.pixels({firstButtonName}).value(0) == hoveredNameColour;
        },
        10000);
}
