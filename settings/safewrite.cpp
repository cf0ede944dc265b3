#include "safewrite.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

namespace safewrite {

namespace {

bool failed(const char *what, const QString &verb, const QString &file, const QString &reason)
{
    qDebug().noquote()
        << QStringLiteral("%1: cannot %2 %3: %4").arg(QLatin1String(what), verb, file, reason);
    return false;
}

// Opens target's replacement; nothing of target changes before commit().
bool openReplacement(QSaveFile &out, const char *what)
{
    // Never fall back to writing the target in place where no temporary file can be made.
    out.setDirectWriteFallback(false);
    return out.open(QIODevice::WriteOnly) ||
           failed(what, QStringLiteral("write"), out.fileName(), out.errorString());
}

bool commit(QSaveFile &out, const char *what)
{
    return out.commit() || failed(what, QStringLiteral("write"), out.fileName(), out.errorString());
}

} // namespace

bool writeFile(const QString &path, const QByteArray &content, const char *what)
{
    QSaveFile out(path);
    if (!openReplacement(out, what))
        return false;
    if (out.write(content) != content.size()) {
        failed(what, QStringLiteral("write"), path, out.errorString());
        out.cancelWriting();
        return false;
    }
    return commit(out, what);
}

bool copyFile(const QString &source, const QString &target, const char *what)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(what, QStringLiteral("read"), source, in.errorString());
    QSaveFile out(target);
    if (!openReplacement(out, what))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            failed(what, QStringLiteral("write"), target,
                   chunk.isEmpty() ? in.errorString() : out.errorString());
            out.cancelWriting();
            return false;
        }
    }
    return commit(out, what);
}

bool sync(QSettings &settings, const char *what)
{
    // A settings object's status keeps the first error of its life. A fresh object on the same
    // file shares the pending changes of every object open on it, so its status tells of this
    // write alone; it writes through a temporary file and refuses to write in place.
    QSettings file(settings.fileName(), settings.format());
    file.setAtomicSyncRequired(true);
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    return failed(what, QStringLiteral("write"), file.fileName(),
                  file.status() == QSettings::AccessError ? QStringLiteral("access denied")
                                                          : QStringLiteral("format error"));
}

} // namespace safewrite
