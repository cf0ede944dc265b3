/*
 * Builds the file path once at construction and opens the file again on each texts() call, reading
 * the group whose index is the type.
 */
#include "languagefile.h"

#include "inivalue.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr const char *groups[] = {"main",       "keyMatrix", "keyMenu", "macroEditor",
                                  "gunControl", "macroKey",  "other"};
constexpr unsigned groupCount = sizeof groups / sizeof groups[0];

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
    // A missing or non-numeric total leaves ok false, which gives no texts. A total of 5000 is cut
    // to 1024, and a total of -3 becomes 0.
    const int total = std::clamp(file.value(QStringLiteral("total")).toInt(&ok), 0, maxTexts);
    QStringList texts;
    for (int i = 0; ok && i < total; ++i)
        texts.append(inivalue::toText(file.value(QString::number(i))));
    return texts;
}
