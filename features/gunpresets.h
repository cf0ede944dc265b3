// The library of gun presets in ./modules/gun/gunData.bin, shared by all profiles, and the
// preset each profile has selected. The file is never created here: without it the library is
// empty and read-only.
#pragma once

#include "profilefile.h"

#include <QString>
#include <QVariantList>

class GunPresets {
public:
    static constexpr const char *defaultPath = "./modules/gun/gunData.bin";

    explicit GunPresets(const QString &path = QString::fromLatin1(defaultPath)) : path_(path) {}

    // src6: the name, then trigger button, interval, X and Y deviation and run times.
    void save(const QVariantList &src6) const;
    // Type 0 removes src6[0]; type 1 removes the previous name src6[6] and saves src6.
    void modify(int modifyType, const QVariantList &src6) const;
    QVariantList preset(const QString &name) const;

private:
    QString key(const QVariant &name) const;

    QString path_;
};

// The preset name a profile has selected under selectGun/<index>.
QVariant selectedGun(const ProfileFile &profile, const QVariant &index);
void selectGun(ProfileFile &profile, const QVariant &index, const QVariant &name);
