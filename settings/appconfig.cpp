/*
 * Reads and writes the language, window title and active profile number through a QSettings object
 * that the caller owns and keeps open. chooseLanguage() writes the locale's language only when
 * none is stored. windowTitle() depends on the language that is stored when it is called.
 */
#include "appconfig.h"

#include "inivalue.h"
#include "profileschema.h"

#include <QLocale>
#include <QSettings>

namespace {

const QString languageKey = QStringLiteral("common/language");
const QString profileNoKey = QStringLiteral("J2/profileNo");

} // namespace

QVariant AppConfig::language() const
{
    return settings_.value(languageKey);
}

QString AppConfig::languageFor(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: {
        // For example, zh_TW and zh_HK give traditional Chinese, while zh_CN and zh_SG give
        // simplified Chinese.
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                                 locale.territory() == QLocale::Taiwan ||
                                 locale.territory() == QLocale::HongKong ||
                                 locale.territory() == QLocale::Macao;
        return traditional ? QStringLiteral("ChineseTraditional")
                           : QStringLiteral("ChineseSimplified");
    }
    case QLocale::Russian:
        return QStringLiteral("Russian");
    default:
        return QStringLiteral("English");
    }
}

bool AppConfig::chooseLanguage(const QLocale &locale)
{
    // A stored language made only of spaces counts as none and is overwritten.
    if (!inivalue::toText(language()).trimmed().isEmpty())
        return false;
    settings_.setValue(languageKey, languageFor(locale));
    return true;
}

QString AppConfig::windowTitle() const
{
    // Every other language, traditional Chinese included, takes name1.
    const bool chinese = inivalue::toText(language()) == QLatin1String("ChineseSimplified");
    return inivalue::toText(
        settings_.value(chinese ? QStringLiteral("common/name0") : QStringLiteral("common/name1")));
}

int AppConfig::profileNo() const
{
    bool ok = false;
    const int number = settings_.value(profileNoKey).toInt(&ok);
    // For example, "abc" or -1 reads as profile 0.
    return ok && number >= 0 && number < profile::fileCount ? number : 0;
}

void AppConfig::setProfileNo(int profileNo)
{
    // No range check is done here. profileNo() maps an out-of-range number to 0 when it reads it
    // back.
    settings_.setValue(profileNoKey, profileNo);
}
