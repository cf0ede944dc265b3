/*
 * Drives the GlobalShortcuts portal as a chain of asynchronous steps: start checks the interface
 * version, then calls CreateSession, ListShortcuts and, only when the listed shortcuts lack id_,
 * BindShortcuts. Each step goes through callWithResponse, which listens for Response at the
 * Request path built from a fresh token. The matching slot then disconnects from that path using
 * pendingRequest_, so pendingRequest_ must hold the token of the step in flight. Any error goes to
 * fail, which records the reason and sets Unavailable. Once a session exists, Activated signals
 * for that session and id raise activated, and the destructor closes the session.
 */
#include "portalshortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDebug>
#include <QRandomGenerator>
#include <algorithm>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// One element of BindShortcuts' list: a(sa{sv}).
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

// Writes the entry as a D-Bus structure (sa{sv}); the field order must match operator>> and the
// a(sa{sv}) signature the portal expects.
QDBusArgument &operator<<(QDBusArgument &argument, const ShortcutEntry &entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

// Used by qdbus_cast in shortcutsListed to read the portal's list back into entries.
const QDBusArgument &operator>>(const QDBusArgument &argument, ShortcutEntry &entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

const QString sessionToken = QStringLiteral("torva_kx720");

// A one-element list with the shortcut's description and preferred trigger as its properties; both
// CreateSession and BindShortcuts send it.
QList<ShortcutEntry> entries(const QString &id, const QString &description,
                             const QString &preferredTrigger)
{
    return {{id, {{"description", description}, {"preferred_trigger", preferredTrigger}}}};
}

// Asks for the interface's version: answered only where the portal offers it.
QDBusMessage versionQuery()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    return get;
}

// A fresh handle token for each request, so each step waits on its own Request path; a generated
// value of 42 gives "kx720_42".
QString token()
{
    return QStringLiteral("kx720_%1").arg(QRandomGenerator::global()->generate());
}

} // namespace

Q_DECLARE_METATYPE(ShortcutEntry)

PortalShortcut::PortalShortcut(QString id, QString description, QString preferredTrigger,
                               QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(std::move(bus)), id_(std::move(id)),
      description_(std::move(description)), preferredTrigger_(std::move(preferredTrigger))
{
    // Registers the entry and its list before any call, so they can be marshalled into a QVariant
    // and read back by qdbus_cast.
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<QList<ShortcutEntry>>();
}

PortalShortcut::~PortalShortcut()
{
    // Closes only a session whose handle arrived; the call is asynchronous, so the destructor
    // never waits for a reply.
    if (!session_.isEmpty() && bus_.isConnected())
        bus_.asyncCall(QDBusMessage::createMethodCall(portalService, session_, sessionInterface,
                                                      QStringLiteral("Close")));
}

bool PortalShortcut::offered(const QDBusConnection &bus, int timeoutMs)
{
    if (!bus.isConnected())
        return false;
    const QDBusMessage get = versionQuery();
    // Blocks for at most timeoutMs; any normal reply counts as offered, whatever version it
    // carries, while an error or a timeout gives false.
    const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void PortalShortcut::start()
{
    // Without a bus the state goes straight from Idle to Unavailable, and nothing is sent.
    if (!bus_.isConnected())
        return fail(QStringLiteral("no session bus"));
    setState(State::Asking);
    const QDBusMessage get = versionQuery();
    // The watcher is parented to this object and deleted with deleteLater once it finishes, so it
    // is freed on both paths.
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            if (call->isError())
                return fail(QStringLiteral("the desktop offers no global shortcuts (%1)")
                                .arg(call->error().message()));
            // Stored before the call, because sessionCreated rebuilds the same Request path from
            // pendingRequest_ to disconnect.
            pendingRequest_ = token();
            // The same session token every time: a desktop may keep what the user chose
            // for the shortcut under it.
            callWithResponse(
                QStringLiteral("CreateSession"),
                {QVariantMap{{"handle_token", pendingRequest_},
                             {"session_handle_token", sessionToken},
                             {"shortcuts",
                              QVariant::fromValue(entries(id_, description_, preferredTrigger_))}}},
                pendingRequest_, SLOT(sessionCreated(uint, QVariantMap)));
        });
}

