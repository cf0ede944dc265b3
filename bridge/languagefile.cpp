/*
 * Reads one numbered group of texts from a language INI file and, for the notice group, also
 * copies those texts into the shared stage notice table in linkstate. The path is folder, code and
 * ".ini" joined with no separator added, so the folder must end with one. The file is opened anew
 * on each call to texts.
 */
#include "languagefile.h"

#include "inivalue.h"
#include "linkstate.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr const char *groups[] = {"main",       "keyMatrix", "keyMenu", "macroEditor",
                                  "gunControl", "macroKey",  "other"};
constexpr unsigned groupCount = sizeof groups / sizeof groups[0];

// The first eight texts become the stage notices; a notice without a text keeps its own.
void takeNotificationTexts(const QStringList &texts)
{
    const int count = std::min<int>(texts.size(), linkstate::stageCount);
    for (int i = 0; i < count; ++i)
        linkstate::notificationTexts[i] = texts.at(i);
}

} // namespace

LanguageFile::LanguageFile(const QString &langCode, const QString &folder)
    : path_(folder + langCode + QStringLiteral(".ini"))
{
}

QStringList LanguageFile::texts(unsigned type) const
{
    if (type >= groupCount)
        return {};
    QSettings file(path_, QSettings::IniFormat);
    file.beginGroup(QString::fromLatin1(groups[type]));
    bool ok = false;
    // ok is false when total is absent or is no number, which keeps the loop from running; a total
    // of -3 reads as 0 and one of 5000 as 1024.
    const int total = std::clamp(file.value(QStringLiteral("total")).toInt(&ok), 0, maxTexts);
    QStringList texts;
    for (int i = 0; ok && i < total; ++i)
        texts.append(inivalue::toText(file.value(QString::number(i))));
    return texts;
}

QStringList languageStrings(unsigned type, const QString &langCode, const QString &folder)
{
    const QStringList texts = LanguageFile(langCode, folder).texts(type);
    if (type == LanguageFile::notificationType)
        takeNotificationTexts(texts);
    return texts;
}
