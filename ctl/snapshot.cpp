/*
 * Reads the current profile the way the window does. The configuration gives the profile index,
 * the name file gives its name, and the profile's INI file gives each setting under the chosen
 * family's keys. Stored raw values are turned into display forms: intervals into Hz, colour bytes
 * into #rrggbb, lighting numbers into effect names and button codes into function names. Every
 * reader here expects the current folder to be the settings folder, which main sets up before
 * running.
 */
#include "snapshot.h"

#include "appconfig.h"
#include "buttonfunctions.h"
#include "bytelist.h"
#include "dpistages.h"
#include "keyusages.h"
#include "macrolibrary.h"
#include "namefile.h"
#include "profilefile.h"

#include <QSettings>

namespace ctl {

namespace {

using profile::Key;

// The colour table each family's DPI panel reads.
int colourTable(Family family)
{
    // The 541 family reads colour table 0 and every other family reads table 1.
    return family == Family::Mouse541 ? 0 : 1;
}

// The report rate as the window's panel shows a stored interval: 1, 4 and 8 ms (and longer)
// are 1000, 250 and 125 Hz, anything else 500 Hz.
std::optional<int> rateHz(const QVariant &stored)
{
    // toInt() gives 0 for an absent or non-numeric value, which is reported as not set. Intervals
    // of 2 or 3 give 500 Hz, and 16 gives 125 Hz.
    const int interval = stored.toInt();
    if (interval == 0)
        return std::nullopt;
    if (interval == 1)
        return 1000;
    if (interval == 4)
        return 250;
    if (interval >= 8)
        return 125;
    return 500;
}

std::optional<Lighting> lighting(const QVariantList &configs)
{
    if (configs.isEmpty())
        return std::nullopt;
    static const char *const effects[] = {"off", "static", "breath", "neon", "streamer"};
    const int effect = configs[0].toInt();
    // Only effect numbers 1 to 4 get their own name; 0 and any value out of range show as "off". A
    // missing level entry reads as 0.
    return Lighting{QString::fromLatin1(effect >= 1 && effect <= 4 ? effects[effect] : effects[0]),
                    configs.value(1).toInt()};
}

Button button(int slot, const QVariantList &stored, const QString &macroName)
{
    // Starting from the slot's factory code means a slot with fewer than four stored values shows
    // its default.
    buttonfunctions::Code code = buttonfunctions::factoryCode(slot);
    if (stored.size() >= 4) {
        for (int i = 0; i < 4; ++i)
            code[i] = bytelist::lowByte(stored[i]);
        code = buttonfunctions::fromStored(code);
    }
    // The hex is taken from the stored form of the code, and that is what a Button reports as its
    // code.
    const QString hex =
        QString::fromStdString(buttonfunctions::hex(buttonfunctions::toStored(code)));
    using buttonfunctions::Label;
    switch (buttonfunctions::labelOf(code)) {
    case Label::Macro:
        return {QStringLiteral("macro:") + macroName, hex};
    case Label::Off:
        return {QStringLiteral("off"), hex};
    case Label::Key: {
        // A key whose usage code has no name falls through to the function id, and then to the raw
        // code.
        const std::string_view key = keyusages::name(code[2]);
        if (!key.empty())
            return {QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), hex};
        break;
    }
    default:
        break;
    }
    const std::string_view id = buttonfunctions::idOf(code);
    if (!id.empty())
        return {QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())), hex};
    return {QStringLiteral("code:") + hex, hex};
}

// The name file's entry of a profile is its name followed by the profile index's digit.
QString profileName(int index)
{
    // The index is 0-based, so index 0 matches an entry such as "Work0" and gives "Work". Entries
    // of a single character are skipped, so a lone digit never gives an empty name.
    const QString digit = QString::number(index);
    for (const QString &entry : NameFile().names(NameFile::ProfileNames)) {
        if (entry.size() > 1 && entry.endsWith(digit))
            return entry.chopped(1);
    }
    return {};
}

} // namespace

QString familyName(Family family)
{
    return family == Family::Mouse541 ? QStringLiteral("541") : QStringLiteral("553");
}

CurrentProfile currentProfile()
{
    QSettings configuration(QString::fromLatin1(AppConfig::defaultPath), QSettings::IniFormat);
    const int index = AppConfig(configuration).profileNo();
    // The configuration stores the index from 0; CurrentProfile numbers from 1.
    return {index + 1, profileName(index)};
}

Snapshot readSnapshot(Family family)
{
    const bool is541 = family == Family::Mouse541;
    Snapshot snapshot;
    snapshot.profile = currentProfile();
    snapshot.family = family;
    // The profile file is found by its 0-based index.
    QSettings settings(profile::filePath(snapshot.profile.number - 1), QSettings::IniFormat);
    const ProfileFile file(settings);
    snapshot.reportRateHz = rateHz(file.value(Key::ReportRate));

    const QVariantList dpi = file.list(is541 ? Key::Dpi541 : Key::Dpi553);
    const QVariantList enabled = file.list(is541 ? Key::DpiSelect541 : Key::DpiSelect553);
    const QVariantList colours = file.list(Key::StageColor, colourTable(family));
    // Exactly stageCount stages are produced. A stage whose data is missing keeps the Stage
    // defaults: DPI unset, enabled, and no colour.
    for (int i = 0; i < dpistages::stageCount; ++i) {
        Stage stage;
        if (i < dpi.size())
            stage.dpi = dpi[i].toInt();
        if (i < enabled.size())
            stage.enabled = enabled[i].toInt() != 0;
        // Each stage uses three bytes, red, green and blue, at entries 3i to 3i+2. Stage index 1
        // reads entries 3, 4 and 5, and the bytes 255, 0 and 16 give "#ff0010".
        if (3 * i + 2 < colours.size())
            stage.colour = QStringLiteral("#%1%2%3")
                               .arg(bytelist::lowByte(colours[3 * i]), 2, 16, QLatin1Char('0'))
                               .arg(bytelist::lowByte(colours[3 * i + 1]), 2, 16, QLatin1Char('0'))
                               .arg(bytelist::lowByte(colours[3 * i + 2]), 2, 16, QLatin1Char('0'));
        snapshot.stages.append(stage);
    }

    snapshot.lighting = lighting(file.list(is541 ? Key::LedEffect541 : Key::LedEffect553));
    for (int slot = 0; slot < buttonfunctions::slotCount; ++slot)
        snapshot.buttons.append(
            button(slot, file.list(is541 ? Key::KeyDefine541 : Key::KeyDefine553, slot),
                   file.value(Key::MacroName, slot).toString()));
    // Both axes share the XYSensitive key, at positions 0 and 1.
    snapshot.axisX = file.value(Key::XYSensitive, 0).toInt();
    snapshot.axisY = file.value(Key::XYSensitive, 1).toInt();
    snapshot.pointerSpeed = file.value(Key::CursorSpeed).toUInt();
    snapshot.wheelLines = file.value(Key::VerticalScrollLines).toUInt();
    snapshot.doubleClickSpeed = file.value(Key::DoubleClickSpeed).toUInt();
    return snapshot;
}

QStringList macroNames()
{
    return NameFile().names(NameFile::MacroNames);
}

std::optional<Macro> readMacro(const QString &name)
{
    const MacroLibrary library;
    // A macro must both be listed in the name file and exist in the library.
    if (!macroNames().contains(name) || !library.exists(name))
        return std::nullopt;
    const MacroLibrary::Contents contents = library.read(name);
    return Macro{name, contents.steps, contents.repeat, contents.damaged};
}

} // namespace ctl
