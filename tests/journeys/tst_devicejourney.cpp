// The mouse itself while the window is open: its DPI button, pulled out and plugged in again, and
// a second start of configurator beside the first. Checked are the notices and window state a
// user sees and the requests that reach the simulated mouse, decoded as the mouse reads them.
#include "journey.h"
#include "journeychecks.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Window positions, from the scene's layout. The lighting panel's body starts at (734, 306) in
// the right column; its choices stand at (9, 15), 33 px apart (level with their sliders), on the
// 553 family, and at (40, 12), 22 px apart, on the 541 family; a choice's tick is 12 px square.
QPoint lightingChoice(bool is541, int choice)
{
    return is541 ? QPoint(734 + 40 + 6, 306 + 12 + 22 * choice + 6)
                 : QPoint(734 + 9 + 6, 306 + 15 + 33 * choice + 6);
}
constexpr int breath = 1;
constexpr int neon = 2;
// The title bar's close button, the last of three 15 px buttons from (935, 5), 5 apart.
const QPoint closeButton(935 + 2 * 20 + 7, 5 + 7);

// The DPI values of the first profile: the stage notices show them.
const QVariantList dpiValues{500, 1000, 1500, 2700, 3600, 5600, 6400, 7200};

const QString windowTitle = QStringLiteral("TORVA KX720 Mouse");

// The parameter block of the 541 family with the first profile's values: report interval 1,
// the given DPI stage and lighting effect, the enabled stages 0 to 4, the register values of
// 500, 1000, 1500, 2700, 3600 and 5600 DPI, the factory colours of stages 0 to 5, the factory
// buttons in the family's form and no change flags.
QList<int> block541(int stage, int effect)
{
    QList<int> block{1, stage, effect, 0x1F, 0x0B, 0x16, 0x22, 0x3E, 0x53, 0xC0};
    block << 255 << 0 << 0 << 0 << 0 << 255 << 0 << 255 << 0 << 255 << 255 << 0 << 0 << 255 << 255
          << 255 << 0 << 255;
    // Mouse buttons F0, F1, F2, F4 and F3, the DPI functions 1 and 2, an empty key; then the
    // empty key of button 8, cut to three bytes, and the flags.
    block << 0xF0 << 0 << 0 << 2 << 0xF1 << 0 << 0 << 2 << 0xF2 << 0 << 0 << 2 << 0xF4 << 0 << 0
          << 2 << 0xF3 << 0 << 0 << 2 << 1 << 0 << 0 << 0x0B << 2 << 0 << 0 << 0x0B << 0 << 0 << 0
          << 1;
    block << 0 << 0 << 0 << 0;
    return block;
}

// What choosing Breath at the level the shipped profile leaves its slider, 4, sends: the 553
// family's lighting command with device effect 3 and speed 10; the 541 family's parameter
// block, with no change flags.
QString breathRequest(bool is541)
{
    return is541 ? QStringLiteral("ID4 02H 00 00 00 00 00 01")
                 : QStringLiteral("0DH 03 01 0A 00 00 00");
}

// The 553 family's lighting: device effect and its two options.
QList<int> lighting(Journey &journey)
{
    const QJsonObject state = journey.mouse().state();
    return {state.value("led_effect").toInt(), state.value("led_option1").toInt(),
            state.value("led_option2").toInt()};
}

// Runs a tool on the journey's display and gives its standard output; empty when it fails.
QByteArray tool(Journey &journey, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(journey.environment());
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The mapped windows titled as configurator's main window.
QStringList mappedMainWindows(Journey &journey)
{
    const QByteArray found =
        tool(journey, "xdotool", {"search", "--onlyvisible", "--name", "^" + windowTitle + "$"});
    return QString::fromLatin1(found).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The state the window asks the desktop to keep it in: "Iconic" once minimised, "Normal" when
// it names none or that one; empty when unreadable.
QString askedState(Journey &journey, const QString &window)
{
    const QByteArray hints = tool(journey, "xprop", {"-id", window, "WM_HINTS"});
    if (hints.isEmpty())
        return {};
    const QByteArray prefix = "Initial state is ";
    for (const QByteArray &line : hints.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(prefix))
            return QString::fromLatin1(trimmed.mid(prefix.size()).split(' ').value(0));
    }
    return QStringLiteral("Normal");
}

} // namespace

class DeviceJourney : public QObject {
    Q_OBJECT

