// Every command of the device link against the simulated mouse: the request on the wire
// (scrambled for the 553 family), the bulk reports, the state the mouse kept and the answers.
#include "blockcipher.h"
#include "hid_thread.h"
#include "shorttiming.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QtTest>
#include <functional>

namespace {

// Indices of the simulator entries that initTestCase starts, one for each family.
constexpr int entry553 = 0;
constexpr int entry541 = 2;
// The 553-family requests expected on the wire are scrambled with this code.
const unsigned char defaultCode[8] = {0, '3', '1', '8', '4', '0', '6', 0};

// Consecutive byte values from start, wrapping past 255; for example, pattern(4, 3) gives 03 04 05
// 06.
QByteArray pattern(int length, int start)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(start + i);
    return bytes;
}

// Writable pointer into the array's buffer, for the link calls that take raw byte arrays.
uchar *bytes(QByteArray &array)
{
    return reinterpret_cast<uchar *>(array.data());
}

// Bytes as unsigned JSON numbers from 0 to 255, the form used to compare with the simulator's
// state.
QJsonArray numbers(const QByteArray &array)
{
    QJsonArray list;
    for (char c : array)
        list.append(static_cast<unsigned char>(c));
    return list;
}

// One write-only command: what the program calls, the request block it must build (without
// the report ID), the bulk reports it must write and what the mouse must keep.
struct SendCase {
    const char *name;
    std::function<void(Hid_Thread &)> call;
    // Expected first byte of the feature report: 0 for the shared commands and 4 for the two
    // commands sent only to the 541 family.
    unsigned char reportId;
    // The request block before scrambling; only its first seven bytes are compared with what
    // follows the report ID.
    QByteArray block;
    // Number of payload bytes expected in bulk writes; 0 means that no write is expected.
    int payloadLength;
    const char *stateKey;
    QJsonValue stateValue;
    // Set for commands that get only a 541-family row.
    bool family541Only;
};

// Each payload starts at a different value, so one command's data cannot pass for another's.
QByteArray matrix = pattern(64, 1);
QByteArray macro = pattern(128, 2);
QByteArray colours = pattern(24, 3);
QByteArray codes = pattern(8, 4);
QByteArray block541 = pattern(64, 5);

// Pads the head with zeros to seven bytes and appends the complement of their sum, so that all
// eight bytes add up to FFH; for example, 01 02 gives 01 02 00 00 00 00 00 fc.
QByteArray withChecksum(const QByteArray &head)
{
    QByteArray block = head.leftJustified(7, '\0');
    uchar sum = 0;
    for (char c : block)
        sum = static_cast<uchar>(sum + static_cast<uchar>(c));
    return block + char(~sum);
}

