// The device-change watchers: the simulator's against a running mousesim, the udev one as far
// as a machine without the mouse allows.
#include "devicewatch/devicewatcher.h"
#include "messagelog.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

using devicewatch::DeviceWatcher;
using Notice = QPair<DeviceWatcher::Change, QString>;

namespace {

// Records the notices of a watcher in the order they came.
class NoticeLog : public QObject {
public:
    explicit NoticeLog(DeviceWatcher &watcher)
    {
        connect(&watcher, &DeviceWatcher::deviceChanged, this,
                [this](DeviceWatcher::Change change, const QString &path) {
                    notices.append({change, path});
                });
    }

    QList<Notice> notices;
};

QList<Notice> noticesFor(DeviceWatcher::Change change, const QStringList &paths)
{
    QList<Notice> notices;
    for (const QString &path : paths)
        notices.append({change, path});
    return notices;
}

// The paths of the simulator's interfaces, in its enumeration order.
QStringList interfacePaths(const QString &socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("{\"op\":\"enumerate\",\"vid\":0,\"pid\":0}\n");
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(5000))
            return {};
    }
    QStringList paths;
    const QJsonObject reply = QJsonDocument::fromJson(socket.readLine()).object();
    for (const QJsonValue &device : reply.value(QLatin1String("devices")).toArray())
        paths.append(device.toObject().value(QLatin1String("path")).toString());
    return paths;
}

// Stands in for a simulator that is stopped and started again: accepts one connection and
// takes its watch request.
QLocalSocket *acceptWatch(QLocalServer &server)
{
    // The watcher tries again from a timer, so the event loop has to run meanwhile.
    if (!QTest::qWaitFor([&server] { return server.hasPendingConnections(); }))
        return nullptr;
    QLocalSocket *peer = server.nextPendingConnection();
    if (!QTest::qWaitFor([peer] { return peer->canReadLine(); }))
        return nullptr;
    const QJsonObject request = QJsonDocument::fromJson(peer->readLine()).object();
    if (request.value(QLatin1String("op")).toString() != QLatin1String("watch"))
        return nullptr;
    peer->write("{\"ok\":true}\n");
    return peer;
}

} // namespace

class DeviceWatchTest : public QObject {
    Q_OBJECT

private slots:
    // The factory picks the simulator from the environment, as the HID bus does. The watcher
    // is made before the simulator listens, so it also has to find it later on.
    void simulatorNoticesFollowUnplugAndPlug()
    {
        SimulatorProcess simulator;
        simulator.exportToEnvironment();
        const auto watcher = devicewatch::makeDeviceWatcher();
        NoticeLog log(*watcher);
        QVERIFY(simulator.start({"--entry", "2"}));
        QTRY_VERIFY(watcher->isWatching());

        const QStringList interfaces = interfacePaths(simulator.socketPath());
        QVERIFY(interfaces.size() > 1);

        bool ok = false;
        simulator.ctl({"unplug"}, -1, &ok);
        QVERIFY(ok);
        QTRY_COMPARE(log.notices.size(), interfaces.size());
        simulator.ctl({"plug"}, -1, &ok);
        QVERIFY(ok);
        QTRY_COMPARE(log.notices.size(), 2 * interfaces.size());
        QCOMPARE(log.notices, noticesFor(DeviceWatcher::Change::Removed, interfaces) +
                                  noticesFor(DeviceWatcher::Change::Arrived, interfaces));
    }

    // A simulator that goes away and comes back: the watcher watches again, and says once per
    // outage, not once per try, that it cannot reach it.
    void simulatorWatcherComesBackAfterAnOutage()
    {
        QTemporaryDir directory;
        const QString socketPath = directory.filePath(QStringLiteral("sim.sock"));
        QLocalServer server;
        QVERIFY(server.listen(socketPath));
        MessageLog messages;
        const auto watcher = devicewatch::makeSimulatorWatcher(socketPath);
        NoticeLog log(*watcher);
        QLocalSocket *peer = acceptWatch(server);
        QVERIFY(peer);
        QTRY_VERIFY(watcher->isWatching());

        peer->disconnectFromServer();
        server.close();
        QTRY_VERIFY(!watcher->isWatching());
        QTest::qWait(2500); // long enough for more than one try to fail

        QVERIFY(server.listen(socketPath));
        peer = acceptWatch(server);
        QVERIFY(peer);
        QTRY_VERIFY(watcher->isWatching());
        peer->write("{\"event\":\"add\",\"path\":\"sim:0:bootloader\"}\n");
        const QList<Notice> arrival{{DeviceWatcher::Change::Arrived, "sim:0:bootloader"}};
        QTRY_COMPARE(log.notices, arrival);

        const QStringList lost = messages.lines().filter(QStringLiteral("not reachable"));
        QCOMPARE(lost.size(), 1);
    }

    // No hidraw device comes or goes here; what can be checked is that the monitor is open
    // and its socket is being read.
    void udevWatcherOpensItsMonitor()
    {
        const auto watcher = devicewatch::makeUdevWatcher();
        QVERIFY(watcher->isWatching());
    }
};

QTEST_GUILESS_MAIN(DeviceWatchTest)
#include "tst_devicewatch.moc"
