// The macro screens driven as a user would: a macro recorded from the desktop's keyboard in the
// macro editor, one delay edited, a mouse button inserted; the macro bound to a button through the
// function menu and the macro chooser; then the profile exported through the profile manager,
// reset, and imported again. What reaches the simulated mouse is the macro in its slot and the
// button's entry: the key matrix on the 553 family, the parameter block on the 541 family.
#include "journey.h"
#include "macrochooser.h"
#include "macroeditor.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The context menu opens at the pointer; its items, 20 px high, start 5 px inside it.
QPoint contextItem(QPoint opened, int position)
{
    return opened + QPoint(75, 15 + 20 * position);
}
constexpr int insertLeftButton = 1;

// The profile manager stands at the window's top left: its first row at y 31, 18 px high, a
// context menu at the pointer with items 21 px high, and a close button at (240, 12).
const QPoint profilesButton(56, 622);
const QPoint firstProfile(130, 40);
const QPoint firstProfileClear(200, 40);
const QString currentProfileColour = QStringLiteral("#b03b3b");
const QPoint profilesClose(247, 19);

QPoint profileItem(int position)
{
    return firstProfile + QPoint(79, 10 + 21 * position);
}
constexpr int loadItem = 3;
constexpr int saveItem = 4;
const QString profileMenuColour = QStringLiteral("#6f2929");

QPoint clearOfProfileItem(int position)
{
    return profileItem(position) + QPoint(62, 0);
}

// Reset and its confirmation, whose OK stands at (232, 65) inside it, 88 × 25.
const QPoint resetButton(941, 616);
const QPoint resetOk(269 + 276, 269 + 77);
const QPoint resetOkClear(269 + 237, 269 + 77);
const QString dialogButtonColour = QStringLiteral("#4f1717");

QList<int> storedCode(const QString &profileFile, const QString &group, int slot)
{
    return storedNumbers(profileFile, group + "/" + QString::number(slot));
}

QVariant boundMacro(const QString &profileFile, int button)
{
    return QSettings(profileFile, QSettings::IniFormat).value("macro/" + QString::number(button));
}

} // namespace

class MacroJourney : public QObject {
    Q_OBJECT

    // The button's entry on the mouse: in the key matrix, or in the 541 family's block.
    static QList<int> mouseEntry(Journey &journey, bool is541, int button)
    {
        const QJsonObject state = journey.mouse().state();
        if (is541)
            return numbers(state.value("parameter_block")).mid(28 + 4 * button, 4);
        return numbers(state.value("key_matrix")).mid(4 * button, 4);
    }

    static QList<int> mouseMacro(Journey &journey, bool is541, int slot)
    {
        const QJsonObject state = journey.mouse().state();
        return numbers(state.value(is541 ? "macros_541" : "macros").toArray().at(slot));
    }

    // Opens the profile manager and runs an item of its first profile's context menu.
    static bool profileMenu(Journey &journey, int item)
    {
        return journey.click(profilesButton) &&
               journey.waitForColour(firstProfileClear, currentProfileColour) &&
               journey.rightClick(firstProfile.x(), firstProfile.y()) &&
               journey.waitForColour(clearOfProfileItem(item), profileMenuColour) &&
               journey.click(profileItem(item));
    }

private slots:
    void recordBindExportImport_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("macroName");
        QTest::addColumn<int>("position");
        // The button's factory code in the profile and on the mouse.
        QTest::addColumn<QList<int>>("factoryCode");
        QTest::addColumn<QList<int>>("factoryOnMouse");

