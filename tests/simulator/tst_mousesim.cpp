// The mousesim program as scripts and the program's simulator bus meet it: started as a
// process, driven through `mousesim ctl` and a raw socket client.
#include "firmware/identity.h"
#include "programside.h"
#include "simclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using simclient::Client;
using simclient::CtlResult;
using simclient::waitMs;

namespace {

// The socket protocol carries report bytes as hex text, two characters per byte, so a 9-byte
// answer arrives as 18 characters and the log holds the same text that was sent.
QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex();
}

} // namespace

// Drives a separate mousesim server per test function: QtTest runs init before each test and
// cleanup after it, so no fault, unplug or log entry carries over from one test to the next.
class TestMouseSim : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unplugClosesInterfacesAndIsAnnounced();
    void injectedFaults();
    void unplugFaultAfterTransfers_data();
    void unplugFaultAfterTransfers();
    void openFailuresCarryAReason_data();
    void openFailuresCarryAReason();
    void commandsAndEventsOverTheSocket();
    void stateHoldsEverySetting();
    void describeSaysItInWords();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void quitEndsTheServer();

private:
    CtlResult ctl(const QStringList &args);
    QJsonObject state(int entry);

    // Recreated by each init, so every test gets a fresh socket path and log file and never meets
    // a socket left behind by an earlier server.
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
    QString logFile_;
    // Kept across tests but restarted by init; unplugFaultAfterTransfers stops it and starts it
    // again with other arguments on the same socket.
    QProcess server_;
};

void TestMouseSim::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    socket_ = dir_->filePath("sim.sock");
    logFile_ = dir_->filePath("sim.log");
    // Entries 0 and 2 are on the bus, so entry 1 is absent; badInputIsRefused relies on that. A
    // failed start fails the test before its body runs.
    QVERIFY(simclient::startServer(server_, socket_,
                                   {"--entry", "0", "--entry", "2", "--log", logFile_}));
}

void TestMouseSim::cleanup()
{
    // Kills the server even when the test already ended it, as quitEndsTheServer does; stopServer
    // skips a process that is no longer running.
    simclient::stopServer(server_);
}

CtlResult TestMouseSim::ctl(const QStringList &args)
{
    return simclient::runCtl(socket_, args);
}

QJsonObject TestMouseSim::state(int entry)
{
    // An empty or non-JSON output yields an empty object, so callers read missing keys with
    // defaults chosen to fail, such as toBool(true) where false is expected.
    const CtlResult result = ctl({"--entry", QString::number(entry), "state"});
    return QJsonDocument::fromJson(result.out).object();
}

void TestMouseSim::unplugClosesInterfacesAndIsAnnounced()
{
    Client watcher(socket_);
    // The watcher is subscribed before anything changes, so it sees every remove and add event
    // that follows, in order.
    QCOMPARE(watcher.request({{"op", "watch"}}).value("ok").toBool(), true);
    Client reader(socket_);
    QVERIFY(reader.open("sim:0:event"));
    // A timeout of -1 parks the read on the server with no time limit, so the unplug must answer
    // it rather than a timer.
    reader.post({{"op", "read"}, {"length", 4}, {"timeout_ms", -1}});
    Client other(socket_);
    QVERIFY(other.open("sim:2:command"));

    QCOMPARE(ctl({"--entry", "0", "unplug"}).exitCode, 0);

    // The parked read is answered with a failure first, and only then does the server close that
    // connection.
    QCOMPARE(reader.next().value("ok").toBool(true), false);
    QVERIFY(reader.waitClosedByServer());
    QStringList removed;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject event = watcher.next();
        QCOMPARE(event.value("event").toString(), QStringLiteral("remove"));
        removed << event.value("path").toString();
    }
    // The three interfaces of entry 0 leave in this order; the plug below must announce them again
    // in the same order.
    QCOMPARE(removed, (QStringList{"sim:0:command", "sim:0:event", "sim:0:updater"}));
    Client lister(socket_);
    const QJsonArray devices =
        lister.request({{"op", "enumerate"}, {"vid", 0}, {"pid", 0}}).value("devices").toArray();
    // Enumerating with vid and pid 0 lists what is left on the bus: two interfaces, all of them on
    // entry 2.
    QCOMPARE(devices.size(), 2);
    for (const QJsonValue &device : devices)
        QVERIFY(device.toObject().value("path").toString().startsWith("sim:2:"));
    QVERIFY(!Client(socket_).open("sim:0:command"));
    QCOMPARE(state(0).value("plugged").toBool(true), false);

    QCOMPARE(ctl({"--entry", "0", "plug"}).exitCode, 0);

    for (const char *path : {"sim:0:command", "sim:0:event", "sim:0:updater"}) {
        const QJsonObject event = watcher.next();
        QCOMPARE(event.value("event").toString(), QStringLiteral("add"));
        QCOMPARE(event.value("path").toString(), QString::fromLatin1(path));
    }
    QVERIFY(Client(socket_).open("sim:0:command"));
    // The other mouse's connection lived through it all.
    const QJsonObject sent = other.request(
        {{"op", "set_feature"}, {"data", QString::fromLatin1(hex(QByteArray(8, 0)))}});
    // Eight zero bytes through the connection opened before the unplug show that entry 2 was left
    // untouched.
    QCOMPARE(sent.value("n").toInt(), 8);
}

