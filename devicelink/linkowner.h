// What the device link asks of the window that owns it. Called on the GUI thread only.
#pragma once

#include <QString>

class LinkOwner {
public:
    virtual ~LinkOwner() = default;

    // A mouse passed the handshake: start the user interface for it.
    virtual void deviceConnected() = 0;
    // The handshake failed: the window hides and the program waits in the tray.
    virtual void hideWindow() = 0;
    // The link failed to come up or was lost: the handshake failed, an interface could not be
    // opened, or the event interface went away.
    virtual void linkFailed() = 0;
    // The mouse is there, but this user may not open its interface at path: say what to do.
    virtual void accessDenied(const QString &path) = 0;
    virtual void setViewEnabled(bool enabled) = 0;
    // The link came back after settings were lost: send the current profile again.
    virtual void resendProfile() = 0;
    // A tray notice, information icon, 10 s.
    virtual void showNotice(const QString &title, const QString &text) = 0;
    // The configured language, as common/language of the configuration holds it.
    virtual QString language() const = 0;
};
