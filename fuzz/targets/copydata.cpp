#include "fuzztargets.h"
#include "singleapplication.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace {

// Longer than any message ends within a deadline; the instance drops unfinished ones itself.
constexpr int deliveryTimeoutMs = 5000;
// A plain message of up to this size is a second start or a command: it must arrive.
constexpr qsizetype deliveredSize = 64 * 1024;

// The running instance, in this process, and what it received.
class Instance {
public:
    Instance()
    {
        static int argc = 1;
        static char name[] = "kxfuzz-copydata";
        static char *argv[] = {name, nullptr};
        if (QCoreApplication::instance())
            qFatal("the copy-data target needs to make the application object itself");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = new SingleApplication(argc, argv);
        if (app_->isRunning())
            qFatal("another copy of this program holds the instance lock");
        server_ = app_->findChild<QLocalServer *>();
        if (!server_)
            qFatal("the instance does not listen");
        // Connected after the instance's own handler: the connections it took are its children.
        QObject::connect(server_, &QLocalServer::newConnection, app_, [this] { track(); });
        QObject::connect(app_, &SingleApplication::messageReceived, app_,
                         [this](const QString &message) { messages_.append(message); });
        QObject::connect(app_, &SingleApplication::copyDataReceived, app_,
                         [this](quint64 dwData, const QByteArray &data) {
                             copies_.append({dwData, data});
                         });
    }

    // Sends the message as another program would, and waits until the instance has dealt with
    // the connection. False when it did not within the time-out.
    bool deliver(const QByteArray &message)
    {
        messages_.clear();
        copies_.clear();
        const int before = accepted_;
        QLocalSocket socket;
        socket.connectToServer(SingleApplication::instanceName(app_->applicationFilePath()));
        socket.write(message);
        socket.disconnectFromServer();
        const QDeadlineTimer deadline(deliveryTimeoutMs);
        while (accepted_ == before || closed_ < accepted_ ||
               socket.state() != QLocalSocket::UnconnectedState) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    QList<QString> messages_;
    QList<QPair<quint64, QByteArray>> copies_;

private:
    void track()
    {
        for (QLocalSocket *socket :
             server_->findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly)) {
            if (socket->property("kxfuzzTracked").toBool())
                continue;
            socket->setProperty("kxfuzzTracked", true);
            ++accepted_;
            QObject::connect(socket, &QObject::destroyed, [this] { ++closed_; });
        }
    }

    SingleApplication *app_ = nullptr;
    QLocalServer *server_ = nullptr;
    int accepted_ = 0;
    int closed_ = 0;
};

} // namespace

namespace fuzztargets {

bool copyData(const QByteArray &input)
{
    static Instance *instance = new Instance;
    if (!instance->deliver(input))
        return false;
    const QList<QString> &messages = instance->messages_;
    const auto &copies = instance->copies_;
    if (messages.size() + copies.size() > 1)
        return false;
    const bool copyDataMessage = input.startsWith(copyDataMagic);
    if (!copyDataMessage && input.size() <= deliveredSize)
        return messages == QList<QString>{QString::fromUtf8(input)};
    if (!messages.isEmpty())
        return !copyDataMessage && messages[0] == QString::fromUtf8(input);
    if (copies.isEmpty())
        return true;
    // The data is what follows the header, as long as the header says.
    const QByteArray data = copies[0].second;
    return copyDataMessage &&
           copies[0].first ==
               qFromLittleEndian<quint64>(input.constData() + CopyDataHeader::dwData) &&
           data.size() == qFromLittleEndian<quint32>(input.constData() + CopyDataHeader::cbData) &&
           data == input.mid(CopyDataHeader::size, data.size());
}

} // namespace fuzztargets