        // A new macro, first in the list, on button 3.
        QTest::newRow("553 family") << 0 << 2 << QString("Macro_0") << 0
                                    << QList<int>{1, 0, 0xF2, 0} << QList<int>{1, 0, 0xF2, 0};
        // The second of two macros that the library holds, on button 4.
        QTest::newRow("541 family") << 2 << 3 << QString("Combo") << 1 << QList<int>{1, 0, 0xF4, 0}
                                    << QList<int>{0xF4, 0, 0, 2};
    }

    void recordBindExportImport()
    {
        QFETCH(int, entry);
        QFETCH(int, button);
        QFETCH(QString, macroName);
        QFETCH(int, position);
        QFETCH(QList<int>, factoryCode);
        QFETCH(QList<int>, factoryOnMouse);
        const bool is541 = entry == 2;
        const QString keyGroup = is541 ? "keydefine_J1" : "keydefine_J2";

        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        const QString macroFile = journey.folder() + "/modules/macro/" + macroName + ".bin";
        const QString profile = journey.profileFile(1);
        if (is541) {
            writeMacro(journey.folder(), "Intro", 0, {"1,C", "2,C"});
            writeMacro(journey.folder(), "Combo", 1, {});
            QSettings(journey.folder() + "/modules/setting/name.bin", QSettings::IniFormat)
                .setValue("macro/macroName", QStringList{"Intro", "Combo"});
        }
        QVERIFY(done(journey, journey.start()));

        // The editor, and the macro to record: a new one or the one chosen.
        QVERIFY(done(journey, journey.click(macroManager)));
        QVERIFY(done(journey, journey.waitForColour(inEditor(100, 340), listColour)));
        if (is541) {
            QVERIFY(done(journey, journey.click(macroRow(position))));
        } else {
            QVERIFY(done(journey, journey.click(newMacro)));
            QTRY_VERIFY(QFileInfo::exists(macroFile));
        }
        QVERIFY(
            done(journey, journey.waitForColour(clearOfRow(macroRow(position)), selectedColour)));

        // A and B typed on the desktop while recording, with the time between the keys.
        QVERIFY(done(journey, journey.click(recTime)));
        QVERIFY(done(journey, journey.click(recordButton)));
        QVERIFY(done(journey, journey.move(awayFromEverything.x(), awayFromEverything.y())));
        QVERIFY(done(journey, journey.waitForColour(recordButton, recordingColour)));
        QVERIFY(done(journey, journey.key("a")));
        QVERIFY(done(journey, journey.key("b")));
        // The last key's row shows its icon before recording stops.
        const QPoint lastIcon = sequenceIcon(6);
        QVERIFY(done(journey, journey.waitForColourGone(lastIcon, listColour)));
        QVERIFY(done(journey, journey.click(recordButton)));
        // The button leaves its recording look once the click has stopped the recording.
        QVERIFY(done(journey, journey.waitForColourGone(recordButton, recordingColour)));
        QTRY_COMPARE(storedTotal(macroFile), 7);
        const QStringList recorded = storedSteps(macroFile);
        const QStringList kinds{"1,A", "0", "2,A", "0", "1,B", "0", "2,B"};
        QStringList delays;
        for (int i = 0; i < kinds.size(); ++i) {
            if (kinds[i] != "0") {
                QCOMPARE(recorded[i], kinds[i]);
                continue;
            }
            QVERIFY2(recorded[i].startsWith("0,"), qPrintable(recorded[i]));
            const int delay = recorded[i].mid(2).toInt();
            QVERIFY2(delay >= 0 && delay % 10 == 0, qPrintable(recorded[i]));
            delays.append(recorded[i]);
        }

        // The delay after the press of A becomes 2 s, a long pause on the mouse.
        QVERIFY(done(journey, journey.doubleClick(sequenceRow(1).x(), sequenceRow(1).y())));
        QVERIFY(done(journey, journey.type("2000")));
        QVERIFY(done(journey, journey.key("Return")));
        QTRY_COMPARE(storedSteps(macroFile).value(1), QString("0,2000"));

        // A click of the left button after the release of A.
        QVERIFY(done(journey, journey.rightClick(sequenceRow(2).x(), sequenceRow(2).y())));
        const QPoint insert = contextItem(sequenceRow(2), insertLeftButton);
        QVERIFY(done(journey, journey.move(insert.x(), insert.y())));
        QVERIFY(done(journey, journey.waitForColour(insert + QPoint(60, 0), selectedColour)));
        QVERIFY(done(journey, journey.click(insert)));
        const QStringList actions{"1,A",     "0,2000", "2,A",     "3,MS-L", "4,MS-L",
                                  delays[1], "1,B",    delays[2], "2,B"};
        QTRY_COMPARE(storedSteps(macroFile), actions);
        QCOMPARE(QSettings(macroFile, QSettings::IniFormat).value("config/repeat").toInt(), 1);

        // The editor closed; the macro bound to the button through the chooser.
        QVERIFY(done(journey, journey.click(editorOk)));
        QVERIFY(done(journey, bindMacro(journey, button, position)));

        // The macro goes to the slot of its list position; the button's code names the
        // button (1-based) and the list position, and the 541 family's entry takes the list
        // position and the run mode (1-based).
        const QList<int> macro = is541 ? macro541(actions, 1) : macro553(actions, 1);
        const QList<int> binding{9, 0, button + 1, position};
        const QList<int> bindingOnMouse = is541 ? QList<int>{position, 0, 1, 5} : binding;
        QTRY_COMPARE_WITH_TIMEOUT(mouseMacro(journey, is541, position), macro, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(mouseEntry(journey, is541, button), bindingOnMouse, 10000);
        QCOMPARE(storedCode(profile, keyGroup, button), binding);
        QCOMPARE(boundMacro(profile, button).toString(), macroName);

        // Export, reset, import.
        QTemporaryDir exports;
        QVERIFY(exports.isValid());
        const QString exported = exports.filePath("journey.pf");
        QVERIFY(done(journey, profileMenu(journey, saveItem)));
        QVERIFY(done(journey, journey.chooseFile(exported)));
        QTRY_VERIFY(QFileInfo::exists(exported));
        QCOMPARE(storedCode(exported, keyGroup, button), binding);
        QCOMPARE(boundMacro(exported, button).toString(), macroName);
        QVERIFY(done(journey, journey.click(profilesClose)));

        QVERIFY(done(journey, journey.click(resetButton)));
        QVERIFY(done(journey, journey.waitForColour(resetOkClear, dialogButtonColour)));
        QVERIFY(done(journey, journey.click(resetOk)));
        QTRY_COMPARE_WITH_TIMEOUT(mouseEntry(journey, is541, button), factoryOnMouse, 10000);
        QCOMPARE(storedCode(profile, keyGroup, button), factoryCode);
        QVERIFY(!boundMacro(profile, button).isValid());
        // The import uploads to the slot of the button's index, which nothing wrote so far.
        QCOMPARE(mouseMacro(journey, is541, button), QList<int>(macro.size(), 0));

        // The scene takes no input for a moment after a reset; a user moves the pointer until
        // a row of the button list lights up under it.
        const QPoint firstRow = buttonRow(0) - QPoint(62, 0);
        QVERIFY(Journey::waitFor([&] {
            return journey.move(awayFromEverything.x(), awayFromEverything.y()) &&
                   journey.move(firstRow.x(), firstRow.y()) &&
                   journey.pixels({firstRow}).value(0) == selectedColour;
        }));
        QVERIFY(done(journey, profileMenu(journey, loadItem)));
        QVERIFY(done(journey, journey.chooseFile(exported)));
        QTRY_COMPARE_WITH_TIMEOUT(mouseEntry(journey, is541, button), bindingOnMouse, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(mouseMacro(journey, is541, button), macro, 10000);
        QCOMPARE(mouseMacro(journey, is541, position), macro);
        QCOMPARE(storedCode(profile, keyGroup, button), binding);
        QCOMPARE(boundMacro(profile, button).toString(), macroName);
        QCOMPARE(storedSteps(macroFile), actions);
    }
};

QTEST_GUILESS_MAIN(MacroJourney)
#include "tst_macrojourney.moc"
