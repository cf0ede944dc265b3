// A window stand-in for the device link that records what the link asks of it.
#pragma once

#include "linkowner.h"

#include <QStringList>

// Each LinkOwner call only counts or appends, so a test can read afterwards how often and with
// what arguments the link called it; language() returns whatever the test put in languageName.
class RecordingOwner : public LinkOwner {
public:
    void deviceConnected() override { ++connections; }
    void hideWindow() override { ++hides; }
    void linkFailed() override { ++failures; }
    void accessDenied(const QString &path) override { deniedPaths.append(path); }
    void setViewEnabled(bool enabled) override { viewEnabled.append(enabled); }
    void resendProfile() override { ++resends; }
    void showNotice(const QString &title, const QString &text) override
    {
        // Title and text are joined into one entry, separated by ": ".
        notices.append(title + QStringLiteral(": ") + text);
    }
    QString language() const override { return languageName; }

    int connections = 0;
    int hides = 0;
    int failures = 0;
    int resends = 0;
    // Holds one entry per setViewEnabled() call, in call order, so repeated calls with the same
    // value stay visible.
    QList<bool> viewEnabled;
    QStringList notices;
    QStringList deniedPaths;
    QString languageName;
};
