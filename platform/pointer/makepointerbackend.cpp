/*
 * Picks the session's pointer backend. GNOME's installed schemas are always used, and kdeglobals
 * is added only on KDE. Without KDE the path stays empty, so setting the wheel lines fails.
 */
#include "pointerbackend.h"

#include <QStandardPaths>

namespace pointer {

std::unique_ptr<Backend> makeSystemBackend()
{
    // A colon-separated list, such as "KDE" or "ubuntu:GNOME".
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    QString kdeGlobals;
    if (desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive))
        kdeGlobals = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/kdeglobals");
    return makeGnomeBackend(QString(), kdeGlobals);
}

} // namespace pointer
