/*
 * Opens the name file again on each call and picks the key by type from the table. A one-entry
 * list is stored with the sentinel appended, and names() drops it again.
 */
#include "namefile.h"

#include "inivalue.h"

#include <QDebug>
#include <QSettings>

namespace {

constexpr const char *keys[] = {"macro/macroName", "gun/gunName", "profile/profileName",
                                "gun/selectGun"};
constexpr unsigned typeCount = sizeof keys / sizeof keys[0];

bool isSentinelPair(const QStringList &names)
{
    // Only a two-entry list whose second entry is the sentinel matches. A longer list keeps any
    // sentinel it contains.
    return names.size() == 2 && names.at(1) == QLatin1String(NameFile::sentinel);
}

} // namespace

bool NameFile::updataNameList(unsigned type, QStringList nameList) const
{
    // An unknown type writes nothing but still reports success.
    if (type >= typeCount)
        return true;
    // For example, {"A"} is stored as the pair "A" and the sentinel, which keeps it a list when
    // read back.
    if (nameList.size() == 1)
        nameList.append(QString::fromLatin1(sentinel));
    QSettings file(path_, QSettings::IniFormat);
    const QString key = QString::fromLatin1(keys[type]);
    if (nameList.isEmpty())
        file.remove(key);
    else
        file.setValue(key, nameList);
    // The settings library writes a temporary file and renames it over the old one.
    file.sync();
    // The status checked after sync() shows whether the write actually reached the file.
    if (file.status() == QSettings::NoError)
        return true;
    qDebug().noquote() << QStringLiteral("updataNameList: cannot write %1").arg(file.fileName());
    return false;
}

QVariantList NameFile::getNameList(unsigned type) const
{
    if (type >= typeCount)
        return {};
    const QSettings file(path_, QSettings::IniFormat);
    return inivalue::toList(file.value(QString::fromLatin1(keys[type])));
}

QStringList NameFile::names(unsigned type) const
{
    QStringList list;
    for (const QVariant &name : getNameList(type))
        list.append(name.toString());
    if (isSentinelPair(list))
        list.removeLast();
    return list;
}
