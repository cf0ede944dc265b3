// The desktop's pointer speed, wheel lines and double-click time as the settings screens set
// them, and its pointer acceleration. The three screen values are stored in the current profile
// before they go to the desktop, so that a profile keeps them even when the desktop refuses
// them, and loading a profile can apply them again. Acceleration is the desktop's alone.
#pragma once

#include "pointer/pointerbackend.h"
#include "profilefile.h"

class PointerSettings {
public:
    PointerSettings(ProfileFile profile, pointer::Backend &desktop);

    // The desktop's setting; false when it cannot be read.
    bool acceleration() const;
    // Changes only the acceleration: the thresholds go back as they were read.
    void setAcceleration(bool acceleration);

    // The setters store the screen value, then apply it to the desktop. Failing there only
    // leaves a debug message.
    void setCursorSpeed(uint cursorSpeed);
    void setVerticalScrollLines(uint lines);
    void setDoubleClickSpeed(uint speed);

    // The stored screen values; the desktop is not asked.
    uint cursorSpeed() const;
    uint verticalScrollLines() const;
    uint doubleClickSpeed() const;

private:
    ProfileFile profile_;
    pointer::Backend &desktop_;
};
