// The language files ./modules/i18n/<langCode>.ini: one group of numbered texts per screen.
#pragma once

#include <QString>
#include <QStringList>

class LanguageFile {
public:
    static constexpr const char *defaultFolder = "./modules/i18n/";
    // Type 6: the texts of the stage notices.
    static constexpr unsigned notificationType = 6;
    // More texts than any screen shows; a larger total is damage, not data.
    static constexpr int maxTexts = 1024;

    explicit LanguageFile(const QString &langCode,
                          const QString &folder = QString::fromLatin1(defaultFolder));

    // The texts of the group of type 0 to 6, keys 0 to total - 1 in order, an absent key as an
    // empty text. Empty for a missing file, a group without a readable total and any other type.
    QStringList texts(unsigned type) const;

private:
    QString path_;
};

// What the scene asks for: the texts of the type; those of type 6 also become the stage notices.
QStringList
languageStrings(unsigned type, const QString &langCode,
                const QString &folder = QString::fromLatin1(LanguageFile::defaultFolder));
