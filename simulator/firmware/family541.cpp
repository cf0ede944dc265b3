// The 541 family: nothing is scrambled; two commands of its own travel with report ID 4.
#include "firmware/family.h"

namespace simfw {
namespace {

// 04 04 00 <macro slot from 0> 00 00 00 02, then 64 payload bytes.
namespace macro541 {
constexpr Byte code = 0x04;
constexpr std::size_t slotParameter = 1;
// Index among the block's parameters of the byte that must equal the marker before the payload is
// taken.
constexpr std::size_t markerParameter = 5;
constexpr Byte marker = 0x02;
} // namespace macro541

// 04 02 <last byte of the block> 00 00 00 00 01, then the 64-byte parameter block.
namespace parameterBlock {
constexpr Byte code = 0x02;
constexpr std::size_t markerParameter = 5;
constexpr Byte marker = 0x01;
} // namespace parameterBlock

// Example: a macro request whose marker byte holds 3 yields "command 04:04: marker 3, expected 2";
// the command is printed as two hex digits, the two bytes in decimal.
QString badMarker(Byte command, Byte found, Byte expected)
{
    return QStringLiteral("command 04:%1: marker %2, expected %3")
        .arg(command, 2, 16, QLatin1Char('0'))
        .arg(found)
        .arg(expected);
}

CommandOutcome runOwnCommand(const Block &r)
{
    switch (r.code()) {
    case macro541::code: {
        // The marker is checked before the slot, so a request wrong in both is refused for its
        // marker.
        if (r.parameter(macro541::markerParameter) != macro541::marker)
            return refusal(
                badMarker(r.code(), r.parameter(macro541::markerParameter), macro541::marker));
        const Byte slot = r.parameter(macro541::slotParameter);
        // The slot indexes macros541, so a slot at or past macroSlots is refused before the lambda
        // captures it.
        if (slot >= macroSlots)
            return refusal(QStringLiteral("command 04:04: no macro slot %1").arg(slot));
        // The lambda, given the state and the payload, copies the payload into the chosen slot;
        // expectPayload is handed macroLength541 as the length to expect.
        return expectPayload(
            r.code(), macroLength541,
            [slot](FirmwareState &s, const QByteArray &p) { copyPayload(p, s.macros541[slot]); });
    }
    case parameterBlock::code:
        if (r.parameter(parameterBlock::markerParameter) != parameterBlock::marker)
            return refusal(badMarker(r.code(), r.parameter(parameterBlock::markerParameter),
                                     parameterBlock::marker));
        // Same pattern as the macro command, but with parameterBlockLength and the single
        // parameter block as target.
        return expectPayload(
            r.code(), parameterBlockLength,
            [](FirmwareState &s, const QByteArray &p) { copyPayload(p, s.parameterBlock); });
    default:
        return refusal(
            QStringLiteral("unknown command 04:%1").arg(r.code(), 2, 16, QLatin1Char('0')));
    }
}

class Family541 : public FamilyProtocol {
public:
    Decoded decode(const QByteArray &report) const override
    {
        Decoded d;
        if (!wireform::readHeader(report, d))
            return d;
        // The block is taken before the ID is judged, so a foreign ID still returns its block
        // alongside the error.
        d.request.block = wireform::blockOf(report);
        if (d.request.reportId == feature::familyReportId)
            return d; // carries no checksum
        if (d.request.reportId != feature::commandReportId) {
            d.error = wireform::foreignReportIdError(d.request.reportId);
            return d;
        }
        // The checksum is only checked where it travels.
        if (static_cast<std::size_t>(report.size()) == feature::sendLength)
            d.request.block.seal();
        else if (!d.request.block.checksumValid())
            d.error = QStringLiteral("bad checksum");
        return d;
    }

    CommandOutcome run(const Request &request, FirmwareState &state) const override
    {
        // The report ID routes the request: familyReportId goes to this family's two commands,
        // every other ID to the shared set.
        if (request.reportId == feature::familyReportId)
            return runOwnCommand(request.block);
        return runSharedCommand(request.block, state);
    }

    QByteArray answerReport(const Block &answer) const override
    {
        // Answers go out unscrambled under the command report ID, also for requests that came
        // under familyReportId.
        return wireform::reportOf(feature::commandReportId, answer);
    }

    QByteArray dpiEvent(Byte stage) const override
    {
        // The event is the raw bytes of DpiEvent541 with the stage as given, counting from 0.
        DpiEvent541 event;
        event.stage = stage;
        return QByteArray(reinterpret_cast<const char *>(&event), sizeof event);
    }
};

} // namespace

std::unique_ptr<FamilyProtocol> makeFamily541()
{
    return std::make_unique<Family541>();
}

} // namespace simfw
