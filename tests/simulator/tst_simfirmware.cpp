// The firmware model driven in-process, with reports built as the program builds them.
#include "firmware/description.h"
#include "firmware/mouse.h"
#include "programside.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace programside;
using simfw::Interface;

namespace {

// Kept as a QString so that the secrecy rows can change single characters of it.
const QString mouseCode = QString::fromLatin1(simfw::defaultSecrecyText);

// Turns bytes into a JSON array of values 0 to 255, the form in which the state JSON holds
// payloads. The cast to Byte keeps bytes from 0x80 up from turning negative.
QJsonArray numbers(const QByteArray &bytes)
{
    QJsonArray list;
    for (char b : bytes)
        list.append(static_cast<Byte>(b));
    return list;
}

// One mouse and the program's side of the link to it.
struct Rig {
    // The mouse always gets the default code, while the program side may get a different one; that
    // is how a mismatch is set up. Both texts are dereferenced at once, so each must parse.
    explicit Rig(int entry, const QString &programCode = mouseCode)
        : mouse(entry, *simfw::secrecyFromText(mouseCode)),
          program(*simfw::secrecyFromText(programCode))
    {
    }

    // Only the 553 family scrambles its reports, so only there does the secrecy code take part.
    bool scrambled() const { return mouse.identity().family == simfw::Family::F553; }
    // Other families get no code, so a program code given to a 541 rig is never applied.
    const SecrecyCode *code() const { return scrambled() ? &program : nullptr; }
    // The report length differs per family and decides how bulkReports splits a payload.
    int reportLength() const { return mouse.identity().reportLength; }

    // The default report ID is commandReportId; the 541 family's own commands pass familyReportId
    // instead.
    void send(const Block &request, Byte reportId = simfw::feature::commandReportId)
    {
        mouse.setFeature(Interface::Command, sendReport(request, code(), reportId));
    }

    // sendCommand with a payload; stops before the last output report when told to.
    void sendWithPayload(const Block &request, const QByteArray &payload, Byte reportId,
                         bool holdLastReport = false)
    {
        // The request opens the bulk phase, and the payload then follows as output reports on the
        // same interface.
        send(request, reportId);
        const auto reports = bulkReports(payload, reportLength());
        // With holdLastReport the bound becomes i + 1 < size, so the last report stays unsent. A
        // 64-byte key matrix in two reports sends only the first, and a one-report payload sends
        // none at all.
        for (std::size_t i = 0; i + (holdLastReport ? 1 : 0) < reports.size(); ++i)
            mouse.write(Interface::Command, reports[i]);
    }

    Block query(const Block &request)
    {
        // The question goes out as a feature report and the answer is read back as report 0 of
        // queryLength bytes. It is then unscrambled with the same code, so a program code unlike
        // the mouse's gets no echo, as wrongSecrecyCodeDoesNotEcho checks.
        mouse.setFeature(Interface::Command, queryReport(request, code()));
        const auto answer = mouse.getFeature(Interface::Command, 0, simfw::feature::queryLength);
        return answerBlock(answer.data, code());
    }

    // Reads the state JSON afresh on each call, so it reflects everything sent so far.
    QJsonValue state(const QString &key) const { return mouse.stateJson().value(key); }
    int counter(const QString &key) const
    {
        // Counters sit in their own "counters" object; a key that is missing reads as 0.
        return mouse.stateJson().value("counters").toObject().value(key).toInt();
    }
    // The error of the newest log entry, empty when that operation went through; the log must hold
    // at least one entry.
    QString lastError() const { return mouse.log().entries().back().error; }

    // mouse is the firmware model; program holds the program's secrecy code, which code() hands
    // out only for the 553 family.
    simfw::Mouse mouse;
    SecrecyCode program;
};

} // namespace

class TestSimFirmware : public QObject {
    Q_OBJECT
private slots:
    void settingCommandsReachTheState_data();
    void settingCommandsReachTheState();
    void queriesAnswerFromTheState_data();
    void queriesAnswerFromTheState();
    void wrongSecrecyCodeDoesNotEcho_data();
    void wrongSecrecyCodeDoesNotEcho();
    void badRequestsLeaveTheStateAlone_data();
    void badRequestsLeaveTheStateAlone();
    void payloadCommitsOnlyWhenComplete_data();
    void payloadCommitsOnlyWhenComplete();
    void interruptedBulkPhaseIsDropped_data();
    void interruptedBulkPhaseIsDropped();
    void stageColoursComeBackAsInputReports_data();
    void stageColoursComeBackAsInputReports();
    void dpiButtonQueuesFamilyEvent_data();
    void dpiButtonQueuesFamilyEvent();
    void eventQueueKeepsTheNewestReports();
    void unplugClosesTheInterfaces();
    void injectedFaultsCountDown();
    void interfacesPerFamily_data();
    void interfacesPerFamily();
    void logLinesCarryTheWireBytes();
    void descriptionNamesTheSettings_data();
    void descriptionNamesTheSettings();
    void descriptionOfTheProgramsParameterBlock();
    void descriptionTellsPlugStateModeAndFaults();
};

