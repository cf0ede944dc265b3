// Discovery, connection, the input loop's stage notices and removal, against the simulator, with
// the link's pauses and reads shortened.
#include "hid_thread.h"
#include "messagelog.h"
#include "recordingowner.h"
#include "shorttiming.h"
#include "simulatorprocess.h"
#include "stageevent.h"

#include <QtTest>

#include <functional>

class DiscoveryTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

    // Discovery as the main widget runs it.
    static void checkDevice(Hid_Thread &link)
    {
        link.matchDevices();
        link.swichCurDevice(link.currentIndex());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "1", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    void matchWalksTheCatalogueInOrder_data()
    {
        QTest::addColumn<QList<int>>("plugged");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("entriesTried");
        QTest::addColumn<bool>("found");
        QTest::newRow("no mouse") << QList<int>{} << 0 << 3 << false;
        QTest::newRow("entry 0 wins over 1") << QList<int>{0, 1} << 0 << 1 << true;
        QTest::newRow("entry 1 alone") << QList<int>{1} << 1 << 2 << true;
        QTest::newRow("entry 2 alone") << QList<int>{2} << 2 << 3 << true;
    }

    void matchWalksTheCatalogueInOrder()
    {
        QFETCH(QList<int>, plugged);
        QFETCH(int, current);
        QFETCH(int, entriesTried);
        QFETCH(bool, found);
        simulator_.plugOnly(plugged);
        Hid_Thread link;
        link.matchDevices();
        QCOMPARE(link.currentIndex(), static_cast<unsigned>(current));
        QCOMPARE(link.devices().size(), entriesTried);
        for (const DeviceEntry &entry : link.devices()) {
            const bool isFound = found && entry.index == current;
            QCOMPARE(entry.commandPath.isEmpty(), !isFound);
            QCOMPARE(entry.eventPath.isEmpty(), !isFound);
        }
        QCOMPARE(link.state().scrambled(), current != 2);
    }

    void noMouseFailsAndHidesTheWindow()
    {
        simulator_.plugOnly({});
        RecordingOwner owner;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        MessageLog messages;
        checkDevice(link);
        QVERIFY(messages.contains("Device Error"));
        QCOMPARE(owner.hides, 1);
        QCOMPARE(owner.connections, 0);
        QVERIFY(!link.inputLoopRunning());
    }

    // Both families connect and report a press of the DPI button as a stage notice.
    void connectsAndShowsStageNotices_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("connectNotice");
        QTest::newRow("541 family") << 2 << QString() << "Info: Detect Mouse!";
        QTest::newRow("553 family, Chinese")
            << 0 << "ChineseSimplified" << QString::fromUtf8("Info: 检测到鼠标!");
    }

    void connectsAndShowsStageNotices()
    {
        QFETCH(int, entry);
        QFETCH(QString, language);
        QFETCH(QString, connectNotice);
        simulator_.plugOnly({entry});
        RecordingOwner owner;
        owner.languageName = language;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        checkDevice(link);
        QCOMPARE(owner.connections, 1);
        QCOMPARE(owner.viewEnabled, QList<bool>{true});
        QCOMPARE(owner.notices, QStringList{connectNotice});
        QVERIFY(link.state().connected());
        QVERIFY(link.inputLoopRunning());

        // The scene fills the stage table only after the link is announced: a press that the
        // loop reads before that is named with the DPI its stage has once the notice is shown.
        // No event of this thread runs while it waits for the loop to take the report.
        simulator_.ctl({"press-dpi", "2"}, entry);
        const auto queued = [this, entry] {
            return simulator_.state(entry).value("queued").toObject().value("event").toInt();
        };
        QDeadlineTimer deadline(5000);
        while (queued() > 0 && !deadline.hasExpired())
            QThread::msleep(10);
        QCOMPARE(queued(), 0);
        link.state().setStageDpi(2, 1600);
        QTRY_COMPARE(owner.notices.size(), 2);
        QCOMPARE(owner.notices.last(), QStringLiteral("Info: DPI Switch to 1600"));
        link.stopInputLoop();
        link.waitForInputLoop();
    }

    // An idle mouse is read on one open interface: no open and close per read.
    void theEventInterfaceStaysOpenWhileIdle_data() { addFamilyRows(); }

    void theEventInterfaceStaysOpenWhileIdle()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        RecordingOwner owner;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        checkDevice(link);
        QVERIFY(link.inputLoopRunning());
        simulator_.clearLog(entry);
        // Several reads that time out.
        QTest::qWait(8 * shortTiming().milliseconds(Hid_Thread::eventReadTimeoutMs));
        const QList<QJsonObject> log = simulator_.log(entry);
        QCOMPARE(logLines(log, "event", "open").size(), 0);
        QCOMPARE(logLines(log, "event", "close").size(), 0);

        // Stopped, the loop ends after its current read and lets go of the interface.
        link.stopInputLoop();
        link.waitForInputLoop();
        QTRY_COMPARE(logLines(simulator_.log(entry), "event", "close").size(), 1);
        QCOMPARE(owner.viewEnabled, QList<bool>{true});
    }

    // A mouse whose event interface cannot be opened is not announced, and a 553-family mouse
    // is not told that the program is there.
    void unopenableEventInterfaceIsNoConnection_data() { addFamilyRows(); }

    void unopenableEventInterfaceIsNoConnection()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        RecordingOwner owner;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        simulator_.clearLog(entry);
        simulator_.ctl({"fault", "open", "1", "event"}, entry);
        MessageLog messages;
        checkDevice(link);
        link.waitForCommands();
        QVERIFY(messages.contains("Device Error"));
        QVERIFY(!messages.contains("Device Connect"));
        QCOMPARE(owner.connections, 0);
        QVERIFY(owner.notices.isEmpty());
        QVERIFY(owner.viewEnabled.isEmpty());
        QCOMPARE(owner.failures, 1);
        QVERIFY(!link.state().connected());
        QVERIFY(!link.inputLoopRunning());
        QVERIFY(link.devices()[entry].eventPath.isEmpty());
        // The challenge went out, nothing after it.
        QCOMPARE(logLines(simulator_.log(entry), "command", "set_feature").size(), 1);
        QTest::qWait(100);
        QVERIFY(!messages.contains("Device removed"));
    }

    void removalDisablesTheViewAndStopsTheLoop()
    {
        simulator_.plugOnly({2});
        RecordingOwner owner;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        checkDevice(link);
        QVERIFY(link.inputLoopRunning());
        MessageLog messages;
        simulator_.ctl({"unplug"}, 2);
        QTRY_COMPARE_WITH_TIMEOUT(owner.viewEnabled, (QList<bool>{true, false}), 2000);
        QVERIFY(messages.contains("Device removed"));
        QVERIFY(!link.inputLoopRunning());
        QVERIFY(link.devices()[2].eventPath.isEmpty());
        QVERIFY(!link.devices()[2].commandPath.isEmpty());
    }

    void lostSettingsGoAgainOnReconnection_data() { addFamilyRows(); }

    // The mouse is asked to take the current profile again when the link comes back after a
    // setting did not reach it: one sent while it was away, or one whose transfer failed. A
    // reconnection with nothing lost asks for nothing.
    void lostSettingsGoAgainOnReconnection()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        RecordingOwner owner;
        Hid_Thread link;
        link.setTiming(shortTiming());
        link.setOwner(&owner);
        checkDevice(link);
        QCOMPARE(owner.connections, 1);
        const auto awayAndBack = [&](const std::function<void()> &whileAway) {
            // The connection's own commands reach the mouse first.
            link.waitForCommands();
            const int removals = owner.viewEnabled.count(false);
            simulator_.ctl({"unplug"}, entry);
            QTRY_COMPARE_WITH_TIMEOUT(owner.viewEnabled.count(false), removals + 1, 3000);
            whileAway();
            simulator_.ctl({"plug"}, entry);
            checkDevice(link);
        };

        awayAndBack([] {});
        QCOMPARE(owner.connections, 2);
        QCOMPARE(owner.resends, 0);

        awayAndBack([&link] {
            link.hid_01H_SetReportRate(2);
            link.waitForCommands();
        });
        QCOMPARE(owner.connections, 3);
        QCOMPARE(owner.resends, 1);

        link.waitForCommands();
        // The failed transfer is the command's: the input loop, whose reads would take the fault
        // too, is stopped meanwhile, and the connection starts it again.
        link.stopInputLoop();
        link.waitForInputLoop();
        simulator_.ctl({"fault", "transfer", "1"}, entry);
        link.hid_01H_SetReportRate(2);
        link.waitForCommands();
        checkDevice(link);
        QCOMPARE(owner.connections, 4);
        QCOMPARE(owner.resends, 2);

        checkDevice(link);
        QCOMPARE(owner.resends, 2);
        link.stopInputLoop();
        link.waitForInputLoop();
    }

    void stageEvents_data()
    {
        QTest::addColumn<bool>("family541");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<int>("tableIndex");
        QTest::addColumn<int>("textIndex");
        QTest::addColumn<int>("currentStage"); // -1: left alone
        QTest::newRow("553 stage 3")
            << false << QByteArray::fromHex("06077f03") << true << 2 << 2 << -1;
        QTest::newRow("553 stage 7 shares text 6")
            << false << QByteArray::fromHex("06070007") << true << 6 << 6 << -1;
        QTest::newRow("553 stage 8")
            << false << QByteArray::fromHex("06070008") << true << 7 << 6 << -1;
        QTest::newRow("553 stage 0 ignored")
            << false << QByteArray::fromHex("06070000") << false << 0 << 0 << -1;
        QTest::newRow("553 stage 9 ignored")
            << false << QByteArray::fromHex("06070009") << false << 0 << 0 << -1;
        QTest::newRow("553 foreign report")
            << false << QByteArray::fromHex("06080003") << false << 0 << 0 << -1;
        QTest::newRow("553 short report")
            << false << QByteArray::fromHex("060700") << false << 0 << 0 << -1;
        QTest::newRow("541 stage 0")
            << true << QByteArray::fromHex("050000") << true << 0 << 0 << 0;
        QTest::newRow("541 stage 6 shares text 6")
            << true << QByteArray::fromHex("050006") << true << 6 << 6 << 6;
        QTest::newRow("541 other byte 0 sets the stage only")
            << true << QByteArray::fromHex("010004") << false << 0 << 0 << 4;
        QTest::newRow("541 stage 8 ignored")
            << true << QByteArray::fromHex("050008") << false << 0 << 0 << -1;
        QTest::newRow("541 short report")
            << true << QByteArray::fromHex("0500") << false << 0 << 0 << -1;
    }

    void stageEvents()
    {
        QFETCH(bool, family541);
        QFETCH(QByteArray, report);
        QFETCH(bool, notice);
        QFETCH(int, tableIndex);
        QFETCH(int, textIndex);
        QFETCH(int, currentStage);
        const StageEvent event = decodeStageEvent(
            family541, reinterpret_cast<const unsigned char *>(report.constData()), report.size());
        QCOMPARE(event.showNotice, notice);
        if (notice) {
            QCOMPARE(event.tableIndex, tableIndex);
            QCOMPARE(event.textIndex, textIndex);
        }
        QCOMPARE(event.setsCurrentStage, currentStage >= 0);
        if (currentStage >= 0)
            QCOMPARE(int(event.currentStage), currentStage);
    }
};

QTEST_GUILESS_MAIN(DiscoveryTest)
#include "tst_discovery.moc"
