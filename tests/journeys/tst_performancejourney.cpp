// The performance panels driven as a user would: a click on the real configurator's window
// reaches the simulated mouse and the current profile file.
#include "journey.h"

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
// The right column starts at (734, 32): the DPI panel (251 high) and 5 more put the lighting
// panel's body at y 306; on the 541 family its choices stand at x 40, from y 12, 22 apart.
const QPoint breath541(734 + 40 + 6, 306 + 12 + 22 + 6);

} // namespace

class PerformanceJourney : public QObject {
    Q_OBJECT

private slots:
    // The x slider sends both axes, the y axis at the level the profile holds.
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

    // A lighting effect on the 541 family travels in the parameter block, which the mouse got
    // at the start already: only the effect's number changes.
    void lightingEffectOn541()
    {
        Journey journey;
        QVERIFY2(journey.prepare({"--entry", "2"}), qPrintable(journey.error()));
        QVERIFY2(journey.start(), qPrintable(journey.error()));
        QList<int> block = numbers(journey.mouse().state().value("parameter_block"));
        QCOMPARE(block.size(), 64);
        QCOMPARE(block[2], 1); // Static, as the shipped profile has it

        QVERIFY2(journey.click(breath541.x(), breath541.y()), qPrintable(journey.error()));
        block[2] = 2;
        QTRY_COMPARE(numbers(journey.mouse().state().value("parameter_block")), block);
        // The panel's own numbers: Breath, its slider's level, the fixed second option.
        QCOMPARE(
            QSettings(journey.profileFile(1), QSettings::IniFormat).value("color_J2/ledEffect2"),
            QVariant(QStringList({"2", "4", "2"})));
    }
};

QTEST_GUILESS_MAIN(PerformanceJourney)
#include "tst_performancejourney.moc"
