/*
 * Carries out the report-ID-0 requests that both mouse families share, against a FirmwareState.
 * Plain setters and getters act at once, and getters return their values in the outcome's answer
 * bytes. The setters for stage colours, DPI stages, key matrix and macros first check their
 * parameters, then return a BulkPhase whose commit copies the payload into the state only after
 * all of it has arrived. A refused request yields an outcome that holds only an error text.
 */
#include "firmware/commands.h"

#include <algorithm>

namespace simfw {
namespace {

// Parameter positions (block parameter index) of the requests that carry more than values.
namespace param {
constexpr std::size_t colourType = 0;
constexpr std::size_t colourLength = 1;
constexpr std::size_t dpiStage = 0;
constexpr std::size_t dpiLength = 1;
constexpr std::size_t keyTable = 0;
constexpr std::size_t keyLength = 1;
constexpr std::size_t keyReports = 2;
constexpr std::size_t macroNumber = 0;
constexpr std::size_t macroLength = 1;
} // namespace param

constexpr Byte shortColourType = 2;
constexpr Byte dpiLengthCode = 8;
constexpr Byte keyMatrixTable = 1;
constexpr Byte gunKeyMatrixTable = 3;
constexpr Byte keyMatrixLengthCode = 0x40;
constexpr Byte keyMatrixReportsCode = 0x08;
constexpr Byte macroLengthCode = 0x80;

// Copies the setting's N bytes into a QByteArray, which the mouse queues as input reports.
template <std::size_t N> QByteArray bytesOf(const std::array<Byte, N> &from)
{
    return QByteArray(reinterpret_cast<const char *>(from.data()), N);
}

// Setting byte i takes request parameter i, for each i below N.
template <std::size_t N> void copyParameters(const Block &request, std::array<Byte, N> &into)
{
    for (std::size_t i = 0; i < N; ++i)
        into[i] = request.parameter(i);
}

// Fills the first N answer bytes; the rest keep their zero initial value. N must not exceed
// Block::parameterCount, the size of results.
template <std::size_t N> void copyResults(const std::array<Byte, N> &from, CommandOutcome &outcome)
{
    std::copy(from.begin(), from.end(), outcome.results.begin());
}

// The code is printed as two hex digits. Code 0x11 with parameter 1 at 7 where 8 is required gives
// "command 11: parameter 1 is 7, expected 8".
QString badParameter(const Block &request, std::size_t index, int expected)
{
    return QStringLiteral("command %1: parameter %2 is %3, expected %4")
        .arg(request.code(), 2, 16, QLatin1Char('0'))
        .arg(index)
        .arg(request.parameter(index))
        .arg(expected);
}

int colourPayloadLength(Byte type)
{
    // Type 2 selects the short colour table; every other type selects the full one.
    return type == shortColourType ? stageColoursShortLength : stageColoursLength;
}

CommandOutcome setStageColours(const Block &r)
{
    const Byte type = r.parameter(param::colourType);
    const int length = colourPayloadLength(type);
    // The length parameter must match the payload length of the chosen table, so type and length
    // have to agree.
    if (r.parameter(param::colourLength) != length)
        return refusal(badParameter(r, param::colourLength, length));
    // The type is captured by value because the commit runs long after this request has returned.
    return expectPayload(r.code(), length, [type](FirmwareState &s, const QByteArray &p) {
        if (type == shortColourType)
            copyPayload(p, s.stageColoursShort);
        else
            copyPayload(p, s.stageColours);
    });
}

CommandOutcome setDpiStages(const Block &r)
{
    // The length parameter must equal dpiLengthCode. The payload is still dpiStageCount bytes.
    if (r.parameter(param::dpiLength) != dpiLengthCode)
        return refusal(badParameter(r, param::dpiLength, dpiLengthCode));
    const Byte stage = r.parameter(param::dpiStage);
    return expectPayload(r.code(), dpiStageCount, [stage](FirmwareState &s, const QByteArray &p) {
        // The current stage changes only on commit, together with the codes, so a payload cut
        // short changes neither.
        s.dpiStage = stage;
        copyPayload(p, s.dpiCodes);
    });
}

CommandOutcome setKeyMatrix(const Block &r)
{
    const Byte table = r.parameter(param::keyTable);
    // Table 1 fills keyMatrix and table 3 fills gunKeyMatrix, each with keyMatrixLength bytes.
    if (table != keyMatrixTable && table != gunKeyMatrixTable)
        return refusal(QStringLiteral("command 12: no key matrix table %1").arg(table));
    // The table is checked before the length and report-count parameters, so the first wrong
    // parameter is the one reported.
    if (r.parameter(param::keyLength) != keyMatrixLengthCode)
        return refusal(badParameter(r, param::keyLength, keyMatrixLengthCode));
    if (r.parameter(param::keyReports) != keyMatrixReportsCode)
        return refusal(badParameter(r, param::keyReports, keyMatrixReportsCode));
    return expectPayload(r.code(), keyMatrixLength, [table](FirmwareState &s, const QByteArray &p) {
        copyPayload(p, table == keyMatrixTable ? s.keyMatrix : s.gunKeyMatrix);
    });
}

CommandOutcome setMacro(const Block &r)
{
    const int number = r.parameter(param::macroNumber);
    // Macro numbers run from 1 to macroSlots, and number 1 fills macros[0].
    if (number < 1 || number > macroSlots)
        return refusal(QStringLiteral("command 13: no macro number %1").arg(number));
    if (r.parameter(param::macroLength) != macroLengthCode)
        return refusal(badParameter(r, param::macroLength, macroLengthCode));
    return expectPayload(r.code(), macroLength, [number](FirmwareState &s, const QByteArray &p) {
        copyPayload(p, s.macros[number - 1]);
    });
}

CommandOutcome getStageColours(const Block &r, const FirmwareState &s)
{
    CommandOutcome outcome;
    // The table is returned as input-report data, not in the answer bytes. The same type rule as
    // in the setter picks the table.
    outcome.input = r.parameter(param::colourType) == shortColourType ? bytesOf(s.stageColoursShort)
                                                                      : bytesOf(s.stageColours);
    return outcome;
}

} // namespace

CommandOutcome refusal(const QString &error)
{
    CommandOutcome outcome;
    outcome.error = error;
    return outcome;
}

// The commit is moved into the phase and does not run here.
CommandOutcome expectPayload(Byte command, int length, PayloadCommit commit)
{
    CommandOutcome outcome;
    outcome.bulk = BulkPhase{command, length, std::move(commit)};
    return outcome;
}

CommandOutcome runSharedCommand(const Block &r, FirmwareState &s)
{
    CommandOutcome outcome;
    switch (r.code()) {
    case code::getSecrecyCode:
        // The challenge echo: four bytes back as they came.
        std::copy_n(r.bytes.begin() + Block::firstParameter, 4, outcome.results.begin());
        return outcome;
    case code::setReportRate:
        // Setters that need no payload store their parameters at once and answer with zero bytes.
        s.reportRate = r.parameter(0);
        return outcome;
    case code::setCurrentProfile:
        s.profile = r.parameter(0);
        return outcome;
    case code::setKeyboardOption:
        copyParameters(r, s.keyboardOptions);
        return outcome;
    case code::setGunData:
        copyParameters(r, s.gunData);
        return outcome;
    case code::setLedEffect:
        s.ledEffect = r.parameter(0);
        s.ledOption1 = r.parameter(1);
        s.ledOption2 = r.parameter(2);
        return outcome;
    case code::setXYSensitivity:
        copyParameters(r, s.xySensitivity);
        return outcome;
    case code::setStageColours:
        return setStageColours(r);
    case code::setDpiStages:
        return setDpiStages(r);
    case code::setKeyMatrix:
        return setKeyMatrix(r);
    case code::setMacro:
        return setMacro(r);
    // Getters put their values in the leading answer bytes; the remaining bytes stay zero.
    case code::getReportRate:
        outcome.results[0] = s.reportRate;
        return outcome;
    case code::getKeyboardOption:
        copyResults(s.keyboardOptions, outcome);
        return outcome;
    case code::getDpiStage:
        outcome.results[0] = s.dpiStage;
        return outcome;
    case code::getLedEffect:
        outcome.results[0] = s.ledEffect;
        outcome.results[1] = s.ledOption1;
        outcome.results[2] = s.ledOption2;
        return outcome;
    case code::getStageColours:
        return getStageColours(r, s);
    default:
        // Any other code is refused and shown as two hex digits, so 0x0a gives "unknown command
        // 0a".
        return refusal(QStringLiteral("unknown command %1").arg(r.code(), 2, 16, QLatin1Char('0')));
    }
}

} // namespace simfw
