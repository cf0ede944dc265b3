// mousesim serve --hidraw: each mouse as Linux's hidraw driver shows it, driven over the socket
// of a real mousesim process the way the program's simulator bus drives it.
#include "firmware/identity.h"
#include "programside.h"
#include "simclient.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using simclient::Client;

namespace {

// One secrecy code, parsed from the default text during static initialization before any test
// runs, which codeFor hands out for every entry except 2.
const simfw::SecrecyCode mouseCode = *simfw::secrecyFromText(simfw::defaultSecrecyText);

// Every collection of an entry is reached through this one path: entry 0 gives "sim:0:hidraw", and
// each listed device must carry it.
QString node(int entry)
{
    return QStringLiteral("sim:%1:hidraw").arg(entry);
}

// Gives lowercase hex as the socket's data fields carry it; for example, the bytes 0x05 0x00
// become "0500".
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The secrecy code the program scrambles with; none for the 541 family (entry 2).
const simfw::SecrecyCode *codeFor(int entry)
{
    return entry == 2 ? nullptr : &mouseCode;
}

// Sizes reads and bulk chunks by the entry's identity, so the server must know the entry; only 0
// and 2 are started.
int reportLengthOf(int entry)
{
    return simfw::identityForEntry(entry)->reportLength;
}

// The DPI event of a stage as each family sends it, report ID first.
QString dpiEvent(int entry, int stage)
{
    // For entry 2 at stage 5 this gives "050005". For entry 0 at stage 2 it gives "06070003",
    // because that family numbers stages from one. The two-digit hex field means stage 66 becomes
    // "050042".
    return entry == 2 ? QStringLiteral("0500%1").arg(stage, 2, 16, QLatin1Char('0'))
                      : QStringLiteral("060700%1").arg(stage + 1, 2, 16, QLatin1Char('0'));
}

// The tests rely on a timeout of 0 returning at once with empty data when nothing is queued. A
// timeout of -1 parks the read until a report arrives.
QJsonObject readRequest(int length, int timeoutMs = 0)
{
    return {{"op", "read"}, {"length", length}, {"timeout_ms", timeoutMs}};
}

// A failed reply yields the literal "error", so it never compares equal to the empty string that
// marks an empty queue.
QString readData(Client &client, int length)
{
    const QJsonObject reply = client.request(readRequest(length));
    return reply.value("ok").toBool() ? reply.value("data").toString() : QStringLiteral("error");
}

// The requests of every kind of transfer on an open path.
QList<QJsonObject> everyTransfer()
{
    // One transfer of each kind: a read, a write of report ID 04 and 64 zero bytes, an eight-byte
    // feature report, and a nine-byte get_feature. Used to check that every transfer on a departed
    // file answers gone.
    return {readRequest(64),
            {{"op", "write"}, {"data", "04" + QString(64, QLatin1Char('0'))}},
            {{"op", "set_feature"}, {"data", "0000000000000000"}},
            {{"op", "get_feature"}, {"data", "00"}, {"length", 9}}};
}

} // namespace

class TestSimHidraw : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enumerationListsOneNodePerUsagePair_data();
    void enumerationListsOneNodePerUsagePair();
    void eachOpenGetsTheReportsSentAfterIt_data();
    void eachOpenGetsTheReportsSentAfterIt();
    void bulkAnswerReachesOnlyTheFilesOpenWhenSent_data();
    void bulkAnswerReachesOnlyTheFilesOpenWhenSent();
    void fullFileQueueLosesNewerReports();
    void unpluggedNodeFailsAtOnce_data();
    void unpluggedNodeFailsAtOnce();
    void denyRefusesOpensAsWithoutPermission_data();
    void denyRefusesOpensAsWithoutPermission();
    void entryReportsSwitchToTheBootLoader_data();
    void entryReportsSwitchToTheBootLoader();

private:
    QJsonObject ctl(int entry, const QString &verb, const QStringList &args = {});
    QList<QJsonObject> log(int entry);

    // Recreated by init for each test function, so each server gets its own socket path.
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
    // The mousesim process serving the socket; init starts it and cleanup stops it.
    QProcess server_;
};