// request holds the command code in byte 0 and its parameters after it; expected names the state
// keys the command must set. Entries 0 and 1 belong to the 553 family and entry 2 to the 541
// family, as the row names across this file show.
void TestSimFirmware::settingCommandsReachTheState_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("request"); // code and parameters
    QTest::addColumn<QJsonObject>("expected");

    const QByteArray rate("\x01\x02", 2);
    QTest::newRow("553 report rate") << 0 << rate << QJsonObject{{"report_rate", 2}};
    QTest::newRow("541 report rate") << 2 << rate << QJsonObject{{"report_rate", 2}};
    QTest::newRow("profile") << 1 << QByteArray("\x02\x07", 2) << QJsonObject{{"profile", 7}};
    QTest::newRow("keyboard options")
        << 0 << QByteArray("\x03\x11\x22\x33\x44")
        << QJsonObject{{"keyboard_options", QJsonArray{0x11, 0x22, 0x33, 0x44}}};
    QTest::newRow("gun data") << 1 << QByteArray("\x04\x01\x02\x03\x04\x05")
                              << QJsonObject{{"gun_data", QJsonArray{1, 2, 3, 4, 5}}};
    // The three parameters land in led_effect, led_option1 and led_option2 in that order, the same
    // on both families.
    QTest::newRow("led effect") << 0 << QByteArray("\x0d\x05\xa0\xff")
                                << QJsonObject{{"led_effect", 5},
                                               {"led_option1", 0xa0},
                                               {"led_option2", 0xff}};
    QTest::newRow("541 led effect")
        << 2 << QByteArray("\x0d\x03\x01\x02")
        << QJsonObject{{"led_effect", 3}, {"led_option1", 1}, {"led_option2", 2}};
    // The two parameters become one array, x first and then y.
    QTest::newRow("xy sensitivity")
        << 0 << QByteArray("\x0e\x0a\x14") << QJsonObject{{"xy_sensitivity", QJsonArray{10, 20}}};
}

// Every send travels as 8 bytes: the 553 mouse must recover the scrambled checksum byte.
void TestSimFirmware::settingCommandsReachTheState()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, request);
    QFETCH(QJsonObject, expected);
    Rig rig(entry);
    // The parameters are copied into a bare block, and seal() runs only afterwards so that it
    // covers them.
    Block block = requestBlock(static_cast<Byte>(request[0]));
    std::copy(request.begin() + 1, request.end(), block.bytes.begin() + Block::firstParameter);
    block.seal();

    rig.send(block);

    // Only the keys in expected are checked; the rest of the state may hold anything.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(rig.state(it.key()), it.value());
    // The request must count once as accepted, and the newest log entry, which is the send itself,
    // must carry no error.
    QCOMPARE(rig.counter("accepted_requests"), 1);
    QVERIFY(rig.lastError().isEmpty());
}

// results holds the six answer bytes after the code. Each row is added for both families, and its
// values come from the settings the test sends before it asks.
void TestSimFirmware::queriesAnswerFromTheState_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Byte>("code");
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QByteArray>("results"); // answer bytes 2..7

    for (int entry : {0, 2}) {
        const QByteArray family = entry == 0 ? "553 " : "541 ";
        QTest::newRow(family + "challenge echo")
            << entry << Byte{0x00} << QByteArray("\x12\x34\x56\x78")
            << QByteArray("\x12\x34\x56\x78\x00\x00", 6);
        QTest::newRow(family + "report rate")
            << entry << Byte{0x81} << QByteArray() << QByteArray("\x04\x00\x00\x00\x00\x00", 6);
        QTest::newRow(family + "keyboard options")
            << entry << Byte{0x83} << QByteArray() << QByteArray("\x01\x02\x03\x40\x00\x00", 6);
        // The stage comes from a press of the DPI button for stage 5, not from a setting command.
        QTest::newRow(family + "dpi stage")
            << entry << Byte{0x8b} << QByteArray() << QByteArray("\x05\x00\x00\x00\x00\x00", 6);
        QTest::newRow(family + "led effect")
            << entry << Byte{0x8d} << QByteArray() << QByteArray("\x09\x08\x07\x00\x00\x00", 6);
    }
}

void TestSimFirmware::queriesAnswerFromTheState()
{
    QFETCH(int, entry);
    QFETCH(Byte, code);
    QFETCH(QByteArray, parameters);
    QFETCH(QByteArray, results);
    Rig rig(entry);
    // Sets report rate 4, keyboard options 1, 2, 3, 0x40, LED 9, 8, 7 and DPI stage 5, then asks
    // once. Each query code here is its setting code plus 0x80, so 0x01 becomes 0x81 and 0x0d
    // becomes 0x8d. Code 0x00 is a challenge whose four parameters come back unchanged.
    rig.send(requestBlock(0x01, {4}));
    rig.send(requestBlock(0x03, {1, 2, 3, 0x40}));
    rig.send(requestBlock(0x0d, {9, 8, 7}));
    rig.mouse.pressDpi(5);
    Block request = requestBlock(code);
    std::copy(parameters.begin(), parameters.end(), request.bytes.begin() + Block::firstParameter);
    request.seal();

    const Block answer = rig.query(request);

    QCOMPARE(answer.code(), code);
    // Block bytes 1 to 6 hold what the row comment calls answer bytes 2 to 7.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(answer.bytes.data()) + 1, 6), results);
    // The answer must carry a valid checksum of its own, not only the right bytes.
    QVERIFY(answer.checksumValid());
}

