// Quick clicks on the panels that send on press: a report rate tapped while the mouse still takes
// the DPI of a track clicked just before, more rates clicked one after another while those
// commands go out, and a last track tapped. A press and its release that reach the program
// together must not leave a panel deaf to the presses after them: every click reaches the mouse,
// in the order made.
#include "journey.h"
#include "ratepicture.h"

#include "firmware/family.h"
#include "firmware/state.h"

#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// Window positions, from the scene's layout. The right column starts at (734, 32); the DPI
// panel's tracks, 7 wide and 32 apart, stand 53 px in from its left and span y 62 to 232. A press
// at y fills a track to 154 - (y - 70) of 154 px: 8000 DPI at y 100, 4900 at y 150, clear of
// the knobs of the shipped values.
QPoint dpiTrack(int stage, int y)
{
    return {734 + 53 + 32 * stage + 3, y};
}
constexpr int y8000 = 100;
constexpr int y4900 = 150;

// The 541 family's parameter block travels as 04 02 ..., then 64 bytes: the report interval
// first, the registers of the six DPI stages from byte 4.
constexpr simfw::Byte parameterBlockCode = 0x02;
constexpr int blockInterval = 0;
constexpr int blockDpi = 4;
constexpr int blockDpiCount = 6;

QByteArray bytes(const QList<int> &list)
{
    QByteArray array;
    for (int value : list)
        array.append(static_cast<char>(value));
    return array;
}

// What the mouse holds of the settings under test: its report interval and its DPI bytes (the
// eight sensor codes of the 553 family, the six stage registers of the 541 family).
struct Settings {
    int interval = 0;
    QByteArray dpi;

    QString text() const
    {
        return QStringLiteral("%1 ms, DPI %2")
            .arg(interval)
            .arg(QString::fromLatin1(dpi.toHex(' ')));
    }
};

Settings settingsHeld(const QJsonObject &state, bool is541)
{
    if (is541) {
        const QList<int> block = numbers(state.value("parameter_block"));
        return {block.value(blockInterval), bytes(block.mid(blockDpi, blockDpiCount))};
    }
    return {state.value("report_rate").toInt(), bytes(numbers(state.value("dpi_codes")))};
}

// The settings after each transfer of the report rate or the DPI, in the order in which the
// mouse took them, read from the log of its command interface: the 553 family's 01H and 11H,
// the 541 family's parameter block. Reports that the mouse refused count for nothing. A payload
// fits one output report here, so it is the write that follows its command.
QStringList settingsTold(const QList<QJsonObject> &log, const simfw::FamilyProtocol &family,
                         Settings held)
{
    QStringList told;
    enum class Payload { None, DpiCodes, ParameterBlock } awaited = Payload::None;
    for (const QJsonObject &line : log) {
        if (line.value("iface").toString() != QLatin1String("command") || line.contains("error"))
            continue;
        const QString op = line.value("op").toString();
        const QByteArray data = logData(line);
        if (op == QLatin1String("write") && awaited != Payload::None) {
            const QByteArray payload = data.mid(simfw::bulk::dataOffset);
            if (awaited == Payload::DpiCodes) {
                held.dpi = payload.left(simfw::dpiStageCount);
            } else {
                held.interval = payload.size() > blockInterval
                                    ? static_cast<unsigned char>(payload.at(blockInterval))
                                    : -1;
                held.dpi = payload.mid(blockDpi, blockDpiCount);
            }
            told << held.text();
            awaited = Payload::None;
        }
        // Sends only: a query carries its checksum too and is one byte longer.
        if (op != QLatin1String("set_feature") ||
            static_cast<std::size_t>(data.size()) != simfw::feature::sendLength)
            continue;
        const simfw::Request request = family.decode(data).request;
        awaited = Payload::None;
        if (request.reportId == simfw::feature::familyReportId) {
            if (request.block.code() == parameterBlockCode)
                awaited = Payload::ParameterBlock;
        } else if (request.block.code() == simfw::code::setReportRate) {
            held.interval = request.block.parameter(0);
            told << held.text();
        } else if (request.block.code() == simfw::code::setDpiStages) {
            awaited = Payload::DpiCodes;
        }
    }
    return told;
}

} // namespace

