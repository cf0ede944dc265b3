#include "inivalue.h"

#include <QStringList>

namespace inivalue {

bool isList(const QVariant &stored)
{
    const int type = stored.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

QVariantList toList(const QVariant &stored)
{
    // Qt 6 would turn a text into a list of its characters.
    return isList(stored) ? stored.toList() : QVariantList();
}

QString toText(const QVariant &stored)
{
    return stored.metaType().id() == QMetaType::QStringList
               ? stored.toStringList().join(QStringLiteral(", "))
               : stored.toString();
}

} // namespace inivalue
