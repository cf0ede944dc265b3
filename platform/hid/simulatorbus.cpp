// The HID bus of a running mouse simulator, reached over its Unix socket.
#include "hidbus.h"
#include "linesocket.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <cstring>

namespace hid {
namespace {

// Encodes report bytes as lower-case hex text, the form the requests carry data in.
QString toHex(const unsigned char *data, std::size_t length)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length)).toHex());
}

// Copies the hex data of a reply into data; returns the byte count, -1 for a failed reply.
int copyReplyData(const QJsonObject &reply, unsigned char *data, std::size_t length)
{
    // A reply counts only with ok true. Its hex is decoded and cut to the caller's buffer: 10
    // bytes into a length of 8 copies and returns 8. An ok reply with no data returns 0, hidapi's
    // time-out value.
    if (!reply.value(QLatin1String("ok")).toBool())
        return -1;
    const QByteArray bytes =
        QByteArray::fromHex(reply.value(QLatin1String("data")).toString().toLatin1());
    const std::size_t n = std::min(length, static_cast<std::size_t>(bytes.size()));
    std::memcpy(data, bytes.constData(), n);
    return static_cast<int>(n);
}

int replyCount(const QJsonObject &reply)
{
    // The byte count the reply gives under n, or -1 when ok is not true; a missing n reads as 0.
    return reply.value(QLatin1String("ok")).toBool() ? reply.value(QLatin1String("n")).toInt() : -1;
}

// Keeps the connection the open request succeeded on and sends each later call over it as one
// request awaiting one reply.
class SimulatorDevice final : public Device {
public:
    explicit SimulatorDevice(std::unique_ptr<LineSocket> socket) : socket_(std::move(socket)) {}

    int setNonblocking(bool nonblocking) override
    {
        // Only remembered; read() turns it into a time-out of 0 or -1 sent with the request, so
        // this call itself always succeeds.
        nonblocking_ = nonblocking;
        return 0;
    }

    int sendFeatureReport(const unsigned char *data, std::size_t length) override
    {
        return replyCount(socket_->call({{"op", "set_feature"}, {"data", toHex(data, length)}}));
    }

    int getFeatureReport(unsigned char *data, std::size_t length) override
    {
        // A zero length leaves no room for the report ID in data[0], so it fails before any
        // request is sent.
        if (length == 0)
            return -1;
        // Only the report ID byte goes out, with the wanted length; the reply's bytes overwrite
        // data from data[0] on.
        return copyReplyData(socket_->call({{"op", "get_feature"},
                                            {"data", toHex(data, 1)},
                                            {"length", static_cast<int>(length)}}),
                             data, length);
    }

    int write(const unsigned char *data, std::size_t length) override
    {
        return replyCount(socket_->call({{"op", "write"}, {"data", toHex(data, length)}}));
    }

    int read(unsigned char *data, std::size_t length) override
    {
        // A non-blocking read becomes a read with a time-out of 0, a blocking one a read with -1.
        return readTimeout(data, length, nonblocking_ ? 0 : -1);
    }

    int readTimeout(unsigned char *data, std::size_t length, int milliseconds) override
    {
        // The time-out travels with the request, while call() itself waits for the reply without
        // limit, so the bound holds only as far as the reply comes back in time.
        return copyReplyData(socket_->call({{"op", "read"},
                                            {"length", static_cast<int>(length)},
                                            {"timeout_ms", milliseconds}}),
                             data, length);
    }

private:
    std::unique_ptr<LineSocket> socket_;
    bool nonblocking_ = false;
};

class SimulatorBus final : public Bus {
public:
    explicit SimulatorBus(std::string socketPath) : socketPath_(std::move(socketPath)) {}

    // Each enumeration uses its own connection, closed when the local socket leaves scope; an
    // unreachable simulator gives an empty list rather than an error.
    std::vector<DeviceInfo> enumerate(unsigned short vendorId, unsigned short productId) override
    {
        std::vector<DeviceInfo> found;
        LineSocket socket;
        if (!socket.connectTo(socketPath_))
            return found;
        const QJsonObject reply =
            socket.call({{"op", "enumerate"}, {"vid", vendorId}, {"pid", productId}});
        // A failed call gives an empty object, so there is no devices array and the loop runs zero
        // times. Missing fields read as 0, except interface, which defaults to -1 as in
        // DeviceInfo.
        for (const QJsonValue &value : reply.value(QLatin1String("devices")).toArray()) {
            const QJsonObject d = value.toObject();
            DeviceInfo info;
            info.path = d.value(QLatin1String("path")).toString().toStdString();
            info.vendorId = static_cast<unsigned short>(d.value(QLatin1String("vid")).toInt());
            info.productId = static_cast<unsigned short>(d.value(QLatin1String("pid")).toInt());
            info.usagePage =
                static_cast<unsigned short>(d.value(QLatin1String("usage_page")).toInt());
            info.usage = static_cast<unsigned short>(d.value(QLatin1String("usage")).toInt());
            info.interfaceNumber = d.value(QLatin1String("interface")).toInt(-1);
            info.product = d.value(QLatin1String("product")).toString().toStdWString();
            found.push_back(std::move(info));
        }
        return found;
    }

    OpenResult open(const std::string &path) override
    {
        OpenResult result;
        // Each open gets its own connection, which becomes the device's on success, so two opens
        // of one path hold separate connections.
        auto socket = std::make_unique<LineSocket>();
        // An unreachable simulator reports Gone, the same failure as a device that has left.
        if (!socket->connectTo(socketPath_)) {
            result.failure = OpenFailure::Gone;
            result.message = "the simulator does not answer";
            return result;
        }
        const QJsonObject reply =
            socket->call({{"op", "open"}, {"path", QString::fromStdString(path)}});
        if (!reply.value(QLatin1String("ok")).toBool()) {
            const QString reason = reply.value(QLatin1String("reason")).toString();
            // Only "permission" and "gone" map to their own failures; any other or missing reason,
            // an empty reply from a dropped connection included, is Other.
            result.failure = reason == QLatin1String("permission") ? OpenFailure::PermissionDenied
                             : reason == QLatin1String("gone")     ? OpenFailure::Gone
                                                                   : OpenFailure::Other;
            result.message = reply.value(QLatin1String("error")).toString().toStdString();
            return result;
        }
        // The socket moves into the device only after ok, so a failed open closes its connection
        // as result is returned.
        result.device = std::make_unique<SimulatorDevice>(std::move(socket));
        return result;
    }

private:
    std::string socketPath_;
};

} // namespace

std::unique_ptr<Bus> makeSimulatorBus(const std::string &socketPath)
{
    return std::make_unique<SimulatorBus>(socketPath);
}

} // namespace hid
