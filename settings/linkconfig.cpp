/*
 * Each call opens the configuration file again at a path relative to the current folder, so it
 * reads the working folder that is current at that moment.
 */
#include "linkconfig.h"

#include <QSettings>

namespace linkconfig {

QStringList productNames()
{
    const QSettings ini(QString::fromLatin1(configurationFile), QSettings::IniFormat);
    // A lone name, stored as plain text, reads as a one-element list.
    return ini.value(QStringLiteral("common/product_name")).toStringList();
}

QString secrecyText(unsigned index)
{
    const QSettings ini(QString::fromLatin1(configurationFile), QSettings::IniFormat);
    return ini
        .value(QStringLiteral("common/sCode") + QString::number(index),
               QString::fromLatin1(defaultSecrecyText))
        .toString();
}

} // namespace linkconfig
