// The one seam between the program and the HID bus.
//
// Every HID access of the device link and the updater goes through hid::Bus and hid::Device.
// Two buses stand behind it: hidapi (hidraw backend) on real hardware, and the mouse simulator
// when KX720_SIMULATOR names the socket of a running simulator. Return values follow hidapi:
// a byte count on success, -1 on error, 0 for a read that timed out.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace hid {

// One top-level collection of a HID device, as hid_enumerate reports it.
struct DeviceInfo {
    std::string path;
    unsigned short vendorId = 0;
    unsigned short productId = 0;
    unsigned short usagePage = 0;
    unsigned short usage = 0;
    int interfaceNumber = -1;
    std::wstring product;
};

// An open interface. Not shared between threads: each thread opens its own.
class Device {
public:
    virtual ~Device() = default;

    // Switches read() between blocking (false) and returning at once (true). Returns 0 or -1.
    virtual int setNonblocking(bool nonblocking) = 0;
    // data[0] is the report ID (0 for unnumbered reports); length counts it.
    virtual int sendFeatureReport(const unsigned char *data, std::size_t length) = 0;
    // data[0] holds the report ID on entry; the report is written from data[0] on.
    virtual int getFeatureReport(unsigned char *data, std::size_t length) = 0;
    // An output report, data[0] the report ID.
    virtual int write(const unsigned char *data, std::size_t length) = 0;
    // One input report of at most length bytes; blocks unless non-blocking.
    virtual int read(unsigned char *data, std::size_t length) = 0;
    // As read(), waiting at most milliseconds (-1: for ever). Returns 0 on time-out.
    virtual int readTimeout(unsigned char *data, std::size_t length, int milliseconds) = 0;
};

// Why an open failed: what the user can do about it differs.
enum class OpenFailure {
    None,
    // The node is there but this user may not open it (no udev rule, or not reloaded).
    PermissionDenied,
    // The node is gone, or belongs to no device any more.
    Gone,
    Other,
};

// The text of a failure for messages: "permission denied", "gone", "failed".
const char *openFailureText(OpenFailure failure);

struct OpenResult {
    // nullptr when the open failed.
    std::unique_ptr<Device> device;
    OpenFailure failure = OpenFailure::None;
    // What the system said, for the debug output; may be empty.
    std::string message;
};

class Bus {
public:
    virtual ~Bus() = default;

    // Interfaces of the devices with these identifiers; 0 matches any. A collection of a
    // device is listed once per usage pair, so collections that share one node (hidraw) share
    // one path.
    virtual std::vector<DeviceInfo> enumerate(unsigned short vendorId,
                                              unsigned short productId) = 0;
    virtual OpenResult open(const std::string &path) = 0;
    // nullptr when the path cannot be opened.
    std::unique_ptr<Device> openPath(const std::string &path) { return open(path).device; }
};

// The bus of this process: the simulator's when KX720_SIMULATOR is set, hidapi's otherwise.
// Chosen once, on first use.
Bus &systemBus();

// Name of the environment variable that points the process at a simulator socket.
inline constexpr const char *simulatorEnvironmentVariable = "KX720_SIMULATOR";
// Set, without KX720_SIMULATOR: the process aborts instead of reaching real hidraw devices. The
// test runner sets it for every test.
inline constexpr const char *forbidHidrawEnvironmentVariable = "KX720_FORBID_HIDRAW";

std::unique_ptr<Bus> makeHidapiBus();
std::unique_ptr<Bus> makeSimulatorBus(const std::string &socketPath);

} // namespace hid
