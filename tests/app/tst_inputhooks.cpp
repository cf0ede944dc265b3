// The global input hooks: the translation tables, the change filter, the mouse table, the
// capture under Xvfb driven by xdotool, the main widget's callbacks and the copy-data message.
#include "inputhooks.h"
#include "messagelog.h"
#include "myqquickview.h"
#include "simulatorprocess.h"
#include "singleapplication.h"
#include "warningbox.h"
#include "widget.h"

#include <QAbstractButton>
#include <QLocalSocket>
#include <QMessageBox>
#include <QQuickItem>
#include <QWindow>
#include <QtTest>

namespace {

struct KeyRecord {
    uchar usage;
    bool down;
    bool operator==(const KeyRecord &other) const
    {
        return usage == other.usage && down == other.down;
    }
};

struct ButtonRecord {
    uchar button;
    bool pressed;
    int x;
    int y;
    bool operator==(const ButtonRecord &other) const
    {
        return button == other.button && pressed == other.pressed && x == other.x && y == other.y;
    }
};

char *toString(const KeyRecord &record)
{
    return QTest::toString(QStringLiteral("(%1H, %2)")
                               .arg(record.usage, 2, 16, QLatin1Char('0'))
                               .arg(record.down ? "down" : "up"));
}

char *toString(const ButtonRecord &record)
{
    return QTest::toString(QStringLiteral("(%1H, %2, %3, %4)")
                               .arg(record.button, 2, 16, QLatin1Char('0'))
                               .arg(record.pressed ? "pressed" : "released")
                               .arg(record.x)
                               .arg(record.y));
}

// Hooks whose callbacks record what they are called with.
struct RecordingHooks {
    InputHooks hooks;
    QList<KeyRecord> keys;
    QList<ButtonRecord> buttons;

    RecordingHooks()
    {
        hooks.setKeyboardCallback(
            [](uchar usage, bool down, void *context) {
                static_cast<RecordingHooks *>(context)->keys.append({usage, down});
            },
            this);
        hooks.setMouseCallback(
            [](uchar button, bool pressed, int x, int y, void *context) {
                static_cast<RecordingHooks *>(context)->buttons.append({button, pressed, x, y});
            },
            this);
    }
};

// Linux key codes of the keys used below.
constexpr unsigned evdevA = 30, evdevRightCtrl = 97, evdevKeypadEnter = 96, evdevUp = 103,
                   evdevDown = 108, evdevLeft = 105, evdevRight = 106, evdevRightShift = 54,
                   evdevNumLock = 69, evdevPause = 119, evdevPrint = 99, evdevF12 = 88;

// A window that keeps the key events that reach it.
class KeyWindow : public QWindow {
public:
    QList<QEvent::Type> keyEvents;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            keyEvents.append(event->type());
        return QWindow::event(event);
    }
};

// A key event as the platform delivers it: the native scan code is the XKB key code.
void sendKey(QWindow &window, QEvent::Type type, unsigned evdev, bool repeat = false)
{
    QKeyEvent event(type, 0, Qt::NoModifier, evdev + 8, 0, 0, QString(), repeat);
    QCoreApplication::sendEvent(&window, &event);
}

