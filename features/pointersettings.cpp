/*
 * Each setter stores the screen value in the profile before converting it for the desktop backend,
 * so the profile holds it whatever the desktop answers; the getters read only the profile.
 * Acceleration instead reads the desktop's mouse parameters, changes that one field and writes
 * them all back.
 */
#include "pointersettings.h"

#include <QtDebug>

using profile::Key;

namespace {

// The screen scales run from 0 to 10; 64-bit, so that no larger value wraps into the scale.
// Speed on the desktop's 1 to 20 scale: twice the screen value, 1 for 0.
long long speedFor(uint screenValue)
{
    // The speed sent to the desktop never drops to 0: 5 gives 10 and 10 gives 20.
    return screenValue == 0 ? 1 : 2LL * screenValue;
}

// 900 ms at 0, 70 ms shorter per step: 200 ms at 10.
long long doubleClickTimeFor(uint screenValue)
{
    // Screen values above 10 keep shortening the time, 12 giving 60 ms.
    return 900 - 70LL * screenValue;
}

} // namespace

PointerSettings::PointerSettings(ProfileFile profile, pointer::Backend &desktop)
    : profile_(profile), desktop_(desktop)
{
}

bool PointerSettings::acceleration() const
{
    pointer::MouseParameters parameters;
    // A failed read returns false, the same as acceleration being off; only the debug line tells
    // the two apart.
    if (!desktop_.mouseParameters(parameters)) {
        qDebug("getAcceleration Failed");
        return false;
    }
    return parameters.acceleration != 0;
}

void PointerSettings::setAcceleration(bool acceleration)
{
    pointer::MouseParameters parameters;
    // Writing back only after a successful read keeps the thresholds from being replaced by values
    // that were never read.
    if (desktop_.mouseParameters(parameters)) {
        parameters.acceleration = acceleration ? 1 : 0;
        if (desktop_.setMouseParameters(parameters))
            return;
    }
    // Both a failed read and a failed write end here.
    qDebug("setAcceleration Failed");
}

void PointerSettings::setCursorSpeed(uint cursorSpeed)
{
    profile_.setValue(Key::CursorSpeed, cursorSpeed);
    // For example, screen value 7 goes to the desktop as speed 14.
    if (!desktop_.setSpeed(speedFor(cursorSpeed)))
        qDebug("setCursorSpeed Failed");
}

void PointerSettings::setVerticalScrollLines(uint lines)
{
    profile_.setValue(Key::VerticalScrollLines, lines);
    // The line count goes to the desktop without conversion.
    if (!desktop_.setWheelScrollLines(lines))
        qDebug("setVerticalScrollLines Failed");
}

void PointerSettings::setDoubleClickSpeed(uint speed)
{
    profile_.setValue(Key::DoubleClickSpeed, speed);
    // For example, screen value 3 gives 690 ms.
    if (!desktop_.setDoubleClickTime(doubleClickTimeFor(speed)))
        qDebug("setDoubleClickSpeed Failed");
}

uint PointerSettings::cursorSpeed() const
{
    // A stored value that is not a number reads as 0.
    return profile_.value(Key::CursorSpeed).toUInt();
}

uint PointerSettings::verticalScrollLines() const
{
    return profile_.value(Key::VerticalScrollLines).toUInt();
}

uint PointerSettings::doubleClickSpeed() const
{
    return profile_.value(Key::DoubleClickSpeed).toUInt();
}
