// The desktop-wide shortcut through the desktop portal, on a session bus of the test's own: with
// no portal, with the real portal and no desktop behind it that offers shortcuts, and with the
// real portal and KDE's backend and shortcut daemon, which bind it.
#include "shortcut/portalshortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr char portalFrontend[] = "/usr/libexec/xdg-desktop-portal";
constexpr char kdeBackend[] = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde";
constexpr char kdePortals[] = "/usr/share/xdg-desktop-portal/portals";

// A session bus of its own, and the programs started on it, ended with it.
class PrivateBus {
public:
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(name_);
        for (auto it = programs_.rbegin(); it != programs_.rend(); ++it)
            end(**it);
        end(daemon_);
    }

    // portals: the folder of the backends' descriptions that the portal reads.
    bool start(const QString &desktop, const QString &portals)
    {
        // The desktop's session bus, without starting any service on demand: what runs is what
        // the test starts.
        QFile standard(QStringLiteral("/usr/share/dbus-1/session.conf"));
        QFile config(home_.filePath("bus.conf"));
        if (!standard.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray &line : standard.readAll().split('\n'))
            if (!line.contains("servicedir"))
                config.write(line + '\n');
        config.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--config-file=" + config.fileName(), "--nofork", "--print-address"});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000))
            return false;
        address_ = QString::fromLatin1(daemon_.readLine().trimmed());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        environment_.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        environment_.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), portals);
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment_.insert(QStringLiteral("HOME"), home_.path());
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath("config"));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath("data"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        return !address_.isEmpty();
    }

    // Starts a program on the bus and waits until it owns this name.
    bool run(const QString &program, const QString &ownedName)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, {});
        if (!process->waitForStarted())
            return false;
        programs_.push_back(std::move(process));
        return QTest::qWaitFor([&] { return owned(ownedName); }, 10000);
    }

    bool owned(const QString &name)
    {
        QDBusMessage ask =
            QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "NameHasOwner");
        ask << name;
        const QDBusMessage reply = connection().call(ask);
        return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
    }

    QDBusConnection connection() { return QDBusConnection::connectToBus(address_, name_); }
    QProcessEnvironment environment() const { return environment_; }

private:
    static void end(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    const QString name_ = QStringLiteral("private-session");
    QTemporaryDir home_;
    QProcess daemon_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    QString address_;
    QProcessEnvironment environment_;
};

} // namespace

class PortalShortcutTest : public QObject {
    Q_OBJECT

private slots:
    void unavailableWithoutAPortal()
    {
        const QTemporaryDir home;
        PrivateBus bus;
        QVERIFY(bus.start(QStringLiteral("GNOME"), home.path()));
        QVERIFY(!PortalShortcut::offered(bus.connection()));
        PortalShortcut shortcut("show-window", "Show the window", "SHIFT+ALT+F12",
                                bus.connection());
        shortcut.start();
        QTRY_COMPARE(shortcut.state(), PortalShortcut::State::Unavailable);
        QVERIFY2(shortcut.reason().contains("offers no global shortcuts"),
                 qPrintable(shortcut.reason()));
    }

    void unavailableWhenNoBackendOffersShortcuts()
    {
        if (!QFile::exists(portalFrontend))
            QSKIP("no xdg-desktop-portal");
        const QTemporaryDir home;
        PrivateBus bus;
        // No backend: the portal runs, without the interface.
        QVERIFY(bus.start(QStringLiteral("GNOME"), home.path()));
        QVERIFY(bus.run(portalFrontend, "org.freedesktop.portal.Desktop"));
        QVERIFY(!PortalShortcut::offered(bus.connection()));
        PortalShortcut shortcut("show-window", "Show the window", "SHIFT+ALT+F12",
                                bus.connection());
        shortcut.start();
        QTRY_COMPARE(shortcut.state(), PortalShortcut::State::Unavailable);
    }

    // Each run of the program binds it again, under the same session token.
    void boundOnKde()
    {
        if (!QFile::exists(portalFrontend) || !QFile::exists(kdeBackend))
            QSKIP("no xdg-desktop-portal-kde");
        PrivateBus bus;
        QVERIFY(bus.start(QStringLiteral("KDE"), QString::fromLatin1(kdePortals)));
        QVERIFY(bus.run(QStandardPaths::findExecutable("kglobalaccel5"), "org.kde.kglobalaccel"));
        QVERIFY(bus.run(kdeBackend, "org.freedesktop.impl.portal.desktop.kde"));
        QVERIFY(bus.run(portalFrontend, "org.freedesktop.portal.Desktop"));
        QVERIFY(PortalShortcut::offered(bus.connection()));

        for (int run = 0; run < 2; ++run) {
            // The last run's session closed with its object, as it does when the program ends.
            QTest::qWait(run * 200);
            PortalShortcut shortcut("show-window", "Show the window", "SHIFT+ALT+F12",
                                    bus.connection());
            shortcut.start();
            QTRY_VERIFY_WITH_TIMEOUT(shortcut.state() != PortalShortcut::State::Asking, 10000);
            QVERIFY2(shortcut.state() == PortalShortcut::State::Bound,
                     qPrintable(shortcut.reason()));
        }
    }
};

QTEST_GUILESS_MAIN(PortalShortcutTest)
#include "tst_portalshortcut.moc"
