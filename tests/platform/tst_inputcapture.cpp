// Linux key codes to the set-1 scan codes that the hooks' tables are written in.
#include "input/inputcapture.h"

#include <QtTest>
#include <linux/input-event-codes.h>

// Checks the evdev to set-1 translation row by row, and that neither capture starts when no
// display is named.
class InputCaptureTest : public QObject {
    Q_OBJECT

private slots:
    // Right-hand keys reuse the left-hand scan code and set the extended flag, so right Ctrl is
    // 0x1D extended and left Ctrl is 0x1D plain. Num Lock and Pause both give 0x45 and differ only
    // in that flag. Alt held turns Print Screen into 0x54 without the flag but leaves A at 0x1E.
    // Codes with no set-1 entry, such as 84, Zenkaku/Hankaku or mute, give 0 and no flag.
    void set1Codes_data()
    {
        QTest::addColumn<unsigned>("evdev");
        QTest::addColumn<bool>("altDown");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<bool>("extended");
        QTest::newRow("Esc") << unsigned(KEY_ESC) << false << 0x01 << false;
        QTest::newRow("A") << unsigned(KEY_A) << false << 0x1E << false;
        QTest::newRow("keypad .") << unsigned(KEY_KPDOT) << false << 0x53 << false;
        QTest::newRow("F12") << unsigned(KEY_F12) << false << 0x58 << false;
        QTest::newRow("left Ctrl") << unsigned(KEY_LEFTCTRL) << false << 0x1D << false;
        QTest::newRow("right Ctrl") << unsigned(KEY_RIGHTCTRL) << false << 0x1D << true;
        QTest::newRow("keypad Enter") << unsigned(KEY_KPENTER) << false << 0x1C << true;
        QTest::newRow("up") << unsigned(KEY_UP) << false << 0x48 << true;
        QTest::newRow("down") << unsigned(KEY_DOWN) << false << 0x50 << true;
        QTest::newRow("left") << unsigned(KEY_LEFT) << false << 0x4B << true;
        QTest::newRow("right") << unsigned(KEY_RIGHT) << false << 0x4D << true;
        QTest::newRow("right Shift") << unsigned(KEY_RIGHTSHIFT) << false << 0x36 << true;
        QTest::newRow("Num Lock") << unsigned(KEY_NUMLOCK) << false << 0x45 << true;
        QTest::newRow("Pause") << unsigned(KEY_PAUSE) << false << 0x45 << false;
        QTest::newRow("Print Screen") << unsigned(KEY_SYSRQ) << false << 0x37 << true;
        QTest::newRow("Alt + Print Screen") << unsigned(KEY_SYSRQ) << true << 0x54 << false;
        QTest::newRow("Alt + A") << unsigned(KEY_A) << true << 0x1E << false;
        QTest::newRow("F23") << unsigned(KEY_F23) << false << 0x6E << false;
        QTest::newRow("unused 84") << 84u << false << 0 << false;
        QTest::newRow("Zenkaku/Hankaku, no code")
            << unsigned(KEY_ZENKAKUHANKAKU) << false << 0 << false;
        QTest::newRow("mute, no code") << unsigned(KEY_MUTE) << false << 0 << false;
    }

    void set1Codes()
    {
        QFETCH(unsigned, evdev);
        QFETCH(bool, altDown);
        QFETCH(int, scanCode);
        QFETCH(bool, extended);
        // The scan code is widened to int before the compare, so the rows can give it as a plain
        // hexadecimal int.
        const input::Set1Code code = input::set1FromEvdev(evdev, altDown);
        QCOMPARE(int(code.scanCode), scanCode);
        QCOMPARE(code.extended, extended);
    }

    void noDisplayNoCapture()
    {
        // With DISPLAY unset, both capture calls have to report failure by returning false,
        // whatever callback they are handed.
        qunsetenv("DISPLAY");
        QVERIFY(!input::captureKeyboard([](const input::KeyEvent &) {}));
        QVERIFY(!input::captureMouse([](const input::ButtonEvent &) {}));
    }
};

QTEST_GUILESS_MAIN(InputCaptureTest)
#include "tst_inputcapture.moc"
