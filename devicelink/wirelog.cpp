/*
 * Keeps one process-wide log file behind a mutex and writes each HID transfer as a JSON line
 * stamped with monotonic microseconds. opened() records the open and, when the log is on, wraps
 * the device in a LoggedDevice that passes every call through and records its bytes, an
 * unscrambled copy where the link scrambles, and any failure. The argument and environment readers
 * only decide which file start() opens. Lines from all threads go through the same lock, so each
 * line is written whole.
 */
#include "wirelog.h"

#include "blockcipher.h"
#include "wire.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>

namespace wirelog {
namespace {

using wire::CommandReport;

qint64 monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds folded into one count: 2 s and 500000 ns give 2000500.
    return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

QByteArray jsonString(const QString &text)
{
    // The text is wrapped in a one-element JSON array so that Qt escapes it; cutting the first and
    // last byte leaves the quoted string, so the array ["ab"] yields "ab" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray bytes(const unsigned char *data, std::size_t length)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

// The open file, shared by every thread that talks to the mouse.
class LogFile {
public:
    bool start(const QString &fileName)
    {
        const std::lock_guard lock(mutex_);
        if (file_.isOpen())
            file_.close();
        file_.setFileName(fileName);
        // Append mode keeps the lines of earlier runs in the same file.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qDebug().noquote() << "wire log: cannot open" << fileName << "-" << file_.errorString();
            // A failed open leaves the log off even if another file was open before.
            enabled_ = false;
            return false;
        }
        enabled_ = true;
        return true;
    }

    void stop()
    {
        const std::lock_guard lock(mutex_);
        enabled_ = false;
        file_.close();
    }

    bool enabled() const { return enabled_; }

    // The time is taken under the lock, so that the file's lines keep the order of their times.
    void write(const QByteArray &fields)
    {
        const std::lock_guard lock(mutex_);
        // After stop() the file is closed, so a line from a device wrapped earlier is dropped
        // here.
        if (!file_.isOpen())
            return;
        // A line reads like {"t_us":123,"entry":0,"iface":"command","op":"open","data":""}.
        file_.write("{\"t_us\":" + QByteArray::number(monotonicMicroseconds()) + ',' + fields +
                    "}\n");
        // Written through at once: a crash right after a transfer keeps its line.
        file_.flush();
    }

private:
    std::mutex mutex_;
    QFile file_;
    std::atomic<bool> enabled_{false};
};

LogFile &logFile()
{
    // Never destroyed: the link's threads may still log while exit() runs the static
    // destructors. Each line is flushed as it is written.
    static LogFile *file = new LogFile;
    return *file;
}

// "entry" and "iface", the fields that every line of one device shares.
QByteArray sourceFields(const Context &context)
{
    return "\"entry\":" + QByteArray::number(context.entry) +
           ",\"iface\":" + jsonString(QString::fromLatin1(context.iface));
}

void record(const QByteArray &source, const char *op, const QByteArray &data,
            const QByteArray &plain = {}, const std::string &error = {})
{
    // Data bytes go out as lowercase hex; plain and error are added only when they are given.
    QByteArray fields = source + ",\"op\":\"" + op + "\",\"data\":\"" + data.toHex() + '"';
    if (!plain.isEmpty())
        fields += ",\"plain\":\"" + plain.toHex() + '"';
    if (!error.empty())
        fields += ",\"error\":" + jsonString(QString::fromStdString(error));
    logFile().write(fields);
}

const std::string failed = "failed";

class LoggedDevice final : public hid::Device {
public:
    // The source fields are built once here and reused for every line of this device.
    LoggedDevice(std::unique_ptr<hid::Device> device, const Context &context)
        : device_(std::move(device)), context_(context), source_(sourceFields(context))
    {
    }

    ~LoggedDevice() override
    {
        // The real device closes first, so the close line comes after its last transfer.
        device_.reset();
        record(source_, "close", {});
    }

    int setNonblocking(bool nonblocking) override { return device_->setNonblocking(nonblocking); }