class QuickClicks : public QObject {
    Q_OBJECT

private slots:
    void everyClickReachesTheMouse_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QPoint>("rateCentre");
        // The mouse's DPI bytes once stage 2 is at 8000 DPI, then stage 3 at 4900 too; the
        // others keep the shipped 800, 1600, 2400, 3200 and 4800.
        QTest::addColumn<QByteArray>("dpi8000");
        QTest::addColumn<QByteArray>("dpi4900");
        QTest::addColumn<QString>("dpiKey");
        // Sensor codes: up to 5000 DPI hundreds less one, above it two hundreds with bit 6 set;
        // 80H for the stages that are off.
        QTest::newRow("553 family") << 0 << rateCentre553 << QByteArray::fromHex("0768171f2f808080")
                                    << QByteArray::fromHex("0768301f2f808080") << "sensor/dpi_J2";
        // Register table entries (200 DPI is entry 0); the sixth stage is off at 5600 DPI.
        QTest::newRow("541 family") << 2 << rateCentre541 << QByteArray::fromHex("12dc37496fc0")
                                    << QByteArray::fromHex("12dc71496fc0") << "sensor/dpi_J1";
    }

    void everyClickReachesTheMouse()
    {
        QFETCH(int, entry);
        QFETCH(QPoint, rateCentre);
        QFETCH(QByteArray, dpi8000);
        QFETCH(QByteArray, dpi4900);
        QFETCH(QString, dpiKey);
        const bool is541 = entry == 2;

        Journey journey;
        QVERIFY2(journey.prepare({"--entry", QString::number(entry)}), qPrintable(journey.error()));
        QVERIFY2(journey.start(), qPrintable(journey.error()));
        // The start-up commands went out long before the start-up lock passed.
        const QJsonObject state = journey.mouse().state();
        journey.mouse().clearLog();
        const std::unique_ptr<simfw::FamilyProtocol> family =
            is541 ? simfw::makeFamily541()
                  : simfw::makeFamily553(
                        simfw::secrecyFromText(state.value("secrecy").toString()).value());
        const Settings held = settingsHeld(state, is541);
        // The shipped profile has 1000 Hz; each click below picks a rate other than the one
        // before it, so that each one changes what the mouse holds.
        QCOMPARE(held.interval, 1);
        const QList<int> laterRates{8, 1, 2};

        // The DPI panel sends on press, and the mouse takes some 270 ms for it: the tap comes
        // while that transfer is still under way.
        QVERIFY2(journey.clicks({{dpiTrack(1, y8000)}, {rateAt(rateCentre, 4), true}}, 30),
                 qPrintable(journey.error()));
        for (int interval : laterRates) {
            const QPoint rate = rateAt(rateCentre, interval);
            QVERIFY2(journey.click(rate.x(), rate.y()), qPrintable(journey.error()));
        }
        const QPoint lastTrack = dpiTrack(2, y4900);
        QVERIFY2(journey.tap(lastTrack.x(), lastTrack.y()), qPrintable(journey.error()));

        Settings step{held.interval, dpi8000};
        QStringList expected{step.text()};
        for (int interval : QList<int>{4} + laterRates) {
            step.interval = interval;
            expected << step.text();
        }
        step.dpi = dpi4900;
        expected << step.text();

        QStringList told;
        Journey::waitFor(
            [&] { return (told = settingsTold(journey.mouse().log(), *family, held)) == expected; },
            15000);
        QCOMPARE(told.join("; "), expected.join("; "));
        QCOMPARE(settingsHeld(journey.mouse().state(), is541).text(), expected.last());
        const QSettings profile(journey.profileFile(1), QSettings::IniFormat);
        QCOMPARE(profile.value("sensor/reportRate_J2").toInt(), laterRates.last());
        QCOMPARE(profile.value(dpiKey).toStringList().mid(1, 2), QStringList({"8000", "4900"}));
    }
};

QTEST_GUILESS_MAIN(QuickClicks)
#include "tst_quickclicks.moc"