void TestMouseSim::injectedFaults()
{
    // Without a path, the next two opens fail whatever they name; the third succeeds.
    QCOMPARE(ctl({"fault", "open", "2"}).exitCode, 0);
    QVERIFY(!Client(socket_).open("sim:0:command"));
    QVERIFY(!Client(socket_).open("sim:0:event"));
    Client client(socket_);
    QVERIFY(client.open("sim:0:command"));

    QCOMPARE(ctl({"fault", "transfer"}).exitCode, 0);
    const QJsonObject request{{"op", "get_feature"}, {"data", "00"}, {"length", 9}};
    const QJsonObject failed = client.request(request);
    QCOMPARE(failed.value("ok").toBool(true), false);
    QVERIFY(!failed.value("error").toString().isEmpty());
    // The transfer fault is used up by one request, so the same get_feature then returns all 9
    // bytes, 18 hex characters.
    QCOMPARE(client.request(request).value("data").toString().size(), 18);
}

void TestMouseSim::unplugFaultAfterTransfers_data()
{
    QTest::addColumn<QStringList>("presentation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("removed");
    // Whether the connection outlives the mouse, failing every request from then on.
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("windows") << QStringList{} << "sim:0:command"
                             << QStringList{"sim:0:command", "sim:0:event", "sim:0:updater"}
                             << false;
    // With --hidraw, entry 0 shows a single node, and its connection is not closed when the mouse
    // leaves.
    QTest::newRow("hidraw") << QStringList{"--hidraw"} << "sim:0:hidraw"
                            << QStringList{"sim:0:hidraw"} << true;
}

// fault unplug COUNT: the COUNT-th transfer from now on is carried out and answered, then the
// mouse leaves as ctl unplug makes it; a count of 0 takes the fault back.
void TestMouseSim::unplugFaultAfterTransfers()
{
    QFETCH(QStringList, presentation);
    QFETCH(QString, path);
    QFETCH(QStringList, removed);
    QFETCH(bool, staysOpen);
    // Restarted with entry 0 only and the presentation flag of the row, on the same socket and
    // log.
    simclient::stopServer(server_);
    QVERIFY(simclient::startServer(server_, socket_,
                                   QStringList{"--entry", "0", "--log", logFile_} + presentation));
    Client watcher(socket_);
    QCOMPARE(watcher.request({{"op", "watch"}}).value("ok").toBool(), true);
    Client client(socket_);
    QVERIFY(client.open(path));
    const QJsonObject setFeature{{"op", "set_feature"},
                                 {"data", QString::fromLatin1(hex(QByteArray(8, 0)))}};
    const QJsonObject getFeature{{"op", "get_feature"}, {"data", "00"}, {"length", 9}};
    const QJsonObject write{{"op", "write"}, {"data", "04"}};

    // Arming the fault with no count and then setting the count to 0 must leave the mouse in
    // place, as the next request and the state show.
    QCOMPARE(ctl({"fault", "unplug"}).exitCode, 0);
    QCOMPARE(ctl({"fault", "unplug", "0"}).exitCode, 0);
    QCOMPARE(client.request(getFeature).value("ok").toBool(), true);
    QCOMPARE(state(0).value("plugged").toBool(), true);

    QCOMPARE(ctl({"fault", "unplug", "3"}).exitCode, 0);
    QCOMPARE(state(0).value("faults").toObject().value("unplug").toInt(), 3);
    // Clearing the log here leaves only the three counted transfers and what follows them for the
    // check at the end.
    QCOMPARE(ctl({"clear-log"}).exitCode, 0);
    QCOMPARE(client.request(setFeature).value("n").toInt(), 8);
    QCOMPARE(client.request(getFeature).value("data").toString().size(), 18);
    // With a count of 3, this write is the third transfer: it is still carried out and answered
    // with one byte written before the mouse leaves.
    QCOMPARE(client.request(write).value("n").toInt(), 1);

    for (const QString &node : removed) {
        const QJsonObject event = watcher.next();
        QCOMPARE(event.value("event").toString(), QStringLiteral("remove"));
        QCOMPARE(event.value("path").toString(), node);
    }
    if (staysOpen) {
        const QJsonObject next = client.request(getFeature);
        QCOMPARE(next.value("ok").toBool(true), false);
        QCOMPARE(next.value("reason").toString(), QStringLiteral("gone"));
    } else {
        QVERIFY(client.waitClosedByServer());
    }
    // A new open after the unplug is refused with reason "gone" in both presentations.
    QCOMPARE(Client(socket_).openReply(path).value("reason").toString(), QStringLiteral("gone"));
    const QJsonObject after = state(0);
    QCOMPARE(after.value("plugged").toBool(true), false);
    // Once it has fired, the fault counter is back at 0.
    QCOMPARE(after.value("faults").toObject().value("unplug").toInt(), 0);
    // The three transfers reached the mouse (the firmware refuses their content), none after.
    QStringList transfers;
    // Open and close lines are dropped, so only the transfers remain; anything logged after the
    // write would make the list longer.
    for (const QByteArray &line : ctl({"log"}).out.trimmed().split('\n')) {
        const QString op = QJsonDocument::fromJson(line).object().value("op").toString();
        if (op != QLatin1String("open") && op != QLatin1String("close"))
            transfers << op;
    }
    QCOMPARE(transfers, (QStringList{"set_feature", "get_feature", "write"}));
}

void TestMouseSim::openFailuresCarryAReason_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QStringList>("lift"); // ctl args after the refusals
    // Whether one more open succeeds after the refusals and the lift.
    QTest::addColumn<bool>("opensAfter");
    // Whether each refusal appears in the entry's log; paths that name no interface of the current
    // presentation are refused without a log line.
    QTest::addColumn<bool>("logged");

    QTest::newRow("unknown path") << QStringList{} << "sim:0:keyboard"
                                  << "gone" << 1 << QStringList{} << false << false;
    // Under the default presentation there is no hidraw node, so it is as unknown as any other
    // path.
    QTest::newRow("hidraw node") << QStringList{} << "sim:0:hidraw"
                                 << "gone" << 1 << QStringList{} << false << false;
    QTest::newRow("unplugged") << QStringList{"--entry", "0", "unplug"} << "sim:0:command"
                               << "gone" << 2 << QStringList{"--entry", "0", "plug"} << true
                               << true;
    QTest::newRow("injected fault") << QStringList{"fault", "open"} << "sim:0:event"
                                    << "fault" << 1 << QStringList{} << true << true;
    // Deny with no count refuses every open until the count is set to 0; three refusals show it
    // does not wear off by itself.
    QTest::newRow("denied until lifted")
        << QStringList{"fault", "deny"} << "sim:0:command"
        << "permission" << 3 << QStringList{"fault", "deny", "0"} << true << true;
    QTest::newRow("denied twice") << QStringList{"--entry", "2", "fault", "deny", "2"}
                                  << "sim:2:event"
                                  << "permission" << 2 << QStringList{} << true << true;
}