// Each row swaps one of the first six characters of the code for '9'. Only the unchanged code may
// echo, and "all differ" uses a wholly different text.
void TestSimFirmware::wrongSecrecyCodeDoesNotEcho_data()
{
    QTest::addColumn<QString>("programCode");
    QTest::addColumn<bool>("echoed");
    QTest::newRow("same code") << mouseCode << true;
    for (int i = 0; i < 6; ++i) {
        QString code = mouseCode;
        code[i] = QLatin1Char('9');
        QTest::addRow("byte %d differs", i + 1) << code << false;
    }
    QTest::newRow("all differ") << QStringLiteral("ABCDEF") << false;
}

void TestSimFirmware::wrongSecrecyCodeDoesNotEcho()
{
    QFETCH(QString, programCode);
    QFETCH(bool, echoed);
    // Entry 0 is used because only the 553 family applies the code; on a 541 rig the program code
    // would never be used.
    Rig rig(0, programCode);
    // Four known bytes; getting exactly these back means both sides used the same code.
    const Block challenge = requestBlock(0x00, {0xde, 0xad, 0xbe, 0xef});

    const Block answer = rig.query(challenge);

    // Block bytes 1 to 4 are the four challenge parameters, compared directly with those of the
    // question.
    const bool echo =
        std::equal(answer.bytes.begin() + 1, answer.bytes.begin() + 5, challenge.bytes.begin() + 1);
    QCOMPARE(echo, echoed);
}

// Each report is already in wire form, built with the mouse's own code for the 553 family and
// without one for the 541 family. The named fault is therefore the only thing wrong with it.
// errorPart is a piece of the logged error text.
void TestSimFirmware::badRequestsLeaveTheStateAlone_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("report"); // as it arrives, already in wire form
    QTest::addColumn<QString>("errorPart");

    const SecrecyCode code = *simfw::secrecyFromText(mouseCode);
    Block badChecksum = requestBlock(0x01, {3});
    // Flipping the lowest checksum bit after the block is built leaves the code and parameters
    // valid.
    badChecksum.bytes[Block::checksumIndex] ^= 0x01;
    QTest::newRow("553 bad checksum") << 0 << queryReport(badChecksum, &code) << "checksum";
    QTest::newRow("541 bad checksum") << 2 << queryReport(badChecksum, nullptr) << "checksum";
    QTest::newRow("553 unknown command")
        << 0 << sendReport(requestBlock(0x55), &code) << "unknown command";
    QTest::newRow("541 unknown own command")
        << 2 << sendReport(requestBlock(0x09), nullptr, 4) << "unknown command";
    QTest::newRow("553 report ID 4")
        << 0 << sendReport(requestBlock(0x01, {3}), &code, 4) << "report ID";
    QTest::newRow("short report") << 0 << QByteArray("\x00\x01\x02", 3) << "3 bytes";
    // The payload rows send 4 colour bytes for type 2, so a declared length of 24 is refused.
    QTest::newRow("colour length not matching type")
        << 0 << sendReport(requestBlock(0x10, {2, 24}), &code) << "expected 4";
    // Tables 1 and 3 are taken in the payload rows; table 2 is refused.
    QTest::newRow("no key matrix table 2")
        << 0 << sendReport(requestBlock(0x12, {2, 0x40, 8}), &code) << "table 2";
    // The payload rows store macro numbers 5 and 12 at array slots 4 and 11; number 13 is refused
    // here.
    QTest::newRow("no macro 13") << 0 << sendReport(requestBlock(0x13, {13, 0x80}), &code)
                                 << "macro number 13";
    // Unlike the accepted 541 macro row, the last parameter here is 0 rather than 2.
    QTest::newRow("541 macro without marker")
        << 2 << sendReport(requestBlock(0x04, {0, 1, 0, 0, 0, 0}), nullptr, 4) << "marker";
}

void TestSimFirmware::badRequestsLeaveTheStateAlone()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, report);
    QFETCH(QString, errorPart);
    Rig rig(entry);
    // The settings are captured before the report arrives, so any change to them at all fails the
    // test.
    const QJsonObject before = simfw::settingsJson(rig.mouse.state());

    const auto result = rig.mouse.setFeature(Interface::Command, report);

    QVERIFY(result.ok); // the transfer itself goes through; the firmware ignores it
    QVERIFY2(rig.lastError().contains(errorPart), qPrintable(rig.lastError()));
    QCOMPARE(rig.counter("refused_requests"), 1);
    QCOMPARE(simfw::settingsJson(rig.mouse.state()), before);
    // A refused payload command must not open a bulk phase either.
    QVERIFY(rig.state("pending_bulk").isNull());
}

