#include "singleapplication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>
#include <unistd.h>

namespace {

constexpr int probeTimeoutMs = 500;
// How long a second start keeps knocking on an instance that holds the lock.
constexpr int answerTimeoutMs = 5000;
// How often the instance looks whether it still listens.
constexpr int listenCheckMs = 30000;
// Connections closed to make room between two lines that say so.
constexpr qint64 evictionReportInterval = 1000;

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv), serverName_(instanceName(applicationFilePath()))
{
}

// One name per executable and user, so that two installed copies do not meet.
QString SingleApplication::instanceName(const QString &programFile)
{
    const QByteArray identity =
        programFile.toUtf8() + '\0' + QByteArray::number(static_cast<qulonglong>(::getuid()));
    return QStringLiteral("kx720-") +
           QString::fromLatin1(
               QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleApplication::isRunning()
{
    if (server_)
        return false;
    lock_ =
        std::make_unique<QLockFile>(QDir::temp().filePath(serverName_ + QStringLiteral(".lock")));
    // Only an owner that has died makes the lock stale, however long an instance runs.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        // The instance that holds the lock may not listen yet, or be busy: knock for a while.
        probe_ = new QLocalSocket(this);
        QDeadlineTimer deadline(answerTimeoutMs);
        while (!deadline.hasExpired()) {
            probe_->connectToServer(serverName_);
            if (probe_->waitForConnected(probeTimeoutMs))
                return true;
            probe_->abort();
            QThread::msleep(50);
        }
        qDebug("single instance: the running instance does not answer");
        return true;
    }
    QLocalServer::removeServer(serverName_); // left behind by an instance that crashed
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleApplication::acceptConnections);
    if (!server_->listen(serverName_))
        qDebug("single instance: cannot listen: %s", qPrintable(server_->errorString()));
    listenCheck_ = new QTimer(this);
    listenCheck_->setInterval(listenCheckMs);
    connect(listenCheck_, &QTimer::timeout, this, &SingleApplication::keepListening);
    listenCheck_->start();
    return false;
}

void SingleApplication::keepListening()
{
    if (!server_ || server_->isListening())
        return;
    qDebug("single instance: no longer listening (%s); listening again",
           qPrintable(server_->errorString()));
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_))
        qDebug("single instance: cannot listen: %s", qPrintable(server_->errorString()));
}

bool SingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    if (probe_ && probe_->state() == QLocalSocket::ConnectedState)
        return send(*probe_, message.toUtf8(), timeoutMs);
    return deliver(applicationFilePath(), message.toUtf8(), timeoutMs);
}

bool SingleApplication::deliver(const QString &programFile, const QByteArray &message,
                                int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(instanceName(programFile));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    return send(socket, message, timeoutMs);
}

bool SingleApplication::send(QLocalSocket &socket, const QByteArray &message, int timeoutMs)
{
    socket.write(message);
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(timeoutMs);
}

QByteArray SingleApplication::copyDataMessage(quint64 dwData, quint32 count, const QByteArray &data)
{
    QByteArray message(CopyDataHeader::size, '\0');
    memcpy(message.data() + CopyDataHeader::magic, copyDataMagic, sizeof copyDataMagic - 1);
    qToLittleEndian(dwData, message.data() + CopyDataHeader::dwData);
    qToLittleEndian(count, message.data() + CopyDataHeader::cbData);
    return message + data;
}

void SingleApplication::acceptConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // The newest connection wins: a second start gets through however many connections
        // others hold open.
        if (unfinished_.size() >= maxConnections) {
            // One line now and then: a flood of connections must not become a flood of output.
            if (++evicted_ % evictionReportInterval == 1)
                qDebug("single instance: %d connections open; the oldest closed (%lld so far)",
                       static_cast<int>(unfinished_.size()), evicted_);
            drop(unfinished_.front());
        }
        unfinished_.append(socket);
        // In the server's name: drop() cuts the socket's connections to this object.
        connect(socket, &QObject::destroyed, server_, [this] { keepListening(); });
        // One byte over the limit tells a message that is too long.
        socket->setReadBufferSize(maxMessageBytes + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() <= maxMessageBytes)
                return;
            qDebug("single instance: message over %lld bytes dropped", maxMessageBytes);
            drop(socket);
        });
        QTimer::singleShot(messageTimeoutMs, socket, [this, socket] {
            qDebug("single instance: message not finished within %d ms dropped", messageTimeoutMs);
            drop(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            const QByteArray message = socket->readAll();
            drop(socket);
            dispatch(message);
        });
    }
}

void SingleApplication::drop(QLocalSocket *socket)
{
    unfinished_.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SingleApplication::dispatch(const QByteArray &message)
{
    if (!message.startsWith(copyDataMagic)) {
        emit messageReceived(QString::fromUtf8(message));
        return;
    }
    if (message.size() < CopyDataHeader::size) {
        qDebug("copy-data: message of %lld bytes is shorter than its header",
               static_cast<qint64>(message.size()));
        return;
    }
    const quint64 dwData = qFromLittleEndian<quint64>(message.constData() + CopyDataHeader::dwData);
    const quint32 count = qFromLittleEndian<quint32>(message.constData() + CopyDataHeader::cbData);
    const qint64 sent = message.size() - CopyDataHeader::size;
    if (count > sent) {
        qDebug("copy-data: count %u exceeds the %lld bytes sent; message dropped", count, sent);
        return;
    }
    if (sent > count)
        qDebug("copy-data: %lld bytes beyond the count ignored", sent - count);
    emit copyDataReceived(dwData, message.mid(CopyDataHeader::size, count));
}
