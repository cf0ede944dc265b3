// A raw client of the simulator socket and a runner of `mousesim ctl`, for tests that drive a
// real mousesim process. The test target defines MOUSESIM_PATH.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>

namespace simclient {

// Bounds for waits on the server; generous, only there so a broken server fails the test.
inline constexpr int waitMs = 5000;

// One connection speaking the line protocol with blocking calls.
class Client {
public:
    explicit Client(const QString &socketPath)
    {
        socket_.connectToServer(socketPath);
        socket_.waitForConnected(waitMs);
    }

    bool connected() const { return socket_.state() == QLocalSocket::ConnectedState; }

    void post(const QJsonObject &message)
    {
        socket_.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        socket_.flush();
    }

    // The next line from the server; an empty object when none comes within timeoutMs.
    QJsonObject next(int timeoutMs = waitMs)
    {
        while (!buffer_.contains('\n')) {
            if (!socket_.waitForReadyRead(timeoutMs))
                return {};
            buffer_ += socket_.readAll();
        }
        const int end = buffer_.indexOf('\n');
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        return QJsonDocument::fromJson(line).object();
    }

    QJsonObject request(const QJsonObject &message)
    {
        post(message);
        return next();
    }

    QJsonObject openReply(const QString &path) { return request({{"op", "open"}, {"path", path}}); }

    bool open(const QString &path) { return openReply(path).value("ok").toBool(); }

    bool waitClosedByServer()
    {
        return socket_.state() == QLocalSocket::UnconnectedState ||
               socket_.waitForDisconnected(waitMs);
    }

private:
    QLocalSocket socket_;
    QByteArray buffer_;
};

struct CtlResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline CtlResult runCtl(const QString &socketPath, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(MOUSESIM_PATH), QStringList{"ctl", "--socket", socketPath} + args);
    CtlResult result;
    if (!process.waitForFinished(waitMs))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Starts `mousesim serve --socket socketPath` with these arguments; true once it listens.
inline bool startServer(QProcess &server, const QString &socketPath, const QStringList &args)
{
    server.start(QStringLiteral(MOUSESIM_PATH),
                 QStringList{"serve", "--socket", socketPath} + args);
    if (!server.waitForStarted(waitMs) || !server.waitForReadyRead(waitMs))
        return false;
    return server.readLine().trimmed() == QByteArray("listening on ") + socketPath.toUtf8();
}

inline void stopServer(QProcess &server)
{
    if (server.state() != QProcess::NotRunning) {
        server.kill();
        server.waitForFinished(waitMs);
    }
}

} // namespace simclient
