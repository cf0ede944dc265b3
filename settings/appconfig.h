// The configuration file ./modules/setting/apConfig.bin: language, window title and the number
// of the active profile. The device link reads the product names and secrecy codes of the
// same file itself (linkconfig).
#pragma once

#include "linkconfig.h"

#include <QString>
#include <QVariant>

class QLocale;
class QSettings;

class AppConfig {
public:
    static constexpr const char *defaultPath = linkconfig::configurationFile;

    // The settings object stays the caller's: the view keeps the file open.
    explicit AppConfig(QSettings &settings) : settings_(settings) {}

    // common/language as stored; invalid when absent, which means English.
    QVariant language() const;
    // The language of the four that a locale asks for: "ChineseSimplified",
    // "ChineseTraditional", "Russian", else "English".
    static QString languageFor(const QLocale &locale);
    // Names languageFor(locale) as the language when the file names none, so that a first start
    // speaks the desktop's language and later starts keep it. True when it did.
    bool chooseLanguage(const QLocale &locale);
    // common/name0 for "ChineseSimplified", else common/name1; empty when absent.
    QString windowTitle() const;
    // J2/profileNo; 0 when absent, unreadable or no index of the ten profile files.
    int profileNo() const;
    void setProfileNo(int profileNo);

private:
    QSettings &settings_;
};