void TestMouseSim::openFailuresCarryAReason()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFETCH(int, refusals);
    QFETCH(QStringList, lift);
    QFETCH(bool, opensAfter);
    QFETCH(bool, logged);
    if (!setup.isEmpty())
        QCOMPARE(ctl(setup).exitCode, 0);

    for (int i = 0; i < refusals; ++i) {
        // A fresh connection for each attempt, so a refusal cannot depend on what an earlier
        // attempt left on the same connection.
        const QJsonObject reply = Client(socket_).openReply(path);
        QCOMPARE(reply.value("ok").toBool(true), false);
        QCOMPARE(reply.value("reason").toString(), reason);
    }
    if (!lift.isEmpty())
        QCOMPARE(ctl(lift).exitCode, 0);
    QCOMPARE(Client(socket_).open(path), opensAfter);

    // The second field of the path is the entry, for example "sim:2:event" gives 2, so the log
    // read belongs to that mouse.
    const int entry = path.section(':', 1, 1).toInt();
    // The log prints one JSON object per line; joining the lines with commas inside brackets reads
    // them as one array, and empty output becomes "[]", which counts 0.
    const QJsonDocument log = QJsonDocument::fromJson(
        "[" + ctl({"--entry", QString::number(entry), "log"}).out.trimmed().replace('\n', ',') +
        "]");
    int refusedOpens = 0;
    for (const QJsonValue &line : log.array()) {
        const QJsonObject entryLine = line.toObject();
        if (entryLine.value("op") == "open" && entryLine.contains("error"))
            ++refusedOpens;
    }
    QCOMPARE(refusedOpens, logged ? refusals : 0);
}