// Runs before every test function, giving each one a fresh server, fault state, log and queues.
// Only entries 0 and 2 are plugged, and other tests depend on exactly those two.
void TestSimHidraw::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    socket_ = dir_->filePath("sim.sock");
    QVERIFY(simclient::startServer(server_, socket_, {"--hidraw", "--entry", "0", "--entry", "2"}));
}

void TestSimHidraw::cleanup()
{
    simclient::stopServer(server_);
}

// Over the socket: many presses are quicker so than through `mousesim ctl`.
QJsonObject TestSimHidraw::ctl(int entry, const QString &verb, const QStringList &args)
{
    return Client(socket_).request({{"op", "ctl"},
                                    {"verb", verb},
                                    {"args", QJsonArray::fromStringList(args)},
                                    {"entry", entry}});
}

// The "log" output is one JSON object per line; blank lines are skipped, and a line that fails to
// parse becomes an empty object.
QList<QJsonObject> TestSimHidraw::log(int entry)
{
    QList<QJsonObject> lines;
    const QString text = ctl(entry, "log").value("output").toString();
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        lines.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return lines;
}

// Each pair packs the usage page above the usage: page 0xff00 with usage 0xff01 gives 0xff00ff01.
// The int() casts are needed because that exceeds INT_MAX.
void TestSimHidraw::enumerationListsOneNodePerUsagePair_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("usagePairs"); // page << 16 | usage
    QTest::addColumn<QStringList>("collectionPaths");
    QTest::newRow("553 family") << 0
                                << QList<int>{int(0xff00ff00), int(0xff01ff01), int(0xff00ff01)}
                                << QStringList{"sim:0:command", "sim:0:event", "sim:0:updater"};
    QTest::newRow("541 family") << 2 << QList<int>{int(0xff00ff01), int(0xff0200f0)}
                                << QStringList{"sim:2:command", "sim:2:event"};
}

void TestSimHidraw::enumerationListsOneNodePerUsagePair()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, usagePairs);
    QFETCH(QStringList, collectionPaths);
    const simfw::Identity identity = *simfw::identityForEntry(entry);

    Client client(socket_);
    const QJsonArray devices =
        client
            .request({{"op", "enumerate"}, {"vid", identity.vendorId}, {"pid", identity.productId}})
            .value("devices")
            .toArray();
    QList<int> listed;
    QSet<int> interfaces;
    for (const QJsonValue &value : devices) {
        const QJsonObject device = value.toObject();
        QCOMPARE(device.value("path").toString(), node(entry));
        // The list is compared as a whole, so the enumeration order of the collections is checked
        // too, not just the set.
        listed << (device.value("usage_page").toInt() << 16 | device.value("usage").toInt());
        interfaces << device.value("interface").toInt();
    }
    QCOMPARE(listed, usagePairs);
    // All collections share one interface, matching one hidraw node per device.
    QCOMPARE(interfaces.size(), 1);

    // The collections have no paths of their own here.
    for (const QString &path : collectionPaths) {
        // Collection paths are not openable; they answer "gone", just as a path no device has.
        const QJsonObject reply = Client(socket_).openReply(path);
        QCOMPARE(reply.value("ok").toBool(true), false);
        QCOMPARE(reply.value("reason").toString(), QStringLiteral("gone"));
    }
    QVERIFY(Client(socket_).open(node(entry)));
}

void TestSimHidraw::eachOpenGetsTheReportsSentAfterIt_data()
{
    addFamilyRows();
}

