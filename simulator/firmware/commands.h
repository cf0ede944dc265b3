// The commands with report ID 0 that both families understand.
#pragma once

#include "firmware/reports.h"
#include "firmware/state.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace simfw {

// A request as the firmware sees it once the wire form is undone.
struct Request {
    Byte reportId = feature::commandReportId;
    Block block;
};

using PayloadCommit = std::function<void(FirmwareState &, const QByteArray &)>;

// A payload that the mouse waits for on its output reports. Its commit runs only once the
// whole payload has arrived, so a phase cut short leaves the state as it was.
struct BulkPhase {
    Byte command = 0;
    int length = 0;
    PayloadCommit commit;
};

struct CommandOutcome {
    // Not empty when the firmware refused the request; nothing else applies then.
    QString error;
    // Answer bytes 2..7.
    std::array<Byte, Block::parameterCount> results{};
    std::optional<BulkPhase> bulk;
    // Data the mouse queues as input reports on its command interface.
    QByteArray input;
};

CommandOutcome refusal(const QString &error);
CommandOutcome expectPayload(Byte command, int length, PayloadCommit commit);

// Copies a complete payload into a setting of the same size.
template <std::size_t N> void copyPayload(const QByteArray &payload, std::array<Byte, N> &into)
{
    std::copy_n(payload.constData(), N, reinterpret_cast<char *>(into.data()));
}

// Runs one command of the shared set; unknown codes and bad parameters are refused.
CommandOutcome runSharedCommand(const Block &request, FirmwareState &state);

} // namespace simfw
