// The language files ./modules/i18n/<langCode>.ini: one group of numbered texts per screen.
#pragma once

#include "datafolder.h"

#include <QString>
#include <QStringList>

class LanguageFile {
public:
    static constexpr const char *defaultFolder = "modules/i18n/";
    // Type 6: the texts of the stage notices, among others.
    static constexpr unsigned notificationType = 6;
    // More texts than any screen shows; a larger total is damage, not data.
    static constexpr int maxTexts = 1024;

    explicit LanguageFile(const QString &langCode, const QString &folder = datafolder::shippedPath(
                                                       QString::fromLatin1(defaultFolder)));

    // The texts of the group of type 0 to 6, keys 0 to total - 1 in order, an absent key as an
    // empty text. Empty for a missing file, a group without a readable total and any other type.
    QStringList texts(unsigned type) const;

private:
    QString path_;
};
