// The performance and lighting panels driven as a user would: clicks and drags on the real
// configurator's window reach the simulated mouse (command by command on the 553 family, in the
// parameter block on the 541 family), the current profile file and the desktop's settings files.
#include "dpitracks.h"
#include "journey.h"
#include "ratepicture.h"

#include <QFileInfo>
#include <QSettings>
#include <QtTest>

namespace {

// Window positions, from the scene's layout. The left column starts at (18, 106): the button
// panel (159 high) and the macro button's strip (38), 5 apart, put the axis panel at y 313 on the
// 553 family; its x slider lies 18 + 20 below that, 16 to the right, 12 high, with the level
// centres at 10, 30, 52, 74, 95, 116, 137, 159, 180 and 200.
constexpr int xSliderTop = 313 + 18 + 20;
constexpr int xSliderLeft = 18 + 16;
const QPoint xAxisLevel7(xSliderLeft + 159, xSliderTop + 6);

// The knob sits on the top of the fill, which a stored value draws (dpi - 250) * 154 / 9800 high.
QPoint knob(int stage, int dpi)
{
    return {trackX(stage), qRound(trackTop + 162 - (dpi - 250) * 154.0 / 9800)};
}

// Below the tracks, 20 px apart, the stage switches (14 high); 6 px below them the colour squares
// (8 high).
QPoint stageSwitch(int stage)
{
    return {trackX(stage), trackTop + 170 + 20 + 7};
}

QPoint colourSquare(int stage)
{
    return {trackX(stage), trackTop + 170 + 20 + 14 + 6 + 4};
}

// The colour picker stands 252 px into the right column, at an x of its own for each stage.
// Inside it, below rows of text, the preset squares (9 x 9, 18 apart) start at (8, 22) and the
// hue bar (128 x 12) at (16, 77).
QPoint picker(int stage)
{
    static const int x[] = {25, 61, 98, -17, 20};
    return {734 + x[stage], 32 + 252};
}

QPoint preset(int stage, int index)
{
    return picker(stage) + QPoint(8 + 18 * index + 4, 22 + 4);
}

QPoint onHueBar(int stage, int x)
{
    return picker(stage) + QPoint(16 + x, 77 + 6);
}

// The lighting panel's body starts at y 306 (the DPI panel is 251 high, 5 apart). Its choices
// (Static, Breath, Neon, Streamer, Disable) stand at (9, 15), 33 px apart, on the 553 family and
// at (40, 12), 22 px apart, on the 541 family. The 553 family's level sliders, one per effect,
// stand at (104, 15), 33 px apart, each level with its choice, with the knob centres of levels 0
// to 4 at x 4, 34, 63, 93 and 122.
constexpr int lightingBody = 306;

QPoint lightChoice553(int choice)
{
    return {734 + 9 + 6, lightingBody + 15 + 33 * choice + 6};
}

QPoint lightChoice541(int choice)
{
    return {734 + 40 + 6, lightingBody + 12 + 22 * choice + 6};
}

QPoint lightLevel(int slider, int level)
{
    static const int centres[] = {4, 34, 63, 93, 122};
    return {734 + 104 + centres[level], lightingBody + 15 + 33 * slider + 6};
}

constexpr int staticChoice = 0;
constexpr int neonChoice = 2;
constexpr int disableChoice = 4;

// The right column's scroll thumb runs at x 983 from y 32. Dragged 500 px down it brings the
// column to its end on either family: 471 px of 1034 on the 553 family, 302 of 865 on the 541
// family, in a view 563 high. The last three panels then stand at y 147, 298 and 449, 146 high.
const QPoint scrollThumb(987, 100);
constexpr int columnToEnd = 500;
// The two gauges (143 x 83) stand 49 px in and 20 px into their panels' bodies, their dial
// centred at (71.5, 70).
const QPoint speedGauge(734 + 49, 147 + 18 + 20);
const QPoint doubleClickGauge(734 + 49, 298 + 18 + 20);
// The scroll panel's options: lines per notch at (24, 16) in its body, one screen 18 px below.
constexpr int linesRowY = 449 + 18 + 16 + 8;
const QPoint oneScreen(734 + 24 + 6, linesRowY + 18);
// The inside of the lines field, which follows its label, so that its x depends on the font.
const QString fieldColour = QStringLiteral("#0e0e0e");

const QString gnomeMouse = QStringLiteral("org/gnome/desktop/peripherals/mouse/");

// The shipped profile's stage colours: R, G and B of stages 0 to 7.
const QList<int> shippedColours{
    255, 0,   0,   0,   0, 255, 0,   255, 0,   255, 255, 0,   // red, blue, green, yellow
    0,   255, 255, 255, 0, 255, 255, 0,   255, 255, 0,   255, // cyan, then magenta
};

QList<int> withStageColour(QList<int> colours, int stage, const QList<int> &rgb)
{
    for (int i = 0; i < 3; ++i)
        colours[3 * stage + i] = rgb[i];
    return colours;
}

// The shipped profile's buttons 1 to 8 in the 541 family's form: mouse buttons (kind 1) as code,
// 0, 0, 2; the DPI functions (kind 7) as function, 0, 0, 0B; an empty keyboard entry (kind 0) as
// 0, 0, 0, 1.
const QList<int> shippedButtons541{
    0xF0, 0, 0, 2,    // left
    0xF1, 0, 0, 2,    // right
    0xF2, 0, 0, 2,    // middle
    0xF4, 0, 0, 2,    // forward
    0xF3, 0, 0, 2,    // back
    1,    0, 0, 0x0B, // DPI function 1
    2,    0, 0, 0x0B, // DPI function 2
    0,    0, 0, 1,    // nothing
};

// The 541 family's parameter block, at first as the shipped profile makes it: 1000 Hz, the device
// link's DPI stage before the mouse reports one (2), Static lighting, stages 0 to 4 on, the
// registers of 800, 1600, 2400, 3200, 4800 and 5600 DPI, the colours of stages 0 to 5, the
// buttons, no change flags.
struct Block541 {
    int rate = 1;
    int stage = 2;
    int effect = 1;
    int mask = 0x1F;
    QList<int> registers{0x12, 0x24, 0x37, 0x49, 0x6F, 0xC0};
    QList<int> colours = shippedColours;
    int flags = 0;

