// The updater's device link: its two-entry device list, finding the mouse or its boot loader,
// the transport-free flag and the switch into the boot loader. Nothing here is scrambled.
#pragma once

#include "timing/timing.h"

#include <QObject>

#include <array>
#include <string>

class UpdateLink : public QObject {
    Q_OBJECT
public:
    struct DeviceEntry {
        unsigned short vendorId;
        unsigned short productId;
        unsigned short usagePage;
        unsigned short usage;
        std::string path;
    };
    static constexpr int mouseIndex = 0;
    static constexpr int bootloaderIndex = 1;

    // Waits out the boot loader's pauses as timing says.
    explicit UpdateLink(timing::Timing timing = {}, QObject *parent = nullptr)
        : QObject(parent), timing_(timing)
    {
    }

    // Entry 0 takes the identifiers of the image.
    void setMouseIds(unsigned short vendorId, unsigned short productId);
    const DeviceEntry &entry(int index) const { return devices_.at(index); }

    // The index of the last entry found on the bus (the boot loader wins), or -1.
    int findDevice();

    // Waits in steps of 8 ms, processing events, at most 255 steps.
    bool acquireTransport();
    void releaseTransport() { transportFree_ = true; }

    // One try of the two entry commands on the device at this index.
    bool enterBootLoader(int presence);

private:
    bool sendFeature(int index, const unsigned char *report, int length);

    timing::Timing timing_;
    std::array<DeviceEntry, 2> devices_{{
        {0, 0, 0xff00, 0xff01, {}},
        {0x04d9, 0x8022, 0xff00, 0x0020, {}},
    }};
    bool transportFree_ = true;
};
