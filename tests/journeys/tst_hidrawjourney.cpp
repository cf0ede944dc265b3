// One journey through the main screens run twice: against the mouse presented as Windows does,
// each HID collection a path of its own, and as Linux's hidraw does, the collections sharing one
// node whose every open file gets a copy of each input report. The requests and bulk reports
// that reach the mouse, and what it holds at the end, must not tell the two apart.
#include "dpitracks.h"
#include "journey.h"
#include "journeychecks.h"
#include "macrochooser.h"
#include "profilemanager.h"
#include "ratepicture.h"

#include <QJsonDocument>
#include <QSettings>
#include <QtTest>

namespace {

// What the mouse's steps leave at it, kept for the other presentation's run.
struct Run {
    QStringList requests;
    // The bulk output reports of the command collection, as hex.
    QStringList writes;
    QJsonObject settings;
};

// The library's macro: A pressed, 30 ms, A released; bound to the middle button from the first
// row of the chooser, it goes to the mouse's first macro slot.
const QStringList burstSteps{"1,A", "0,30", "2,A"};
constexpr int middleButton = 2;
constexpr int burstPosition = 0;

// The macro on the mouse: the 553 family's loop count high byte first, the press of A (code 4)
// with its 3 units of 10 ms, the release (bit 80H) with timing 1 as the last event, the end pair,
// in 128 bytes; the 541 family's loop count low byte first, in 64 bytes.
QList<int> burstOnMouse(bool is541)
{
    QList<int> bytes = is541 ? QList<int>{1, 0} : QList<int>{0, 1};
    bytes << 3 << 4 << 0x81 << 4 << 0 << 0;
    bytes.resize(is541 ? 64 : 128);
    return bytes;
}

// What the mouse holds of the steps' settings, in either family's form: the 553 family's own
// state keys, the 541 family's parameter block (report interval, stage, effect, mask, six DPI
// registers, 18 colour bytes, then four bytes per button).
struct Held {
    int rate = 0;
    int stage0Dpi = 0;
    QList<int> middleButtonEntry;
    QList<int> firstMacro;
};

Held held(Journey &journey, bool is541)
{
    const QJsonObject state = journey.mouse().state();
    if (is541) {
        const QList<int> block = numbers(state.value("parameter_block"));
        return {block.value(0), block.value(4), block.mid(28 + 4 * middleButton, 4),
                numbers(state.value("macros_541").toArray().at(burstPosition))};
    }
    return {state.value("report_rate").toInt(), numbers(state.value("dpi_codes")).value(0),
            numbers(state.value("key_matrix")).mid(4 * middleButton, 4),
            numbers(state.value("macros").toArray().at(burstPosition))};
}

// What a whole profile's send sets last: the 553 family's lighting effect and its two options,
// the change flags that end the 541 family's block.
QList<int> profileEnd(Journey &journey, bool is541)
{
    const QJsonObject state = journey.mouse().state();
    if (is541)
        return {numbers(state.value("parameter_block")).value(63)};
    return {state.value("led_effect").toInt(), state.value("led_option1").toInt(),
            state.value("led_option2").toInt()};
}

bool operator==(const Held &a, const Held &b)
{
    return a.rate == b.rate && a.stage0Dpi == b.stage0Dpi &&
           a.middleButtonEntry == b.middleButtonEntry && a.firstMacro == b.firstMacro;
}

char *toString(const Held &held)
{
    QStringList entry, macro;
    for (int value : held.middleButtonEntry)
        entry << QString::number(value, 16);
    for (int value : held.firstMacro.mid(0, 8))
        macro << QString::number(value, 16);
    return qstrdup(qPrintable(QStringLiteral("rate %1, stage 0 %2, middle button %3, macro %4...")
                                  .arg(held.rate)
                                  .arg(held.stage0Dpi, 0, 16)
                                  .arg(entry.join(' '), macro.join(' '))));
}

} // namespace

class HidrawJourney : public QObject {
    Q_OBJECT