void TestMouseSim::commandsAndEventsOverTheSocket()
{
    // The default code scrambles the request as the program does for entry 0, which has one; entry
    // 2 takes a null code.
    const simfw::SecrecyCode code = *simfw::secrecyFromText(simfw::defaultSecrecyText);
    Client command(socket_);
    QVERIFY(command.open("sim:0:command"));
    const QByteArray request =
        programside::sendReport(programside::requestBlock(0x11, {3, 8}), &code);
    const QByteArray codes("\x81\x02\x03\x04\x05\x06\x07\x88");
    // An 8-byte payload with reports of 32 bytes makes one report: ID 4, the eight codes and 24
    // zeros, 33 bytes in all, which the write below must report.
    const QByteArray output = programside::bulkReports(codes, 32).front();
    QCOMPARE(command.request({{"op", "set_feature"}, {"data", QString::fromLatin1(hex(request))}})
                 .value("n")
                 .toInt(),
             8);
    QCOMPARE(command.request({{"op", "write"}, {"data", QString::fromLatin1(hex(output))}})
                 .value("n")
                 .toInt(),
             33);

    const QJsonObject mouse0 = state(0);
    // The state shows the eight codes of the bulk payload and stage 3 after the command and the
    // bulk write.
    QCOMPARE(mouse0.value("dpi_codes").toArray(), (QJsonArray{0x81, 2, 3, 4, 5, 6, 7, 0x88}));
    QCOMPARE(mouse0.value("dpi_stage").toInt(), 3);

    // A read parked before the press gets the event report.
    Client events(socket_);
    QVERIFY(events.open("sim:2:event"));
    events.post({{"op", "read"}, {"length", 3}, {"timeout_ms", -1}});
    QCOMPARE(ctl({"--entry", "2", "press-dpi", "4"}).exitCode, 0);
    // The parked read of 3 bytes on entry 2 is answered by the press on entry 2 with this report.
    QCOMPARE(events.next().value("data").toString(), QStringLiteral("050004"));
    // One sent while nobody reads waits for the next read.
    QCOMPARE(ctl({"press-dpi", "1"}).exitCode, 0);
    Client events0(socket_);
    QVERIFY(events0.open("sim:0:event"));
    // A timeout of 0 would give nothing if the report had not been kept; the queued 4-byte report
    // is returned at once.
    QCOMPARE(events0.request({{"op", "read"}, {"length", 4}, {"timeout_ms", 0}})
                 .value("data")
                 .toString(),
             QStringLiteral("06070002"));

    const CtlResult log = ctl({"log"});
    QCOMPARE(log.exitCode, 0);
    QVERIFY(log.out.contains("\"op\":\"set_feature\",\"data\":\"" + hex(request) + "\""));
    QVERIFY(log.out.contains("\"op\":\"write\",\"data\":\"" + hex(output) + "\""));
    QFile file(logFile_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // Every line that ctl log prints for entry 0 is also in the log file.
    for (const QByteArray &line : log.out.split('\n'))
        QVERIFY(all.contains(line));
    // The file also holds entry 2's read, which the entry-0 log from ctl does not print.
    QVERIFY(all.contains("\"entry\":2,\"iface\":\"event\",\"op\":\"read\",\"data\":\"050004\""));

    QCOMPARE(ctl({"clear-log"}).exitCode, 0);
    QCOMPARE(ctl({"log"}).out, QByteArray());
}

void TestMouseSim::stateHoldsEverySetting()
{
    const QJsonObject json = state(2);
    const QStringList keys{"entry",           "family",           "report_length",
                           "plugged",         "secrecy",          "report_rate",
                           "profile",         "keyboard_options", "gun_data",
                           "led_effect",      "led_option1",      "led_option2",
                           "xy_sensitivity",  "stage_colours",    "stage_colours_short",
                           "dpi_stage",       "dpi_codes",        "key_matrix",
                           "gun_key_matrix",  "macros",           "macros_541",
                           "parameter_block", "pending_bulk",     "queued",
                           "faults",          "counters",         "mode",
                           "bootloader"};
    for (const QString &key : keys)
        QVERIFY2(json.contains(key), qPrintable(key));
    // The 28 names are distinct, so equal sizes mean the state has no key beyond these.
    QCOMPARE(json.size(), keys.size());
    QCOMPARE(json.value("entry").toInt(), 2);
    QCOMPARE(json.value("secrecy").toString(), QString::fromLatin1(simfw::defaultSecrecyText));
    QCOMPARE(json.value("macros").toArray().size(), 12);
    // Twelve macros of 128 entries each.
    QCOMPARE(json.value("macros").toArray().at(0).toArray().size(), 128);
}

void TestMouseSim::describeSaysItInWords()
{
    QCOMPARE(ctl({"press-dpi", "3"}).exitCode, 0);
    const CtlResult first = ctl({"describe"});
    QCOMPARE(first.exitCode, 0);
    const QList<QByteArray> lines = first.out.split('\n');
    QCOMPARE(lines.first(), QByteArray("TORVA KX720 Mouse, catalogue entry 0 (553 family, secrecy "
                                       "code 318406): plugged in, normal firmware"));
    // Pressing index 3 is described as current stage 4.
    QVERIFY(lines.contains("  current stage: 4"));

    const CtlResult other = ctl({"--entry", "2", "describe"});
    QCOMPARE(other.exitCode, 0);
    // The 541-family header names no secrecy code, and this entry has no DPI stages set yet.
    QVERIFY(other.out.startsWith("TORVA KX720 Mouse, catalogue entry 2 (541 family): "));
    QVERIFY(other.out.contains("\nDPI stages: not set\n"));
}

void TestMouseSim::badInputIsRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown verb") << QStringList{"bogus"};
    QTest::newRow("press-dpi without stage") << QStringList{"press-dpi"};
    QTest::newRow("press-dpi with text") << QStringList{"press-dpi", "x"};
    QTest::newRow("fault of unknown kind") << QStringList{"fault", "disk"};
    QTest::newRow("negative fault count") << QStringList{"fault", "open", "-1"};
    // Only entries 0 and 2 were started.
    QTest::newRow("entry not on the bus") << QStringList{"--entry", "1", "state"};
}

