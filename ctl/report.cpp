/*
 * Builds each output of the tool twice: as JSON objects for scripts and as plain lines for people.
 * Each JSON builder returns a small object of top-level members, which merged() combines and
 * document() prefixes with the format version. The builders that take a Snapshot also add a
 * "family" member. An unset optional or empty text becomes JSON null or the words "not set".
 * showJson and showText put the per-setting pieces together into one report.
 */
#include "report.h"

#include <QJsonArray>

namespace ctl {

namespace {

QJsonValue optionalInt(const std::optional<int> &value)
{
    // An unset value is written as an explicit null, so the key is still present for a script to
    // test.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalText(const QString &text)
{
    // Empty text is written as null rather than as an empty string.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject familyMember(const Snapshot &snapshot)
{
    return {{"family", familyName(snapshot.family)}};
}

// A key of from replaces a key of the same name in into; into is taken by value, so the caller's
// object stays unchanged.
QJsonObject merged(QJsonObject into, const QJsonObject &from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
    return into;
}

QString notSet()
{
    return QStringLiteral("not set");
}

// A pause step ("0,30") or a key step ("1,A" press, "2,A" release) in words.
QString stepText(const QString &step)
{
    // Section 0 is the text before the first comma and section 1 is everything after it. So "0,30"
    // gives kind "0" and what "30", printed "wait 30 ms".
    const QString kind = step.section(QLatin1Char(','), 0, 0);
    const QString what = step.section(QLatin1Char(','), 1);
    if (kind == QLatin1String("0"))
        return QStringLiteral("wait %1 ms").arg(what);
    if (kind == QLatin1String("1"))
        return QStringLiteral("press ") + what;
    if (kind == QLatin1String("2"))
        return QStringLiteral("release ") + what;
    // A step of any other kind is shown as stored.
    return step;
}

} // namespace

QJsonObject document(const QJsonObject &members)
{
    // The format member goes in first, and members are merged over it, so a "format" key in
    // members would replace it.
    return merged({{"format", jsonFormat}}, members);
}

QJsonObject miceJson(const QList<Mouse> &mice)
{
    QJsonArray list;
    for (const Mouse &mouse : mice)
        list.append(QJsonObject{{"entry", mouse.entry},
                                {"name", mouse.name},
                                {"family", familyName(mouse.family)},
                                {"command", mouse.commandPath},
                                {"event", mouse.eventPath},
                                {"opens", mouse.openError.isEmpty()},
                                {"error", optionalText(mouse.openError)}});
    return {{"mice", list}};
}

QJsonObject profileJson(const CurrentProfile &profile)
{
    return {
        {"profile", QJsonObject{{"number", profile.number}, {"name", optionalText(profile.name)}}}};
}

QJsonObject stagesJson(const Snapshot &snapshot)
{
    QJsonArray stages;
    for (int i = 0; i < snapshot.stages.size(); ++i) {
        const Stage &stage = snapshot.stages[i];
        // Stages are stored from 0 but numbered from 1 in the output.
        stages.append(QJsonObject{{"stage", i + 1},
                                  {"dpi", optionalInt(stage.dpi)},
                                  {"enabled", stage.enabled},
                                  {"colour", optionalText(stage.colour)}});
    }
    return merged(familyMember(snapshot), {{"stages", stages}});
}

QJsonObject rateJson(const Snapshot &snapshot)
{
    return merged(familyMember(snapshot), {{"rate_hz", optionalInt(snapshot.reportRateHz)}});
}

QJsonObject lightJson(const Snapshot &snapshot)
{
    const QJsonValue lighting = snapshot.lighting
                                    ? QJsonValue(QJsonObject{{"effect", snapshot.lighting->effect},
                                                             {"level", snapshot.lighting->level}})
                                    : QJsonValue(QJsonValue::Null);
    return merged(familyMember(snapshot), {{"lighting", lighting}});
}

QJsonObject buttonsJson(const Snapshot &snapshot, int button)
{
    QJsonArray buttons;
    for (int i = 0; i < snapshot.buttons.size(); ++i) {
        // Button 0 selects every button; any other value selects only the button with that 1-based
        // number, so a number past the list gives an empty array.
        if (button == 0 || button == i + 1)
            buttons.append(QJsonObject{{"button", i + 1},
                                       {"function", snapshot.buttons[i].function},
                                       {"code", snapshot.buttons[i].code}});
    }
    return merged(familyMember(snapshot), {{"buttons", buttons}});
}

QJsonObject macrosJson(const QStringList &names)
{
    return {{"macros", QJsonArray::fromStringList(names)}};
}

QJsonObject macroJson(const Macro &macro)
{
    return {{"macro", QJsonObject{{"name", macro.name},
                                  {"steps", QJsonArray::fromStringList(macro.steps)},
                                  {"repeat", macro.repeat},
                                  {"damaged", macro.damaged}}}};
}

QJsonObject showJson(const QList<Mouse> &mice, const Snapshot &snapshot)
{
    // Every getter's object carries "family" and merging keeps just one copy. It is then removed
    // from settings because show puts the family at the top level.
    QJsonObject settings = merged(stagesJson(snapshot), rateJson(snapshot));
    settings = merged(settings, lightJson(snapshot));
    settings = merged(settings, buttonsJson(snapshot));
    settings.remove(QStringLiteral("family"));
    settings.insert("axis", QJsonObject{{"x", snapshot.axisX}, {"y", snapshot.axisY}});
    // The unsigned desktop values are cast to int for QJsonValue.
    settings.insert("pointer", QJsonObject{{"speed", static_cast<int>(snapshot.pointerSpeed)},
                                           {"wheel_lines", static_cast<int>(snapshot.wheelLines)},
                                           {"double_click_speed",
                                            static_cast<int>(snapshot.doubleClickSpeed)}});
    QJsonObject members = merged(miceJson(mice), profileJson(snapshot.profile));
    members.insert("family", familyName(snapshot.family));
    members.insert("settings", settings);
    return members;
}

QString miceText(const QList<Mouse> &mice)
{
    QString text;
    for (const Mouse &mouse : mice) {
        // Each arg() call fills the lowest placeholders still open, so the three-string call fills
        // %3 to %5.
        text += QStringLiteral("%1, catalogue entry %2 (%3 family): command %4, event %5\n")
                    .arg(mouse.name)
                    .arg(mouse.entry)
                    .arg(familyName(mouse.family), mouse.commandPath, mouse.eventPath);
        if (!mouse.openError.isEmpty())
            text += QStringLiteral("  cannot be opened: %1\n").arg(mouse.openError);
    }
    return text;
}

QString profileText(const CurrentProfile &profile)
{
    // The name part appears only when a name is known: profile 2 named Work prints "profile 2:
    // Work".
    return QStringLiteral("profile %1%2\n")
        .arg(profile.number)
        .arg(profile.name.isEmpty() ? QString() : QStringLiteral(": ") + profile.name);
}

QString stagesText(const Snapshot &snapshot)
{
    QString text;
    for (int i = 0; i < snapshot.stages.size(); ++i) {
        const Stage &stage = snapshot.stages[i];
        text += QStringLiteral("stage %1  %2  %3  %4\n")
                    .arg(i + 1)
                    .arg(stage.dpi ? QStringLiteral("%1 DPI").arg(*stage.dpi) : notSet(), -9)
                    .arg(stage.enabled ? QStringLiteral("on ") : QStringLiteral("off"))
                    .arg(stage.colour.isEmpty() ? QStringLiteral("colour not set")
                                                : QStringLiteral("colour ") + stage.colour);
    }
    return text;
}

QString rateText(const Snapshot &snapshot)
{
    return (snapshot.reportRateHz ? QStringLiteral("%1 Hz").arg(*snapshot.reportRateHz)
                                  : notSet()) +
           QLatin1Char('\n');
}

QString lightText(const Snapshot &snapshot)
{
    if (!snapshot.lighting)
        return notSet() + QLatin1Char('\n');
    return QStringLiteral("%1, level %2\n")
        .arg(snapshot.lighting->effect)
        .arg(snapshot.lighting->level);
}

QString buttonsText(const Snapshot &snapshot, int button)
{
    QString text;
    for (int i = 0; i < snapshot.buttons.size(); ++i) {
        if (button == 0 || button == i + 1)
            text +=
                QStringLiteral("button %1  %2\n").arg(i + 1, 2).arg(snapshot.buttons[i].function);
    }
    return text;
}

QString macrosText(const QStringList &names)
{
    // One macro name per line.
    return names.isEmpty() ? QStringLiteral("no macros\n")
                           : names.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString macroText(const Macro &macro)
{
    // The multi-argument arg() fills %1 to %3, with the damaged note or nothing.
    QString text = QStringLiteral("%1 (repeat %2)%3\n")
                       .arg(macro.name, macro.repeat,
                            macro.damaged ? QStringLiteral(", damaged: only the steps below read")
                                          : QString());
    for (const QString &step : macro.steps)
        text += QStringLiteral("  ") + stepText(step) + QLatin1Char('\n');
    return text;
}

QString showText(const QList<Mouse> &mice, const Snapshot &snapshot)
{
    // Without a mouse the report still goes on to the profile settings, read for the snapshot's
    // family.
    QString text = mice.isEmpty() ? QStringLiteral("no mouse plugged in\n") : miceText(mice);
    text += profileText(snapshot.profile);
    text += QStringLiteral("%1 family settings:\n").arg(familyName(snapshot.family));
    text += QStringLiteral("report rate: ") + rateText(snapshot);
    text += QStringLiteral("DPI stages:\n") + stagesText(snapshot);
    text += QStringLiteral("lighting: ") + lightText(snapshot);
    text += QStringLiteral("buttons:\n") + buttonsText(snapshot);
    text +=
        QStringLiteral("axis sensitivity: x %1, y %2\n").arg(snapshot.axisX).arg(snapshot.axisY);
    text += QStringLiteral("desktop pointer: speed %1, wheel lines %2, double-click speed %3\n")
                .arg(snapshot.pointerSpeed)
                .arg(snapshot.wheelLines)
                .arg(snapshot.doubleClickSpeed);
    return text;
}

} // namespace ctl
