/*
 * Converts a firmware state into one JSON object with one key per setting: single bytes become
 * numbers, byte arrays become lists of numbers, and the two macro tables become lists of per-slot
 * lists.
 */
#include "firmware/state.h"

#include <QJsonArray>

namespace simfw {
namespace {

// Each byte goes in as a number from 0 to 255, in array order.
template <std::size_t N> QJsonArray numbers(const std::array<Byte, N> &bytes)
{
    QJsonArray list;
    for (Byte b : bytes)
        list.append(b);
    return list;
}

// One inner list per row, so a macro table of 12 slots gives 12 lists.
template <std::size_t N, std::size_t M>
QJsonArray nestedNumbers(const std::array<std::array<Byte, N>, M> &rows)
{
    QJsonArray list;
    for (const auto &row : rows)
        list.append(numbers(row));
    return list;
}

} // namespace

QJsonObject settingsJson(const FirmwareState &s)
{
    // QJsonObject keeps its keys sorted, so the serialized order follows the key names rather than
    // the order written here.
    return {
        {"report_rate", s.reportRate},
        {"profile", s.profile},
        {"keyboard_options", numbers(s.keyboardOptions)},
        {"gun_data", numbers(s.gunData)},
        {"led_effect", s.ledEffect},
        {"led_option1", s.ledOption1},
        {"led_option2", s.ledOption2},
        {"xy_sensitivity", numbers(s.xySensitivity)},
        {"stage_colours", numbers(s.stageColours)},
        {"stage_colours_short", numbers(s.stageColoursShort)},
        {"dpi_stage", s.dpiStage},
        {"dpi_codes", numbers(s.dpiCodes)},
        {"key_matrix", numbers(s.keyMatrix)},
        {"gun_key_matrix", numbers(s.gunKeyMatrix)},
        {"macros", nestedNumbers(s.macros)},
        {"macros_541", nestedNumbers(s.macros541)},
        {"parameter_block", numbers(s.parameterBlock)},
    };
}

} // namespace simfw