QString PortalShortcut::requestPath(const QString &token) const
{
    // For the unique name ":1.42" this gives "1_42", so the path ends in /request/1_42/ followed
    // by the token.
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

bool PortalShortcut::callWithResponse(const QString &method, const QList<QVariant> &arguments,
                                      const QString &token, const char *slot)
{
    const QString path = requestPath(token);
    // When the listener cannot be connected, no call is sent and fail sets Unavailable.
    if (!bus_.connect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                      slot)) {
        fail(QStringLiteral("cannot listen for the portal's answer"));
        return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The method's own reply only names the Request object and is ignored; only an error reply
    // matters here.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher *pending) {
                pending->deleteLater();
                if (pending->isError())
                    fail(QStringLiteral("%1 failed: %2").arg(method, pending->error().message()));
            });
    return true;
}

void PortalShortcut::sessionCreated(uint response, const QVariantMap &results)
{
    // Removes the one-shot listener; the service, path, interface, signal and slot must match the
    // ones given to connect in callWithResponse.
    bus_.disconnect(portalService, requestPath(pendingRequest_), requestInterface,
                    QStringLiteral("Response"), this, SLOT(sessionCreated(uint, QVariantMap)));
    // The handle is read before the answer is checked, so a refusal that still carries a handle
    // leaves session_ set, and the destructor closes that session.
    session_ = results.value(QStringLiteral("session_handle")).toString();
    if (response != 0 || session_.isEmpty())
        return fail(
            QStringLiteral("the desktop refused a shortcut session (answer %1)").arg(response));
    // Activated is heard on the portal's path for every session of this connection;
    // shortcutActivated filters it.
    bus_.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                 SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // A desktop may show its shortcut settings for every binding: bind only what it does not
    // keep from an earlier run under this session token.
    pendingRequest_ = token();
    // The arguments are the session as an object path and the options, which carry the new handle
    // token.
    callWithResponse(QStringLiteral("ListShortcuts"),
                     {QVariant::fromValue(QDBusObjectPath(session_)),
                      QVariantMap{{"handle_token", pendingRequest_}}},
                     pendingRequest_, SLOT(shortcutsListed(uint, QVariantMap)));
}

void PortalShortcut::shortcutsListed(uint response, const QVariantMap &results)
{
    bus_.disconnect(portalService, requestPath(pendingRequest_), requestInterface,
                    QStringLiteral("Response"), this, SLOT(shortcutsListed(uint, QVariantMap)));
    // An answer other than 0, or a list without id_, falls through to BindShortcuts.
    if (response == 0) {
        const auto kept =
            qdbus_cast<QList<ShortcutEntry>>(results.value(QStringLiteral("shortcuts")));
        if (std::any_of(kept.begin(), kept.end(),
                        [this](const ShortcutEntry &entry) { return entry.id == id_; }))
            return setState(State::Bound);
    }
    pendingRequest_ = token();
    // The arguments are the session, the entries, an empty parent window, and the options with the
    // new handle token.
    callWithResponse(QStringLiteral("BindShortcuts"),
                     {QVariant::fromValue(QDBusObjectPath(session_)),
                      QVariant::fromValue(entries(id_, description_, preferredTrigger_)), QString(),
                      QVariantMap{{"handle_token", pendingRequest_}}},
                     pendingRequest_, SLOT(shortcutsBound(uint, QVariantMap)));
}

void PortalShortcut::shortcutsBound(uint response, const QVariantMap &)
{
    bus_.disconnect(portalService, requestPath(pendingRequest_), requestInterface,
                    QStringLiteral("Response"), this, SLOT(shortcutsBound(uint, QVariantMap)));
    // Answer 1 is reported as cancelled by the user; any other non-zero answer, such as 2, as
    // refused.
    if (response != 0)
        return fail(QStringLiteral("the shortcut was not bound (answer %1: %2)")
                        .arg(response)
                        .arg(response == 1 ? QStringLiteral("cancelled by the user")
                                           : QStringLiteral("refused")));
    setState(State::Bound);
}

void PortalShortcut::shortcutActivated(const QDBusObjectPath &session, const QString &id,
                                       qulonglong, const QVariantMap &)
{
    // Presses of other sessions or other shortcut ids arrive on the same path and are ignored.
    if (session.path() == session_ && id == id_)
        emit activated();
}

void PortalShortcut::fail(const QString &why)
{
    reason_ = why;
    qDebug("global shortcut: %s", qPrintable(why));
    setState(State::Unavailable);
}

void PortalShortcut::setState(State state)
{
    // Repeated failures update reason_ but emit stateChanged only on the first move to
    // Unavailable.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}