// reports is how many output reports the payload should split into at this family's report length.
// slot picks one entry of an array-valued key, with -1 meaning that the key holds the payload
// itself.
void TestSimFirmware::payloadCommitsOnlyWhenComplete_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Byte>("reportId");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("payloadLength");
    QTest::addColumn<int>("reports");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("slot"); // -1: the key holds the payload itself

    // The 553 rows and the 0x13 macro on entry 2 use report ID 0, while the 541 family's own
    // commands 0x04 and 0x02 go out on report ID 4.
    QTest::newRow("colours") << 0 << Byte{0} << QByteArray("\x10\x01\x18") << 24 << 1
                             << "stage_colours" << -1;
    QTest::newRow("colours type 2")
        << 1 << Byte{0} << QByteArray("\x10\x02\x04") << 4 << 1 << "stage_colours_short" << -1;
    QTest::newRow("dpi codes") << 0 << Byte{0} << QByteArray("\x11\x03\x08") << 8 << 1
                               << "dpi_codes" << -1;
    QTest::newRow("key matrix") << 0 << Byte{0} << QByteArray("\x12\x01\x40\x08") << 64 << 2
                                << "key_matrix" << -1;
    QTest::newRow("gun key matrix")
        << 0 << Byte{0} << QByteArray("\x12\x03\x40\x08") << 64 << 2 << "gun_key_matrix" << -1;
    // 128 bytes make four reports on entry 0 and two on entry 2, which matches the report lengths
    // of 32 and 64 named in the rows. Macro 5 lands at slot 4 and macro 12 at slot 11.
    QTest::newRow("macro, 32-byte reports")
        << 0 << Byte{0} << QByteArray("\x13\x05\x80") << 128 << 4 << "macros" << 4;
    QTest::newRow("macro, 64-byte reports")
        << 2 << Byte{0} << QByteArray("\x13\x0c\x80") << 128 << 2 << "macros" << 11;
    // The slot comes from the second parameter byte, 3 here, and the payload is stored at slot 3.
    QTest::newRow("541 macro") << 2 << Byte{4} << QByteArray("\x04\x00\x03\x00\x00\x00\x02", 7)
                               << 64 << 1 << "macros_541" << 3;
    QTest::newRow("541 parameter block")
        << 2 << Byte{4} << QByteArray("\x02\x2a\x00\x00\x00\x00\x01", 7) << 64 << 1
        << "parameter_block" << -1;
}

void TestSimFirmware::payloadCommitsOnlyWhenComplete()
{
    QFETCH(int, entry);
    QFETCH(Byte, reportId);
    QFETCH(QByteArray, request);
    QFETCH(int, payloadLength);
    QFETCH(int, reports);
    QFETCH(QString, key);
    QFETCH(int, slot);
    Rig rig(entry);
    Block block = requestBlock(static_cast<Byte>(request[0]));
    std::copy(request.begin() + 1, request.end(), block.bytes.begin() + Block::firstParameter);
    block.seal();
    const QByteArray payload = pattern(payloadLength, 1);
    // This confirms the row's report count, so holding the last report really withholds part of
    // the payload. For one-report rows, only the request has been sent before the checks below.
    QCOMPARE(static_cast<int>(bulkReports(payload, rig.reportLength()).size()), reports);
    const auto stored = [&] {
        const QJsonValue value = rig.state(key);
        return slot < 0 ? value : value.toArray().at(slot);
    };
    const QJsonValue before = stored();

    rig.sendWithPayload(block, payload, reportId, true);
    // The stored value may not change until the last report arrives, so nothing is written part
    // way.
    QCOMPARE(stored(), before);
    // The open bulk phase records which command it belongs to and how many bytes it still waits
    // for.
    const QJsonObject pending = rig.state("pending_bulk").toObject();
    QCOMPARE(pending.value("command").toInt(), block.code());
    QCOMPARE(pending.value("length").toInt(), payloadLength);

    // The last report completes the payload: the value now equals the payload as numbers, the bulk
    // phase is closed and one commit is counted.
    rig.mouse.write(Interface::Command, bulkReports(payload, rig.reportLength()).back());
    QCOMPARE(stored(), QJsonValue(numbers(payload)));
    QVERIFY(rig.state("pending_bulk").isNull());
    QCOMPARE(rig.counter("committed_payloads"), 1);
}

// Two ways of breaking a bulk phase off: a new feature request, or an output report of the wrong
// length.
void TestSimFirmware::interruptedBulkPhaseIsDropped_data()
{
    QTest::addColumn<bool>("byFeatureRequest"); // else by an output report of the wrong size
    QTest::newRow("new request") << true;
    QTest::newRow("short output report") << false;
}

void TestSimFirmware::interruptedBulkPhaseIsDropped()
{
    QFETCH(bool, byFeatureRequest);
    Rig rig(0);
    const QByteArray macro = pattern(128, 3);
    // A 128-byte macro needs four reports on entry 0; only two are sent before the break.
    const auto reports = bulkReports(macro, rig.reportLength());
    rig.send(requestBlock(0x13, {1, 0x80}));
    rig.mouse.write(Interface::Command, reports[0]);
    rig.mouse.write(Interface::Command, reports[1]);

    if (byFeatureRequest)
        rig.send(requestBlock(0x01, {8}));
    else
        rig.mouse.write(Interface::Command, reports[2].left(20));
    // The rest of the old payload finds no bulk phase any more.
    rig.mouse.write(Interface::Command, reports[2]);
    rig.mouse.write(Interface::Command, reports[3]);

    // Macro 1 sits at array slot 0 and still holds 128 zero bytes, so neither the first two
    // reports nor the last two were written into it.
    QCOMPARE(rig.state("macros").toArray().at(0), QJsonValue(numbers(QByteArray(128, 0))));
    QCOMPARE(rig.counter("committed_payloads"), 0);
    // For the feature path, one phase is cut short and reports[2] and reports[3] are refused,
    // which makes 2. For the short report, no cut is counted, and that report plus the same two
    // are refused, which makes 3.
    QCOMPARE(rig.counter("cut_short"), byFeatureRequest ? 1 : 0);
    QCOMPARE(rig.counter("refused_reports"), byFeatureRequest ? 2 : 3);
    // The request that cut the phase short is still carried out.
    QCOMPARE(rig.state("report_rate").toInt(), byFeatureRequest ? 8 : 0);
    const auto &log = rig.mouse.log().entries();
    // The third entry from the end is the break itself, because the two leftover reports are
    // logged after it.
    QVERIFY(log[log.size() - 3].error.contains(byFeatureRequest ? "cut short" : "expected 33"));
}