void TestMouseSim::badInputIsRefused()
{
    QFETCH(QStringList, args);
    const CtlResult result = ctl(args);
    // runCtl gives -1 on timeout or crash, so a positive code means ctl itself refused the input.
    QVERIFY(result.exitCode > 0);
    QVERIFY(!result.err.isEmpty());

    // Nor does a malformed message on the socket harm the server.
    Client client(socket_);
    // An empty object gets a failed reply, and the server goes on reading from the same
    // connection.
    client.post({});
    QCOMPARE(client.next().value("ok").toBool(true), false);
    // Data that is not hex is refused, and the connection stays usable for the open below.
    QCOMPARE(client.request({{"op", "set_feature"}, {"data", "zz"}}).value("ok").toBool(true),
             false);
    QVERIFY(client.open("sim:0:command"));
    QCOMPARE(client.request({{"op", "write"}, {"data", "04"}}).value("ok").toBool(), true);
}

void TestMouseSim::quitEndsTheServer()
{
    QCOMPARE(ctl({"quit"}).exitCode, 0);
    QVERIFY(server_.waitForFinished(waitMs));
    QCOMPARE(server_.exitCode(), 0);
    // On quit the server exits with code 0 and removes its socket file.
    QVERIFY(!QFile::exists(socket_));
}

QTEST_GUILESS_MAIN(TestMouseSim)
#include "tst_mousesim.moc"