    int sendFeatureReport(const unsigned char *data, std::size_t length) override
    {
        const int result = device_->sendFeatureReport(data, length);
        QByteArray plain;
        // plainLogged_ belongs to one wrapper, and each command opens a new one, so every command
        // logs its plain request once.
        if (context_.scrambled && context_.plainRequest && !plainLogged_) {
            plain = bytes(context_.plainRequest->data(), context_.plainRequest->size());
            plainLogged_ = true;
        }
        record(source_, "set_feature", bytes(data, length), plain, result < 0 ? failed : "");
        return result;
    }

    int getFeatureReport(unsigned char *data, std::size_t length) override
    {
        // The report ID is saved before the call, which overwrites the buffer with the answer, so
        // a failure can still name it.
        const unsigned char reportId = length > 0 ? data[0] : 0;
        const int result = device_->getFeatureReport(data, length);
        if (result < 0) {
            record(source_, "get_feature", QByteArray(1, static_cast<char>(reportId)), {}, failed);
            return result;
        }
        const QByteArray answered = bytes(data, std::min(static_cast<std::size_t>(result), length));
        record(source_, "get_feature", answered, plainAnswer(answered));
        return result;
    }

    int write(const unsigned char *data, std::size_t length) override
    {
        const int result = device_->write(data, length);
        record(source_, "write", bytes(data, length), {}, result < 0 ? failed : "");
        return result;
    }

    int read(unsigned char *data, std::size_t length) override
    {
        return logRead(device_->read(data, length), data, length);
    }

    int readTimeout(unsigned char *data, std::size_t length, int milliseconds) override
    {
        return logRead(device_->readTimeout(data, length, milliseconds), data, length);
    }

private:
    // The answer as the link reads it: the block unscrambled, the report ID kept.
    QByteArray plainAnswer(const QByteArray &answered) const
    {
        // Only a full 9-byte answer of a scrambled device is unscrambled; the block bytes 1 to 8
        // are decoded and the report ID byte stays.
        if (!context_.scrambled || answered.size() != static_cast<qsizetype>(CommandReport::size))
            return {};
        QByteArray plain = answered;
        blockcipher::unscramble(reinterpret_cast<unsigned char *>(plain.data()) +
                                    CommandReport::blockOffset,
                                context_.secrecyCode.data());
        return plain;
    }

    // A read that timed out is left out, as the mouse's own log leaves it out.
    int logRead(int result, const unsigned char *data, std::size_t length)
    {
        if (result < 0)
            record(source_, "read", {}, {}, failed);
        else if (result > 0)
            record(source_, "read",
                   bytes(data, std::min(static_cast<std::size_t>(result), length)));
        return result;
    }

    std::unique_ptr<hid::Device> device_;
    const Context context_;
    const QByteArray source_;
    bool plainLogged_ = false;
};

} // namespace

bool start(const QString &fileName)
{
    return logFile().start(fileName);
}

void stop()
{
    logFile().stop();
}

bool enabled()
{
    return logFile().enabled();
}

bool startFromArguments(int argc, char **argv)
{
    const QByteArray withValue = QByteArray(option) + '=';
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // The first argument that names the option decides; later ones are not looked at, nor is
        // the environment.
        if (argument == option) {
            if (i + 1 >= argc) {
                qDebug("wire log: %s needs a file name", option);
                // A bare --wire-log at the end fails without falling back to the environment.
                return false;
            }
            return start(QFile::decodeName(argv[i + 1]));
        }
        if (argument.startsWith(withValue))
            return start(QFile::decodeName(argument.mid(withValue.size())));
    }
    const QByteArray fromEnvironment = qgetenv(environmentVariable);
    // An unset or empty variable counts as success with the log off.
    return fromEnvironment.isEmpty() || start(QFile::decodeName(fromEnvironment));
}

std::unique_ptr<hid::Device> opened(std::unique_ptr<hid::Device> device, const Context &context,
                                    const std::string &failureText)
{
    // With the log off not even a failed open is recorded.
    if (!enabled())
        return device;
    if (!device) {
        // An empty failure text is written as "failed".
        record(sourceFields(context), "open", {}, {}, failureText.empty() ? failed : failureText);
        return nullptr;
    }
    record(sourceFields(context), "open", {});
    // The returned wrapper owns the device; destroying it writes the close line.
    return std::make_unique<LoggedDevice>(std::move(device), context);
}

} // namespace wirelog
