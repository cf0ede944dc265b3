// The 553 family: every request and answer block is scrambled with the secrecy code.
#include "firmware/family.h"

#include "blockcipher.h"

namespace simfw {
namespace {

// Takes the block by value, so the caller's copy stays scrambled; unscramble works in place on the
// copy's bytes.
Block unscrambled(Block block, const SecrecyCode &code)
{
    blockcipher::unscramble(block.bytes.data(), code.data());
    return block;
}

class Family553 : public FamilyProtocol {
public:
    explicit Family553(const SecrecyCode &code) : code_(code) {}

    Decoded decode(const QByteArray &report) const override
    {
        Decoded d;
        if (!wireform::readHeader(report, d))
            return d;
        // Only the command report ID is taken, since this family runs no commands under any other
        // ID.
        if (d.request.reportId != feature::commandReportId) {
            d.error = wireform::foreignReportIdError(d.request.reportId);
            return d;
        }
        const Block scrambled = wireform::blockOf(report);
        // A query carries every scrambled byte and is unscrambled directly, then checked; a send
        // must have its last byte searched for.
        if (static_cast<std::size_t>(report.size()) == feature::sendLength)
            return recovered(scrambled);
        d.request.block = unscrambled(scrambled, code_);
        if (!d.request.block.checksumValid())
            d.error = QStringLiteral("bad checksum");
        return d;
    }

    CommandOutcome run(const Request &request, FirmwareState &state) const override
    {
        return runSharedCommand(request.block, state);
    }

    QByteArray answerReport(const Block &answer) const override
    {
        // Scrambles a copy, leaving the caller's answer block untouched.
        Block scrambled = answer;
        blockcipher::scramble(scrambled.bytes.data(), code_.data());
        return wireform::reportOf(feature::commandReportId, scrambled);
    }

    QByteArray dpiEvent(Byte stage) const override
    {
        DpiEvent553 event;
        // This family counts stages from 1: stage 0 goes out as 1, stage 2 as 3.
        event.stageFromOne = static_cast<Byte>(stage + 1);
        return QByteArray(reinterpret_cast<const char *>(&event), sizeof event);
    }

private:
    // A send leaves the last scrambled byte behind. Of its 256 values exactly one unscrambles
    // to a block with a valid checksum: that is the block the program built.
    Decoded recovered(Block scrambled) const
    {
        Decoded d;
        // Tries the values 0 to 255 in turn and keeps the first whose unscrambled block has a
        // valid checksum, so a send costs at most 256 unscrambles.
        for (int last = 0; last <= 0xff; ++last) {
            scrambled.bytes[Block::checksumIndex] = static_cast<Byte>(last);
            d.request.block = unscrambled(scrambled, code_);
            if (d.request.block.checksumValid())
                return d;
        }
        // Reached only after all 256 values failed; d then still holds the block unscrambled from
        // the last value tried.
        d.error = QStringLiteral("no checksum byte fits");
        return d;
    }

    // Held as a copy, so the code passed to the constructor need not outlive the family.
    SecrecyCode code_;
};

} // namespace

std::unique_ptr<FamilyProtocol> makeFamily553(const SecrecyCode &code)
{
    return std::make_unique<Family553>(code);
}

} // namespace simfw
