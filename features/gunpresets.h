// The library of gun presets in ./modules/gun/gunData.bin, shared by all profiles, and the
// preset each profile has selected. The file is never created here: without it the library is
// empty and read-only. It is read once and again only when it has changed on disk, so that
// asking for every preset in turn costs one reading of the file, not one per preset.
#pragma once

#include "profilefile.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>

class QSettings;

class GunPresets {
public:
    static constexpr const char *defaultPath = "./modules/gun/gunData.bin";

    explicit GunPresets(const QString &path = QString::fromLatin1(defaultPath));
    ~GunPresets();
    GunPresets(const GunPresets &) = delete;
    GunPresets &operator=(const GunPresets &) = delete;

    // src6: the name, then trigger button, interval, X and Y deviation and run times.
    void save(const QVariantList &src6);
    // Type 0 removes src6[0]; type 1 removes the previous name src6[6] and saves src6.
    void modify(int modifyType, const QVariantList &src6);
    QVariantList preset(const QString &name);

private:
    static QString key(const QVariant &name);
    // The file as last read, read again when it changed; nullptr while there is none.
    QSettings *file();

    QString path_;
    std::unique_ptr<QSettings> file_;
    QDateTime readModified_;
    qint64 readSize_ = -1;
};

// The preset name a profile has selected under selectGun/<index>.
QVariant selectedGun(const ProfileFile &profile, const QVariant &index);
void selectGun(ProfileFile &profile, const QVariant &index, const QVariant &name);