    // A journey whose first profile holds dpiValues, started.
    static bool startWithOwnDpi(Journey &journey, int entry)
    {
        if (!journey.prepare({"--entry", QString::number(entry)}))
            return false;
        QSettings profile(journey.profileFile(1), QSettings::IniFormat);
        profile.setValue("sensor/dpi_J2", dpiValues);
        profile.setValue("sensor/dpi_J1", dpiValues);
        profile.sync();
        return journey.start();
    }

private slots:
    void dpiButton_data() { addFamilyRows(); }

    // The DPI button on the mouse: the notice names the DPI of the chosen stage, the program
    // sends nothing in answer, and on the 541 family the stage travels in the next parameter
    // block.
    void dpiButton()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, startWithOwnDpi(journey, entry)));
        const std::unique_ptr<simfw::FamilyProtocol> family = familyOf(journey, is541);
        journey.mouse().clearLog();

        bool pressed = false;
        journey.mouse().ctl({"press-dpi", "3"}, -1, &pressed);
        QVERIFY(pressed);
        QTRY_COMPARE(linesOf(journey, "notice: Info: DPI Switch to 2700"), 1);
        QCOMPARE(journey.mouse().state().value("dpi_stage").toInt(), 3);

        QVERIFY(done(journey, journey.click(lightingChoice(is541, breath))));
        if (is541)
            QTRY_COMPARE(numbers(journey.mouse().state().value("parameter_block")), block541(3, 2));
        else
            QTRY_COMPARE(lighting(journey), QList<int>({3, 1, 10}));
        QCOMPARE(requests(journey.mouse().log(), *family), QStringList{breathRequest(is541)});
        QCOMPARE(linesOf(journey, "notice: Info: DPI Switch to 2700"), 1);
    }

    void unplugAndPlug_data() { addFamilyRows(); }

    // Pulled out, the window takes no clicks; plugged in again, the program runs its connection
    // steps once more and the window takes clicks again.
    void unplugAndPlug()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, startWithOwnDpi(journey, entry)));
        const std::unique_ptr<simfw::FamilyProtocol> family = familyOf(journey, is541);
        const QString profile = journey.profileFile(1);
        const QString ledKey = is541 ? "color_J2/ledEffect2" : "color_J2/ledEffect1";
        const QVariant shipped = QSettings(profile, QSettings::IniFormat).value(ledKey);
        QCOMPARE(shipped, QVariant(QStringList{"1", "4", "2"}));
        const QJsonObject before = journey.mouse().state();
        // What the start set: the 553 family's keyboard options with bit 40H, the 541 family's
        // parameter block, sent once the report rate was read.
        if (is541)
            QCOMPARE(numbers(before.value("parameter_block")), block541(2, 1));
        else
            QCOMPARE(numbers(before.value("keyboard_options")), QList<int>({0, 0, 0, 0x40}));
        journey.mouse().clearLog();

        journey.mouse().ctl({"unplug"});
        QTRY_COMPARE(linesOf(journey, "Device removed"), 1);
        // A click while the mouse is away changes nothing.
        QVERIFY(done(journey, journey.click(lightingChoice(is541, neon))));

        journey.mouse().ctl({"plug"});
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, "Device Connect"), 2, 10000);
        // The 553 family's handshake, then its keyboard options read and written back with bit
        // 40H; the 541 family's challenge, which it is not held to. The scene starts only once
        // per run and sends nothing more; the mouse kept its settings.
        const QStringList connection =
            is541 ? QStringList{"00H"} : QStringList{"00H", "83H", "03H 00 00 00 40 00 00"};
        QTRY_COMPARE(requests(journey.mouse().log(), *family), connection);
        QCOMPARE(QSettings(profile, QSettings::IniFormat).value(ledKey), shipped);
        const QJsonObject after = journey.mouse().state();
        for (const char *setting :
             {"parameter_block", "led_effect", "led_option1", "led_option2", "keyboard_options"})
            QCOMPARE(after.value(setting), before.value(setting));

        // Breath now reaches the mouse and the profile.
        QVERIFY(done(journey, journey.click(lightingChoice(is541, breath))));
        if (is541)
            QTRY_COMPARE(numbers(journey.mouse().state().value("parameter_block")), block541(2, 2));
        else
            QTRY_COMPARE(lighting(journey), QList<int>({3, 1, 10}));
        QCOMPARE(requests(journey.mouse().log(), *family),
                 connection + QStringList{breathRequest(is541)});
        QCOMPARE(QSettings(profile, QSettings::IniFormat).value(ledKey),
                 QVariant(QStringList{"2", "4", "2"}));
    }

    void accessDenied_data() { addFamilyRows(); }

    // A mouse that this user may not open (no udev rule): the program says so in a message box
    // and a notice, naming the node and the fix, and waits for the mouse to be plugged in again
    // instead of trying on its own; once access is granted and the mouse plugged in again, it
    // connects.
    void accessDenied()
    {
        QFETCH(int, entry);
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry), "--hidraw"})));
        bool denied = false;
        journey.mouse().ctl({"fault", "deny"}, -1, &denied);
        QVERIFY(denied);
        QVERIFY(done(journey, journey.launch()));

        const QString node = QStringLiteral("sim:%1:hidraw").arg(entry);
        const QByteArray notice =
            "notice: Info: No access to the mouse: permission denied on " + node.toLatin1();
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, notice), 1, 20000);
        QVERIFY(journey.output().contains("permission denied on " + node.toLatin1() + ")."));
        QVERIFY(journey.output().contains("sudo udevadm control --reload"));
        // The message box beside the main window.
        QList<Journey::Window> windows;
        QTRY_VERIFY_WITH_TIMEOUT(
            (windows = journey.programWindows()).size() == 2 &&
                std::any_of(windows.begin(), windows.end(),
                            [](const Journey::Window &w) { return w.geometry.width() < 1000; }),
            10000);

        // Access granted, but nothing tells the program until the mouse comes again: two
        // device-check periods pass without another try.
        journey.mouse().ctl({"fault", "deny", "0"});
        QTest::qWait(2 * 2048 + 500);
        QCOMPARE(linesOf(journey, "Device Error"), 1);
        QCOMPARE(linesOf(journey, "Device Connect"), 0);
        journey.mouse().ctl({"unplug"});
        journey.mouse().ctl({"plug"});
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(journey, "Device Connect"), 1, 10000);
        QCOMPARE(linesOf(journey, notice), 1);
    }

    void secondStart_data() { addFamilyRows(); }

    // A second start while the first runs hands over to the first and leaves: the first shows
    // its window again, and nothing goes to the mouse. Without a tray on this desktop the close
    // button minimises the window.
    void secondStart()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        QVERIFY(done(journey, journey.start()));
        const std::unique_ptr<simfw::FamilyProtocol> family = familyOf(journey, is541);
        const QStringList windows = mappedMainWindows(journey);
        QCOMPARE(windows.size(), 1);
        const QString window = windows.first();
        QCOMPARE(askedState(journey, window), QStringLiteral("Normal"));
        // Where the pointer lights nothing up, for pictures of the window.
        const QPoint still(500, 5);
        QVERIFY(done(journey, journey.move(still.x(), still.y())));
        const QImage shown = journey.windowPicture();
        QVERIFY(done(journey, !shown.isNull()));

        QVERIFY(done(journey, journey.click(closeButton)));
        QTRY_COMPARE(askedState(journey, window), QStringLiteral("Iconic"));
        journey.mouse().clearLog();

        QProcess second;
        second.setProcessEnvironment(journey.environment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.setWorkingDirectory(journey.folder());
        second.start(journey.folder() + "/configurator", {});
        QVERIFY2(second.waitForFinished(10000), "the second start did not end");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(second.readAll(), QByteArray());

        QTRY_COMPARE(askedState(journey, window), QStringLiteral("Normal"));
        QCOMPARE(mappedMainWindows(journey), windows);
        // What the window let go of while it was away is back: it looks as it did.
        QVERIFY(done(journey, journey.move(still.x(), still.y())));
        int differing = -1;
        QTRY_VERIFY2((differing = differingPixels(shown, journey.windowPicture(), 16)) <
                         shown.width() * shown.height() / 1000,
                     qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        // The first takes clicks as before; by the time this one has reached the mouse, whatever
        // the second start handed over has been dealt with: one start asks once, and nothing
        // else went to the mouse.
        QVERIFY(done(journey, journey.click(lightingChoice(is541, breath))));
        QTRY_COMPARE(requests(journey.mouse().log(), *family).size(), 1);
        QCOMPARE(requests(journey.mouse().log(), *family), QStringList{breathRequest(is541)});
        QCOMPARE(linesOf(journey, "another start asked for the window"), 1);
        QCOMPARE(linesOf(journey, "Device Connect"), 1);
    }
};

QTEST_GUILESS_MAIN(DeviceJourney)
#include "tst_devicejourney.moc"
