/*
 * Runs every command as a task on the queue's thread. post and query wrap a Transfer in such a
 * task, and send or receive open a fresh command interface handle, send the request as a feature
 * report, then move the payload in report-length chunks. A failed open is remembered by path and
 * generation, so later commands for it fail without retrying and openFailed_ is called only for
 * the first. Posted commands report failure only through lost_, while a query's caller blocks
 * until its Answer is filled.
 */
#include "transport.h"

#include "blockcipher.h"
#include "hid/hidbus.h"
#include "wirelog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <algorithm>

using wire::CommandReport;

Transport::Transport(OpenFailed openFailed) : openFailed_(std::move(openFailed))
{
}

void Transport::post(Transfer transfer)
{
    // The transfer is moved into the task, so the caller's copy may go away; the pause after runs
    // even when the send failed.
    queue_.post([this, transfer = std::move(transfer)] {
        if (!send(transfer))
            lost_ = true;
        if (transfer.pauseAfter)
            timing_.pause(busyPollMs);
    });
}

void Transport::setTiming(timing::Timing timing)
{
    // Queued rather than set here, so commands already posted keep the old timing.
    queue_.post([this, timing] { timing_ = timing; });
}

Transport::Answer Transport::query(const Transfer &transfer)
{
    // The answer tells what the mouse holds once every command started before has gone out;
    // queries are rare and quick, so the caller waits for them.
    Answer answer;
    // Capturing transfer and answer by reference holds only because waitForIdle returns after the
    // task has run.
    queue_.post([this, &transfer, &answer] { receive(transfer, answer); });
    queue_.waitForIdle();
    return answer;
}

std::unique_ptr<hid::Device> Transport::openCommandInterface(const Transfer &transfer,
                                                             hid::OpenFailure *failure)
{
    // Once the interface failed to open, the commands after it fail at once: the mouse is
    // gone until the next discovery finds it again.
    if (transfer.generation == failedGeneration_ && transfer.path == failedPath_) {
        if (failure)
            *failure = failedCause_;
        return nullptr;
    }
    hid::OpenResult opened = hid::systemBus().open(transfer.path);
    const wirelog::Context context = wireLogContext(transfer);
    if (!opened.device) {
        wirelog::opened(nullptr, context, hid::openFailureText(opened.failure));
        failedPath_ = transfer.path;
        failedGeneration_ = transfer.generation;
        failedCause_ = opened.failure;
        if (failure)
            *failure = opened.failure;
        qDebug("the command interface %s does not open: %s", transfer.path.c_str(),
               hid::openFailureText(opened.failure));
        // Runs on the queue's thread, once per path and generation, since a repeat is caught
        // above.
        openFailed_(transfer.index, QString::fromStdString(transfer.path));
        return nullptr;
    }
    // Blocking mode, so reads wait for data up to their timeout.
    opened.device->setNonblocking(false);
    return wirelog::opened(std::move(opened.device), context);
}

wirelog::Context Transport::wireLogContext(const Transfer &transfer)
{
    wirelog::Context context;
    // With the log off the context stays default and no copy is unscrambled.
    if (!wirelog::enabled())
        return context;
    context.entry = transfer.index;
    context.iface = "command";
    context.scrambled = transfer.scrambled;
    context.secrecyCode = transfer.secrecyCode;
    if (transfer.scrambled) {
        CommandReport plain = transfer.request;
        blockcipher::unscramble(plain.block(), transfer.secrecyCode.data());
        context.plainRequest = plain.bytes;
    }
    return context;
}

int Transport::readPayloadChunk(hid::Device &device, std::vector<unsigned char> &input,
                                int reportLength)
{
    // Where the command and event collections share one node, the stage events of the DPI
    // button come in between the chunks: a chunk is a report of exactly the report length.
    const QDeadlineTimer deadline(payloadReadTimeoutMs);
    while (!deadline.hasExpired()) {
        // Cleared before each read so bytes left from a passed-over report never look like chunk
        // data.
        std::fill(input.begin(), input.end(), 0);
        const int n = device.readTimeout(input.data(), input.size(),
                                         static_cast<int>(deadline.remainingTime()));
        if (n < 0)
            return n;
        if (n == reportLength)
            return n;
        // A report of another length is dropped and the loop reads again with what is left of the
        // deadline.
        if (n > 0)
            qDebug("an input report of %d bytes is not a payload chunk: left to the input loop", n);
    }
    return 0;
}

