// The desktop's pointer settings: speed, acceleration, wheel lines and double-click time.
//
// The interface keeps the shape of the Windows calls the settings screens were made for: the
// mouse parameters are threshold 1, threshold 2 and acceleration, the speed is on Windows'
// 1 to 20 scale. On Linux the desktop keeps these settings itself: GNOME's GSettings schema
// org.gnome.desktop.peripherals.mouse holds speed, acceleration profile and double-click time;
// the wheel lines have a home only in KDE's kdeglobals. Every call returns false when the
// desktop cannot take the value; nothing aborts, not even without the GNOME schema.
#pragma once

#include <QString>
#include <memory>

namespace pointer {

struct MouseParameters {
    int threshold1 = 0;
    int threshold2 = 0;
    int acceleration = 0; // 0 off, anything else on
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool mouseParameters(MouseParameters &parameters) = 0;
    virtual bool setMouseParameters(const MouseParameters &parameters) = 0;
    // 1 (slowest) to 20 (fastest), 10 the desktop's default; any other value fails.
    virtual bool setSpeed(long long speed) = 0;
    virtual bool setWheelScrollLines(unsigned lines) = 0;
    // Fails for a time that is not above 0.
    virtual bool setDoubleClickTime(long long milliseconds) = 0;
};

// GNOME's mouse settings, with the schemas compiled in schemaDir, or with the installed ones
// when schemaDir is empty. The wheel lines go to the KDE settings file kdeGlobals, and fail when
// it is empty. The settings are written through GSettings' default backend (dconf on a desktop,
// GSETTINGS_BACKEND chooses another).
std::unique_ptr<Backend> makeGnomeBackend(const QString &schemaDir, const QString &kdeGlobals);

// The backend of this session: GNOME's settings from the installed schemas, and the wheel lines
// in $XDG_CONFIG_HOME/kdeglobals when XDG_CURRENT_DESKTOP names KDE.
std::unique_ptr<Backend> makeSystemBackend();

// Sets WheelScrollLines in the group [KDE] of a KConfig file, leaving every other line as it
// is; creates the file when it does not exist.
bool writeKdeWheelScrollLines(const QString &path, unsigned lines);

} // namespace pointer
