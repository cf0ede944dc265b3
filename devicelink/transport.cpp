#include "transport.h"

#include "blockcipher.h"
#include "hid/hidbus.h"

#include <QDebug>
#include <QThread>
#include <algorithm>

using wire::CommandReport;

Transport::Transport(OpenFailed openFailed) : openFailed_(std::move(openFailed))
{
}

void Transport::post(Transfer transfer)
{
    queue_.post([this, transfer = std::move(transfer)] {
        send(transfer);
        if (transfer.pauseAfter)
            QThread::msleep(busyPollMs);
    });
}

Transport::Answer Transport::query(const Transfer &transfer)
{
    // The answer tells what the mouse holds once every command started before has gone out;
    // queries are rare and quick, so the caller waits for them.
    Answer answer;
    queue_.post([this, &transfer, &answer] { receive(transfer, answer); });
    queue_.waitForIdle();
    return answer;
}

std::unique_ptr<hid::Device> Transport::openCommandInterface(const Transfer &transfer)
{
    // Once the interface failed to open, the commands after it fail at once: the mouse is
    // gone until the next discovery finds it again.
    if (transfer.generation == failedGeneration_ && transfer.path == failedPath_)
        return nullptr;
    std::unique_ptr<hid::Device> device = hid::systemBus().openPath(transfer.path);
    if (!device) {
        failedPath_ = transfer.path;
        failedGeneration_ = transfer.generation;
        openFailed_(transfer.index, QString::fromStdString(transfer.path));
        return nullptr;
    }
    device->setNonblocking(false);
    return device;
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
    if (transfer.settle)
        QThread::msleep(settleDelayMs);
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0)
        return true;

    const int reportLength = transfer.reportLength;
    const int chunk = std::min(payloadLength, reportLength);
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
        device = openCommandInterface(transfer);
        if (!device || device->write(report.data(), report.size()) < 0)
            return failed(transfer);
        QThread::msleep(chunkPauseMs);
    }
    if (transfer.settle)
        QThread::msleep(settleDelayMs);
    return true;
}

bool Transport::receive(const Transfer &transfer, Answer &answer)
{
    std::unique_ptr<hid::Device> device = openCommandInterface(transfer);
    if (!device)
        return failed(transfer);
    answer.opened = true;
    CommandReport report;
    if (device->sendFeatureReport(transfer.request.bytes.data(), CommandReport::size) < 0)
        return failed(transfer);
    const int answered = device->getFeatureReport(report.bytes.data(), CommandReport::size);
    if (answered < 0)
        return failed(transfer);
    if (answered < static_cast<int>(CommandReport::size)) {
        qDebug("short answer: %d of %d bytes", answered, static_cast<int>(CommandReport::size));
        return failed(transfer);
    }
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0) {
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
    std::vector<unsigned char> input(static_cast<std::size_t>(reportLength) + 1);
    for (int taken = 0; taken < payloadLength; taken += chunk) {
        std::fill(input.begin(), input.end(), 0);
        device = openCommandInterface(transfer);
        if (!device)
            return failed(transfer);
        const int n = device->readTimeout(input.data(), input.size(), payloadReadTimeoutMs);
        const int wanted = std::min(chunk, payloadLength - taken);
        if (n < wanted) {
            qDebug("payload read failed: %d of %d bytes", n, wanted);
            return failed(transfer);
        }
        std::copy_n(input.begin(), wanted, received.begin() + taken);
    }
    answer.report = report;
    answer.payload = std::move(received);
    answer.received = true;
    return true;
}