    // The ninth button, an empty keyboard entry too, has only three bytes before the flags: the
    // flags are its fourth byte when it is converted (0, b1, b2, flags to b1, b2, flags, 1), and
    // then take the last byte again.
    QList<int> bytes() const
    {
        return QList<int>{rate, stage, effect, mask} + registers + colours.mid(0, 18) +
               shippedButtons541 + QList<int>{0, 0, flags, flags};
    }
};

// These keys of the simulated mouse's state, one after another.
QList<int> stateValues(const QJsonObject &state, const QStringList &keys)
{
    QList<int> values;
    for (const QString &key : keys) {
        const QJsonValue value = state.value(key);
        if (value.isArray())
            values += numbers(value);
        else
            values.append(value.toInt());
    }
    return values;
}

// The mouse's copy of a setting: these keys on the 553 family, the parameter block on the 541
// family.
QList<int> held(Journey &journey, bool is541, const QStringList &keys553)
{
    return stateValues(journey.mouse().state(), is541 ? QStringList{"parameter_block"} : keys553);
}

// What the family does not take, which must stay as the mouse started, all 0: the parameter block
// on the 553 family, these keys on the 541 family.
QList<int> unused(Journey &journey, bool is541, const QStringList &keys553)
{
    return stateValues(journey.mouse().state(), is541 ? keys553 : QStringList{"parameter_block"});
}

QVariant stored(const QString &settingsFile, const QString &key)
{
    return QSettings(settingsFile, QSettings::IniFormat).value(key);
}

bool click(Journey &journey, QPoint point)
{
    return done(journey, journey.click(point));
}

// A point in the lines field's left part, clear of its centred text: the first run of its inside
// colour long enough not to be a dot of the radio button before it; null when not shown.
QPoint linesField(Journey &journey)
{
    QList<QPoint> row;
    for (int x = 734; x < 990; ++x)
        row.append({x, linesRowY});
    const QStringList colours = journey.pixels(row);
    for (int start = 0; start + 8 <= colours.size(); ++start) {
        if (colours.mid(start, 8) == QStringList(8, fieldColour))
            return row[start] + QPoint(4, 0);
    }
    return {};
}

// A press at from and a release at to: a click where they are the same, else a drag.
struct Gesture {
    QPoint from;
    QPoint to;
};

bool perform(Journey &journey, const Gesture &gesture)
{
    if (gesture.from == gesture.to)
        return click(journey, gesture.from);
    return done(journey, journey.drag(gesture.from, gesture.to));
}

// One lighting step: the gesture; the panel's record that the profile keeps, its effect (1 Static,
// 2 Breath, 3 Neon, 4 Streamer, 0 Disable), level and 2; and what the mouse takes: the 553
// family's device effect and its two options, or the 541 family's effect byte, the record's.
struct LightingStep {
    Gesture gesture;
    QList<int> record;
    QList<int> device;
};

} // namespace

