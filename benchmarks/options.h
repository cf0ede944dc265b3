// The benchmarks' command-line options, each written "--name value".
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace options {

// The value after --name, or fallback when it is not given.
inline QString text(const char *name, const QString &fallback = QString())
{
    const QStringList arguments = QCoreApplication::arguments();
    const int at = arguments.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

// The number after --name, fallback when it is not given or not a number; never below least.
inline int number(const char *name, int fallback, int least)
{
    bool ok = false;
    const int value = text(name).toInt(&ok);
    return std::max(least, ok ? value : fallback);
}

} // namespace options
