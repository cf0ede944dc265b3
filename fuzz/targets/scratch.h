// A fresh working folder for one input, made current while it lives: the readers find their
// files under modules/ of the current folder, and a new folder per input keeps the settings
// library's cache (by file name, size and time) from answering with an earlier input.
#pragma once

#include <QByteArray>
#include <QString>

class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    // The absolute path of a file of the working folder.
    QString path(const QString &relative) const;
    // Writes the bytes to the file, making its folders; aborts when it cannot.
    QString write(const QString &relative, const QByteArray &bytes) const;

private:
    QString folder_;
    QString previous_;
};
