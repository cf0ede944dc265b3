/*
 * Keeps one QSettings reader over the preset file and hands it to save, modify and preset through
 * file(). The reader is rebuilt whenever the file's modification time or size differs from what
 * was last read, and it is dropped when the file is gone. Each preset lives under gunData/<name>
 * as the five values that follow the name, and each write syncs at once.
 */
#include "gunpresets.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Index, in a rename's list, of the name being replaced; elements 1 to 5 are the preset values
// saved under the new name.
constexpr int previousNameElement = 6;
enum ModifyType { Remove = 0, Rename = 1 };

} // namespace

GunPresets::GunPresets(const QString &path) : path_(path)
{
}

GunPresets::~GunPresets() = default;

QString GunPresets::key(const QVariant &name)
{
    return QStringLiteral("gunData/") + name.toString();
}

QSettings *GunPresets::file()
{
    const QFileInfo info(path_);
    if (!info.exists()) {
        file_.reset();
        return nullptr;
    }
    // Time and size are compared together so that one catches a change the other misses; the first
    // call has no reader yet and always builds one.
    if (!file_ || info.lastModified() != readModified_ || info.size() != readSize_) {
        file_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
        readModified_ = info.lastModified();
        readSize_ = info.size();
    }
    return file_.get();
}

void GunPresets::save(const QVariantList &src6)
{
    if (QSettings *settings = file()) {
        // Element 0 names the key and elements 1 to 5 become its value; a list shorter than six
        // stores fewer values.
        settings->setValue(key(src6.value(0)), src6.mid(1, 5));
        settings->sync();
    }
}

void GunPresets::modify(int modifyType, const QVariantList &src6)
{
    QSettings *settings = file();
    if (!settings)
        return;
    if (modifyType == Remove) {
        settings->remove(key(src6.value(0)));
        settings->sync();
    } else if (modifyType == Rename) {
        // The old name is removed before the save, so renaming a preset to its own name keeps it
        // instead of deleting it.
        settings->remove(key(src6.value(previousNameElement)));
        save(src6);
    }
}

QVariantList GunPresets::preset(const QString &name)
{
    QSettings *settings = file();
    if (!settings)
        return {};
    const QVariant value = settings->value(key(name));
    // A value read back as a string list is accepted too, since the INI format can return a list
    // of plain strings that way; any other type gives an empty preset.
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList
               ? value.toList()
               : QVariantList{};
}

QVariant selectedGun(const ProfileFile &profile, const QVariant &index)
{
    // index is converted with toInt, so a value that is not a number selects index 0.
    return profile.value(profile::Key::SelectGun, index.toInt());
}

void selectGun(ProfileFile &profile, const QVariant &index, const QVariant &name)
{
    profile.setValue(profile::Key::SelectGun, name, index.toInt());
}
