// One client connection of the simulator socket. It either holds one open path of a mouse
// (a collection, or a hidraw node), or watches the bus, or just sends bus and control requests.
#pragma once

#include "server/bus.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class QLocalSocket;

namespace simserver {

class Connection : public QObject {
    Q_OBJECT
public:
    // Takes the socket over; the connection deletes itself once the socket is gone.
    Connection(QLocalSocket *socket, Bus &bus, QObject *parent = nullptr);

signals:
    void quitRequested();

private:
    void onReadyRead();
    void onDisconnected();
    void processLines();
    void handle(const QJsonObject &request);
    void send(const QJsonObject &message);

    QJsonObject openInterface(const QJsonObject &request);
    void closeInterface();
    QJsonObject transfer(const QString &op, const QJsonObject &request);
    // Answers at once, or parks the read until a report comes, time runs out or the mouse goes.
    void startRead(const QJsonObject &request);
    void retryParkedRead();
    void finishRead(const QJsonObject &reply);

    bool holds(const simfw::Mouse *mouse) const;
    void announce(const char *event, const QString &path);
    void onUnplugged(simfw::Mouse *mouse);
    void onInputQueued(simfw::Mouse *mouse, simfw::Interface iface);

    QLocalSocket *socket_;
    Bus &bus_;
    QByteArray buffer_;
    std::unique_ptr<simfw::OpenFile> file_;
    bool watching_ = false;
    std::optional<int> parkedReadLength_;
    QTimer readTimer_;
};

} // namespace simserver
