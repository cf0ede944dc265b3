/*
 * Builds the file list from the configured module names with modules/ in front, plus the
 * executable first, and copies each into target. Settings and gun files come from the source tree;
 * all the others come from the build.
 */
#include "runnablefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool copyRunnableFolder(const QString &target, QString *error)
{
    const QDir built(QStringLiteral(KX_RUNTIME_DIR));
    const QDir shipped(QStringLiteral(KX_SOURCE_DIR));
    const QDir copy(target);
    QStringList files = QString::fromLatin1(KX_MODULE_FILES).split(QLatin1Char(','));
    for (QString &file : files)
        file.prepend(QStringLiteral("modules/"));
    files.prepend(QStringLiteral("configurator"));
    for (const QString &file : files) {
        const bool userKept = file.startsWith(QLatin1String("modules/setting/")) ||
                              file.startsWith(QLatin1String("modules/gun/"));
        const QString source = (userKept ? shipped : built).filePath(file);
        // Each file's parent folder is made first, because QFile::copy does not create folders.
        copy.mkpath(QFileInfo(copy.filePath(file)).path());
        if (!QFile::copy(source, copy.filePath(file))) {
            *error = QStringLiteral("cannot copy ") + source;
            return false;
        }
    }
    copy.mkpath(QStringLiteral("modules/macro"));
    return true;
}
