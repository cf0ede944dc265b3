// The report transport: one command is a feature report, optionally followed by a bulk phase
// of output or input reports on the command interface.
#include "hid_thread.h"

#include "blockcipher.h"
#include "hid/hidbus.h"

#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <vector>

namespace {

// The feature report of sendCommand leaves the last block byte behind: the report ID and
// block bytes 0 to 6.
constexpr std::size_t sentRequestLength = 8;

} // namespace

bool Hid_Thread::acquireTransport()
{
    for (int attempt = 0; attempt < busyPollAttempts; ++attempt) {
        if (transportFree_) {
            transportFree_ = false;
            return true;
        }
        QThread::msleep(busyPollMs);
        QCoreApplication::processEvents();
    }
    return false;
}

hid::Device *Hid_Thread::openCommandInterface(uint index)
{
    if (index >= static_cast<uint>(devices_.size()) || devices_[index].commandPath.isEmpty())
        return nullptr;
    commandHandle_.reset();
    commandHandle_ = hid::systemBus().openPath(devices_[index].commandPath.toStdString());
    if (!commandHandle_) {
        // Commands fail at once from now on, until the next discovery finds the mouse again.
        devices_[index].commandPath.clear();
        return nullptr;
    }
    commandHandle_->setNonblocking(false);
    return commandHandle_.get();
}

int Hid_Thread::currentReportLength() const
{
    return currentIndex_ < static_cast<uint>(devices_.size()) ? devices_[currentIndex_].reportLength
                                                              : 0;
}

bool Hid_Thread::endTransfer(bool result)
{
    commandHandle_.reset();
    transportFree_ = true;
    return result;
}

void Hid_Thread::settleDelay()
{
    QThread::msleep(settleDelayMs);
}

bool Hid_Thread::sendCommand(int payloadLength, bool settle)
{
    QCoreApplication::processEvents();
    hid::Device *device = openCommandInterface(currentIndex_);
    if (!device)
        return endTransfer(false);
    if (scrambling())
        blockcipher::scramble(&request_[codeByte], secrecyCode_.data());
    if (device->sendFeatureReport(request_.data(), sentRequestLength) < 0)
        return endTransfer(false);
    if (settle)
        settleDelay();
    if (payloadLength <= 0)
        return endTransfer(true);

    const int reportLength = currentReportLength();
    const int chunk = std::min(payloadLength, reportLength);
    if (chunk <= 0)
        return endTransfer(false);
    std::vector<unsigned char> report(static_cast<std::size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < payloadLength; offset += chunk) {
        const int count = std::min(chunk, payloadLength - offset);
        report[0] = bulkReportId;
        std::copy_n(&payload_[static_cast<std::size_t>(offset)], count, &report[1]);
        std::fill(report.begin() + 1 + count, report.end(), 0);
        device = openCommandInterface(currentIndex_);
        if (!device || device->write(report.data(), report.size()) < 0)
            return endTransfer(false);
        QThread::msleep(chunkPauseMs);
    }
    if (settle)
        settleDelay();
    return endTransfer(true);
}

bool Hid_Thread::queryCommand(int payloadLength)
{
    hid::Device *device = openCommandInterface(currentIndex_);
    if (!device)
        return endTransfer(false);
    if (scrambling())
        blockcipher::scramble(&request_[codeByte], secrecyCode_.data());
    std::array<unsigned char, reportSize> answer{};
    if (device->sendFeatureReport(request_.data(), reportSize) < 0)
        return endTransfer(false);
    const int answered = device->getFeatureReport(answer.data(), reportSize);
    if (answered < 0)
        return endTransfer(false);
    if (answered < reportSize) {
        qDebug("short answer: %d of %d bytes", answered, reportSize);
        return endTransfer(false);
    }
    answer_ = answer;
    if (payloadLength <= 0) {
        endTransfer(true);
        if (scrambling())
            blockcipher::unscramble(&answer_[codeByte], secrecyCode_.data());
        return true;
    }

    const int reportLength = currentReportLength();
    const int chunk = std::min(payloadLength, reportLength);
    if (chunk <= 0)
        return endTransfer(false);
    // The payload takes the bytes only once every chunk has come.
    std::vector<unsigned char> received(static_cast<std::size_t>(payloadLength), 0);
    std::vector<unsigned char> report(static_cast<std::size_t>(reportLength) + 1);
    for (int taken = 0; taken < payloadLength; taken += chunk) {
        std::fill(report.begin(), report.end(), 0);
        device = openCommandInterface(currentIndex_);
        if (!device)
            return endTransfer(false);
        const int n = device->readTimeout(report.data(), report.size(), payloadReadTimeoutMs);
        const int wanted = std::min(chunk, payloadLength - taken);
        if (n < wanted) {
            qDebug("payload read failed: %d of %d bytes", n, wanted);
            return endTransfer(false);
        }
        std::copy_n(report.begin(), wanted, received.begin() + taken);
    }
    std::copy(received.begin(), received.end(), payload_.begin());
    return endTransfer(true);
}