    // The steps on one presentation, each checked at the mouse as it goes; the test function
    // has failed when run is left incomplete.
    static void runSteps(int entry, bool hidraw, Run &run)
    {
        const bool is541 = entry == 2;
        QStringList serve{"--entry", QString::number(entry)};
        if (hidraw)
            serve << "--hidraw";
        Journey journey;
        QVERIFY(done(journey, journey.prepare(serve)));
        writeMacro(journey.folder(), "Burst", 0, burstSteps);
        QSettings(journey.folder() + "/modules/setting/name.bin", QSettings::IniFormat)
            .setValue("macro/macroName", QStringList{"Burst", "loadervextor"});

        // 1. The start, with an empty first macro slot.
        QVERIFY(done(journey, journey.start()));
        const std::unique_ptr<simfw::FamilyProtocol> family = familyOf(journey, is541);
        Held expected = held(journey, is541);
        QCOMPARE(expected.firstMacro, QList<int>(is541 ? 64 : 128, 0));

        // 2. Stage 0 clicked 120 px below its track's top, 2800 DPI (the 553 family's code is the
        // hundreds less one, the 541 family's from its register table); then 250 Hz, a report
        // interval of 4 ms.
        QVERIFY(done(journey, journey.click(onTrack(0, 120))));
        expected.stage0Dpi = is541 ? 0x40 : 0x1B;
        QTRY_COMPARE(held(journey, is541), expected);
        QVERIFY(done(journey, journey.click(rateAt(is541 ? rateCentre541 : rateCentre553, 4))));
        expected.rate = 4;
        QTRY_COMPARE(held(journey, is541), expected);

        // 3. The mouse's DPI button to stage 3, the shipped 3200 DPI: one notice, and nothing
        // sent in answer.
        const int sentBeforePress = requests(journey.mouse().log(), *family).size();
        bool pressed = false;
        journey.mouse().ctl({"press-dpi", "3"}, -1, &pressed);
        QVERIFY(pressed);
        QTRY_COMPARE(linesOf(journey, "notice: Info: DPI Switch to 3200"), 1);
        QCOMPARE(journey.mouse().state().value("dpi_stage").toInt(), 3);
        QCOMPARE(requests(journey.mouse().log(), *family).size(), sentBeforePress);

        // 4. The library's macro bound to the middle button: the macro goes to its slot, the
        // button's entry names the button (1-based) and the list position on the 553 family,
        // the list position and the run mode on the 541 family.
        QVERIFY(done(journey, bindMacro(journey, middleButton, burstPosition)));
        expected.firstMacro = burstOnMouse(is541);
        expected.middleButtonEntry =
            is541 ? QList<int>{burstPosition, 0, 1, 5} : QList<int>{9, 0, middleButton + 1, 0};
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541), expected, 10000);

        // 5. A new profile in the profile manager, current at once; closed, the manager sends it:
        // the factory settings come back, the macro stays in its slot, and on the 541 family
        // the block carries the stage the button chose.
        QVERIFY(done(journey, openProfiles(journey, 0)));
        QVERIFY(done(journey, journey.click(newButton)));
        QVERIFY(done(journey, journey.waitForColour(clearOfRow(1), selectedRowColour)));
        QVERIFY(done(journey, journey.click(profilesClose)));
        // The shipped 1000 Hz and 800 DPI on stage 0, the middle button as a mouse button.
        const QList<int> factoryMiddle =
            is541 ? QList<int>{0xF2, 0, 0, 2} : QList<int>{1, 0, 0xF2, 0};
        expected = {1, is541 ? 0x12 : 0x07, factoryMiddle, burstOnMouse(is541)};
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541), expected, 10000);
        // The send ends with the 553 family's lighting, Static at level 4, and with the 541
        // family's block that carries change flags 3.
        const QList<int> lastSent = is541 ? QList<int>{3} : QList<int>{1, 250, 1};
        QTRY_COMPARE(profileEnd(journey, is541), lastSent);
        if (is541)
            QCOMPARE(numbers(journey.mouse().state().value("parameter_block")).value(1), 3);

        // 6. Pulled out and plugged in again: the connection steps once more, the 553 family's
        // handshake and its keyboard options written back with bit 40H, the 541 family's
        // challenge.
        const int sentBeforeUnplug = requests(journey.mouse().log(), *family).size();
        journey.mouse().ctl({"unplug"});
        QTRY_COMPARE(linesOf(journey, "Device removed"), 1);
        journey.mouse().ctl({"plug"});
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, "Device Connect"), 2, 10000);
        const QStringList connection =
            is541 ? QStringList{"00H"} : QStringList{"00H", "83H", "03H 00 00 00 40 00 00"};
        QTRY_COMPARE(requests(journey.mouse().log(), *family).mid(sentBeforeUnplug), connection);
        QCOMPARE(held(journey, is541), expected);

        const QByteArray output = journey.output();
        QCOMPARE(output.count("DPI Switch to"), 1);
        QCOMPARE(linesOf(journey, "Device removed"), 1);
        QCOMPARE(linesOf(journey, "Device Connect"), 2);
        for (const char *trouble : {"cmd Failed", "payload read failed", "not a payload chunk"})
            QVERIFY2(!output.contains(trouble), trouble);
        // The run went through the presentation's own paths: the shared node on hidraw.
        const QList<QJsonObject> log = journey.mouse().log();
        QCOMPARE(logLines(log, "hidraw", "open").isEmpty(), !hidraw);
        QCOMPARE(logLines(log, "command", "open").isEmpty(), hidraw);

        run.requests = requests(log, *family);
        for (const QJsonObject &line : logLines(log, "command", "write"))
            run.writes << QString::fromLatin1(logData(line).toHex());
        run.settings = heldSettings(journey);
    }

private slots:
    void sameBytesOnBothNodes_data() { addFamilyRows(); }

    void sameBytesOnBothNodes()
    {
        QFETCH(int, entry);
        Run windows;
        runSteps(entry, false, windows);
        if (QTest::currentTestFailed())
            return;
        Run hidraw;
        runSteps(entry, true, hidraw);
        if (QTest::currentTestFailed())
            return;
        // The macro travelled as bulk reports.
        QVERIFY(!windows.writes.isEmpty());
        QCOMPARE(hidraw.requests, windows.requests);
        QCOMPARE(hidraw.writes, windows.writes);
        QCOMPARE(QJsonDocument(hidraw.settings).toJson(), QJsonDocument(windows.settings).toJson());
    }
};

QTEST_GUILESS_MAIN(HidrawJourney)
#include "tst_hidrawjourney.moc"
