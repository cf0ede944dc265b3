// Plug and unplug notices of the mouse simulator, from a watching connection to its socket.
#include "devicewatcher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>

namespace devicewatch {
namespace {

// Wait before the next connect after a refused, dropped or refused-watch connection.
constexpr int retryIntervalMs = 1000;

class SimulatorWatcher final : public DeviceWatcher {
public:
    SimulatorWatcher(const QString &socketPath, QObject *parent)
        : DeviceWatcher(parent), socketPath_(socketPath)
    {
        // The timer is single-shot and only lost() starts it, so each outage schedules one try at
        // a time and nothing ticks while the connection is up.
        retry_.setSingleShot(true);
        retry_.setInterval(retryIntervalMs);
        connect(&retry_, &QTimer::timeout, this, &SimulatorWatcher::connectToSimulator);
        connect(&socket_, &QLocalSocket::connected, this,
                [this] { socket_.write(QByteArrayLiteral("{\"op\":\"watch\"}\n")); });
        connect(&socket_, &QLocalSocket::readyRead, this, &SimulatorWatcher::readLines);
        // An error and a disconnect may both arrive for one outage; lost() logs once and starts
        // the timer only when it is idle, so both firing is harmless.
        connect(&socket_, &QLocalSocket::errorOccurred, this, &SimulatorWatcher::lost);
        connect(&socket_, &QLocalSocket::disconnected, this, &SimulatorWatcher::lost);
        // The first try is made at once, without waiting a retry interval.
        connectToSimulator();
    }

    // The socket closes as it is destroyed; that must not reach lost() any more.
    ~SimulatorWatcher() override { socket_.disconnect(this); }

    bool isWatching() const override { return watching_; }

private:
    void connectToSimulator()
    {
        // Skips the try while a connect is pending or the socket is open, so a stray timeout never
        // disturbs a live connection.
        if (socket_.state() == QLocalSocket::UnconnectedState)
            socket_.connectToServer(socketPath_);
    }

    // A refused connection, a dropped one or a refused watch: try again later. One debug
    // line per outage, not one per try.
    void lost()
    {
        // reportedLoss_ is cleared only by an accepted watch reply, so repeated failed tries stay
        // silent until the watch has worked once more.
        if (!reportedLoss_)
            qDebug("device watch: simulator at %s not reachable: %s", qPrintable(socketPath_),
                   qPrintable(socket_.errorString()));
        reportedLoss_ = true;
        // Lines that arrive after a reconnect are taken as a watch reply again until one is
        // accepted.
        watching_ = false;
        if (!retry_.isActive())
            retry_.start();
    }

    void readLines()
    {
        // Only complete lines are taken; a partial line waits in the socket for its newline. A
        // line that is not a JSON object becomes an empty object.
        while (socket_.canReadLine()) {
            const QJsonObject message = QJsonDocument::fromJson(socket_.readLine()).object();
            if (!watching_) {
                takeWatchReply(message);
                continue;
            }
            const QString event = message.value(QLatin1String("event")).toString();
            const QString path = message.value(QLatin1String("path")).toString();
            if (event == QLatin1String("add"))
                emit deviceChanged(Change::Arrived, path);
            else if (event == QLatin1String("remove"))
                emit deviceChanged(Change::Removed, path);
            else
                qDebug("device watch: unexpected simulator notice %s",
                       qPrintable(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        }
    }

    void takeWatchReply(const QJsonObject &reply)
    {
        // Any reply without ok true, an empty object from an unreadable line included, counts as a
        // refusal.
        if (reply.value(QLatin1String("ok")).toBool()) {
            watching_ = true;
            reportedLoss_ = false;
            return;
        }
        qDebug("device watch: simulator refused to watch: %s",
               qPrintable(reply.value(QLatin1String("error")).toString()));
        // Set before lost() so the refusal is logged once, by the line above, and not again as
        // unreachable; abort drops the connection so the retry connects from scratch.
        reportedLoss_ = true;
        socket_.abort();
        lost();
    }

    QString socketPath_;
    QLocalSocket socket_;
    QTimer retry_;
    bool watching_ = false;
    bool reportedLoss_ = false;
};

} // namespace

std::unique_ptr<DeviceWatcher> makeSimulatorWatcher(const QString &socketPath, QObject *parent)
{
    return std::make_unique<SimulatorWatcher>(socketPath, parent);
}

} // namespace devicewatch