void TestSimHidraw::eachOpenGetsTheReportsSentAfterIt()
{
    QFETCH(int, entry);
    // Sent while no file is open: lost.
    QCOMPARE(ctl(entry, "press-dpi", {"0"}).value("ok").toBool(), true);
    Client first(socket_);
    QVERIFY(first.open(node(entry)));
    QCOMPARE(ctl(entry, "press-dpi", {"1"}).value("ok").toBool(), true);
    Client second(socket_);
    QVERIFY(second.open(node(entry)));
    // A read parked before the press gets it.
    second.post(readRequest(64, -1));
    QCOMPARE(ctl(entry, "press-dpi", {"2"}).value("ok").toBool(), true);

    // The second file was opened after stage 1 was sent, so the first thing it gets is stage 2.
    QCOMPARE(second.next().value("data").toString(), dpiEvent(entry, 2));
    QCOMPARE(readData(second, 64), QString());
    // hidapi's buffer of 64 bytes gets the report ID first and the report's own length; a
    // shorter buffer gets the report cut.
    QCOMPARE(readData(first, 64), dpiEvent(entry, 1));
    // A two-byte buffer cuts the report to four hex digits, "0500" for entry 2 and "0607" for
    // entry 0. The rest of the report is dropped, not kept for the next read.
    QCOMPARE(readData(first, 2), dpiEvent(entry, 2).left(4));
    QCOMPARE(readData(first, 64), QString());

    QStringList reads;
    // Read lines appear in the order they were served: the parked read first, then the first
    // file's two reads.
    for (const QJsonObject &line : log(entry)) {
        if (line.value("op") == "read")
            reads << line.value("iface").toString() + ' ' + line.value("data").toString();
    }
    QCOMPARE(reads, (QStringList{"event " + dpiEvent(entry, 2), "event " + dpiEvent(entry, 1),
                                 "event " + dpiEvent(entry, 2).left(4)}));
    QCOMPARE(logLines(log(entry), "hidraw", "open").size(), 2);
}

void TestSimHidraw::bulkAnswerReachesOnlyTheFilesOpenWhenSent_data()
{
    addFamilyRows();
}

void TestSimHidraw::bulkAnswerReachesOnlyTheFilesOpenWhenSent()
{
    QFETCH(int, entry);
    using namespace programside;
    const int reportLength = reportLengthOf(entry);
    const QByteArray colours = pattern(24, 9);
    Client asker(socket_);
    QVERIFY(asker.open(node(entry)));
    // 10H sets the colours: the feature report and the output report both reach the command
    // collection through the node.
    const QByteArray setColours = sendReport(requestBlock(0x10, {1, 24}), codeFor(entry));
    QCOMPARE(asker.request({{"op", "set_feature"}, {"data", hex(setColours)}}).value("n").toInt(),
             8);
    const QByteArray output = bulkReports(colours, reportLength).front();
    // A write reports the report ID byte plus the report, hence reportLength + 1.
    QCOMPARE(asker.request({{"op", "write"}, {"data", hex(output)}}).value("n").toInt(),
             reportLength + 1);

    // Query 90H makes the device queue its answer, and then the bulk chunk as an input report on
    // the open files.
    const QByteArray query = queryReport(requestBlock(0x90, {1}), codeFor(entry));
    QVERIFY(asker.request({{"op", "set_feature"}, {"data", hex(query)}}).value("ok").toBool());
    // Opened after the query but before the chunk is read, yet it must get nothing: the chunk went
    // only to files open when it was sent.
    Client later(socket_);
    QVERIFY(later.open(node(entry)));

    const QJsonObject answer =
        asker.request({{"op", "get_feature"}, {"data", "00"}, {"length", 9}});
    const QByteArray answerBytes = QByteArray::fromHex(answer.value("data").toString().toLatin1());
    QCOMPARE(answerBlock(answerBytes, codeFor(entry)).code(), Byte{0x90});
    // The chunk is unnumbered: report length bytes, the colours first.
    QByteArray expected = colours.leftJustified(reportLength, 0);
    QCOMPARE(readData(asker, reportLength + 1), hex(expected));
    QCOMPARE(readData(asker, reportLength + 1), QString());
    QCOMPARE(readData(later, reportLength + 1), QString());

    const QList<QJsonObject> lines = log(entry);
    // Two feature reports were sent: the colour request and the query.
    QCOMPARE(logLines(lines, "command", "set_feature").size(), 2);
    QCOMPARE(logData(logLines(lines, "command", "write").front()), output);
    QCOMPARE(logData(logLines(lines, "command", "read").front()), expected);
}

