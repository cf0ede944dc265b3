#include "blockcipher.h"
#include "bytereader.h"
#include "fuzztargets.h"
#include "hid/hidbus.h"
#include "linkstate.h"
#include "readonlydevice.h"
#include "stageevent.h"
#include "transport.h"
#include "wire.h"

#include <algorithm>

namespace {

// Reads of an input report: what the read returns, and the report. Past the script the
// interface has gone and every read fails.
class ScriptedDevice : public ReadOnlyDevice {
public:
    explicit ScriptedDevice(ByteReader &script) : script_(script) {}

    int readTimeout(unsigned char *data, std::size_t length, int) override
    {
        if (script_.atEnd())
            return -1;
        const unsigned char kind = script_.byte();
        if (kind == failedRead)
            return -1;
        if (kind == timedOut)
            return 0;
        const int reportLength = kind % (wire::maxInputReportLength + 1);
        const std::vector<unsigned char> report = script_.bytes(reportLength);
        const int n = std::min(reportLength, static_cast<int>(length));
        std::copy_n(report.begin(), n, data);
        return n;
    }

    static constexpr unsigned char failedRead = 0xFF;
    static constexpr unsigned char timedOut = 0xFE;

private:
    ByteReader &script_;
};

bool inStageTable(int index)
{
    return index >= 0 && index < LinkState::stageCount;
}

// Decodes the report as the input loop does and looks up what the notice would show.
bool stageEventKept(bool family541, const std::vector<unsigned char> &report)
{
    const StageEvent event =
        decodeStageEvent(family541, report.data(), static_cast<int>(report.size()));
    if (event.setsCurrentStage && !inStageTable(event.currentStage))
        return false;
    if (!event.showNotice)
        return true;
    if (!inStageTable(event.tableIndex) || !inStageTable(event.textIndex))
        return false;
    const LinkState state;
    state.stageDpi(event.tableIndex);
    state.noticeText(event.textIndex);
    return true;
}

// An answer unscrambled as the transport does, scrambled again, is the answer that came.
bool answerKept(ByteReader &reader)
{
    const std::vector<unsigned char> code = reader.bytes(8);
    wire::CommandReport answer;
    const std::vector<unsigned char> bytes = reader.bytes(wire::CommandReport::size);
    std::copy(bytes.begin(), bytes.end(), answer.bytes.begin());
    const wire::CommandReport came = answer;
    blockcipher::unscramble(answer.block(), code.data());
    blockcipher::scramble(answer.block(), code.data());
    return answer.bytes == came.bytes;
}

} // namespace

namespace fuzztargets {

bool deviceAnswers(const QByteArray &input)
{
    ByteReader reader(input);
    const unsigned char flags = reader.byte();
    const bool family541 = flags & 1;
    const int reportLength = flags & 2 ? 64 : 32;
    const int eventLength = reader.byte() % (wire::maxInputReportLength + 1);
    bool kept = stageEventKept(family541, reader.bytes(eventLength)) && answerKept(reader);

    // The rest: the reports a bulk answer is read from, chunk after chunk until a read fails.
    ScriptedDevice device(reader);
    std::vector<unsigned char> chunk(static_cast<std::size_t>(reportLength) + 1);
    int n = 0;
    do {
        n = Transport::readPayloadChunk(device, chunk, reportLength);
        kept = kept && (n <= 0 || n == reportLength);
    } while (n > 0);
    return kept;
}

} // namespace fuzztargets
