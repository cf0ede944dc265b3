#include "gunpresets.h"

#include <QFileInfo>
#include <QSettings>

namespace {

constexpr int previousNameElement = 6;
enum ModifyType { Remove = 0, Rename = 1 };

} // namespace

QString GunPresets::key(const QVariant &name) const
{
    return QStringLiteral("gunData/") + name.toString();
}

void GunPresets::save(const QVariantList &src6) const
{
    if (!QFileInfo::exists(path_))
        return;
    QSettings file(path_, QSettings::IniFormat);
    file.setValue(key(src6.value(0)), src6.mid(1, 5));
}

void GunPresets::modify(int modifyType, const QVariantList &src6) const
{
    if (!QFileInfo::exists(path_))
        return;
    if (modifyType == Remove) {
        QSettings(path_, QSettings::IniFormat).remove(key(src6.value(0)));
    } else if (modifyType == Rename) {
        QSettings(path_, QSettings::IniFormat).remove(key(src6.value(previousNameElement)));
        save(src6);
    }
}

QVariantList GunPresets::preset(const QString &name) const
{
    if (!QFileInfo::exists(path_))
        return {};
    const QVariant value = QSettings(path_, QSettings::IniFormat).value(key(name));
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList
               ? value.toList()
               : QVariantList{};
}

QVariant selectedGun(const ProfileFile &profile, const QVariant &index)
{
    return profile.value(profile::Key::SelectGun, index.toInt());
}

void selectGun(ProfileFile &profile, const QVariant &index, const QVariant &name)
{
    profile.setValue(profile::Key::SelectGun, name, index.toInt());
}
