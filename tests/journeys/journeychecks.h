// What the journeys check of a run besides the mouse's state: the requests that reached the
// simulated mouse's command interface, decoded as the mouse reads them, and configurator's
// output lines.
#pragma once

#include "journey.h"

#include "firmware/family.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>

// The requests that reached the mouse's command interface, as it decodes them: the code and,
// for a send, its six parameters (a query's parameters are the program's to choose, such as the
// random challenge of 00H). Requests with the family's own report ID are marked "ID4".
inline QStringList requests(const QList<QJsonObject> &log, const simfw::FamilyProtocol &family)
{
    QStringList told;
    for (const QJsonObject &line : logLines(log, "command", "set_feature")) {
        const QByteArray data = logData(line);
        const simfw::FamilyProtocol::Decoded decoded = family.decode(data);
        if (!decoded.error.isEmpty()) {
            told << QStringLiteral("refused: ") + decoded.error;
            continue;
        }
        const simfw::Block &block = decoded.request.block;
        QString text = QStringLiteral("%1H").arg(block.code(), 2, 16, QLatin1Char('0')).toUpper();
        if (decoded.request.reportId == simfw::feature::familyReportId)
            text.prepend(QStringLiteral("ID4 "));
        if (static_cast<std::size_t>(data.size()) == simfw::feature::sendLength) {
            for (std::size_t i = 0; i < simfw::Block::parameterCount; ++i)
                text += QStringLiteral(" %1").arg(block.parameter(i), 2, 16, QLatin1Char('0'));
        }
        told << text.toUpper();
    }
    return told;
}

// The wire form of the journey's mouse: the 553 family's scrambles with the mouse's own code.
inline std::unique_ptr<simfw::FamilyProtocol> familyOf(Journey &journey, bool is541)
{
    if (is541)
        return simfw::makeFamily541();
    const QString secrecy = journey.mouse().state().value("secrecy").toString();
    return simfw::makeFamily553(simfw::secrecyFromText(secrecy).value());
}

// How often configurator's output holds this line so far.
inline int linesOf(Journey &journey, const QByteArray &line)
{
    return static_cast<int>(journey.output().split('\n').count(line));
}

// The keys of the simulator's state that the program sets.
inline const QStringList programSettingKeys{
    "report_rate", "profile",        "keyboard_options", "gun_data",       "led_effect",
    "led_option1", "led_option2",    "xy_sensitivity",   "stage_colours",  "stage_colours_short",
    "dpi_stage",   "dpi_codes",      "key_matrix",       "gun_key_matrix", "macros",
    "macros_541",  "parameter_block"};

// What the mouse holds of the program's settings now.
inline QJsonObject heldSettings(Journey &journey)
{
    const QJsonObject state = journey.mouse().state();
    QJsonObject settings;
    for (const QString &key : programSettingKeys)
        settings.insert(key, state.value(key));
    return settings;
}