// The 553 family sends 24 bytes for type 1 and 4 bytes for type 2; the 541 family sends 24 bytes
// under type 0.
void TestSimFirmware::stageColoursComeBackAsInputReports_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Byte>("type");
    QTest::addColumn<int>("length");
    QTest::newRow("553 type 1") << 0 << Byte{1} << 24;
    QTest::newRow("553 type 2") << 0 << Byte{2} << 4;
    QTest::newRow("541 type 0") << 2 << Byte{0} << 24;
}

void TestSimFirmware::stageColoursComeBackAsInputReports()
{
    QFETCH(int, entry);
    QFETCH(Byte, type);
    QFETCH(int, length);
    Rig rig(entry);
    const QByteArray colours = pattern(length, 5);
    rig.sendWithPayload(requestBlock(0x10, {type, static_cast<Byte>(length)}), colours, 0);

    // Query 0x90 asks for the colours of one type. Its feature answer is checked only for the
    // code, and the colours follow as input reports on the command interface.
    const Block answer = rig.query(requestBlock(0x90, {type}));
    QCOMPARE(answer.code(), Byte{0x90});

    // The program reads report length + 1 bytes and keeps the first chunk of each report.
    const int chunk = std::min(length, rig.reportLength());
    // For example, with a report length of 32, 24 colour bytes arrive as one report followed by 8
    // zero bytes, and 4 colour bytes as one report followed by 28 zeros.
    QByteArray received;
    while (received.size() < length) {
        // Asking for one byte more than the report length still returns exactly one report, colour
        // bytes first.
        const auto read = rig.mouse.read(Interface::Command, rig.reportLength() + 1);
        QVERIFY(read.ok);
        QCOMPARE(read.data.size(), rig.reportLength());
        QCOMPARE(read.data.mid(chunk), QByteArray(rig.reportLength() - chunk, 0));
        received += read.data.left(chunk);
    }
    QCOMPARE(received, colours);
    // Once all the colours are read, the queue is empty.
    QVERIFY(rig.mouse.read(Interface::Command, rig.reportLength()).data.isEmpty());
}

// The 553 family sends four bytes with the stage counted from 1 in the last byte; the 541 family
// sends three bytes with the stage counted from 0. Stage 5 gives 06 on entry 1, and stage 3 gives
// 03 on entry 2.
void TestSimFirmware::dpiButtonQueuesFamilyEvent_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("event");
    QTest::newRow("553 first stage") << 0 << 0 << QByteArray("\x06\x07\x00\x01", 4);
    QTest::newRow("553 sixth stage") << 1 << 5 << QByteArray("\x06\x07\x00\x06", 4);
    QTest::newRow("541 first stage") << 2 << 0 << QByteArray("\x05\x00\x00", 3);
    QTest::newRow("541 fourth stage") << 2 << 3 << QByteArray("\x05\x00\x03", 3);
}

void TestSimFirmware::dpiButtonQueuesFamilyEvent()
{
    QFETCH(int, entry);
    QFETCH(int, stage);
    QFETCH(QByteArray, event);
    Rig rig(entry);
    QList<Interface> notified;
    // Records each interface the mouse signals input on, so the test can check that only Event is
    // told, and only once.
    rig.mouse.setInputListener([&](Interface iface) { notified.append(iface); });

    QVERIFY(rig.mouse.pressDpi(static_cast<Byte>(stage)).ok);

    QCOMPARE(notified, QList<Interface>{Interface::Event});
    QCOMPARE(rig.state("dpi_stage").toInt(), stage);
    // The event can be read only once; the second read finds the queue empty.
    QCOMPARE(rig.mouse.read(Interface::Event, 8).data, event);
    QVERIFY(rig.mouse.read(Interface::Event, 8).data.isEmpty());
}

void TestSimFirmware::eventQueueKeepsTheNewestReports()
{
    // Entry 2 uses three-byte events with the stage in byte 2, so each read takes one event.
    Rig rig(2);
    for (int stage = 0; stage < 20; ++stage)
        rig.mouse.pressDpi(static_cast<Byte>(stage));

    QByteArray stages;
    for (auto read = rig.mouse.read(Interface::Event, 3); !read.data.isEmpty();
         read = rig.mouse.read(Interface::Event, 3))
        stages += read.data.at(2);

    // The queue keeps 16 reports and drops the oldest: of stages 0 to 19, stages 4 to 19 remain
    // and 4 drops are counted.
    QCOMPARE(stages.size(), 16);
    QCOMPARE(static_cast<int>(stages.front()), 4);
    QCOMPARE(static_cast<int>(stages.back()), 19);
    QCOMPARE(rig.counter("dropped_input"), 4);
}