Q_DECLARE_METATYPE(LightingStep)

class PerformanceJourney : public QObject {
    Q_OBJECT

private slots:
    // The x slider sends both axes, the y axis at the level the profile holds. The 541 family
    // shows no axis panel.
    void axisSensitivityOn553()
    {
        Journey journey;
        QVERIFY2(journey.prepare({"--entry", "0"}), qPrintable(journey.error()));
        QSettings(journey.profileFile(1), QSettings::IniFormat).setValue("XYSensitive/1", 2);
        QVERIFY2(journey.start(), qPrintable(journey.error()));

        QVERIFY2(journey.click(xAxisLevel7.x(), xAxisLevel7.y()), qPrintable(journey.error()));
        // The device takes (level + 1) * 20 per axis.
        QTRY_COMPARE(numbers(journey.mouse().state().value("xy_sensitivity")),
                     QList<int>({160, 60}));
        const QSettings profile(journey.profileFile(1), QSettings::IniFormat);
        QCOMPARE(profile.value("XYSensitive/0").toString(), QStringLiteral("7"));
        QCOMPARE(profile.value("XYSensitive/1").toString(), QStringLiteral("2"));
    }

    void dpiStages_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("valuesKey");
        QTest::addColumn<QString>("switchesKey");
        QTest::addColumn<QString>("coloursKey");
        QTest::newRow("553 family") << 0 << "sensor/dpi_J2"
                                    << "sensor/dpi_Select1"
                                    << "color_J2/type1";
        QTest::newRow("541 family") << 2 << "sensor/dpi_J1"
                                    << "sensor/dpi_Select2"
                                    << "color_J2/type0";
    }

    // A level clicked on a track, a knob dragged, two stages switched off and one on again, the
    // mouse's DPI button, and two stage colours from the picker: its hue bar and a preset.
    void dpiStages()
    {
        QFETCH(int, entry);
        QFETCH(QString, valuesKey);
        QFETCH(QString, switchesKey);
        QFETCH(QString, coloursKey);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        QVERIFY(done(journey, journey.start()));

        // Stage 0 clicked 120 px below its track's top: 42 px of fill, 42 * 9800 / 154 + 200 =
        // 2872 DPI, 2800 in whole hundreds.
        QVERIFY(click(journey, onTrack(0, 120)));
        // Stage 1's knob dragged 60 px up from 1600 DPI: 1350 * 154 / 9800 + 60 = 81.2 px of
        // fill, 81.2 * 9800 / 154 + 200 = 5368 DPI, 5300.
        QVERIFY(done(journey, journey.drag(knob(1, 1600), knob(1, 1600) - QPoint(0, 60))));
        QVERIFY(click(journey, stageSwitch(3)));
        QVERIFY(click(journey, stageSwitch(4)));
        // Sensor codes: up to 5000 DPI the hundreds less one, above it the two hundreds with
        // bit 6 set; 80H for a stage that is off (the shipped profile has stages 5 to 7 off).
        // The 541 family's registers come from its table, whatever the switches.
        Block541 block;
        block.mask = 0x07;
        block.registers = {0x40, 0xBB, 0x37, 0x49, 0x6F, 0xC0};
        block.flags = 0x01; // DPI changed
        const QList<int> stagesOff{0x1B, 0x5A, 0x17, 0x80, 0x80, 0x80, 0x80, 0x80};
        QTRY_COMPARE(held(journey, is541, {"dpi_codes"}), is541 ? block.bytes() : stagesOff);

        QVERIFY(click(journey, stageSwitch(4)));
        block.mask = 0x17;
        const QList<int> codes{0x1B, 0x5A, 0x17, 0x80, 0x2F, 0x80, 0x80, 0x80};
        QTRY_COMPARE(held(journey, is541, {"dpi_codes"}), is541 ? block.bytes() : codes);

        // The mouse's DPI button, to stage 1: the notice names the stage's new value, and the
        // 541 family's blocks from now on carry the stage.
        bool pressed = false;
        journey.mouse().ctl({"press-dpi", "1"}, -1, &pressed);
        QVERIFY(pressed);
        QTRY_VERIFY(journey.output().contains("DPI Switch to 5300"));
        block.stage = 1;

        // Stage 2 from green to the hue bar 100 px in. The bar's sixths are 128 / 6 = 21 px wide:
        // 100 px is 16 px into sixth 4, where red rises by 16 * 255 / 21 to 194 over blue 255.
        QVERIFY(click(journey, colourSquare(2)));
        QVERIFY(done(journey, journey.waitForColour(preset(2, 5), "#ff00ff")));
        QVERIFY(click(journey, onHueBar(2, 100)));
        // Stage 4 from cyan to the first preset, red.
        QVERIFY(click(journey, colourSquare(4)));
        QVERIFY(done(journey, journey.waitForColour(preset(4, 0), "#ff0000")));
        QVERIFY(click(journey, preset(4, 0)));
        const QList<int> colours =
            withStageColour(withStageColour(shippedColours, 2, {194, 0, 255}), 4, {255, 0, 0});
        block.colours = colours;
        QTRY_COMPARE_WITH_TIMEOUT(held(journey, is541, {"stage_colours"}),
                                  is541 ? block.bytes() : colours, 10000);
        QCOMPARE(held(journey, is541, {"dpi_codes"}), is541 ? block.bytes() : codes);
        const QList<int> rest = unused(journey, is541, {"dpi_codes", "stage_colours"});
        QCOMPARE(rest, QList<int>(rest.size(), 0));

        const QString profile = journey.profileFile(1);
        QTRY_COMPARE(storedNumbers(profile, coloursKey), colours);
        QCOMPARE(storedNumbers(profile, valuesKey),
                 QList<int>({2800, 5300, 2400, 3200, 4800, 5600, 6400, 7200}));
        QCOMPARE(storedNumbers(profile, switchesKey), QList<int>({1, 1, 1, 0, 1, 0, 0, 0}));
    }

    void reportRate_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("553 family") << 0 << rateCentre553;
        QTest::newRow("541 family") << 2 << rateCentre541;
    }

    // 250 Hz clicked, then a drag from 500 Hz to 125 Hz. The mouse takes the report interval in
    // ms; the shipped profile has 1000 Hz.
    void reportRate()
    {
        QFETCH(int, entry);
        QFETCH(QPoint, centre);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        QVERIFY(done(journey, journey.start()));

        QVERIFY(click(journey, rateAt(centre, 4)));
        Block541 block;
        block.rate = 4;
        QTRY_COMPARE(held(journey, is541, {"report_rate"}), is541 ? block.bytes() : QList<int>{4});

        QVERIFY(done(journey, journey.drag(rateAt(centre, 2), rateAt(centre, 8))));
        block.rate = 8;
        QTRY_COMPARE(held(journey, is541, {"report_rate"}), is541 ? block.bytes() : QList<int>{8});
        const QList<int> rest = unused(journey, is541, {"report_rate"});
        QCOMPARE(rest, QList<int>(rest.size(), 0));
        QTRY_COMPARE(stored(journey.profileFile(1), "sensor/reportRate_J2").toInt(), 8);
    }

    void lighting_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("recordKey");
        QTest::addColumn<QList<LightingStep>>("steps");
        const Gesture neon553{lightChoice553(neonChoice), lightChoice553(neonChoice)};
        const Gesture neonKnobTo1{lightLevel(neonChoice, 4), lightLevel(neonChoice, 1)};
        const Gesture static553{lightChoice553(staticChoice), lightChoice553(staticChoice)};
        const Gesture staticLevel0{lightLevel(staticChoice, 0), lightLevel(staticChoice, 0)};
        // The device's Neon is effect 5 with option 1 at 250 and option 2 the speed of the level,
        // 1, 2, 3, 6 or 10; its Static is effect 1 with option 1 the brightness, 10, 50, 100 or
        // 250 from level 1, and option 2 at 1; Static at level 0 is 1, 0, 0.
        QTest::newRow("553 family") << 0 << "color_J2/ledEffect1"
                                    << QList<LightingStep>{
                                           {neon553, {3, 4, 2}, {5, 250, 10}},
                                           {neonKnobTo1, {3, 1, 2}, {5, 250, 2}},
                                           {static553, {1, 4, 2}, {1, 250, 1}},
                                           {staticLevel0, {1, 0, 2}, {1, 0, 0}},
                                       };
        // Disable takes the Streamer slider's level.
        const Gesture neon541{lightChoice541(neonChoice), lightChoice541(neonChoice)};
        const Gesture disable541{lightChoice541(disableChoice), lightChoice541(disableChoice)};
        QTest::newRow("541 family")
            << 2 << "color_J2/ledEffect2"
            << QList<LightingStep>{{neon541, {3, 4, 2}, {3}}, {disable541, {0, 4, 2}, {0}}};
    }

    void lighting()
    {
        QFETCH(int, entry);
        QFETCH(QString, recordKey);
        QFETCH(QList<LightingStep>, steps);
        const bool is541 = entry == 2;
        const QStringList keys553{"led_effect", "led_option1", "led_option2"};
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        QVERIFY(done(journey, journey.start()));

        for (const LightingStep &step : steps) {
            QVERIFY(perform(journey, step.gesture));
            Block541 block;
            block.effect = step.device.value(0);
            QTRY_COMPARE(held(journey, is541, keys553), is541 ? block.bytes() : step.device);
            QTRY_COMPARE(storedNumbers(journey.profileFile(1), recordKey), step.record);
        }
        const QList<int> rest = unused(journey, is541, keys553);
        QCOMPARE(rest, QList<int>(rest.size(), 0));
    }

    void desktopPointerSettings_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("kde");
        QTest::newRow("553 family on GNOME") << 0 << false;
        QTest::newRow("541 family on KDE") << 2 << true;
    }

    // Pointer speed, double-click time and wheel lines go to the desktop, never to the mouse.
    // GNOME's settings are written wherever its schema is installed; only KDE has a home for the
    // wheel lines.
    void desktopPointerSettings()
    {
        QFETCH(int, entry);
        QFETCH(bool, kde);
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        if (kde)
            journey.setEnvironment("XDG_CURRENT_DESKTOP", "KDE");
        QVERIFY(done(journey, journey.start()));
        // The start-up commands went out long before the start-up lock passed.
        journey.mouse().clearLog();

        QVERIFY(done(journey, journey.drag(scrollThumb, scrollThumb + QPoint(0, columnToEnd))));
        // 30 px right of the dial's centre and 30 above it: 90 + 44 degrees, speed 8 of 10.
        QVERIFY(click(journey, speedGauge + QPoint(101, 40)));
        // 30.5 px left of it and 30 above: 44 degrees, 3 of 10.
        QVERIFY(click(journey, doubleClickGauge + QPoint(41, 40)));
        const QPoint field = linesField(journey);
        QVERIFY2(!field.isNull(), "the lines field is not shown");
        QVERIFY(click(journey, field));
        QVERIFY(done(journey, journey.key("ctrl+a")));
        QVERIFY(done(journey, journey.type("12")));
        QVERIFY(done(journey, journey.key("Return")));

        const QString profile = journey.profileFile(1);
        QTRY_COMPARE(stored(profile, "sensor/verticalScrollLines_J2").toInt(), 12);
        QCOMPARE(stored(profile, "sensor/cursorSpeed_J2").toInt(), 8);
        QCOMPARE(stored(profile, "sensor/doubleClickSpeed_J2").toInt(), 3);
        // Speed 8 is Windows' 16 of 20; GNOME's 0 to 1 spans Windows' 10 to 20: 0.6. The
        // double-click time is 900 - 70 * 3 ms.
        const QString gsettings = journey.gsettingsKeyfile();
        QTRY_COMPARE(stored(gsettings, gnomeMouse + "double-click").toString(), QString("690"));
        const QString speed = stored(gsettings, gnomeMouse + "speed").toString();
        QVERIFY2(qAbs(speed.toDouble() - 0.6) < 1e-9, qPrintable(speed));
        const QString kdeGlobals =
            journey.environment().value("XDG_CONFIG_HOME") + QStringLiteral("/kdeglobals");
        if (kde) {
            QTRY_COMPARE(stored(kdeGlobals, "KDE/WheelScrollLines").toString(), QString("12"));
        } else {
            QTRY_VERIFY(journey.output().contains("setVerticalScrollLines Failed"));
            QVERIFY(!QFileInfo::exists(kdeGlobals));
        }

        QVERIFY(click(journey, oneScreen));
        QTRY_COMPARE(stored(profile, "sensor/verticalScrollLines_J2").toInt(), 1000);
        if (kde)
            QTRY_COMPARE(stored(kdeGlobals, "KDE/WheelScrollLines").toString(), QString("1000"));

        int commandTransfers = 0;
        for (const QJsonObject &line : journey.mouse().log())
            commandTransfers += line.value("iface").toString() == "command";
        QCOMPARE(commandTransfers, 0);
    }
};

QTEST_GUILESS_MAIN(PerformanceJourney)
#include "tst_performancejourney.moc"
