// The macro editor as journeys drive it, and what a recorded macro becomes: the steps of its
// file and the bytes of its slot on the mouse, worked out independently of the program.
#pragma once

#include "sceneinput.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSettings>
#include <QString>
#include <QStringList>

// Window positions, from the scene's layout. The editor (414 × 430) opens centred at (293, 105):
// its macro list from (13, 61) and its sequence from (151, 61) inside it, rows 20 px high.
constexpr QPoint editorOrigin(293, 105);
const QPoint macroManager(139, 289);

inline QPoint inEditor(int x, int y)
{
    return editorOrigin + QPoint(x, y);
}

inline QPoint macroRow(int row)
{
    return inEditor(77, 71 + 20 * row);
}

inline QPoint sequenceRow(int row)
{
    return inEditor(225, 71 + 20 * row);
}

// The icon of a sequence row, which shows once the row holds a step.
inline QPoint sequenceIcon(int row)
{
    return sequenceRow(row) - QPoint(60, 0);
}

// A point of a row's box that its text leaves clear, and a row's colours.
inline QPoint clearOfRow(QPoint row)
{
    return row + QPoint(53, 0);
}
const QString selectedColour = QStringLiteral("#761212");

const QPoint newMacro = inEditor(44, 378);
const QPoint recordButton = inEditor(358, 72);
// The record button's colour at its middle while recording and the pointer is elsewhere.
const QString recordingColour = QStringLiteral("#9e320c");
const QPoint recTime = inEditor(360, 108);
const QPoint editorOk = inEditor(300, 410);

// Codes of the key and button names that journeys record and insert.
inline int codeOf(const QString &name)
{
    static const QHash<QString, int> codes{{"A", 0x04},     {"B", 0x05},   {"C", 0x06},
                                           {"Enter", 0x28}, {"Esc", 0x29}, {"Tab", 0x2B},
                                           {"MS-L", 0xF0}};
    return codes.value(name, -1);
}

struct MacroEvent {
    int code;
    bool release;
    // The pause after the event, in 10 ms.
    int units;
};

// The events of a macro's action strings; delays before the first event and after the last one
// make no pause.
inline QList<MacroEvent> macroEvents(const QStringList &actions)
{
    QList<MacroEvent> list;
    int pause = 0;
    for (const QString &action : actions) {
        const int type = action.left(1).toInt();
        const QString info = action.mid(2);
        if (type == 0) {
            pause += info.toInt();
            continue;
        }
        if (!list.isEmpty())
            list.last().units = pause / 10;
        pause = 0;
        list.append({codeOf(info), type == 2 || type == 4, 0});
    }
    return list;
}

// The 553 family's macro: loop count high byte first, a [timing, code] pair per event with the
// release bit, a pause of 127 units or more as timing 0 followed by the 20 ms unit pair and the
// count (the pauses here stay far below the larger units), the last event's timing 1, the end
// pair; 128 bytes.
inline QList<int> macro553(const QStringList &actions, int loops)
{
    QList<int> bytes{loops >> 8, loops & 0xFF};
    const QList<MacroEvent> list = macroEvents(actions);
    for (int i = 0; i < list.size(); ++i) {
        const int units = i + 1 == list.size() ? 1 : list[i].units;
        const int release = list[i].release ? 0x80 : 0;
        if (units < 127)
            bytes << (qMax(units, 1) | release) << list[i].code;
        else
            bytes << release << list[i].code << 0 << 1 << (units / 2 >> 8) << (units / 2 & 0xFF);
    }
    bytes << 0 << 0;
    bytes.resize(128);
    return bytes;
}

// The 541 family's own form: loop count low byte first, a long pause cut to 127 units; 64 bytes.
inline QList<int> macro541(const QStringList &actions, int loops)
{
    QList<int> bytes{loops & 0xFF, loops >> 8};
    const QList<MacroEvent> list = macroEvents(actions);
    for (int i = 0; i < list.size(); ++i) {
        const int units = i + 1 == list.size() ? 1 : list[i].units;
        bytes << (qBound(1, units, 127) | (list[i].release ? 0x80 : 0)) << list[i].code;
    }
    bytes << 0 << 0;
    bytes.resize(64);
    return bytes;
}

inline int storedTotal(const QString &macroFile)
{
    return QSettings(macroFile, QSettings::IniFormat).value("config/total").toInt();
}

inline QStringList storedSteps(const QString &macroFile)
{
    const QSettings file(macroFile, QSettings::IniFormat);
    QStringList steps;
    for (int i = 0; i < file.value("config/total").toInt(); ++i)
        steps.append(file.value("macro/" + QString::number(i)).toString());
    return steps;
}

// The recorded steps with every delay's value replaced by "0,*", for comparing kinds and order
// when the delays are measured; false, with why, when a delay is not a whole 10 ms.
inline bool delaysMasked(const QStringList &steps, QStringList *masked, QString *why)
{
    masked->clear();
    for (const QString &step : steps) {
        if (!step.startsWith(QLatin1String("0,"))) {
            masked->append(step);
            continue;
        }
        bool ok = false;
        const int delay = step.mid(2).toInt(&ok);
        if (!ok || delay < 0 || delay % 10 != 0) {
            *why = QStringLiteral("delay step %1").arg(step);
            return false;
        }
        masked->append(QStringLiteral("0,*"));
    }
    return true;
}