void sendButton(QWindow &window, QEvent::Type type, Qt::MouseButton button, QPointF global)
{
    QMouseEvent event(type, QPointF(3, 4), global, button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

constexpr unsigned evdevEnter = 28, evdevEscape = 1, evdevTab = 15;

} // namespace

class InputHooksTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QProcess xvfb_;
    QString display_;

    // Runs xdotool on the test's X server; the events are read once the event loop runs.
    void xdotool(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        process.setProcessEnvironment(environment);
        process.start("xdotool", arguments);
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 0);
    }

    void requireDisplay()
    {
        if (display_.isEmpty())
            QSKIP("no Xvfb");
    }

    // The sender of a copy-data message hangs up before the message is read: wait for it.
    static void sendCopyData(quint64 dwData, quint32 count, const QByteArray &data)
    {
        QVERIFY(SingleApplication::deliver(QCoreApplication::applicationFilePath(),
                                           SingleApplication::copyDataMessage(dwData, count, data),
                                           2000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
        QVERIFY2(!QStandardPaths::findExecutable("Xvfb").isEmpty(), "Xvfb is not installed");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is not installed");
        // Xvfb picks a free display and writes its number to standard output when it is ready.
        // Without -noreset it starts over whenever its last client leaves, and refuses
        // connections meanwhile.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
        QVERIFY(xvfb_.waitForStarted());
        while (!xvfb_.canReadLine() && xvfb_.waitForReadyRead(10000)) {
        }
        const QByteArray number = xvfb_.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), xvfb_.readAllStandardError().constData());
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
        qputenv("DISPLAY", display_.toLocal8Bit());
    }

    void cleanupTestCase()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    void translation_data()
    {
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("altDown");
        QTest::addColumn<int>("usage");
        QTest::newRow("A") << 0x1E << false << false << 0x04;
        QTest::newRow("A with Alt") << 0x1E << false << true << 0x04;
        QTest::newRow("left Ctrl") << 0x1D << false << false << 0xE0;
        QTest::newRow("right Ctrl") << 0x1D << true << false << 0xE4;
        QTest::newRow("main Enter") << 0x1C << false << false << 0x28;
        QTest::newRow("keypad Enter") << 0x1C << true << false << 0x58;
        QTest::newRow("Pause") << 0x45 << false << false << 0x48;
        QTest::newRow("Num Lock") << 0x45 << true << false << 0x53;
        QTest::newRow("Ctrl + Pause") << 0x46 << true << false << 0x48;
        QTest::newRow("Scroll Lock") << 0x46 << false << false << 0x47;
        QTest::newRow("Print Screen") << 0x37 << true << false << 0x46;
        QTest::newRow("Print Screen with Alt") << 0x54 << false << true << 0x46;
        QTest::newRow("54H without Alt") << 0x54 << false << false << 0;
        QTest::newRow("right GUI, no entry") << 0x5C << true << false << 0;
        QTest::newRow("unknown scan code") << 0x7F << false << false << 0;
        QTest::newRow("scan code above 255 counts as 0") << 0x11E << false << false << 0;
    }

    void translation()
    {
        QFETCH(int, scanCode);
        QFETCH(bool, extended);
        QFETCH(bool, altDown);
        QFETCH(int, usage);
        const InputHooks hooks;
        QCOMPARE(int(hooks.usageCode(quint16(scanCode), extended, altDown)), usage);
    }

    // The Linux key code goes to set 1 and then through the tables.
    void linuxKeysReachTheirUsage_data()
    {
        QTest::addColumn<unsigned>("evdev");
        QTest::addColumn<bool>("altDown");
        QTest::addColumn<int>("usage");
        QTest::newRow("A") << evdevA << false << 0x04;
        QTest::newRow("right Ctrl") << evdevRightCtrl << false << 0xE4;
        QTest::newRow("keypad Enter") << evdevKeypadEnter << false << 0x58;
        QTest::newRow("up") << evdevUp << false << 0x52;
        QTest::newRow("down") << evdevDown << false << 0x51;
        QTest::newRow("left") << evdevLeft << false << 0x50;
        QTest::newRow("right") << evdevRight << false << 0x4F;
        QTest::newRow("right Shift") << evdevRightShift << false << 0xE5;
        QTest::newRow("Num Lock") << evdevNumLock << false << 0x53;
        QTest::newRow("Pause") << evdevPause << false << 0x48;
        QTest::newRow("Print Screen") << evdevPrint << false << 0x46;
        QTest::newRow("Alt + Print Screen") << evdevPrint << true << 0x46;
        QTest::newRow("F12") << evdevF12 << false << 0x45;
    }

    void linuxKeysReachTheirUsage()
    {
        QFETCH(unsigned, evdev);
        QFETCH(bool, altDown);
        QFETCH(int, usage);
        const InputHooks hooks;
        const input::Set1Code code = input::set1FromEvdev(evdev, altDown);
        QCOMPARE(int(hooks.usageCode(code.scanCode, code.extended, altDown)), usage);
    }

    void onlyChangesOfAKeyAreReported()
    {
        RecordingHooks recording;
        const auto key = [&](quint16 scanCode, bool extended, bool down) {
            recording.hooks.keyboardEvent({down, scanCode, extended, false});
        };
        key(0x1E, false, true);
        key(0x1E, false, true); // repeats of a held A
        key(0x1D, true, true);
        key(0x1E, false, true);
        key(0x1E, false, false);
        key(0x1E, false, false);
        key(0x7F, false, true); // no entry: dropped
        key(0x1D, true, false);
        QCOMPARE(recording.keys,
                 (QList<KeyRecord>{{0x04, true}, {0xE4, true}, {0x04, false}, {0xE4, false}}));
    }

    void mouseTable()
    {
        RecordingHooks recording;
        for (quint16 message = 0x200; message <= 0x209; ++message)
            recording.hooks.mouseEvent({message, message, -7});
        // 200H and 209H lie outside the table, 203H and 206H are double clicks.
        QCOMPARE(recording.buttons, (QList<ButtonRecord>{{0xF0, true, 0x201, -7},
                                                         {0xF0, false, 0x202, -7},
                                                         {0xF1, true, 0x204, -7},
                                                         {0xF1, false, 0x205, -7},
                                                         {0xF2, true, 0x207, -7},
                                                         {0xF2, false, 0x208, -7}}));
    }

    void holdingAKeyReportsItOnce()
    {
        requireDisplay();
        RecordingHooks recording;
        QVERIFY(recording.hooks.install());
        xdotool({"keydown", "a", "keydown", "a", "keydown", "a", "keyup", "a"});
        // B comes after every event of A: once it is here, A's are all read.
        xdotool({"key", "b"});
        QTRY_COMPARE(recording.keys.size(), 4);
        QCOMPARE(recording.keys,
                 (QList<KeyRecord>{{0x04, true}, {0x04, false}, {0x05, true}, {0x05, false}}));
    }

    // The position is asked for when the event is read: the pointer stays put until then.
    void buttonsAtThePointer()
    {
        requireDisplay();
        RecordingHooks recording;
        QVERIFY(recording.hooks.install());
        xdotool({"mousemove", "120", "45", "click", "1", "click", "3", "click", "2", "click", "4"});
        QTRY_COMPARE(recording.buttons.size(), 6);
        QCOMPARE(recording.buttons, (QList<ButtonRecord>{{0xF0, true, 120, 45},
                                                         {0xF0, false, 120, 45},
                                                         {0xF1, true, 120, 45},
                                                         {0xF1, false, 120, 45},
                                                         {0xF2, true, 120, 45},
                                                         {0xF2, false, 120, 45}}));
        xdotool({"mousemove", "300", "200", "mousedown", "1"});
        QTRY_COMPARE(recording.buttons.size(), 7);
        QCOMPARE(recording.buttons.last(), (ButtonRecord{0xF0, true, 300, 200}));
        xdotool({"mouseup", "1"});
        QTRY_COMPARE(recording.buttons.size(), 8);
        QVERIFY(recording.keys.isEmpty());
    }

    void removedHooksReportNothing()
    {
        requireDisplay();
        RecordingHooks recording;
        QVERIFY(recording.hooks.install());
        xdotool({"key", "a"});
        QTRY_COMPARE(recording.keys.size(), 2);
        recording.hooks.remove();
        QVERIFY(!recording.hooks.isInstalled());
        // A second set of hooks sees the next key; the removed one does not.
        RecordingHooks witness;
        QVERIFY(witness.hooks.install());
        xdotool({"key", "b", "click", "1"});
        QTRY_COMPARE(witness.buttons.size(), 2);
        QCOMPARE(witness.keys.size(), 2);
        QCOMPARE(recording.keys.size(), 2);
        QVERIFY(recording.buttons.isEmpty());
    }

    // Without a desktop capture, the keys and buttons that reach the window are reported as the
    // capture reports them; while the scene captures, keys are kept from the window.
    void windowCaptureWithoutDesktopCapture()
    {
        RecordingHooks recording;
        KeyWindow window;
        bool capturing = false;
        recording.hooks.captureWindow(&window, [&capturing] { return capturing; });
        QVERIFY(recording.hooks.recordsWindowOnly());

        // A held A: its repeats dropped; a key released that went down before the focus came.
        sendKey(window, QEvent::KeyPress, evdevA);
        sendKey(window, QEvent::KeyRelease, evdevA, true);
        sendKey(window, QEvent::KeyPress, evdevA, true);
        sendKey(window, QEvent::KeyRelease, evdevA);
        sendKey(window, QEvent::KeyRelease, evdevRightShift);
        QCOMPARE(window.keyEvents.size(), 5);

        // Enter, Escape and Tab while capturing: recorded, and the window never sees them.
        capturing = true;
        for (unsigned evdev : {evdevEnter, evdevEscape, evdevTab}) {
            sendKey(window, QEvent::KeyPress, evdev);
            sendKey(window, QEvent::KeyRelease, evdev);
        }
        QCOMPARE(window.keyEvents.size(), 5);

        // Right Ctrl and the keypad Enter still held when the focus goes: both released then,
        // in the order they went down; a key event without a key code is nothing to record.
        sendKey(window, QEvent::KeyPress, evdevRightCtrl);
        sendKey(window, QEvent::KeyPress, evdevKeypadEnter);
        QKeyEvent madeUp(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &madeUp);
        QFocusEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(&window, &focusOut);
        QCOMPARE(recording.keys, (QList<KeyRecord>{{0x04, true},
                                                   {0x04, false},
                                                   {0x28, true},
                                                   {0x28, false},
                                                   {0x29, true},
                                                   {0x29, false},
                                                   {0x2B, true},
                                                   {0x2B, false},
                                                   {0xE4, true},
                                                   {0x58, true},
                                                   {0xE4, false},
                                                   {0x58, false}}));

        // Buttons at their place on the screen, reaching the window even while capturing, so
        // that its stop button works.
        sendButton(window, QEvent::MouseButtonPress, Qt::LeftButton, {120, 80});
        sendButton(window, QEvent::MouseButtonRelease, Qt::LeftButton, {121, 80});
        sendButton(window, QEvent::MouseButtonPress, Qt::BackButton, {121, 80});
        sendButton(window, QEvent::MouseButtonPress, Qt::MiddleButton, {5, 6});
        QCOMPARE(recording.buttons, (QList<ButtonRecord>{
                                        {0xF0, true, 120, 80},
                                        {0xF0, false, 121, 80},
                                        {0xF2, true, 5, 6},
                                    }));
    }

    // With the desktop capture installed it alone reports keys; the window still keeps them
    // from itself while capturing, and reports again once the desktop capture is removed.
    void windowCaptureBesideTheDesktopCapture()
    {
        requireDisplay();
        RecordingHooks recording;
        KeyWindow window;
        recording.hooks.captureWindow(&window, [] { return true; });
        QVERIFY(recording.hooks.install());
        QVERIFY(!recording.hooks.recordsWindowOnly());
        sendKey(window, QEvent::KeyPress, evdevEnter);
        sendKey(window, QEvent::KeyRelease, evdevEnter);
        QVERIFY(recording.keys.isEmpty());
        QVERIFY(window.keyEvents.isEmpty());
        recording.hooks.remove();
        QVERIFY(recording.hooks.recordsWindowOnly());
        sendKey(window, QEvent::KeyPress, evdevEnter);
        QCOMPARE(recording.keys, (QList<KeyRecord>{{0x28, true}}));
    }

    void noDisplayNoHooks()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        InputHooks hooks;
        const bool installed = hooks.install();
        qputenv("DISPLAY", display);
        QVERIFY(!installed);
        QVERIFY(!hooks.isInstalled());
    }

    // Through the main widget: the scene hears keys and buttons, and the chord shows the window.
    void widgetRelaysToTheScene()
    {
        requireDisplay();
        Widget widget;
        widget.view()->setSource(QUrl::fromLocalFile(QStringLiteral(RECORDING_SCENE)));
        QVERIFY(widget.view()->rootObject());
        InputHooks hooks;
        QVERIFY(hooks.install());
        hooks.setKeyboardCallback(&Widget::keyboardHooked, &widget);
        hooks.setMouseCallback(&Widget::mouseHooked, &widget);
        widget.hide();

        xdotool({"keydown", "Shift_L", "keydown", "Alt_L", "keydown", "F12", "keydown", "F12",
                 "keyup", "F12", "keyup", "Alt_L", "keyup", "Shift_L"});
        xdotool({"mousemove", "33", "44", "click", "3"});
        const QStringList expected{"detectKeyboard true 225",    "detectKeyboard true 226",
                                   "detectKeyboard true 69",     "detectKeyboard false 69",
                                   "detectKeyboard false 226",   "detectKeyboard false 225",
                                   "detectMouse true 241 33 44", "detectMouse false 241 33 44"};
        QTRY_COMPARE(widget.view()->rootObject()->property("calls").toStringList(), expected);
        QVERIFY(widget.isVisible());
    }

    void copyData_data()
    {
        QTest::addColumn<quint64>("dwData");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<QString>("text");
        const QByteArray text = QString::fromUtf8("Firmware 1.2 — überprüft ✓").toUtf8();
        QTest::newRow("9487, exact length")
            << quint64(0x250F) << text << quint32(text.size()) << true << QString::fromUtf8(text);
        QTest::newRow("9486") << quint64(0x250E) << text << quint32(text.size()) << false
                              << QString();
        QTest::newRow("NUL inside the count")
            << quint64(0x250F) << QByteArray("abc\0def", 7) << 7u << false << QString();
        QTest::newRow("nothing read beyond the count")
            << quint64(0x250F) << QByteArray("abcdef") << 3u << true << QStringLiteral("abc");
        QTest::newRow("empty text") << quint64(0x250F) << QByteArray() << 0u << true << QString();
        // Each byte becomes U+FFFD, three bytes in UTF-8: the lengths differ.
        QTest::newRow("not UTF-8")
            << quint64(0x250F) << QByteArray("\xC3\x28") << 2u << false << QString();
        QTest::newRow("count beyond the bytes sent")
            << quint64(0x250F) << QByteArray("abc") << 4u << false << QString();
        QTest::newRow("huge count")
            << quint64(0x250F) << QByteArray("abc") << 0xFFFFFFFFu << false << QString();
    }

    void copyData()
    {
        QFETCH(quint64, dwData);
        QFETCH(QByteArray, data);
        QFETCH(quint32, count);
        QFETCH(bool, boxShown);
        QFETCH(QString, text);
        auto *app = qobject_cast<SingleApplication *>(QCoreApplication::instance());
        Widget widget;
        InputHooks hooks;
        hooks.setFilterCallback(*app, &Widget::copyDataFiltered, &widget);
        // Connected after the hooks: it hears of the message once the filter is done with it.
        QSignalSpy handled(app, &SingleApplication::copyDataReceived);
        MessageLog messages;

        sendCopyData(dwData, count, data);
        QTRY_VERIFY(handled.size() == 1 || messages.lines().filter("exceeds").size() == 1);
        // The box is modal and does not hold up the event loop.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QCOMPARE(box != nullptr, boxShown);
        if (boxShown) {
            QCOMPARE(box->text(), text);
            QCOMPARE(box->windowTitle(), widget.windowTitle());
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
    }

    // However many warnings come, and however long, one box shows the last one, cut to what a
    // box shows at once.
    void warningsShareOneBox()
    {
        auto *app = qobject_cast<SingleApplication *>(QCoreApplication::instance());
        Widget widget;
        InputHooks hooks;
        hooks.setFilterCallback(*app, &Widget::copyDataFiltered, &widget);
        QSignalSpy handled(app, &SingleApplication::copyDataReceived);
        for (int i = 0; i < 50; ++i) {
            const QByteArray text = "warning " + QByteArray::number(i);
            sendCopyData(Widget::warningCopyData, quint32(text.size()), text);
        }
        const QString longText = QString(100000, QLatin1Char('x')) + QStringLiteral("end");
        const QByteArray longBytes = longText.toUtf8();
        sendCopyData(Widget::warningCopyData, quint32(longBytes.size()), longBytes);
        QTRY_COMPARE(handled.size(), 51);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(
                     windows.begin(), windows.end(),
                     [](QWidget *w) { return qobject_cast<QMessageBox *>(w) && w->isVisible(); }),
                 1);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->text().size(), WarningBox::maxTextLength);
        QVERIFY(box->text().endsWith(QChar(0x2026)));
        QVERIFY(longText.startsWith(box->text().chopped(1)));
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Closed, the next warning opens a box again.
        sendCopyData(Widget::warningCopyData, 4, "next");
        QTRY_VERIFY(QApplication::activeModalWidget());
        QCOMPARE(qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->text(),
                 QStringLiteral("next"));
    }

    void shownTextIsCutOutsideSurrogatePairs()
    {
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
        QString text = QString(WarningBox::maxTextLength - 2, QLatin1Char('a')) + face + face;
        const QString shown = WarningBox::shownText(text);
        QVERIFY(shown.size() <= WarningBox::maxTextLength);
        QVERIFY(!shown.chopped(1).back().isHighSurrogate());
        QCOMPARE(WarningBox::shownText(QStringLiteral("short")), QStringLiteral("short"));
    }

    void malformedMessagesAreDropped()
    {
        auto *app = qobject_cast<SingleApplication *>(QCoreApplication::instance());
        QSignalSpy plain(app, &SingleApplication::messageReceived);
        QSignalSpy copyData(app, &SingleApplication::copyDataReceived);
        MessageLog messages;
        const QString program = QCoreApplication::applicationFilePath();
        QVERIFY(SingleApplication::deliver(program, QByteArray("\xFFKCD\x0F\x25", 6), 2000));
        QTRY_VERIFY(messages.contains("copy-data: message of 6 bytes is shorter than its header"));

        // 1 MiB of data comes through with its header; a byte more is over the limit: the
        // instance hangs up on the sender before it is done.
        const QByteArray mebibyte(SingleApplication::maxDataBytes, 'x');
        QLocalSocket whole;
        whole.connectToServer(SingleApplication::instanceName(program));
        whole.write(SingleApplication::copyDataMessage(0x250F, mebibyte.size(), mebibyte));
        QTRY_VERIFY(whole.bytesToWrite() == 0);
        whole.disconnectFromServer();
        QTRY_COMPARE(copyData.size(), 1);
        QCOMPARE(copyData.first().at(1).toByteArray().size(), mebibyte.size());
        copyData.clear();
        QLocalSocket flood;
        flood.connectToServer(SingleApplication::instanceName(program));
        flood.write(
            SingleApplication::copyDataMessage(0x250F, mebibyte.size() + 1, mebibyte + 'x'));
        QTRY_VERIFY(
            messages.contains(QStringLiteral("single instance: message over %1 bytes dropped")
                                  .arg(SingleApplication::maxMessageBytes)));
        QTRY_COMPARE(flood.state(), QLocalSocket::UnconnectedState);

        // Plain messages, the empty one of a second start among them, still come through.
        QVERIFY(app->sendMessage(QString(), 2000));
        QTRY_COMPARE(plain.size(), 1);
        QCOMPARE(plain.first().first().toString(), QString());
        QCOMPARE(copyData.size(), 0);
    }

    // The helper that stands in for another program, with and without its own count.
    void sendCopyDataTool()
    {
        auto *app = qobject_cast<SingleApplication *>(QCoreApplication::instance());
        QSignalSpy copyData(app, &SingleApplication::copyDataReceived);
        const QString program = QCoreApplication::applicationFilePath();
        QProcess sender;
        sender.start(QStringLiteral(SEND_COPYDATA), {program, "0x250F", "Größe"});
        QTRY_COMPARE(copyData.size(), 1);
        QCOMPARE(copyData.first().at(0).toULongLong(), 9487u);
        QCOMPARE(copyData.first().at(1).toByteArray(), QString("Größe").toUtf8());
        QTRY_COMPARE(sender.state(), QProcess::NotRunning);
        QCOMPARE(sender.exitCode(), 0);

        sender.start(QStringLiteral(SEND_COPYDATA), {"--count", "2", program, "9487", "abc"});
        QTRY_COMPARE(copyData.size(), 2);
        QCOMPARE(copyData.last().at(1).toByteArray(), QByteArray("ab"));
        QTRY_COMPARE(sender.state(), QProcess::NotRunning);

        sender.start(QStringLiteral(SEND_COPYDATA), {"/nowhere/configurator", "9487", "abc"});
        QVERIFY(sender.waitForFinished(10000));
        QCOMPARE(sender.exitCode(), 1);
    }
};

int main(int argc, char *argv[])
{
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        qWarning("another run of this test is under way");
        return 1;
    }
    InputHooksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inputhooks.moc"
