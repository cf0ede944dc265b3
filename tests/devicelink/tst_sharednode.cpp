// The link where the command and event collections share one node, as Linux hidraw presents
// a mouse: every open file gets its own copy of each input report sent after it opened, so
// the input loop sees the bulk answers of the command interface and a bulk read may see stage
// events.
#include "hid/hidbus.h"
#include "hid_thread.h"
#include "messagelog.h"
#include "readonlydevice.h"
#include "recordingowner.h"
#include "simulatorprocess.h"

#include <QtTest>

#include <deque>

namespace {

// A device that answers reads from a script of reports, then times out.
class ScriptedDevice final : public ReadOnlyDevice {
public:
    explicit ScriptedDevice(std::deque<QByteArray> reports) : reports_(std::move(reports)) {}

    int readTimeout(unsigned char *data, std::size_t length, int) override
    {
        if (reports_.empty())
            return 0;
        const QByteArray report = reports_.front();
        reports_.pop_front();
        if (report == "fail")
            return -1;
        const int n = std::min(static_cast<int>(length), static_cast<int>(report.size()));
        std::memcpy(data, report.constData(), static_cast<std::size_t>(n));
        return n;
    }

private:
    std::deque<QByteArray> reports_;
};

// Stage colours whose bulk answer starts as the family's stage event does: a reader that cuts
// the answer's first chunk to the length of an event takes it for a press of the DPI button.
QByteArray eventLookingColours(int entry)
{
    QByteArray colours(24, '\x11');
    const QByteArray head =
        entry == 2 ? QByteArray::fromHex("050003") : QByteArray::fromHex("06070003");
    colours.replace(0, head.size(), head);
    return colours;
}

} // namespace

class SharedNodeTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--hidraw", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    void bulkAnswerReachesTheCommandOnly_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("553 family") << 0;
        QTest::newRow("541 family") << 2;
    }

    // The stage colours read back through 90H arrive whole, on the handle that sent the
    // request, and the input loop, which gets its own copy of the answer, takes no stage
    // notice from it; the next press of the DPI button is noticed once, with its stage.
    void bulkAnswerReachesTheCommandOnly()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        RecordingOwner owner;
        Hid_Thread link;
        link.setOwner(&owner);
        for (int stage = 0; stage < LinkState::stageCount; ++stage)
            link.state().setStageDpi(stage, 1000 + 100 * static_cast<quint32>(stage));
        link.matchDevices();
        const DeviceEntry &device = link.devices().at(entry);
        const QString node = QStringLiteral("sim:%1:hidraw").arg(entry);
        QCOMPARE(device.commandPath, node);
        QCOMPARE(device.eventPath, node);
        link.swichCurDevice(link.currentIndex());
        QVERIFY(link.inputLoopRunning());

        QByteArray colours = eventLookingColours(entry);
        link.hid_10H_SetLED8StageColor(1, reinterpret_cast<uchar *>(colours.data()));
        QByteArray readBack(24, '\0');
        MessageLog messages;
        link.hid_90H_GetLED8StageColor(1, reinterpret_cast<uchar *>(readBack.data()));
        QCOMPARE(readBack.toHex(), colours.toHex());
        QVERIFY(!messages.lines().contains("cmd Failed"));

        // Reports reach the loop in the order they were sent: once the press is noticed, a
        // notice taken from the answer before it would have come first.
        simulator_.ctl({"press-dpi", "4"}, entry);
        QTRY_COMPARE(owner.notices.size(), 2);
        QCOMPARE(owner.notices, QStringList({"Info: Detect Mouse!", "Info: DPI Switch to 1400"}));
        if (entry == 2)
            QCOMPARE(int(link.currentDpiStage()), 4);
        link.stopInputLoop();
        link.waitForInputLoop();
    }

    // A bulk read takes only reports of the report length; stage events in between are left
    // to the input loop, which reads its own copy of them.
    void payloadChunkPassesOverStageEvents_data()
    {
        QTest::addColumn<QList<QByteArray>>("script");
        QTest::addColumn<int>("result");
        const QByteArray chunk(32, '\x22');
        QTest::newRow("chunk") << QList<QByteArray>{chunk} << 32;
        QTest::newRow("553 event, then the chunk")
            << QList<QByteArray>{QByteArray::fromHex("06070003"), chunk} << 32;
        QTest::newRow("541 event, then the chunk")
            << QList<QByteArray>{QByteArray::fromHex("050003"), chunk} << 32;
        QTest::newRow("only an event: times out")
            << QList<QByteArray>{QByteArray::fromHex("06070003")} << 0;
        QTest::newRow("the node went away") << QList<QByteArray>{QByteArray("fail")} << -1;
    }

    void payloadChunkPassesOverStageEvents()
    {
        QFETCH(QList<QByteArray>, script);
        QFETCH(int, result);
        ScriptedDevice device(std::deque<QByteArray>(script.begin(), script.end()));
        std::vector<unsigned char> input(33);
        QCOMPARE(Transport::readPayloadChunk(device, input, 32), result);
        if (result > 0)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(input.data()), 32), script.last());
    }

    void accessDenied_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("553 family") << 0;
        QTest::newRow("541 family") << 2;
    }

    // A mouse that this user may not open: the owner is told which node, and no retry is
    // asked for, since none can succeed before the user grants access and plugs it again.
    void accessDenied()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        simulator_.ctl({"fault", "deny"}, entry);
        RecordingOwner owner;
        Hid_Thread link;
        link.setOwner(&owner);
        MessageLog messages;
        link.matchDevices();
        QVERIFY(link.mouseFound());
        link.swichCurDevice(link.currentIndex());
        const QString node = QStringLiteral("sim:%1:hidraw").arg(entry);
        QCOMPARE(owner.deniedPaths, QStringList{node});
        QCOMPARE(owner.failures, 0);
        QCOMPARE(owner.connections, 0);
        QVERIFY(messages.contains("Device Error"));
        QVERIFY(messages.lines().filter(node).filter("permission denied").size() >= 1);
        simulator_.ctl({"fault", "deny", "0"}, entry);
    }
};

QTEST_GUILESS_MAIN(SharedNodeTest)
#include "tst_sharednode.moc"