// Built once, on first use, because the lambdas and expected values refer to the payload arrays
// above.
const std::vector<SendCase> &sendCases()
{
    static const std::vector<SendCase> cases = {
        {"01H report rate", [](Hid_Thread &l) { l.hid_01H_SetReportRate(2); }, 0,
         withChecksum("\x01\x02"), 0, "report_rate", 2, false},
        {"02H profile", [](Hid_Thread &l) { l.hid_02H_SetCurrentProfile(3); }, 0,
         withChecksum("\x02\x03"), 0, "profile", 3, false},
        {"03H keyboard option", [](Hid_Thread &l) { l.hid_03H_SetKeyboardoption(1, 2, 3, 4); }, 0,
         withChecksum("\x03\x01\x02\x03\x04"), 0, "keyboard_options", QJsonArray{1, 2, 3, 4},
         false},
        {"04H gun data", [](Hid_Thread &l) { l.hid_04H_SetGunData(1, 2, 3, 4, 5); }, 0,
         withChecksum("\x04\x01\x02\x03\x04\x05"), 0, "gun_data", QJsonArray{1, 2, 3, 4, 5}, false},
        {"0DH lighting", [](Hid_Thread &l) { l.hid_0DH_SetRGBLedEffect(5, 6, 7); }, 0,
         withChecksum("\x0d\x05\x06\x07"), 0, "led_option2", 7, false},
        {"0EH sensitivity", [](Hid_Thread &l) { l.hid_0EH_SetXYSensitive(8, 9); }, 0,
         withChecksum("\x0e\x08\x09"), 0, "xy_sensitivity", QJsonArray{8, 9}, false},
        {"10H colours, short form",
         [](Hid_Thread &l) { l.hid_10H_SetLED8StageColor(2, bytes(colours)); }, 0,
         withChecksum(QByteArray::fromHex("100204")), 4, "stage_colours_short",
         numbers(colours.left(4)), false},
        {"10H colours", [](Hid_Thread &l) { l.hid_10H_SetLED8StageColor(1, bytes(colours)); }, 0,
         withChecksum(QByteArray::fromHex("100118")), 24, "stage_colours", numbers(colours), false},
        {"11H DPI codes", [](Hid_Thread &l) { l.hid_11H_SetDPISet(3, bytes(codes)); }, 0,
         withChecksum(QByteArray::fromHex("110308")), 8, "dpi_codes", numbers(codes), false},
        {"12H key matrix", [](Hid_Thread &l) { l.hid_12H_SetKeyMatrix(bytes(matrix), 1); }, 0,
         withChecksum(QByteArray::fromHex("12014008")), 64, "key_matrix", numbers(matrix), false},
        {"12H gun key matrix", [](Hid_Thread &l) { l.hid_12H_SetKeyMatrix(bytes(matrix), 3); }, 0,
         withChecksum(QByteArray::fromHex("12034008")), 64, "gun_key_matrix", numbers(matrix),
         false},
        {"13H macro", [](Hid_Thread &l) { l.hid_13H_SetMacroKey(1, bytes(macro)); }, 0,
         withChecksum(QByteArray::fromHex("130180")), 128, "macros", QJsonValue(), false},
        {"04H/ID 4 macro", [](Hid_Thread &l) { l.hid_04H_Set541MacroKey(1, bytes(block541)); }, 4,
         QByteArray::fromHex("04000100000002"), 64, "macros_541", QJsonValue(), true},
        {"02H/ID 4 parameters", [](Hid_Thread &l) { l.hid_02H_SetParameter0(bytes(block541)); }, 4,
         QByteArray("\x02", 1) + block541.right(1) + QByteArray::fromHex("0000000001"), 64,
         "parameter_block", numbers(block541), true},
    };
    return cases;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private:
    // One simulator process serves every test; each test chooses which entries are plugged.
    SimulatorProcess simulator_;

    // The pauses shortened: these tests check the bytes, tst_transport the pauses.
    void connectOnly(Hid_Thread &link, int entry)
    {
        // Plugs only this entry, so discovery can find only the mouse under test.
        simulator_.plugOnly({entry});
        link.setTiming(shortTiming());
        link.matchDevices();
        link.swichCurDevice(link.currentIndex()); // the handshake loads the secrecy code
        QVERIFY(link.state().connected());
        // The input loop is stopped, so that from here on only the test's own calls talk to the
        // mouse.
        link.stopInputLoop();
        link.waitForInputLoop();
        // The connection sends the keyboard options; the log starts after them.
        link.waitForCommands();
        // The log is cleared last, after the connection's commands are done, so it holds only the
        // case's traffic.
        simulator_.clearLog(entry);
    }

private slots:
    void initTestCase()
    {
        // Both entries start unplugged; connectOnly plugs the one that each test needs.
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
    }

    void sendCommands_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("entry");
        // Each case gets a 541-family row, and it also gets a 553-family row unless family541Only
        // is set: 14 cases give 26 rows.
        for (int i = 0; i < static_cast<int>(sendCases().size()); ++i) {
            const SendCase &c = sendCases()[static_cast<std::size_t>(i)];
            if (!c.family541Only)
                QTest::addRow("%s, 553 family", c.name) << i << entry553;
            QTest::addRow("%s, 541 family", c.name) << i << entry541;
        }
    }

    void sendCommands()
    {
        QFETCH(int, index);
        QFETCH(int, entry);
        const SendCase &c = sendCases()[static_cast<std::size_t>(index)];
        Hid_Thread link;
        connectOnly(link, entry);
        c.call(link);
        link.waitForCommands();

        const QList<QJsonObject> log = simulator_.log(entry);
        const QList<QJsonObject> requests = logLines(log, "command", "set_feature");
        // Each command must go out as exactly one feature request, with no error logged.
        QCOMPARE(requests.size(), 1);
        QVERIFY(!requests[0].contains("error"));
        const QByteArray sent = logData(requests[0]);
        // One report-ID byte followed by seven block bytes.
        QCOMPARE(sent.size(), 8);
        QCOMPARE(int(uchar(sent[0])), int(c.reportId));
        QByteArray expected = c.block;
        // All eight bytes are scrambled, but only the first seven follow the report ID.
        if (entry == entry553)
            blockcipher::scramble(bytes(expected), defaultCode);
        QCOMPARE(sent.mid(1), expected.left(7));

        const QList<QJsonObject> writes = logLines(log, "command", "write");
        // A bulk report holds 32 bytes on the 553 family and 64 bytes on the 541 family.
        const int reportLength = entry == entry553 ? 32 : 64;
        const int chunk = std::min(c.payloadLength, reportLength);
        // The number of writes is the payload divided by the chunk size, rounded up; for example,
        // the 128-byte macro takes 4 writes on the 553 family and 2 on the 541 family.
        QCOMPARE(writes.size(), chunk ? (c.payloadLength + chunk - 1) / chunk : 0);

        const QJsonObject state = simulator_.state(entry);
        // The macro cases leave stateValue empty and check one slot instead: the 13H macro for key
        // 1 lands at index 0, and the 541 macro for key 1 lands at index 1.
        if (QString(c.stateKey) == "macros")
            QCOMPARE(state["macros"].toArray()[0], QJsonValue(numbers(macro)));
        else if (QString(c.stateKey) == "macros_541")
            QCOMPARE(state["macros_541"].toArray()[1], QJsonValue(numbers(block541)));
        else
            QCOMPARE(state[c.stateKey], c.stateValue);
    }

    // The read commands answer what the mouse keeps, unscrambled where the family scrambles.
    void queries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("553 family") << entry553;
        QTest::newRow("541 family") << entry541;
    }

    void queries()
    {
        QFETCH(int, entry);
        Hid_Thread link;
        connectOnly(link, entry);
        // These settings give each read below a known value to answer.
        link.hid_01H_SetReportRate(3);
        link.hid_0DH_SetRGBLedEffect(4, 5, 6);
        link.hid_10H_SetLED8StageColor(1, bytes(colours));
        // Stage 2 takes the short form, so only four bytes of codes are stored for it.
        link.hid_10H_SetLED8StageColor(2, bytes(codes));
        link.hid_11H_SetDPISet(5, bytes(codes));
        // The user presses the mouse's DPI button once the settings are on the mouse.
        link.waitForCommands();
        simulator_.ctl({"press-dpi", "4"}, entry);

        // The secrecy query must return the challenge bytes unchanged, through the scrambling as
        // well.
        uchar challenge[4] = {0x11, 0x22, 0x33, 0x44};
        link.hid_00H_GetSecrecyCode(challenge[0], challenge[1], challenge[2], challenge[3]);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(challenge), 4),
                 QByteArray::fromHex("11223344"));
        uchar rate = 0;
        link.hid_81H_GetReportRate(rate);
        QCOMPARE(rate, uchar(3));
        uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        link.hid_83H_GetKeyboardoption(b1, b2, b3, b4);
        // The options are compared with the simulator's state rather than with constants, because
        // the connection sent its own options.
        const QJsonArray options = simulator_.state(entry)["keyboard_options"].toArray();
        QCOMPARE(QJsonArray({b1, b2, b3, b4}), options);
        uchar stage = 0;
        link.hid_8BH_GetCurrentDPIStage(stage);
        QCOMPARE(stage, uchar(4));
        uchar effect = 0, option1 = 0, option2 = 0;
        link.hid_8DH_GetRGBLedEffect(effect, option1, option2);
        QCOMPARE(QList<int>({effect, option1, option2}), QList<int>({4, 5, 6}));

        // The read buffers are filled with 7FH, so any byte the read does not write stays visible.
        QByteArray read(24, '\x7f');
        link.hid_90H_GetLED8StageColor(1, bytes(read));
        QCOMPARE(read, colours);
        QByteArray shortRead(24, '\x7f');
        link.hid_90H_GetLED8StageColor(2, bytes(shortRead));
        // The short-form stage answers four bytes; the other twenty keep their 7FH filler.
        QCOMPARE(shortRead, codes.left(4) + QByteArray(20, '\x7f'));
        // Every query has been answered by the time it returns, so none is left pending.
        QVERIFY(!link.commandsPending());
    }

    void queriesOnAnUnpluggedMouse()
    {
        Hid_Thread link;
        connectOnly(link, entry541);
        // With the mouse gone, each read fails, and the checks show what every output holds
        // afterwards.
        simulator_.ctl({"unplug"}, entry541);
        uchar rate = 9;
        link.hid_81H_GetReportRate(rate);
        // The report rate and the keyboard options keep the values they had before the call.
        QCOMPARE(rate, uchar(9));
        uchar b1 = 1, b2 = 2, b3 = 3, b4 = 4;
        link.hid_83H_GetKeyboardoption(b1, b2, b3, b4);
        QCOMPARE(QList<int>({b1, b2, b3, b4}), QList<int>({1, 2, 3, 4}));
        uchar stage = 9;
        link.hid_8BH_GetCurrentDPIStage(stage);
        // The DPI stage and the lighting values are set to zero instead.
        QCOMPARE(stage, uchar(0));
        uchar effect = 9, option1 = 9, option2 = 9;
        link.hid_8DH_GetRGBLedEffect(effect, option1, option2);
        QCOMPARE(QList<int>({effect, option1, option2}), QList<int>({0, 0, 0}));
        QByteArray colourRead(24, '\x7f');
        link.hid_90H_GetLED8StageColor(1, bytes(colourRead));
        // The colour buffer is left untouched.
        QCOMPARE(colourRead, QByteArray(24, '\x7f'));
        QVERIFY(!link.commandsPending());
        // Plugged again, so that the entry is back as it was found.
        simulator_.ctl({"plug"}, entry541);
    }

    // After the handshake, a mouse of the 553 family gets its keyboard options back with
    // bit 40H set in the fourth byte.
    void connectionSetsTheKeyboardOptionBit()
    {
        Hid_Thread link;
        connectOnly(link, entry553);
        // The fourth option byte, 04H, has bit 40H clear before the reconnection.
        link.hid_03H_SetKeyboardoption(1, 2, 3, 0x04);
        simulator_.clearLog(entry553);
        // A second handshake on the same link triggers the resend of the options.
        link.swichCurDevice(link.currentIndex());
        link.stopInputLoop();
        link.waitForInputLoop();
        link.waitForCommands();
        // 04H with bit 40H added becomes 44H; the other three bytes are unchanged.
        QCOMPARE(simulator_.state(entry553)["keyboard_options"].toArray(),
                 QJsonArray({1, 2, 3, 0x44}));
    }
};

// Creates a QCoreApplication for the link, unlike the cipher test, which needs none.
QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"
