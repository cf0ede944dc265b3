// The small settings files: the name file, the configuration, a language and the gun presets.
#include "appconfig.h"
#include "catalogue.h"
#include "fuzztargets.h"
#include "gunpresets.h"
#include "languagefile.h"
#include "linkconfig.h"
#include "linkstate.h"
#include "namefile.h"
#include "profileschema.h"
#include "scratch.h"

#include <QSettings>

namespace fuzztargets {

bool nameFile(const QByteArray &input)
{
    const Scratch scratch;
    const NameFile names(scratch.write(QStringLiteral("modules/setting/name.bin"), input));
    bool kept = true;
    // One type past the four, which reads as nothing.
    for (unsigned type = 0; type <= NameFile::SelectedGuns + 1; ++type) {
        const QVariantList stored = names.getNameList(type);
        const QStringList shown = names.names(type);
        kept = kept && shown.size() <= stored.size() &&
               !(shown.size() == 1 && shown[0] == QLatin1String(NameFile::sentinel) &&
                 stored.size() == 2);
    }
    return kept && names.getNameList(NameFile::SelectedGuns + 1).isEmpty();
}

bool configFile(const QByteArray &input)
{
    const Scratch scratch;
    QSettings file(scratch.write(QString::fromLatin1(AppConfig::defaultPath), input),
                   QSettings::IniFormat);
    const AppConfig config(file);
    config.language();
    config.windowTitle();
    const int profileNo = config.profileNo();
    for (unsigned index = 0; index < 4; ++index)
        linkconfig::secrecyText(index);
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    return profileNo >= 0 && profileNo < profile::fileCount && !catalogue.records.isEmpty();
}

bool languageFile(const QByteArray &input)
{
    const Scratch scratch;
    scratch.write(QStringLiteral("modules/i18n/fuzz.ini"), input);
    const LanguageFile language(QStringLiteral("fuzz"),
                                scratch.path(QStringLiteral("modules/i18n/")));
    bool kept = true;
    // One type past the seven, which reads as nothing.
    for (unsigned type = 0; type <= LanguageFile::notificationType + 1; ++type)
        kept = kept && language.texts(type).size() <= LanguageFile::maxTexts;
    LinkState state;
    state.takeNoticeTexts(language.texts(LanguageFile::notificationType));
    for (int stage = 0; stage < LinkState::stageCount; ++stage)
        state.noticeText(stage);
    return kept && language.texts(LanguageFile::notificationType + 1).isEmpty();
}

bool gunPresets(const QByteArray &input)
{
    const Scratch scratch;
    const QString path = scratch.write(QString::fromLatin1(GunPresets::defaultPath), input);
    // The names come from the name file in the program; here every name the file holds.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("gunData"));
    const QStringList names = file.childKeys() << QString() << QStringLiteral("absent");
    file.endGroup();
    GunPresets presets(path);
    for (const QString &name : names)
        presets.preset(name);
    // A preset saved over whatever the file held is the one read back.
    const QVariantList saved{1, 2, 3, 4, 5};
    presets.save(QVariantList{QStringLiteral("kxfuzz")} + saved);
    QVariantList read = presets.preset(QStringLiteral("kxfuzz"));
    for (QVariant &value : read)
        value = value.toInt();
    return read == saved;
}

} // namespace fuzztargets
