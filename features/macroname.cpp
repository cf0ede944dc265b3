/*
 * Decides whether a name may become a macro file name; check() wraps isSafe() for callers that log
 * a refusal.
 */
#include "macroname.h"

#include <QDebug>
#include <QFile>

namespace macroname {

bool isSafe(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        QFile::encodeName(name).size() > maxBytes)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool check(const QString &name, const char *operation)
{
    if (isSafe(name))
        return true;
    qDebug().noquote() << QStringLiteral("%1: refused macro name %2")
                              .arg(QLatin1String(operation), name.toUtf8().toPercentEncoding());
    return false;
}

} // namespace macroname