void TestSimHidraw::fullFileQueueLosesNewerReports()
{
    Client reader(socket_);
    QVERIFY(reader.open(node(2)));
    // With 67 presses, stages 0 to 63 fill the file's queue and stages 64 to 66 are dropped rather
    // than pushing out older reports.
    constexpr int limit = 64;
    for (int stage = 0; stage < limit + 3; ++stage)
        QVERIFY(ctl(2, "press-dpi", {QString::number(stage)}).value("ok").toBool());
    for (int stage = 0; stage < limit; ++stage)
        QCOMPARE(readData(reader, 3), dpiEvent(2, stage));
    QCOMPARE(readData(reader, 3), QString());
    // Room again: the next report gets in.
    QCOMPARE(ctl(2, "press-dpi", {"5"}).value("ok").toBool(), true);
    QCOMPARE(readData(reader, 3), dpiEvent(2, 5));
}

void TestSimHidraw::unpluggedNodeFailsAtOnce_data()
{
    addFamilyRows();
}

void TestSimHidraw::unpluggedNodeFailsAtOnce()
{
    QFETCH(int, entry);
    Client watcher(socket_);
    QVERIFY(watcher.request({{"op", "watch"}}).value("ok").toBool());
    Client holder(socket_);
    QVERIFY(holder.open(node(entry)));
    Client parked(socket_);
    QVERIFY(parked.open(node(entry)));
    // Parked before the unplug, so it must be answered gone rather than wait forever.
    parked.post(readRequest(64, -1));

    QVERIFY(ctl(entry, "unplug").value("ok").toBool());
    const QJsonObject gone{{"ok", false}, {"error", "device gone"}, {"reason", "gone"}};
    QCOMPARE(parked.next(), gone);
    QCOMPARE(watcher.next(), (QJsonObject{{"event", "remove"}, {"path", node(entry)}}));
    // Every transfer on a file open at the unplug answers the same gone reply, with no timeout.
    for (const QJsonObject &transfer : everyTransfer())
        QCOMPARE(holder.request(transfer), gone);

    QVERIFY(ctl(entry, "plug").value("ok").toBool());
    QCOMPARE(watcher.next(), (QJsonObject{{"event", "add"}, {"path", node(entry)}}));
    // Those files belong to the device that left; a new open reaches the new one.
    for (const QJsonObject &transfer : everyTransfer()) {
        QCOMPARE(holder.request(transfer), gone);
        QCOMPARE(parked.request(transfer), gone);
    }
    // The connection itself stays up; only its file is dead.
    QVERIFY(holder.connected());
    Client fresh(socket_);
    QVERIFY(fresh.open(node(entry)));
    QCOMPARE(ctl(entry, "press-dpi", {"3"}).value("ok").toBool(), true);
    QCOMPARE(readData(fresh, 64), dpiEvent(entry, 3));
    QCOMPARE(holder.request(readRequest(64)), gone);
    // One node, one notice each way: the next notice is the other mouse's.
    const int other = entry == 0 ? 2 : 0;
    QVERIFY(ctl(other, "unplug").value("ok").toBool());
    QCOMPARE(watcher.next(), (QJsonObject{{"event", "remove"}, {"path", node(other)}}));
}

void TestSimHidraw::denyRefusesOpensAsWithoutPermission_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("lift"); // fault deny 0 before the open that works
    QTest::newRow("553 family, until lifted") << 0 << QStringList{"fault", "deny"} << 3 << true;
    QTest::newRow("541 family, twice") << 2 << QStringList{"fault", "deny", "2"} << 2 << false;
}

