// A shortcut of the whole desktop through the desktop portal's GlobalShortcuts interface, for
// Wayland desktops, where no program sees the keys typed into other windows. The desktop asks
// the user to confirm or change the keys once; then the portal reports each press.
//
// The calls go to org.freedesktop.portal.Desktop on the session bus: CreateSession, then
// ListShortcuts on that session and, unless the desktop kept the shortcut from an earlier run,
// BindShortcuts; each answers with a Request object's Response signal. The
// shortcut lives as long as the session, which ends with this object or the connection.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class PortalShortcut : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Asking, Bound, Unavailable };

    // The shortcut's id, what it does in the user's words, and the keys it would like, written
    // as the desktop portal takes key combinations ("SHIFT+ALT+F12").
    PortalShortcut(QString id, QString description, QString preferredTrigger,
                   QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~PortalShortcut() override;

    // Whether the portal on this bus offers global shortcuts: asked once, waiting at most
    // timeoutMs, for the program's diagnostics.
    static bool offered(const QDBusConnection &bus, int timeoutMs = 1000);

    // Asks for the shortcut; the answers arrive through the event loop.
    void start();
    State state() const { return state_; }
    // Why the shortcut is unavailable, in the user's words; empty otherwise.
    QString reason() const { return reason_; }

signals:
    void stateChanged(PortalShortcut::State state);
    // The shortcut was pressed.
    void activated();

private slots:
    void sessionCreated(uint response, const QVariantMap &results);
    void shortcutsListed(uint response, const QVariantMap &results);
    void shortcutsBound(uint response, const QVariantMap &results);
    void shortcutActivated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                           const QVariantMap &options);

private:
    // The Request object's path that the portal will use for this token: the caller's unique
    // name without its colon, dots as underscores.
    QString requestPath(const QString &token) const;
    // Calls a method of the interface whose answer comes as the Response signal of a Request
    // object, listening before the call so that no answer is missed.
    bool callWithResponse(const QString &method, const QList<QVariant> &arguments,
                          const QString &token, const char *slot);
    void fail(const QString &why);
    void setState(State state);

    QDBusConnection bus_;
    QString id_;
    QString description_;
    QString preferredTrigger_;
    QString session_;
    QString pendingRequest_;
    State state_ = State::Idle;
    QString reason_;
};