void TestSimFirmware::unplugClosesTheInterfaces()
{
    // Before the unplug there is a setting, a queued event and an open bulk phase from 0x11 with
    // no payload sent.
    Rig rig(0);
    rig.send(requestBlock(0x01, {4}));
    rig.mouse.pressDpi(1);
    rig.send(requestBlock(0x11, {2, 8}));

    rig.mouse.unplug();

    // After the unplug no interface is present, open fails with "unplugged", and transfers and
    // button presses fail.
    QVERIFY(rig.mouse.presentInterfaces().empty());
    const auto open = rig.mouse.open(Interface::Command);
    QVERIFY(!open.ok);
    QCOMPARE(open.error, QStringLiteral("unplugged"));
    QVERIFY(
        !rig.mouse.setFeature(Interface::Command, sendReport(requestBlock(0x01, {8}), rig.code()))
             .ok);
    QVERIFY(!rig.mouse.pressDpi(2).ok);

    rig.mouse.plug();
    // Entry 0 comes back with three interfaces. The settings are kept, while the bulk phase and
    // the queued event are gone.
    QCOMPARE(rig.mouse.presentInterfaces().size(), std::size_t{3});
    QVERIFY(rig.mouse.open(Interface::Command).ok);
    QCOMPARE(rig.state("report_rate").toInt(), 4); // settings survive
    QVERIFY(rig.state("pending_bulk").isNull());
    QVERIFY(rig.mouse.read(Interface::Event, 4).data.isEmpty());
}

void TestSimFirmware::injectedFaultsCountDown()
{
    Rig rig(0);
    // Two open faults and one transfer fault are armed together; the failing opens use up only
    // their own count.
    rig.mouse.failNextOpens(2);
    rig.mouse.failNextTransfers(1);

    QVERIFY(!rig.mouse.open(Interface::Command).ok);
    QVERIFY(!rig.mouse.open(Interface::Event).ok);
    // The third open succeeds, so the open count ran out after two failures on different
    // interfaces.
    QVERIFY(rig.mouse.open(Interface::Command).ok);
    const auto failed =
        rig.mouse.setFeature(Interface::Command, sendReport(requestBlock(0x01, {8}), rig.code()));
    QVERIFY(!failed.ok);
    // The failed transfer changed nothing and logged the injected fault; the same request sent
    // afterwards goes through.
    QCOMPARE(rig.state("report_rate").toInt(), 0);
    QCOMPARE(rig.lastError(), QStringLiteral("injected transfer fault"));
    rig.send(requestBlock(0x01, {8}));
    QCOMPARE(rig.state("report_rate").toInt(), 8);
}

void TestSimFirmware::interfacesPerFamily_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Interface>("iface");
    QTest::addColumn<bool>("featureTaken");
    // Feature reports are taken on Updater for a 553 entry, but not on the 541 family, which has
    // no Updater, and not on Event.
    QTest::newRow("553 updater takes feature reports") << 0 << Interface::Updater << true;
    QTest::newRow("541 has no updater") << 2 << Interface::Updater << false;
    QTest::newRow("event interface takes none") << 1 << Interface::Event << false;
}

void TestSimFirmware::interfacesPerFamily()
{
    QFETCH(int, entry);
    QFETCH(Interface, iface);
    QFETCH(bool, featureTaken);
    Rig rig(entry);
    // Three bytes are too short for a command, so ok reflects only whether the interface takes
    // feature reports at all.
    const QByteArray report("\x01\x02\x03", 3);

    const auto result = rig.mouse.setFeature(iface, report);

    QCOMPARE(result.ok, featureTaken);
    // Taken and refused reports are both logged with their bytes; only a refused one carries an
    // error.
    const simfw::LogEntry &logged = rig.mouse.log().entries().back();
    QCOMPARE(logged.data, report);
    QCOMPARE(logged.error.isEmpty(), featureTaken);
}

void TestSimFirmware::logLinesCarryTheWireBytes()
{
    // Entry 2 sends unscrambled reports, so the logged data below can be written out plainly.
    Rig rig(2);
    rig.mouse.open(Interface::Command);
    rig.send(requestBlock(0x01, {2}));
    // A get of 9 bytes, so the logged answer holds nine bytes.
    rig.mouse.getFeature(Interface::Command, 0, 9);
    // A two-byte report is refused, so only the fourth line carries an error.
    rig.mouse.setFeature(Interface::Command, QByteArray("\x00\x01", 2));

    const QList<QByteArray> lines = rig.mouse.log().lines().split('\n');
    // Splitting on line feeds leaves an empty piece after the final one.
    QCOMPARE(lines.size(), 5); // four lines and the empty rest after the last line feed
    QVERIFY(lines[1].startsWith("{\"t_us\":"));
    qint64 previous = 0;
    const char *ops[] = {"open", "set_feature", "get_feature", "set_feature"};
    // A setting command answers its code and no results.
    const char *data[] = {"", "0001020000000000", "0001000000000000fe", "0001"};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines[i]).object();
        QCOMPARE(line.value("entry").toInt(), 2);
        QCOMPARE(line.value("iface").toString(), QStringLiteral("command"));
        QCOMPARE(line.value("op").toString(), QString::fromLatin1(ops[i]));
        QCOMPARE(line.value("data").toString(), QString::fromLatin1(data[i]));
        QCOMPARE(line.contains("error"), i == 3);
        const qint64 t = line.value("t_us").toInteger();
        // Timestamps in microseconds never go backwards from one line to the next.
        QVERIFY(t >= previous);
        previous = t;
    }
}

