/*
 * Reads newline-terminated JSON requests from a local socket, dispatches them by op and answers
 * with JSON lines. A connection holds at most one open file, which transfers and reads need. A
 * read that finds no report is parked: line processing pauses until input, the timer, an unplug or
 * a disconnect ends it, and then resumes with the lines buffered meanwhile. After watch, only add
 * and remove events are sent.
 */
#include "server/connection.h"

#include "server/control.h"
#include "server/wire.h"

#include <QDebug>
#include <QJsonDocument>
#include <QLocalSocket>

namespace simserver {
namespace {

// A line longer than this is not a request of the protocol.
constexpr int maxLineLength = 1 << 20;
// Ample for any report of the catalogue's mice.
constexpr int maxReportLength = 4096;

QJsonObject failureReply(const simfw::TransferResult &result)
{
    return errorReply(result.error, result.reason);
}

} // namespace

Connection::Connection(QLocalSocket *socket, Bus &bus, QObject *parent)
    : QObject(parent), socket_(socket), bus_(bus)
{
    // Reparenting makes the socket go with this object, which deletes itself after the socket
    // disconnects.
    socket_->setParent(this);
    readTimer_.setSingleShot(true);
    // A parked read that runs out of time is answered as success with empty data, not as an error.
    connect(&readTimer_, &QTimer::timeout, this, [this] {
        finishRead(okReply({{"data", QString()}}));
    });
    connect(socket_, &QLocalSocket::readyRead, this, &Connection::onReadyRead);
    connect(socket_, &QLocalSocket::disconnected, this, &Connection::onDisconnected);
    connect(&bus_, &Bus::interfaceAdded, this,
            [this](const QString &path) { announce("add", path); });
    connect(&bus_, &Bus::interfaceRemoved, this,
            [this](const QString &path) { announce("remove", path); });
    // Direct, so a connection holding the mouse reacts inside the Bus call, before that call
    // announces the removed paths.
    connect(&bus_, &Bus::unplugged, this, &Connection::onUnplugged);
    // Queued, so a report queued in the middle of a transfer is taken after it.
    connect(&bus_, &Bus::inputQueued, this, &Connection::onInputQueued, Qt::QueuedConnection);
}

void Connection::send(const QJsonObject &message)
{
    socket_->write(messageLine(message));
    // At once, not on the next turn of the event loop: the caller waits for every answer.
    socket_->flush();
}

void Connection::onReadyRead()
{
    buffer_ += socket_->readAll();
    processLines();
}

void Connection::processLines()
{
    // Stops while a read is parked, so that read's answer is the next line the client gets, and
    // stops once the socket is no longer connected.
    while (!parkedReadLength_ && socket_->state() == QLocalSocket::ConnectedState) {
        const int end = buffer_.indexOf('\n');
        if (end < 0) {
            // Only a line still missing its end is measured: more than 1048576 buffered bytes
            // without a line feed drops the connection.
            if (buffer_.size() > maxLineLength) {
                qWarning() << "simulator: request line too long, dropping the connection";
                send(errorReply(QStringLiteral("request line too long")));
                socket_->disconnectFromServer();
            }
            return;
        }
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        // A watching client gets only events; each request line it sends is consumed without a
        // reply.
        if (watching_) {
            qWarning() << "simulator: request on a watching connection ignored:" << line;
            continue;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (!doc.isObject()) {
            qWarning() << "simulator: malformed request:" << line;
            // A null document means the text did not parse; otherwise it parsed as something other
            // than an object, such as an array.
            send(errorReply(QStringLiteral("malformed request: %1")
                                .arg(doc.isNull() ? parseError.errorString()
                                                  : QStringLiteral("not an object"))));
            continue;
        }
        handle(doc.object());
    }
}

void Connection::handle(const QJsonObject &request)
{
    const QString op = request.value("op").toString();
    if (op == QLatin1String("enumerate")) {
        // A missing identifier matches any, as 0 does.
        const auto identifier = [&request](const char *key) {
            const QJsonValue value = request.value(QLatin1String(key));
            // An absent vid or pid counts as 0; a present one must pass integerIn with bounds 0
            // and 0xffff.
            return integerIn(value.isUndefined() ? QJsonValue(0) : value, 0, 0xffff);
        };
        const auto vid = identifier("vid");
        const auto pid = identifier("pid");
        if (!vid || !pid)
            send(errorReply(QStringLiteral("enumerate takes vid and pid from 0 to 65535")));
        else
            send(okReply({{"devices", bus_.enumerate(*vid, *pid)}}));
    } else if (op == QLatin1String("open")) {
        send(openInterface(request));
    } else if (op == QLatin1String("close")) {
        closeInterface();
        send(okReply());
    } else if (op == QLatin1String("set_feature") || op == QLatin1String("get_feature") ||
               op == QLatin1String("write")) {
        send(transfer(op, request));
        // A mouse set to leave after this transfer goes once its answer is out.
        if (file_ && file_->mouse().takeLeaving())
            bus_.unplug(file_->mouse());
    } else if (op == QLatin1String("read")) {
        startRead(request);
    } else if (op == QLatin1String("watch")) {
        watching_ = true;
        send(okReply());
    } else if (op == QLatin1String("ctl")) {
        const ControlResult result = runControl(bus_, request);
        send(result.reply);
        if (result.quit) {
            socket_->flush();
            emit quitRequested();
        }
    } else {
        qWarning() << "simulator: unknown op" << op;
        send(errorReply(QStringLiteral("unknown op \"%1\"").arg(op)));
    }
}

QJsonObject Connection::openInterface(const QJsonObject &request)
{
    if (file_)
        return errorReply(QStringLiteral("this connection has an interface open already"));
    OpenOutcome outcome = bus_.open(request.value("path").toString());
    if (!outcome.file)
        return failureReply(outcome.refusal);
    file_ = std::move(outcome.file);
    return okReply();
}

void Connection::closeInterface()
{
    if (!file_)
        return;
    file_->close();
    file_.reset();
}

QJsonObject Connection::transfer(const QString &op, const QJsonObject &request)
{
    if (!file_)
        return errorReply(QStringLiteral("no interface open"));
    // The data must decode as hex and hold at least one byte, the report ID.
    const auto data = bytesFromHex(request.value("data"));
    if (!data || data->isEmpty())
        return errorReply(QStringLiteral("%1 needs data as hex bytes, report ID first").arg(op));

    simfw::TransferResult result;
    if (op == QLatin1String("set_feature")) {
        result = file_->setFeature(*data);
    } else if (op == QLatin1String("write")) {
        result = file_->write(*data);
    } else {
        const auto length = integerIn(request.value("length"), 1, maxReportLength);
        if (!length)
            return errorReply(QStringLiteral("get_feature needs a length"));
        // Only the report ID is taken from data; the length, from 1 to 4096, goes to getFeature
        // with it.
        result = file_->getFeature(static_cast<simfw::Byte>(data->at(0)), *length);
        if (result.ok)
            return okReply({{"data", hexOf(result.data)}});
    }
    if (!result.ok)
        return failureReply(result);
    return okReply({{"n", result.count}});
}

void Connection::startRead(const QJsonObject &request)
{
    if (!file_) {
        send(errorReply(QStringLiteral("no interface open")));
        return;
    }
    const auto length = integerIn(request.value("length"), 1, maxReportLength);
    // -1 waits without limit, 0 answers at once even with no data, and a positive value up to
    // 86400000, one day, starts the timer.
    const auto timeout = integerIn(request.value("timeout_ms"), -1, 24 * 3600 * 1000);
    if (!length || !timeout) {
        send(errorReply(QStringLiteral("read needs a length and a timeout_ms of -1 or more")));
        return;
    }
    const simfw::TransferResult result = file_->read(*length);
    if (!result.ok) {
        send(failureReply(result));
    } else if (!result.data.isEmpty() || *timeout == 0) {
        send(okReply({{"data", hexOf(result.data)}}));
    } else {
        // A timeout of -1 starts no timer, so only new input, an unplug or a disconnect ends this
        // read.
        parkedReadLength_ = *length;
        if (*timeout > 0)
            readTimer_.start(*timeout);
    }
}

void Connection::retryParkedRead()
{
    const simfw::TransferResult result = file_->read(*parkedReadLength_);
    if (!result.ok)
        finishRead(failureReply(result));
    else if (!result.data.isEmpty())
        finishRead(okReply({{"data", hexOf(result.data)}}));
}

void Connection::finishRead(const QJsonObject &reply)
{
    // The timer is stopped first so that a timeout cannot answer a read that has already been
    // answered.
    readTimer_.stop();
    parkedReadLength_.reset();
    send(reply);
    // Requests that came while the read was parked.
    processLines();
}

bool Connection::holds(const simfw::Mouse *mouse) const
{
    return file_ && &file_->mouse() == mouse;
}

void Connection::onInputQueued(simfw::Mouse *mouse, simfw::Interface iface)
{
    // Retries only for a parked read on this connection's mouse and on an interface its file
    // receives from.
    if (parkedReadLength_ && holds(mouse) && file_->receives(iface))
        retryParkedRead();
}

void Connection::onUnplugged(simfw::Mouse *mouse)
{
    if (!holds(mouse))
        return;
    // deviceLeft decides whether the file outlives the mouse leaving; a parked read fails with the
    // device-gone result either way.
    const bool staysOpen = file_->deviceLeft();
    if (parkedReadLength_) {
        readTimer_.stop();
        parkedReadLength_.reset();
        send(failureReply(simfw::deviceGone()));
    }
    if (staysOpen) {
        // Requests that came while the read was parked.
        processLines();
        return;
    }
    // Otherwise the file is dropped and the socket closed, which ends this connection through
    // onDisconnected.
    file_.reset();
    socket_->disconnectFromServer();
}

void Connection::announce(const char *event, const QString &path)
{
    if (watching_)
        send({{"event", QLatin1String(event)}, {"path", path}});
}

void Connection::onDisconnected()
{
    // Clears any parked read so that a later timeout or input sends nothing, closes the file, and
    // deletes this object once control is back in the event loop.
    readTimer_.stop();
    parkedReadLength_.reset();
    closeInterface();
    deleteLater();
}

} // namespace simserver
