// A blocking client of a Unix stream socket that speaks one JSON object per line.
// Plain POSIX, so it can be used from whatever thread opened it.
#pragma once

#include <QJsonObject>
#include <string>

namespace hid {

class LineSocket {
public:
    LineSocket() = default;
    ~LineSocket();
    LineSocket(const LineSocket &) = delete;
    LineSocket &operator=(const LineSocket &) = delete;

    bool connectTo(const std::string &socketPath);
    bool isConnected() const { return fd_ >= 0; }
    void close();

    // Sends the request and waits for its one-line reply. An empty object when the
    // connection failed or closed.
    QJsonObject call(const QJsonObject &request);
    bool send(const QJsonObject &message);
    // Waits at most timeoutMs (-1: for ever) for a line. False on time-out or a closed socket.
    bool receive(QJsonObject &message, int timeoutMs);

private:
    bool takeLine(QJsonObject &message);

    int fd_ = -1;
    std::string pending_;
};

} // namespace hid
