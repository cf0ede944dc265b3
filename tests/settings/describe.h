// A value as "type:text" for comparisons: a list read back from a file holds texts where the
// written list held numbers, so lists compare by their elements' texts, scalars by type too.
#pragma once

#include <QStringList>
#include <QVariant>

inline QString describe(const QVariant &value)
{
    const QString type = QString::fromLatin1(value.metaType().name());
    const int id = value.metaType().id();
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList)
        return type + QStringLiteral(":[") + value.toStringList().join(QLatin1Char('|')) +
               QLatin1Char(']');
    return type + QLatin1Char(':') + value.toString();
}
