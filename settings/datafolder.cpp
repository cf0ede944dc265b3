/*
 * Picks the working folder, copies the shipped settings into it, and enters it. choose() tests
 * whether the program folder can be written, seed() copies the shipped files the user lacks, and
 * setUp() runs both and records the shipped folder in file-level state. shippedPath() reads that
 * state and falls back to the current folder until setUp() has run.
 */
#include "datafolder.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace datafolder {
namespace {

// This stays empty until setUp() runs.
QString shippedFolder;

bool writable(const QString &path)
{
    // This is the POSIX write-permission check for the real user.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

QStringList settingsFolders()
{
    return {QStringLiteral("modules/setting"), QStringLiteral("modules/macro"),
            QStringLiteral("modules/gun")};
}

Choice choose(const QString &programFolder, const QString &configHome)
{
    const QDir program(programFolder);
    bool inPlace = true;
    for (const QString &folder : settingsFolders()) {
        // A missing folder is made by the program where it runs, so its parent must be writable.
        QString path = program.filePath(folder);
        // A missing folder is replaced by its nearest existing ancestor, stopping at the program
        // folder. For example, with modules/macro missing but modules present, modules is the
        // folder tested.
        while (!QFileInfo::exists(path) && path != programFolder)
            path = QFileInfo(path).path();
        // Every settings folder must be writable. One read-only folder sends all settings to the
        // user folder.
        inPlace = inPlace && writable(path);
    }
    if (inPlace)
        return {programFolder, programFolder, true};
    return {programFolder, QDir(configHome).filePath(QString::fromLatin1(userFolderName)), false};
}

bool seed(const Choice &choice, QString *error)
{
    if (choice.inPlace)
        return true;
    bool ok = true;
    const QDir shipped(choice.shipped);
    const QDir working(choice.working);
    for (const QString &folder : settingsFolders()) {
        // A folder that cannot be made is reported and its files are skipped, and the other
        // folders go on. The error text keeps only the last failure.
        if (!working.mkpath(folder)) {
            *error = QStringLiteral("cannot make ") + working.filePath(folder);
            ok = false;
            continue;
        }
        QDirIterator files(shipped.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // The target keeps the file's path relative to the program folder, subfolders
            // included.
            const QString target = working.filePath(shipped.relativeFilePath(source));
            // A file the user already has is never overwritten, even if the shipped file differs.
            if (QFileInfo::exists(target))
                continue;
            // Owner write permission is added so that the user can change the copy later.
            if (!working.mkpath(QFileInfo(target).path()) || !QFile::copy(source, target) ||
                !QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner)) {
                *error = QStringLiteral("cannot copy ") + source + QStringLiteral(" to ") + target;
                ok = false;
            }
        }
    }
    return ok;
}

Choice setUp(const QString &programFolder)
{
    const Choice choice = choose(
        programFolder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QString error;
    if (!seed(choice, &error))
        qDebug().noquote() << "settings folder:" << error;
    // If this fails, the process stays in its old folder, and relative settings paths resolve
    // there.
    if (!QDir::setCurrent(choice.working))
        qDebug().noquote() << "settings folder: cannot enter" << choice.working;
    // The shipped folder is recorded even when seeding or entering the folder failed.
    shippedFolder = choice.shipped;
    return choice;
}

QString shippedPath(const QString &relative)
{
    return QDir(shippedFolder.isEmpty() ? QDir::currentPath() : shippedFolder).filePath(relative);
}

} // namespace datafolder