void TestSimHidraw::denyRefusesOpensAsWithoutPermission()
{
    QFETCH(int, entry);
    QFETCH(QStringList, fault);
    QFETCH(int, refusals);
    QFETCH(bool, lift);
    const QStringList entryArgs{"--entry", QString::number(entry)};
    // Goes through the mousesim ctl process rather than the socket, so its exit code is checked as
    // well.
    QCOMPARE(simclient::runCtl(socket_, entryArgs + fault).exitCode, 0);

    for (int i = 0; i < refusals; ++i) {
        QCOMPARE(
            Client(socket_).openReply(node(entry)),
            (QJsonObject{{"ok", false}, {"error", "permission denied"}, {"reason", "permission"}}));
        // The node is still listed: enumerating needs no permission on it.
        const QJsonArray devices = Client(socket_)
                                       .request({{"op", "enumerate"}, {"vid", 0}, {"pid", 0}})
                                       .value("devices")
                                       .toArray();
        QVERIFY(std::any_of(devices.begin(), devices.end(), [entry](const QJsonValue &device) {
            return device.toObject().value("path") == node(entry);
        }));
    }
    // The 553 row sets deny without a count, so it must be lifted; the 541 row's count of 2 runs
    // out after its two refusals.
    if (lift)
        QCOMPARE(simclient::runCtl(socket_, entryArgs + QStringList{"fault", "deny", "0"}).exitCode,
                 0);
    QVERIFY(Client(socket_).open(node(entry)));

    const QList<QJsonObject> opens = logLines(log(entry), "hidraw", "open");
    // Refused opens are logged too, each with its error; the last open has none.
    QCOMPARE(opens.size(), refusals + 1);
    for (int i = 0; i < refusals; ++i)
        QCOMPARE(opens[i].value("error").toString(), QStringLiteral("permission denied"));
    QVERIFY(!opens.back().contains("error"));
}

void TestSimHidraw::entryReportsSwitchToTheBootLoader_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("collection");
    QTest::newRow("553 family: the updater collection") << 0 << "updater";
    QTest::newRow("541 family: the command collection") << 2 << "command";
}

void TestSimHidraw::entryReportsSwitchToTheBootLoader()
{
    QFETCH(int, entry);
    QFETCH(QString, collection);
    Client watcher(socket_);
    QVERIFY(watcher.request({{"op", "watch"}}).value("ok").toBool());
    Client client(socket_);
    QVERIFY(client.open(node(entry)));

    // Two feature reports, each answered as eight bytes written; the get_feature that follows then
    // reads the device's reply to them.
    for (const char *report : {"045b3e71c90f0000", "045b3e71c98f0000"}) {
        QCOMPARE(client.request({{"op", "set_feature"}, {"data", report}}).value("n").toInt(), 8);
    }
    QCOMPARE(client.request({{"op", "get_feature"}, {"data", "04"}, {"length", 8}})
                 .value("data")
                 .toString(),
             QStringLiteral("045bff0000000000"));

    const QList<QJsonObject> lines = log(entry);
    // The reports land on a collection that depends on the family: updater for 553, command for
    // 541.
    QCOMPARE(logLines(lines, collection, "set_feature").size(), 2);
    QCOMPARE(logLines(lines, collection, "get_feature").size(), 1);

    // The watcher sees the firmware node leave before the boot loader's node is added.
    QCOMPARE(watcher.next(), (QJsonObject{{"event", "remove"}, {"path", node(entry)}}));
    const QString bootloader = QStringLiteral("sim:%1:bootloader").arg(entry);
    QCOMPARE(watcher.next(), (QJsonObject{{"event", "add"}, {"path", bootloader}}));
    // The node left with the firmware; the boot loader is a device of its own.
    QCOMPARE(client.request(readRequest(64)).value("reason").toString(), QStringLiteral("gone"));
    // The boot loader is listed under its own ids, on a path of its own.
    const QJsonArray devices = Client(socket_)
                                   .request({{"op", "enumerate"}, {"vid", 0x04d9}, {"pid", 0x8022}})
                                   .value("devices")
                                   .toArray();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices[0].toObject().value("path").toString(), bootloader);
    QCOMPARE(Client(socket_).openReply(node(entry)).value("reason").toString(),
             QStringLiteral("gone"));
    Client loader(socket_);
    QVERIFY(loader.open(bootloader));
    // Connect: 05 01 ... and its answer with the page size and count.
    QCOMPARE(
        loader.request({{"op", "set_feature"}, {"data", "05010000000000fe"}}).value("n").toInt(),
        8);
    QCOMPARE(loader.request({{"op", "get_feature"}, {"data", "05"}, {"length", 8}})
                 .value("data")
                 .toString()
                 .left(12),
             QStringLiteral("050100020000"));
}

QTEST_GUILESS_MAIN(TestSimHidraw)
#include "tst_simhidraw.moc"
