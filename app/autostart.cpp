#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

namespace autostart {

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/" KX_APP_ID ".desktop");
}

bool set(bool on, const QString &program)
{
    const QString path = entryPath();
    if (!on) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            std::fprintf(stderr, "cannot remove %s\n", qPrintable(path));
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // The program's path in quotes, its backslashes and quotes escaped, so that a path with
    // spaces stays one argument.
    QString quoted = program;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    file.write("[Desktop Entry]\n"
               "Type=Application\n"
               "Name=TORVA KX720 Mouse\n"
               "Comment=Keeps the TORVA KX720 Mouse's settings at hand in the system tray\n"
               "Icon=" KX_APP_ID "\n"
               "Exec=\"" +
               quoted.toUtf8() +
               "\"\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n");
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int handleOption(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--autostart") != 0)
            continue;
        const char *choice = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(choice, "on") != 0 && std::strcmp(choice, "off") != 0) {
            std::fprintf(stderr, "--autostart takes on or off\n");
            return 2;
        }
        const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        return set(std::strcmp(choice, "on") == 0, program) ? 0 : 1;
    }
    return -1;
}

} // namespace autostart
