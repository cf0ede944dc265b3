// The application object of a program that runs once per user: a second start finds the first
// through a local socket, hands it a message and leaves. Other programs reach the running
// instance the same way with copy-data messages.
//
// On the socket a message is everything the sender writes before it hangs up. A plain message
// is UTF-8 text (a second start sends ""). A copy-data message starts with copyDataMagic,
// which no UTF-8 text starts with, and is laid out as CopyDataHeader says, followed by its
// data.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Byte offsets of the copy-data header; numbers are little-endian.
namespace CopyDataHeader {
constexpr int magic = 0;   // 4 bytes: copyDataMagic
constexpr int dwData = 4;  // 8 bytes: what the data is
constexpr int cbData = 12; // 4 bytes: the count of data bytes that follow
constexpr int size = 16;
} // namespace CopyDataHeader
constexpr char copyDataMagic[] = "\xFFKCD";
static_assert(sizeof copyDataMagic - 1 == CopyDataHeader::dwData - CopyDataHeader::magic);

class SingleApplication : public QApplication {
    Q_OBJECT

public:
    // The most data a copy-data message carries: 1 MiB, its header not counted.
    static constexpr qint64 maxDataBytes = 1 << 20;
    // Longer messages are dropped unread.
    static constexpr qint64 maxMessageBytes = CopyDataHeader::size + maxDataBytes;
    // A connection that has not finished its message by then is closed unread.
    static constexpr int messageTimeoutMs = 2000;
    // Connections open at once; a new one closes the oldest, so that held connections can
    // neither use up the process's files nor keep a second start out.
    static constexpr int maxConnections = 32;

    SingleApplication(int &argc, char **argv);

    // True when another instance of this program (same executable, same user) is running: it
    // holds the instance lock for its whole run, so a second start never becomes a second
    // instance, even while the first does not answer. The connection that found it stays open
    // for sendMessage(). Otherwise this instance takes the lock and starts listening.
    bool isRunning();
    // Delivers message to the running instance, over the connection of isRunning() when there is
    // one, so that a second start makes one message; false when it cannot be reached in time.
    bool sendMessage(const QString &message, int timeoutMs);

    // The name the instance of this program file listens on.
    static QString instanceName(const QString &programFile);
    // Writes the bytes of one message to the instance of programFile and hangs up.
    static bool deliver(const QString &programFile, const QByteArray &message, int timeoutMs);
    // A copy-data message; count is written as given, so that it may disagree with data.
    static QByteArray copyDataMessage(quint64 dwData, quint32 count, const QByteArray &data);

signals:
    void messageReceived(const QString &message);
    // The count bytes of a well-formed copy-data message.
    void copyDataReceived(quint64 dwData, const QByteArray &data);

private:
    // Writes message over socket and hangs up.
    static bool send(QLocalSocket &socket, const QByteArray &message, int timeoutMs);
    void acceptConnections();
    // Closes a connection and forgets it; what it sent is not read.
    void drop(QLocalSocket *socket);
    void dispatch(const QByteArray &message);
    // Listens again when the server has stopped, as it does when a connection cannot be taken.
    void keepListening();

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    QTimer *listenCheck_ = nullptr;
    // Connections whose message has not ended yet, oldest first.
    QList<QLocalSocket *> unfinished_;
    qint64 evicted_ = 0;
    // The connection to the running instance that isRunning() found.
    QLocalSocket *probe_ = nullptr;
};