bool Transport::failed(const Transfer &transfer)
{
    qDebug("%s", transfer.failureMessage);
    return false;
}

bool Transport::send(const Transfer &transfer)
{
    std::unique_ptr<hid::Device> device = openCommandInterface(transfer);
    if (!device ||
        device->sendFeatureReport(transfer.request.bytes.data(), CommandReport::sendLength) < 0)
        return failed(transfer);
    // Settling waits both between the request and the bulk phase and after the last chunk.
    if (transfer.settle)
        timing_.pause(settleDelayMs);
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0)
        return true;

    const int reportLength = transfer.reportLength;
    // For example an 8-byte payload with report length 32 goes as one 33-byte report holding 8
    // bytes then zeros; 128 bytes at length 64 go as two chunks.
    const int chunk = std::min(payloadLength, reportLength);
    // A report length of zero or less would make the offset never advance, so it fails here.
    if (chunk <= 0)
        return failed(transfer);
    std::vector<unsigned char> report(wire::bulkDataOffset + static_cast<std::size_t>(reportLength),
                                      0);
    const auto data = report.begin() + wire::bulkDataOffset;
    for (int offset = 0; offset < payloadLength; offset += chunk) {
        const int count = std::min(chunk, payloadLength - offset);
        report[0] = wire::bulkReportId;
        std::copy_n(transfer.payload.begin() + offset, count, data);
        std::fill(data + count, report.end(), 0);
        if (device->write(report.data(), report.size()) < 0)
            return failed(transfer);
        // The pause follows every chunk, the last one included.
        timing_.pause(chunkPauseMs);
    }
    if (transfer.settle)
        timing_.pause(settleDelayMs);
    return true;
}

bool Transport::receive(const Transfer &transfer, Answer &answer)
{
    // One handle for the request and its answer: on Linux an open file gets only the input
    // reports that come after it opened, so a handle opened for the bulk phase would miss them.
    std::unique_ptr<hid::Device> device = openCommandInterface(transfer, &answer.openFailure);
    if (!device)
        return failed(transfer);
    answer.opened = true;
    CommandReport report;
    // A query sends the full 9 bytes, checksum included, then reads the answer on the same handle.
    if (device->sendFeatureReport(transfer.request.bytes.data(), CommandReport::size) < 0)
        return failed(transfer);
    const int answered = device->getFeatureReport(report.bytes.data(), CommandReport::size);
    if (answered < 0)
        return failed(transfer);
    // An answer shorter than 9 bytes is rejected rather than padded.
    if (answered < static_cast<int>(CommandReport::size)) {
        qDebug("short answer: %d of %d bytes", answered, static_cast<int>(CommandReport::size));
        return failed(transfer);
    }
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0) {
        // The answer is unscrambled in place with the transfer's secrecy code before it is stored.
        if (transfer.scrambled)
            blockcipher::unscramble(report.block(), transfer.secrecyCode.data());
        answer.report = report;
        answer.received = true;
        return true;
    }

    const int reportLength = transfer.reportLength;
    const int chunk = std::min(payloadLength, reportLength);
    if (chunk <= 0)
        return failed(transfer);
    // The payload takes the bytes only once every chunk has come.
    std::vector<unsigned char> received(static_cast<std::size_t>(payloadLength), 0);
    // One byte more than the report length, as readPayloadChunk expects.
    std::vector<unsigned char> input(static_cast<std::size_t>(reportLength) + 1);
    for (int taken = 0; taken < payloadLength; taken += chunk) {
        const int n = readPayloadChunk(*device, input, reportLength);
        if (n <= 0) {
            qDebug("payload read failed after %d of %d bytes", taken, payloadLength);
            return failed(transfer);
        }
        // The last chunk may be partial: a 24-byte payload at length 32 reads one 32-byte report
        // and keeps its first 24 bytes.
        std::copy_n(input.begin(), std::min(chunk, payloadLength - taken),
                    received.begin() + taken);
    }
    answer.report = report;
    answer.payload = std::move(received);
    answer.received = true;
    return true;
}
