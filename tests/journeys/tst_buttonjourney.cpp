// The button screens driven as a user would: clicks on the button list and its function menu, a
// key pressed on the desktop for the key capture. What reaches the simulated mouse is the key
// matrix on the 553 family and the parameter block on the 541 family.
#include "journey.h"
#include "macrochooser.h"

#include <QSettings>
#include <QtTest>

namespace {

// Window positions, from the scene's layout. The button list's rows start at y 131, 21 apart;
// their value boxes span x 119 to 249. The function menu opens at (249, 131 + 21 × row), its
// items 21 apart from 3 px inside it, and a sub-menu stands 134 px to its right at its own y.
QPoint subMenuItem(int row, int subMenuY, int position)
{
    return {249 + 134 + 3 + 65, 131 + 21 * row + subMenuY + 3 + 21 * position + 8};
}

// A point of an item's box that its text leaves clear, and the box's colour while not hovered.
QPoint clearOf(QPoint item)
{
    return item + QPoint(60, 0);
}
const QString itemColour = QStringLiteral("#4f1717");

// Positions in the menu's main column and the sub-menus' y.
constexpr int rightButton = 1;
constexpr int shortcutsHeader = 5;
constexpr int mediaHeader = 6;
constexpr int deactivated = 12;
constexpr int shortcutsY = 108;
constexpr int mediaY = 129;
constexpr int copy = 2;      // in the shortcuts
constexpr int playPause = 4; // in the media

using Code = std::array<int, 4>;

// What the buttons hold after the journey, slots 0 to 15: the left click refused its change,
// then media, a shortcut, a key, Deactivated, and the factory codes of the others.
const std::array<Code, 16> expectedCodes{{{1, 0, 0xF0, 0},
                                          {1, 0, 0xF1, 0},
                                          {3, 0, 0xCD, 0},
                                          {0, 0, 0xE0, 0x06},
                                          {0, 0, 0x05, 0},
                                          {0, 0, 0, 0},
                                          {7, 0, 2, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {0, 0, 0, 0},
                                          {4, 0, 1, 0},
                                          {4, 0, 2, 0}}};

QList<int> flatten(const std::array<Code, 16> &codes)
{
    QList<int> list;
    for (const Code &code : codes)
        list.append({code[0], code[1], code[2], code[3]});
    return list;
}

QList<int> storedCode(const QString &profileFile, const QString &group, int slot)
{
    return storedNumbers(profileFile, group + "/" + QString::number(slot));
}

QStringList storedForm(const Code &code)
{
    QStringList list;
    for (int byte : code)
        list.append(QString::number(byte));
    return list;
}

} // namespace

class ButtonJourney : public QObject {
    Q_OBJECT

    // The commands that carry the buttons: the key matrix, or the 541 family's block.
    static int buttonTransfers(Journey &journey, bool is541)
    {
        int count = 0;
        for (const QJsonObject &line : journey.mouse().log())
            if (line.value("iface").toString() == "command" && line.value("op") == "write" &&
                (!is541 || logData(line).size() == 65))
                ++count;
        return count;
    }

    // The mouse's copy of the buttons: the key matrix, or the block's first 35 button bytes.
    static QList<int> mouseButtons(Journey &journey, bool is541)
    {
        const QJsonObject state = journey.mouse().state();
        if (!is541)
            return numbers(state.value("key_matrix"));
        return numbers(state.value("parameter_block")).mid(28, 36);
    }

private slots:
    void assignFunctions_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("553 family") << 0;
        QTest::newRow("541 family") << 2;
    }

