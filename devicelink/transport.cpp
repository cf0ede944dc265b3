// The report transport: one command is a feature report, optionally followed by a bulk phase
// of output or input reports on the command interface. These run on the command queue's
// thread and use nothing of the link but the transfer they are given.
#include "hid_thread.h"

#include "blockcipher.h"
#include "hid/hidbus.h"

#include <QDebug>
#include <algorithm>

namespace {

// The feature report of sendCommand leaves the last block byte behind: the report ID and
// block bytes 0 to 6.
constexpr std::size_t sentRequestLength = 8;

} // namespace

bool Hid_Thread::prepareTransfer(Transfer &transfer, const char *failureMessage)
{
    transfer.failureMessage = failureMessage;
    transfer.index = currentIndex_;
    transfer.generation = generation_;
    if (currentIndex_ < static_cast<uint>(devices_.size())) {
        transfer.path = devices_[currentIndex_].commandPath.toStdString();
        transfer.reportLength = devices_[currentIndex_].reportLength;
    }
    if (transfer.path.empty()) {
        qDebug("%s", failureMessage);
        return false;
    }
    transfer.request = request_;
    transfer.scrambled = scrambling();
    transfer.secrecyCode = secrecyCode_;
    if (transfer.scrambled)
        blockcipher::scramble(&transfer.request[codeByte], transfer.secrecyCode.data());
    return true;
}

std::unique_ptr<hid::Device> Hid_Thread::openCommandInterface(const Transfer &transfer)
{
    // Once the interface failed to open, the commands after it fail at once: the mouse is
    // gone until the next discovery finds it again.
    if (transfer.generation == failedGeneration_ && transfer.path == failedPath_)
        return nullptr;
    std::unique_ptr<hid::Device> device = hid::systemBus().openPath(transfer.path);
    if (!device) {
        failedPath_ = transfer.path;
        failedGeneration_ = transfer.generation;
        const uint index = transfer.index;
        const QString path = QString::fromStdString(transfer.path);
        QMetaObject::invokeMethod(
            this, [this, index, path] { onCommandPathFailed(index, path); }, Qt::QueuedConnection);
        return nullptr;
    }
    device->setNonblocking(false);
    return device;
}

void Hid_Thread::onCommandPathFailed(uint index, const QString &path)
{
    if (index < static_cast<uint>(devices_.size()) && devices_[index].commandPath == path)
        devices_[index].commandPath.clear();
}

bool Hid_Thread::transferFailed(const Transfer &transfer)
{
    qDebug("%s", transfer.failureMessage);
    return false;
}

void Hid_Thread::settleDelay()
{
    QThread::msleep(settleDelayMs);
}

bool Hid_Thread::sendCommand(const Transfer &transfer)
{
    std::unique_ptr<hid::Device> device = openCommandInterface(transfer);
    if (!device || device->sendFeatureReport(transfer.request.data(), sentRequestLength) < 0)
        return transferFailed(transfer);
    if (transfer.settle)
        settleDelay();
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0)
        return true;

    const int reportLength = transfer.reportLength;
    const int chunk = std::min(payloadLength, reportLength);
    if (chunk <= 0)
        return transferFailed(transfer);
    std::vector<unsigned char> report(static_cast<std::size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < payloadLength; offset += chunk) {
        const int count = std::min(chunk, payloadLength - offset);
        report[0] = bulkReportId;
        std::copy_n(transfer.payload.begin() + offset, count, &report[1]);
        std::fill(report.begin() + 1 + count, report.end(), 0);
        device = openCommandInterface(transfer);
        if (!device || device->write(report.data(), report.size()) < 0)
            return transferFailed(transfer);
        QThread::msleep(chunkPauseMs);
    }
    if (transfer.settle)
        settleDelay();
    return true;
}

bool Hid_Thread::queryCommand(const Transfer &transfer, Answer &answer)
{
    std::unique_ptr<hid::Device> device = openCommandInterface(transfer);
    if (!device)
        return transferFailed(transfer);
    Report report{};
    if (device->sendFeatureReport(transfer.request.data(), reportSize) < 0)
        return transferFailed(transfer);
    const int answered = device->getFeatureReport(report.data(), reportSize);
    if (answered < 0)
        return transferFailed(transfer);
    if (answered < reportSize) {
        qDebug("short answer: %d of %d bytes", answered, reportSize);
        return transferFailed(transfer);
    }
    const int payloadLength = static_cast<int>(transfer.payload.size());
    if (payloadLength <= 0) {
        if (transfer.scrambled)
            blockcipher::unscramble(&report[codeByte], transfer.secrecyCode.data());
        answer.report = report;
        answer.received = true;
        return true;
    }

    const int reportLength = transfer.reportLength;
    const int chunk = std::min(payloadLength, reportLength);
    if (chunk <= 0)
        return transferFailed(transfer);
    // The payload takes the bytes only once every chunk has come.
    std::vector<unsigned char> received(static_cast<std::size_t>(payloadLength), 0);
    std::vector<unsigned char> input(static_cast<std::size_t>(reportLength) + 1);
    for (int taken = 0; taken < payloadLength; taken += chunk) {
        std::fill(input.begin(), input.end(), 0);
        device = openCommandInterface(transfer);
        if (!device)
            return transferFailed(transfer);
        const int n = device->readTimeout(input.data(), input.size(), payloadReadTimeoutMs);
        const int wanted = std::min(chunk, payloadLength - taken);
        if (n < wanted) {
            qDebug("payload read failed: %d of %d bytes", n, wanted);
            return transferFailed(transfer);
        }
        std::copy_n(input.begin(), wanted, received.begin() + taken);
    }
    answer.report = report;
    answer.payload = std::move(received);
    answer.received = true;
    return true;
}
