// The report transport against the simulated mouse: wire form, chunking, pauses, commands
// started while others go out, the failed open and the unplugged mouse.
#include "hid_thread.h"
#include "messagelog.h"
#include "simulatorprocess.h"

#include <QtTest>

namespace {

constexpr int entry553 = 0;
constexpr int entry541 = 2;

qint64 microseconds(const QJsonObject &line)
{
    return static_cast<qint64>(line.value(QLatin1String("t_us")).toDouble());
}

} // namespace

class TransportTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

    // Leaves only this mouse on the bus and makes the link find it.
    void useOnly(Hid_Thread &link, int entry)
    {
        simulator_.plugOnly({entry});
        link.matchDevices();
        QCOMPARE(link.currentIndex(), static_cast<unsigned>(entry));
        simulator_.clearLog(entry);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("expected");
        QTest::newRow("report rate 2") << QByteArray::fromHex("01020000000000") << 0xFC;
        QTest::newRow("seven zero bytes") << QByteArray(7, '\0') << 0xFF;
        QTest::newRow("sum wraps") << QByteArray::fromHex("ff020000000000") << 0xFE;
    }

    void checksum()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, expected);
        Hid_Thread link;
        QCOMPARE(int(link.hidCS(reinterpret_cast<uchar *>(block.data()))), expected);
    }

    // Bulk payloads go out in output reports of report length + 1 bytes, each starting with
    // report ID 4, with the prescribed pauses around and between them.
    void bulkPayload_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("payloadLength");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("reportSize");
        QTest::newRow("128 bytes, 32-byte reports") << entry553 << 128 << 4 << 33;
        QTest::newRow("128 bytes, 64-byte reports") << entry541 << 128 << 2 << 65;
        QTest::newRow("8 bytes, 32-byte reports") << entry553 << 8 << 1 << 33;
        QTest::newRow("8 bytes, 64-byte reports") << entry541 << 8 << 1 << 65;
    }

    void bulkPayload()
    {
        QFETCH(int, entry);
        QFETCH(int, payloadLength);
        QFETCH(int, reports);
        QFETCH(int, reportSize);
        Hid_Thread link;
        useOnly(link, entry);
        QByteArray payload(payloadLength, '\0');
        for (int i = 0; i < payloadLength; ++i)
            payload[i] = static_cast<char>(i + 1);
        auto *bytes = reinterpret_cast<uchar *>(payload.data());
        if (payloadLength == 128)
            link.hid_13H_SetMacroKey(1, bytes);
        else
            link.hid_11H_SetDPISet(3, bytes);
        link.waitForCommands();

        const QList<QJsonObject> log = simulator_.log(entry);
        const QList<QJsonObject> requests = logLines(log, "command", "set_feature");
        const QList<QJsonObject> writes = logLines(log, "command", "write");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(logData(requests[0]).size(), 8);
        QCOMPARE(writes.size(), reports);
        QByteArray sent;
        for (const QJsonObject &write : writes) {
            const QByteArray report = logData(write);
            QCOMPARE(report.size(), reportSize);
            QCOMPARE(report[0], char(4));
            sent += report.mid(1);
        }
        QCOMPARE(sent.left(payloadLength), payload);
        QCOMPARE(sent.mid(payloadLength), QByteArray(sent.size() - payloadLength, '\0'));

        // Lower bounds only: the settle delay before the bulk phase, 8 ms after each report,
        // and the settle delay again before the interface is closed for the last time.
        QVERIFY(microseconds(writes[0]) - microseconds(requests[0]) >= 128000);
        for (int i = 1; i < writes.size(); ++i)
            QVERIFY(microseconds(writes[i]) - microseconds(writes[i - 1]) >= 8000);
        const QList<QJsonObject> closes = logLines(log, "command", "close");
        QVERIFY(!closes.isEmpty());
        QVERIFY(microseconds(closes.last()) - microseconds(writes.last()) >= 8000 + 128000);
    }

    // Commands started one right after the other all go out, in the order they were started,
    // and a query answers what the mouse holds after them.
    void commandsStartedTogetherGoOutInOrder()
    {
        Hid_Thread link;
        useOnly(link, entry541);
        MessageLog messages;
        uchar codes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        uchar macro[64] = {9};
        link.hid_01H_SetReportRate(2);
        link.hid_11H_SetDPISet(7, codes);
        link.hid_0DH_SetRGBLedEffect(3, 1, 2);
        link.hid_04H_Set541MacroKey(4, macro);
        link.hid_01H_SetReportRate(8);
        QVERIFY(link.commandsPending());
        uchar rate = 0;
        link.hid_81H_GetReportRate(rate);
        QCOMPARE(int(rate), 8);
        QVERIFY(!link.commandsPending());

        QList<int> started;
        for (const QJsonObject &line : logLines(simulator_.log(entry541), "command", "set_feature"))
            started.append(static_cast<uchar>(logData(line)[1]));
        QCOMPARE(started, QList<int>({0x01, 0x11, 0x0D, 0x04, 0x01, 0x81}));
        QVERIFY2(messages.lines().isEmpty(), qPrintable(messages.lines().join('\n')));
    }

    // A mouse unplugged while commands wait: the one going out and every one after it fail
    // with their own lines, and none of the waiting ones tries the mouse again.
    void unplugFailsTheWaitingCommands()
    {
        Hid_Thread link;
        useOnly(link, entry553);
        MessageLog messages;
        uchar matrix[64] = {1, 0, 0xF0};
        for (int i = 0; i < 8; ++i)
            link.hid_12H_SetKeyMatrix(matrix, 1);
        link.hid_0DH_SetRGBLedEffect(1, 2, 3);
        QTRY_VERIFY(!logLines(simulator_.log(entry553), "command", "write").isEmpty());
        simulator_.ctl({"unplug"}, entry553);
        link.waitForCommands();

        const QStringList lines = messages.lines();
        // However late the unplug comes in the first commands, most of them were still waiting.
        QVERIFY2(lines.count("cmd Failed 12") >= 5, qPrintable(lines.join('\n')));
        QCOMPARE(lines.count("cmd Failed 0D"), 1);
        const QList<QJsonObject> log = simulator_.log(entry553);
        QVERIFY(logLines(log, "command", "set_feature").size() <= 3);
        QTRY_VERIFY(link.devices()[entry553].commandPath.isEmpty());
        simulator_.plugOnly({});
    }

    void failedOpenClearsThePathUntilTheNextDiscovery()
    {
        Hid_Thread link;
        useOnly(link, entry541);
        simulator_.ctl({"fault", "open", "1"}, entry541);
        MessageLog messages;
        link.hid_01H_SetReportRate(2);
        link.waitForCommands();
        QVERIFY(logLines(simulator_.log(entry541), "command", "set_feature").isEmpty());
        // The failed open names the interface and why; the command its own failure.
        const QString failedOpen =
            QStringLiteral("the command interface sim:2:command does not open: failed");
        QCOMPARE(messages.lines(), QStringList({failedOpen, "cmd Failed 01"}));
        QTRY_VERIFY(link.devices()[entry541].commandPath.isEmpty());

        simulator_.clearLog(entry541);
        link.hid_01H_SetReportRate(2);
        QCOMPARE(messages.lines(), QStringList({failedOpen, "cmd Failed 01", "cmd Failed 01"}));
        QVERIFY(!link.commandsPending());
        QVERIFY(logLines(simulator_.log(entry541), "command", "open").isEmpty());

        link.matchDevices();
        link.hid_01H_SetReportRate(2);
        link.waitForCommands();
        const QList<QJsonObject> sent =
            logLines(simulator_.log(entry541), "command", "set_feature");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(logData(sent[0]), QByteArray::fromHex("0001020000000000"));
    }

    void failedTransferEndsOnlyThatCommand()
    {
        Hid_Thread link;
        useOnly(link, entry541);
        simulator_.ctl({"fault", "transfer", "1"}, entry541);
        uchar codes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        MessageLog messages;
        link.hid_11H_SetDPISet(3, codes);
        link.waitForCommands();
        QVERIFY(logLines(simulator_.log(entry541), "command", "write").isEmpty());
        QCOMPARE(messages.lines(), QStringList({"cmd Failed 11"}));

        link.hid_11H_SetDPISet(3, codes);
        link.waitForCommands();
        QCOMPARE(logLines(simulator_.log(entry541), "command", "write").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