    void assignFunctions()
    {
        QFETCH(int, entry);
        const bool is541 = entry == 2;
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", QString::number(entry)})));
        QVERIFY(done(journey, journey.start()));
        const QList<int> before = mouseButtons(journey, is541);

        // Button 3: Play/Pause from the media sub-menu.
        QVERIFY(done(journey, journey.click(buttonRow(2).x(), buttonRow(2).y())));
        QVERIFY(done(journey,
                     journey.move(menuItem(2, mediaHeader).x(), menuItem(2, mediaHeader).y())));
        QVERIFY(done(journey, journey.waitForColour(clearOf(subMenuItem(2, mediaY, playPause)),
                                                    itemColour)));
        QVERIFY(done(journey, journey.click(subMenuItem(2, mediaY, playPause).x(),
                                            subMenuItem(2, mediaY, playPause).y())));
        QTRY_VERIFY(mouseButtons(journey, is541) != before);

        // Button 4: Ctrl + C from the shortcuts.
        QVERIFY(done(journey, journey.click(buttonRow(3).x(), buttonRow(3).y())));
        QVERIFY(done(journey, journey.move(menuItem(3, shortcutsHeader).x(),
                                           menuItem(3, shortcutsHeader).y())));
        QVERIFY(done(journey,
                     journey.waitForColour(clearOf(subMenuItem(3, shortcutsY, copy)), itemColour)));
        QVERIFY(done(journey, journey.click(subMenuItem(3, shortcutsY, copy).x(),
                                            subMenuItem(3, shortcutsY, copy).y())));

        // Button 5: the key B, pressed on the desktop while the key capture is open.
        QVERIFY(done(journey, journey.click(buttonRow(4).x(), buttonRow(4).y())));
        QVERIFY(done(journey, journey.click(menuItem(4, assignKeyboardKey).x(),
                                            menuItem(4, assignKeyboardKey).y())));
        QVERIFY(done(journey, journey.waitForColour(keyCaptureBox, listColour)));
        QVERIFY(done(journey, journey.key("b")));
        QVERIFY(done(journey, journey.click(keyCaptureOk.x(), keyCaptureOk.y())));

        // Button 6: Deactivated.
        QVERIFY(done(journey, journey.click(buttonRow(5).x(), buttonRow(5).y())));
        QVERIFY(done(journey,
                     journey.click(menuItem(5, deactivated).x(), menuItem(5, deactivated).y())));

        const QList<int> codes = flatten(expectedCodes);
        // The 541 family's own form of buttons 0 to 7 and three bytes of button 8, then the
        // change flags (buttons changed). Button 8's entry shares its last byte with the flags,
        // so a key entry there carries them in its third byte too.
        const QList<int> block{0xF0, 0,    0, 2,    0xF1, 0, 0, 2, 0xCD, 0, 0, 3,
                               0,    0xE0, 6, 1,    0,    5, 0, 1, 0,    0, 0, 1,
                               2,    0,    0, 0x0B, 0,    0, 0, 1, 0,    0, 2, 0x02};
        const QList<int> expected = is541 ? block : codes;
        QTRY_COMPARE_WITH_TIMEOUT(mouseButtons(journey, is541), expected, 10000);

        // Button 1 holds the only left click: the right button is refused, and the buttons go
        // out once more unchanged.
        journey.mouse().clearLog();
        QVERIFY(done(journey, journey.click(buttonRow(0).x(), buttonRow(0).y())));
        QVERIFY(done(journey,
                     journey.click(menuItem(0, rightButton).x(), menuItem(0, rightButton).y())));
        QTRY_VERIFY_WITH_TIMEOUT(buttonTransfers(journey, is541) > 0, 10000);
        QTRY_COMPARE(mouseButtons(journey, is541), expected);
        for (int slot = 0; slot < 16; ++slot)
            QCOMPARE(
                storedCode(journey.profileFile(1), is541 ? "keydefine_J1" : "keydefine_J2", slot),
                codes.mid(4 * slot, 4));
    }

    // The 541 family's block at the start carries the buttons that the profile holds, in the
    // family's own form, never made-up ones.
    void blockAtStartCarriesTheProfilesButtons()
    {
        Journey journey;
        QVERIFY(done(journey, journey.prepare({"--entry", "2"})));
        {
            QSettings profile(journey.profileFile(1), QSettings::IniFormat);
            const std::array<Code, 4> codes{
                {{3, 0, 0xE2, 0}, {0, 0, 0xE0, 6}, {7, 0, 3, 0}, {0, 0, 0, 0}}};
            for (int slot = 1; slot <= 4; ++slot)
                profile.setValue("keydefine_J1/" + QString::number(slot),
                                 storedForm(codes[slot - 1]));
            // A rate other than the panel's first one: the start sends the block.
            profile.setValue("sensor/reportRate_J2", 1);
        }
        QVERIFY(done(journey, journey.start()));
        const QList<int> expected{0xF0, 0, 0, 2,    0xE2, 0, 0, 3, 0, 0xE0, 6, 1,
                                  3,    0, 0, 0x0B, 0,    0, 0, 1, 1, 0,    0, 0x0B,
                                  2,    0, 0, 0x0B, 0,    0, 0, 1, 0, 0,    0};
        QTRY_COMPARE(numbers(journey.mouse().state().value("parameter_block")).mid(28, 35),
                     expected);
    }
};

QTEST_GUILESS_MAIN(ButtonJourney)
#include "tst_buttonjourney.moc"