namespace {

// One command as the program sends it: report ID, code and parameters, then the payload.
QByteArray command(Byte reportId, std::initializer_list<Byte> codeAndParameters,
                   const QByteArray &payload = {})
{
    QByteArray bytes(1, static_cast<char>(reportId));
    for (Byte b : codeAndParameters)
        bytes.append(static_cast<char>(b));
    // The resize fixes the report ID, code and parameters at Block::size bytes in all, so the
    // payload always starts at index Block::size. For example, command(id, {0x01, 2}) is the ID,
    // 01 and 02, then filler up to Block::size.
    bytes.resize(1 + Block::size - 1);
    return bytes + payload;
}

void sendAll(Rig &rig, const QList<QByteArray> &commands)
{
    // Undoes command(): byte 0 is the report ID, byte 1 the code, the next parameterCount bytes
    // the parameters, and everything from index Block::size on is payload. Without a payload the
    // block goes as a plain send; otherwise all of its output reports follow.
    for (const QByteArray &c : commands) {
        Block block = requestBlock(static_cast<Byte>(c[1]));
        std::copy_n(c.constData() + 2, Block::parameterCount,
                    reinterpret_cast<char *>(block.bytes.data()) + Block::firstParameter);
        block.seal();
        const QByteArray payload = c.mid(1 + Block::size - 1);
        if (payload.isEmpty())
            rig.send(block, static_cast<Byte>(c[0]));
        else
            rig.sendWithPayload(block, payload, static_cast<Byte>(c[0]));
    }
}

// The 541 family's parameter block as the program sends it for its shipped profile.
const QByteArray shippedBlock541 =
    QByteArray::fromHex("0102011f122437496fc0ff00000000ff00ff00ffff0000ffffff00fff0000002f1000002f2"
                        "000002f40000 02f30000020100000b0200000b0000000100000000");

} // namespace

// Each row sends its commands and then presses the DPI button for stage 1. Its lines must each
// appear somewhere in the description, and other lines are not checked.
void TestSimFirmware::descriptionNamesTheSettings_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QStringList>("lines");

    const Byte id = simfw::feature::commandReportId;
    // Because the test presses for stage 1 and the description counts stages from 1, stage 2 is
    // the one marked current.
    QTest::newRow("553 stages with colours, fine and coarse codes, one off")
        << 0
        << QList<QByteArray>{command(id, {0x11, 1, 8}, QByteArray::fromHex("070f8060 00000000")),
                             command(id, {0x10, 1, 24},
                                     QByteArray::fromHex("ff000000ff000000ff123456") +
                                         QByteArray(12, 0))}
        << QStringList{"DPI stages (the current one marked):",
                       "  stage 1    800 DPI            colour #ff0000",
                       "  stage 2   1600 DPI            colour #00ff00  <- current",
                       "  stage 3  off                  colour #0000ff",
                       "  stage 4   6400 DPI            colour #123456",
                       "  stage 5    100 DPI            colour #000000"};
    // The three commands each yield one of the expected lines.
    QTest::newRow("553 report rate, lighting and axes")
        << 0
        << QList<QByteArray>{command(id, {0x01, 2}), command(id, {0x0d, 3, 1, 6}),
                             command(id, {0x0e, 5, 7})}
        << QStringList{"Report rate: 500 Hz (a report every 2 ms)", "Lighting: breathing, speed 6",
                       "Axis sensitivity: x 5, y 7"};
    // Entry 1, the other 553 entry: lighting at level 0 is described as off rather than as static.
    QTest::newRow("553 static light at level 0 is off")
        << 1 << QList<QByteArray>{command(id, {0x0d, 1, 0, 0})}
        << QStringList{"Lighting: off (static at brightness 0)"};
    // leftJustified pads the table with zeros to 64 bytes. Buttons 10 to 15 are not checked, and
    // button 16 shows as off.
    QTest::newRow("553 buttons of every kind")
        << 0
        << QList<QByteArray>{command(
               id, {0x12, 1, 0x40, 0x08},
               QByteArray::fromHex("0100f000 00010600 09000302 07000100 0300e900 0af02002 00042c1b "
                                   "03008301 0f002e00")
                   .leftJustified(64, 0))}
        << QStringList{"  button  1  left button",
                       "  button  2  keys Ctrl+C",
                       "  button  3  macro in slot 3",
                       "  button  4  DPI +",
                       "  button  5  volume up",
                       "  button  6  fire key",
                       "  button  7  keys Alt+Space+X",
                       "  button  8  media player",
                       "  button  9  function 0f 00 2e 00",
                       "  button 16  off"};
    // The recoil line joins the data from command 0x04 with the keys from key matrix table 3.
    QTest::newRow("553 macro and recoil control")
        << 0
        << QList<QByteArray>{command(id, {0x13, 3, 0x80}, QByteArray(128, 0x11)),
                             command(id, {0x04, 1, 2, 3, 4, 5}),
                             command(id, {0x12, 3, 0x40, 0x08},
                                     QByteArray::fromHex("00000000 0100f100").leftJustified(64, 0))}
        << QStringList{"Macros: slot 3",
                       "Recoil control: data 01 02 03 04 05; keys: button 2 right button"};
    // Only a macro is sent on entry 2, so the stages and buttons read as not set.
    QTest::newRow("541 macro slot, counted from 1")
        << 2
        << QList<QByteArray>{command(simfw::feature::familyReportId, {0x04, 0, 1, 0, 0, 0, 2},
                                     QByteArray(64, 0x22))}
        << QStringList{"Macros: slot 2", "DPI stages: not set", "Buttons: not set"};
    // The payload is a 10-byte head, 18 zero bytes and 36 bytes of entries: 10 + 18 + 36 = 64, the
    // length the parameter block takes in the payload rows.
    QTest::newRow("541 block: stages past 5000 share registers, entries of each kind")
        << 2
        << QList<QByteArray>{command(
               simfw::feature::familyReportId, {0x02, 0, 0, 0, 0, 0, 1},
               QByteArray::fromHex("0803031f 73bbf3122404") + QByteArray(18, 0) +
                   QByteArray::fromHex("00000001 01060001 e22c1b01 e9000003 94010003 02000105 "
                                       "03000005 0300000b 000000 03"))}
        << QStringList{"  stage 1  5000/5100 DPI        colour #000000",
                       "  stage 2  5200/5300 DPI        colour #000000  <- current",
                       "  stage 3  10000 DPI            colour #000000",
                       "  stage 6  off (200 DPI)        colour #000000",
                       "Report rate: 125 Hz (a report every 8 ms)",
                       "Lighting: neon",
                       "  button  1  off",
                       "  button  2  keys Ctrl+C",
                       "  button  3  keys Alt+Space+X",
                       "  button  4  volume up",
                       "  button  5  file browser",
                       "  button  6  macro in slot 3",
                       "  button  7  fire key",
                       "  button  8  DPI loop",
                       "Change flags of the last block: buttons, DPI stages"};
}

