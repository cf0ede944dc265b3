/*
 * Gives each input its own numbered folder under one temporary folder for the whole process. The
 * folder has the modules/setting, modules/macro and modules/gun folders already in it and is
 * current while its Scratch lives.
 */
#include "scratch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QTemporaryDir &base()
{
    // Made once on first use; when it is destroyed at process exit, every run folder still inside
    // goes with it.
    static const QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder for the inputs");
    return dir;
}

} // namespace

Scratch::Scratch() : previous_(QDir::currentPath())
{
    static quint64 runs = 0;
    // The counter numbers the run folders 1, 2, 3 and so on, so no two Scratch objects share a
    // folder.
    folder_ = base().filePath(QString::number(++runs));
    if (!QDir().mkpath(folder_ + QStringLiteral("/modules/setting")) ||
        !QDir().mkpath(folder_ + QStringLiteral("/modules/macro")) ||
        !QDir().mkpath(folder_ + QStringLiteral("/modules/gun")) || !QDir::setCurrent(folder_))
        qFatal("cannot make the working folder %s", qPrintable(folder_));
}

Scratch::~Scratch()
{
    // The previous folder is made current again before the run folder is removed, so the process
    // is never left in a folder that no longer exists.
    QDir::setCurrent(previous_);
    QDir(folder_).removeRecursively();
}

QString Scratch::path(const QString &relative) const
{
    return folder_ + QLatin1Char('/') + relative;
}

QString Scratch::write(const QString &relative, const QByteArray &bytes) const
{
    QFile file(path(relative));
    // Folders under the relative path that are not made beforehand, such as modules/i18n, are made
    // here.
    if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}
