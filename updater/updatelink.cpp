/*
 * Switches the mouse into its boot loader over HID. findDevice looks up which entry of devices_ is
 * present on the bus. enterBootLoader then accepts a boot loader that is already present, or sends
 * the arm report to the mouse, pauses, sends the confirm report and reads back its answer. Each
 * exchange of reports runs between acquireTransport and releaseTransport, which share the
 * transportFree_ flag.
 */
#include "updatelink.h"

#include "hid/hidbus.h"
#include "pauses.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace {

// 255 steps of 8 ms: acquireTransport gives up after about 2040 ms.
constexpr int transportSteps = 255;
constexpr int transportStepMs = 8;

// Report ID 4, the boot-loader signature, the sub-command and two zero bytes.
constexpr int entryLength = 8;
constexpr unsigned char armEntry[entryLength] = {0x04, 0x5b, 0x3e, 0x71, 0xc9, 0x0f, 0x00, 0x00};
constexpr unsigned char confirmEntry[entryLength] = {0x04, 0x5b, 0x3e, 0x71,
                                                     0xc9, 0x8f, 0x00, 0x00};
// The entry is accepted only when byte 2 of the confirm answer is FFH.
constexpr int entryResultIndex = 2;
constexpr unsigned char entryAccepted = 0xff;

} // namespace

void UpdateLink::setMouseIds(unsigned short vendorId, unsigned short productId)
{
    devices_[mouseIndex].vendorId = vendorId;
    devices_[mouseIndex].productId = productId;
}

int UpdateLink::findDevice()
{
    // Returns the index of the last entry that has a matching interface, or −1 when none matches.
    // The path is stored for every entry that matches.
    int found = -1;
    hid::Bus &bus = hid::systemBus();
    for (int index = 0; index < static_cast<int>(devices_.size()); ++index) {
        DeviceEntry &device = devices_[index];
        for (const hid::DeviceInfo &info : bus.enumerate(device.vendorId, device.productId)) {
            if (info.usagePage == device.usagePage && info.usage == device.usage) {
                device.path = info.path;
                found = index;
            }
        }
    }
    return found;
}

bool UpdateLink::acquireTransport()
{
    for (int step = 0; step < transportSteps; ++step) {
        if (transportFree_) {
            transportFree_ = false;
            return true;
        }
        QThread::msleep(transportStepMs);
        // Events are processed between polls, so code that frees the flag can run while this loop
        // waits.
        QCoreApplication::processEvents();
    }
    return false;
}

bool UpdateLink::sendFeature(int index, const unsigned char *report, int length)
{
    // The device is opened anew for each report; if it cannot be opened, the report counts as not
    // sent.
    auto device = hid::systemBus().openPath(devices_.at(index).path);
    const bool sent = device && device->sendFeatureReport(report, length) == length;
    if (!sent)
        qDebug() << "enterBootLoader: feature report not sent";
    return sent;
}

bool UpdateLink::enterBootLoader(int presence)
{
    if (!acquireTransport()) {
        qDebug() << "enterBootLoader fail";
        return false;
    }
    // presence is an index as returned by findDevice. A boot loader that is already present counts
    // as success, and nothing is sent.
    if (presence == bootloaderIndex) {
        releaseTransport();
        return true;
    }
    if (presence != mouseIndex) {
        releaseTransport();
        return false;
    }
    const bool armed = sendFeature(presence, armEntry, entryLength);
    // The settle pause is taken only after a successful arm, while the transport is still held.
    if (armed)
        timing_.pause(pauses::entrySettleMs);
    releaseTransport();
    if (!armed)
        return false;

    timing_.pause(pauses::entryConfirmMs);
    if (!acquireTransport()) {
        qDebug() << "cmd Failed";
        return false;
    }
    // The buffer is preset with report ID 4.
    unsigned char answer[entryLength] = {0x04};
    auto device = hid::systemBus().openPath(devices_[presence].path);
    bool accepted = false;
    if (device && device->sendFeatureReport(confirmEntry, entryLength) == entryLength) {
        const int got = device->getFeatureReport(answer, entryLength);
        // The answer must be at least 3 bytes long to contain the result byte.
        if (got > entryResultIndex)
            accepted = answer[entryResultIndex] == entryAccepted;
        else
            qDebug() << "enterBootLoader: answer of" << got << "bytes";
    }
    releaseTransport();
    return accepted;
}