void TestSimFirmware::descriptionNamesTheSettings()
{
    QFETCH(int, entry);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QStringList, lines);
    Rig rig(entry);
    sendAll(rig, commands);
    rig.mouse.pressDpi(1);
    const QStringList described = simfw::describeState(rig.mouse.stateJson()).split('\n');
    // Checking for refused requests rules out a refused command as the reason a line is missing.
    QCOMPARE(rig.counter("refused_requests"), 0);
    for (const QString &line : lines)
        QVERIFY2(described.contains(line), qPrintable(line + "\n---\n" + described.join('\n')));
}

void TestSimFirmware::descriptionOfTheProgramsParameterBlock()
{
    // The whole description is compared word for word, so any change to its layout shows up here.
    // The single pressDpi leaves one event queued, which the last line reports, and the one
    // request and one payload appear in the counts.
    Rig rig(2);
    sendAll(rig,
            {command(simfw::feature::familyReportId, {0x02, 0, 0, 0, 0, 0, 1}, shippedBlock541)});
    rig.mouse.pressDpi(1);
    QCOMPARE(simfw::describeState(rig.mouse.stateJson()),
             QStringLiteral(
                 "TORVA KX720 Mouse, catalogue entry 2 (541 family): plugged in, normal firmware\n"
                 "DPI stages (the current one marked):\n"
                 "  stage 1    800 DPI            colour #ff0000\n"
                 "  stage 2   1600 DPI            colour #0000ff  <- current\n"
                 "  stage 3   2400 DPI            colour #00ff00\n"
                 "  stage 4   3200 DPI            colour #ffff00\n"
                 "  stage 5   4800 DPI            colour #00ffff\n"
                 "  stage 6  off (5600/5700 DPI)  colour #ff00ff\n"
                 "Report rate: 1000 Hz (a report every 1 ms)\n"
                 "Lighting: static\n"
                 "Buttons:\n"
                 "  button  1  left button\n"
                 "  button  2  right button\n"
                 "  button  3  middle button\n"
                 "  button  4  forward\n"
                 "  button  5  back\n"
                 "  button  6  DPI +\n"
                 "  button  7  DPI -\n"
                 "  button  8  off\n"
                 "Change flags of the last block: none\n"
                 "Macros: none\n"
                 "Recoil control: not set\n"
                 "Profile: 0\n"
                 "Flash: 64 pages of 512 bytes, checksum c000, not locked\n"
                 "Requests: 1 taken, 0 refused; payloads: 1 committed, 0 cut short; 0 reports "
                 "refused, 0 input reports dropped\n"
                 "Input reports waiting: 1 on event\n"));
}

void TestSimFirmware::descriptionTellsPlugStateModeAndFaults()
{
    // Arms every kind of fault and unplugs. The first line must then report the unplugged state,
    // and the fault line must show denyOpens(std::nullopt) as denying every time, with the
    // transfer and erase counts as armed.
    Rig rig(0);
    rig.mouse.failNextTransfers(2);
    rig.mouse.denyOpens(std::nullopt);
    rig.mouse.bootloader().failNext("erase", 3);
    rig.mouse.unplug();
    const QStringList described = simfw::describeState(rig.mouse.stateJson()).split('\n');
    QCOMPARE(described.first(), QStringLiteral("TORVA KX720 Mouse, catalogue entry 0 (553 family, "
                                               "secrecy code 318406): unplugged, normal firmware"));
    QVERIFY(described.contains("Faults armed: deny every time, transfer 2, erase 3"));
}

QTEST_GUILESS_MAIN(TestSimFirmware)
#include "tst_simfirmware.moc"
