// The macro library as a journey fills it before the start, and binding one of its macros to a
// button as a user does: through the button's function menu and the macro chooser.
#pragma once

#include "journey.h"

#include <QPoint>
#include <QSettings>
#include <QString>
#include <QStringList>

// Writes a macro file and nothing else, as the program's macro library writes it.
inline void writeMacro(const QString &folder, const QString &name, int index,
                       const QStringList &steps)
{
    QSettings file(folder + "/modules/macro/" + name + ".bin", QSettings::IniFormat);
    file.setValue("config/index", index);
    file.setValue("config/total", int(steps.size()));
    file.setValue("config/repeat", 1);
    file.setValue("config/did", -1);
    for (int i = 0; i < steps.size(); ++i)
        file.setValue("macro/" + QString::number(i), steps[i]);
}

// Window positions, from the scene's layout. The button list's rows and the function menu, as in
// the button journey: the menu's item "Macro" is its twelfth.
inline QPoint buttonRow(int index)
{
    return {184, 139 + 21 * index};
}

inline QPoint menuItem(int row, int position)
{
    return {249 + 3 + 65, 131 + 21 * row + 3 + 21 * position + 8};
}
constexpr int macroItem = 11;
const QString menuItemColour = QStringLiteral("#4f1717");
// The colour of list and field boxes.
const QString listColour = QStringLiteral("#161616");

// The key capture, from the menu's eleventh item, opens centred (400 × 300): its key box at
// (74, 128) and its OK button 64 px from its right edge and 6 from its bottom.
constexpr int assignKeyboardKey = 10;
const QPoint keyCaptureBox(300 + 74 + 3, 170 + 128 + 3);
const QPoint keyCaptureOk(300 + 400 - 64 - 27, 170 + 300 - 6 - 14);

// The macro chooser (400 × 300) opens centred at (300, 170): its name field at (41, 128), the
// drop-down's rows from (43, 147), 18 px high, and OK beside Cancel at the bottom right.
const QPoint chooserField(300 + 41 + 46, 170 + 136);
const QPoint chooserFieldClear(300 + 41 + 88, 170 + 136);
const QPoint dropDownBottom(300 + 42 + 50, 170 + 146 + 120);
const QString dropDownColour = QStringLiteral("#282828");
const QPoint chooserOk(300 + 309, 170 + 280);

inline QPoint dropDownRow(int row)
{
    return {300 + 42 + 50, 170 + 147 + 9 + 18 * row};
}

// Chooses the macro at this position of the chooser's list for the button (from 0), waiting for
// the menu and the chooser to show as a user does; OK is left to click.
inline bool chooseMacro(Journey &journey, int button, int position)
{
    return journey.click(buttonRow(button)) &&
           journey.waitForColour(menuItem(button, macroItem) + QPoint(60, 0), menuItemColour) &&
           journey.click(menuItem(button, macroItem)) &&
           journey.waitForColour(chooserFieldClear, listColour) && journey.click(chooserField) &&
           journey.waitForColour(dropDownBottom, dropDownColour) &&
           journey.click(dropDownRow(position));
}

// Binds the macro at this position of the chooser's list to the button (from 0).
inline bool bindMacro(Journey &journey, int button, int position)
{
    return chooseMacro(journey, button, position) && journey.click(chooserOk);
}
