#include "platformchoice.h"

#include <QDir>
#include <QLibraryInfo>

namespace platformchoice {

Environment current()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("XDG_SESSION_TYPE"),
            qEnvironmentVariable("WAYLAND_DISPLAY"),
            !platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty()};
}

bool isWaylandSession(const Environment &environment)
{
    // A compositor started from a console leaves the session type "tty".
    return environment.sessionType == QLatin1String("wayland") ||
           (environment.sessionType != QLatin1String("x11") &&
            !environment.waylandDisplay.isEmpty());
}

QString platformFor(const Environment &environment)
{
    if (!environment.qpaPlatform.isEmpty())
        return environment.qpaPlatform.section(QLatin1Char(';'), 0, 0)
            .section(QLatin1Char(':'), 0, 0);
    return isWaylandSession(environment) && environment.waylandPlugin ? QStringLiteral("wayland")
                                                                      : QStringLiteral("xcb");
}

void apply()
{
    const Environment environment = current();
    if (environment.qpaPlatform.isEmpty() && isWaylandSession(environment))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

} // namespace platformchoice
