// A temporary folder for the settings tests: fixture copies and files written byte for byte.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ScratchFolder {
public:
    QString path(const QString &name) const { return dir_.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

    // A copy of tests/bridge/fixtures/<fixture>, so that the fixture itself is never written.
    QString copyFixture(const QString &fixture, const QString &name) const
    {
        return write(name, read(QStringLiteral(KX_SETTINGS_FIXTURES "/") + fixture));
    }

    // The settings library keeps what this process wrote in a cache by file name; a copy under
    // a new name is read from its text, as the next start of the program would read it.
    QString freshCopy(const QString &file)
    {
        return write(QStringLiteral("copy%1-").arg(++copies_) + QFileInfo(file).fileName(),
                     read(file));
    }

    static QByteArray read(const QString &name)
    {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
    int copies_ = 0;
};
