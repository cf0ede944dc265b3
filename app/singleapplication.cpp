#include "singleapplication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

namespace {

constexpr int probeTimeoutMs = 500;

// One name per executable and user, so that two installed copies do not meet.
QString instanceName()
{
    const QByteArray identity = QCoreApplication::applicationFilePath().toUtf8() + '\0' +
                                QByteArray::number(static_cast<qulonglong>(::getuid()));
    return QStringLiteral("kx720-") +
           QString::fromLatin1(
               QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv), serverName_(instanceName())
{
}

bool SingleApplication::isRunning()
{
    if (server_)
        return false;
    // Two starts at the same moment must not both become the first.
    QLockFile lock(QDir::temp().filePath(serverName_ + QStringLiteral(".lock")));
    lock.lock();
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    if (probe.waitForConnected(probeTimeoutMs))
        return true;
    QLocalServer::removeServer(serverName_); // left behind by an instance that crashed
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_))
        qDebug("single instance: cannot listen: %s", qPrintable(server_->errorString()));
    connect(server_, &QLocalServer::newConnection, this, &SingleApplication::acceptConnections);
    return false;
}

bool SingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message.toUtf8());
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(timeoutMs);
}

void SingleApplication::acceptConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // A message is everything the sender writes before it hangs up.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            const QString message = QString::fromUtf8(socket->readAll());
            socket->deleteLater();
            emit messageReceived(message);
        });
    }
}
