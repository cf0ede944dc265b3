// The real HID bus, through hidapi's hidraw backend.
#include "hidbus.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <mutex>
#include <unistd.h>

namespace hid {
namespace {

// Owns one hidapi handle and closes it on destruction; copying is deleted so the handle is closed
// only once. Each call forwards unchanged, so return values are hidapi's own.
class HidapiDevice final : public Device {
public:
    explicit HidapiDevice(hid_device *handle) : handle_(handle) {}
    ~HidapiDevice() override { hid_close(handle_); }
    HidapiDevice(const HidapiDevice &) = delete;
    HidapiDevice &operator=(const HidapiDevice &) = delete;

    int setNonblocking(bool nonblocking) override
    {
        return hid_set_nonblocking(handle_, nonblocking ? 1 : 0);
    }
    int sendFeatureReport(const unsigned char *data, std::size_t length) override
    {
        return hid_send_feature_report(handle_, data, length);
    }
    int getFeatureReport(unsigned char *data, std::size_t length) override
    {
        return hid_get_feature_report(handle_, data, length);
    }
    int write(const unsigned char *data, std::size_t length) override
    {
        return hid_write(handle_, data, length);
    }
    int read(unsigned char *data, std::size_t length) override
    {
        return hid_read(handle_, data, length);
    }
    int readTimeout(unsigned char *data, std::size_t length, int milliseconds) override
    {
        return hid_read_timeout(handle_, data, length, milliseconds);
    }

private:
    hid_device *handle_;
};

class HidapiBus final : public Bus {
public:
    // hidapi's setup and teardown follow the bus's lifetime: hid_init when it is built, hid_exit
    // when it is destroyed.
    HidapiBus() { hid_init(); }
    ~HidapiBus() override { hid_exit(); }

    std::vector<DeviceInfo> enumerate(unsigned short vendorId, unsigned short productId) override
    {
        // hid_enumerate is not safe to run on two threads at once.
        const std::lock_guard<std::mutex> lock(enumerateMutex_);
        // Each hidapi entry is copied into a DeviceInfo, with null path and product strings turned
        // into empty ones, so the list stays usable after hid_free_enumeration releases hidapi's
        // list.
        std::vector<DeviceInfo> found;
        hid_device_info *list = hid_enumerate(vendorId, productId);
        for (const hid_device_info *d = list; d != nullptr; d = d->next) {
            DeviceInfo info;
            info.path = d->path ? d->path : "";
            info.vendorId = d->vendor_id;
            info.productId = d->product_id;
            info.usagePage = d->usage_page;
            info.usage = d->usage;
            info.interfaceNumber = d->interface_number;
            info.product = d->product_string ? d->product_string : L"";
            found.push_back(std::move(info));
        }
        hid_free_enumeration(list);
        return found;
    }

    OpenResult open(const std::string &path) override
    {
        OpenResult result;
        // On success the handle passes to HidapiDevice, which becomes its owner.
        if (hid_device *handle = hid_open_path(path.c_str())) {
            result.device = std::make_unique<HidapiDevice>(handle);
            return result;
        }
        // hidapi gives a text, not a cause: opening the node once more tells the cause.
        const wchar_t *said = hid_error(nullptr);
        if (said != nullptr) {
            const std::wstring text(said);
            // Narrows each wchar_t to a char one element at a time; the text only feeds debug
            // output.
            result.message.assign(text.begin(), text.end());
        }
        // Reopens the node with plain open() only to read errno, closing the descriptor at once.
        // If this second open succeeds, cause stays 0 and the failure is Other.
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const int cause = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        // Example: a node with no udev rule for this user gives EACCES, hence PermissionDenied; a
        // node removed by an unplug gives ENOENT, hence Gone.
        if (cause == EACCES || cause == EPERM)
            result.failure = OpenFailure::PermissionDenied;
        else if (cause == ENOENT || cause == ENODEV || cause == ENXIO)
            result.failure = OpenFailure::Gone;
        else
            result.failure = OpenFailure::Other;
        // strerror supplies the text only when hidapi gave none.
        if (result.message.empty() && cause != 0)
            result.message = std::strerror(cause);
        return result;
    }

private:
    // Serialises enumerate calls made on this bus from several threads.
    std::mutex enumerateMutex_;
};

} // namespace

std::unique_ptr<Bus> makeHidapiBus()
{
    return std::make_unique<HidapiBus>();
}

} // namespace hid
