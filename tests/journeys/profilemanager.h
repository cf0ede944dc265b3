// Where the profile manager's parts stand in the window, and opening it as a user does.
#pragma once

#include "journey.h"

#include <QPoint>
#include <QString>

// Window positions, from the scene's layout. The profile manager stands at the window's top
// left: its rows from y 31, 18 px high (selected "#b03b3b"); New and Delete at (40, 580) and
// (175, 580); a close button at (240, 12).
const QPoint profilesButton(56, 622);
const QPoint profilesClose(247, 19);
const QPoint newButton(50, 588);
const QPoint deleteButton(185, 588);
const QString selectedRowColour = QStringLiteral("#b03b3b");

inline QPoint profileRow(int row)
{
    return {130, 40 + 18 * row};
}

inline QPoint clearOfRow(int row)
{
    return profileRow(row) + QPoint(100, 0);
}

// Opens the manager and waits until it shows this row selected.
inline bool openProfiles(Journey &journey, int selectedRow)
{
    return journey.click(profilesButton) &&
           journey.waitForColour(clearOfRow(selectedRow), selectedRowColour);
}
