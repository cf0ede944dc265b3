// The main widget and the view host in-process, against the simulated mouse. Where the link
// connects, its pauses and the device-check delay are shortened, except where the delay itself
// is checked.
#include "messagelog.h"
#include "myqquickview.h"
#include "shorttiming.h"
#include "simulatorprocess.h"
#include "ui_controler.h"
#include "widget.h"

#include <QQuickItem>
#include <QtTest>

// Every test shares one simulator process and picks which simulated entries are plugged with
// plugOnly before building its own Widget, so no test relies on the device state another one left.
class WidgetTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

    static void recordCalls(Widget &widget)
    {
        // Loads the recording scene, which collects each call made into it in its "calls"
        // property. The tests read that property to learn the order of calls.
        widget.view()->setSource(QUrl::fromLocalFile(QStringLiteral(RECORDING_SCENE)));
        QVERIFY(widget.view()->rootObject());
    }

    static QStringList calls(Widget &widget)
    {
        // Needs a root object, so it is only meaningful after recordCalls has loaded the recording
        // scene.
        return widget.view()->rootObject()->property("calls").toStringList();
    }

private slots:
    void initTestCase()
    {
        // Both entries start unplugged, so no mouse is present until a test plugs one.
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        // Done once here, before any Widget exists, so that every Widget the tests create finds
        // the simulator.
        simulator_.exportToEnvironment();
    }

    void connectionStartsTheScene_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("initUI");
        // The argument the scene receives in initUI tells the two families apart: entry 2 gives
        // true, entry 0 gives false.
        QTest::newRow("541 family") << 2 << "initUI boolean true";
        QTest::newRow("553 family") << 0 << "initUI boolean false";
    }

    void connectionStartsTheScene()
    {
        QFETCH(int, entry);
        QFETCH(QString, initUI);
        simulator_.plugOnly({entry});
        Widget widget;
        widget.setTiming(shortTiming());
        // The recording scene is loaded before checkDevice so that the connection's first calls
        // into the scene are recorded too.
        recordCalls(widget);
        widget.checkDevice();
        // Checked right after checkDevice returns, so the view is enabled before the queued scene
        // calls arrive.
        QVERIFY(widget.view()->isEnabled());
        // Both calls are queued: the scene sees initUI first, then run.
        QTRY_COMPARE(calls(widget), (QStringList{initUI, "run"}));

        widget.controller()->setBusy();
        widget.controller()->setBusy(300);
        // mid(2) skips initUI and run. A call with no argument records 0. Plain QCOMPARE rather
        // than QTRY: these calls reach the scene at once, unlike the two queued ones above.
        QCOMPARE(calls(widget).mid(2), (QStringList{"setProtectUI 0", "setProtectUI 300"}));
    }

    void windowSetUp()
    {
        QWidget unnamed;
        Ui_Controler first;
        // A host with no object name is named "Widget", sized 1000 by 640 and made frameless.
        first.setUp(&unnamed, nullptr);
        QCOMPARE(unnamed.objectName(), QStringLiteral("Widget"));
        QCOMPARE(unnamed.size(), QSize(1000, 640));
        QVERIFY(unnamed.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(first.view()->objectName(), QStringLiteral("ui_View"));

        QWidget named;
        named.setObjectName("main");
        Ui_Controler second;
        // A host that already has a name keeps it.
        second.setUp(&named, nullptr);
        QCOMPARE(named.objectName(), QStringLiteral("main"));

        named.move(100, 120);
        const QPoint start = named.pos();
        // The handlers move the window by a delta from its current position: +5 and -7 shift it by
        // (5, -7), and the opposite deltas bring it back to start.
        second.onXChanged(5);
        second.onYChanged(-7);
        QCOMPARE(named.pos(), start + QPoint(5, -7));
        second.onXChanged(-5);
        second.onYChanged(7);
        QCOMPARE(named.pos(), start);
    }

    // Without a tray (as here) the close button minimises: nothing could show a hidden window.
    void closeWithoutATrayMinimises()
    {
        // The test fails, rather than being skipped, where a system tray exists.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        simulator_.plugOnly({});
        Widget widget;
        widget.show();
        widget.controller()->onClose();
        QVERIFY(widget.isVisible());
        QVERIFY(widget.isMinimized());
        widget.checkDevice(); // a failed handshake leaves the window too
        QVERIFY(widget.isVisible());
    }

    void deviceChangesWithoutAMouseGiveOneCheck()
    {
        simulator_.plugOnly({});
        Widget widget;
        MessageLog messages;
        QElapsedTimer clock;
        clock.start();
        qint64 lastNotice = 0;
        for (int i = 0; i < 3; ++i) {
            // Taken just before the third notice, so the measured gap can only come out longer
            // than the real one.
            lastNotice = clock.elapsed();
            widget.deviceChangeNotified();
            QTest::qWait(300);
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages.lines().count("Device Error"), 1, 4000);
        QVERIFY(clock.elapsed() - lastNotice >= Widget::deviceCheckDelayMs);
        // The extra wait shows that no second check follows the first.
        QTest::qWait(500);
        QCOMPARE(messages.lines().count("Device Error"), 1);
    }

    // The scene's first command, sent as soon as it starts, finds the transport free: the
    // connection's own commands are over before the scene hears of the mouse.
    void sceneCommandsAtConnectionGoThrough()
    {
        simulator_.plugOnly({0});
        QTemporaryDir folder;
        const QString scene = folder.filePath("sending.qml");
        QFile file(scene);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The scene's initUI sends a report rate of 8 as soon as it is called.
        file.write("import QtQuick\nItem {\n"
                   "    function initUI(is541) { ui_View.ui_01H_SetReportRate(8) }\n"
                   "    function run() {}\n}\n");
        file.close();
        Widget widget;
        widget.setTiming(shortTiming());
        widget.view()->setSource(QUrl::fromLocalFile(scene));
        MessageLog messages;
        widget.checkDevice();
        // Reading the simulator's state for entry 0 shows that the command reached the device.
        QTRY_COMPARE(simulator_.state(0)["report_rate"].toInt(), 8);
        QVERIFY(!messages.contains("cmd Failed 01"));
    }

    void deviceChangesWhileConnectedAreIgnored()
    {
        simulator_.plugOnly({2});
        Widget widget;
        widget.setTiming(shortTiming());
        widget.checkDevice();
        QVERIFY(widget.deviceLink().inputLoopRunning());
        // Once the input loop runs, a device-change notice must not arm the check timer.
        widget.deviceChangeNotified();
        QVERIFY(!widget.deviceCheckTimer().isActive());
    }

    // Unplugging disables the view; the device watcher's notices bring the mouse back.
    void unplugAndPlugAgain()
    {
        simulator_.plugOnly({2});
        Widget widget;
        widget.setTiming(shortTiming());
        widget.checkDevice();
        QVERIFY(widget.view()->isEnabled());
        MessageLog messages;
        // The unplug is done through the simulator, not the widget, so the view must notice the
        // loss from the link itself.
        simulator_.ctl({"unplug"}, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!widget.view()->isEnabled(), 2000);
        simulator_.ctl({"plug"}, 2);
        QTRY_VERIFY_WITH_TIMEOUT(messages.contains("Device Connect"), 6000);
        // What the scene sent at its start may have been cut by the unplug: it then sends the
        // profile again, holding the view for a moment.
        QTRY_VERIFY(widget.view()->isEnabled());
    }

    // A mouse that is there but whose link fails is checked again on the device-check timer.
    void failedLinkIsTriedAgain_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("interface");
        QTest::newRow("541 family, event interface refused twice") << 2 << "event";
        QTest::newRow("553 family, challenge not sent twice") << 0 << "command";
    }

    void failedLinkIsTriedAgain()
    {
        QFETCH(int, entry);
        QFETCH(QString, interface);
        simulator_.plugOnly({entry});
        // Makes opening the named interface fail twice. Trace: checkDevice fails (error 1), the
        // timer's check fails (error 2), and the next timer check connects, all within three
        // delays.
        simulator_.ctl({"fault", "open", "2", interface}, entry);
        Widget widget;
        widget.setTiming(shortTiming());
        MessageLog messages;
        widget.checkDevice();
        QCOMPARE(messages.lines().count("Device Error"), 1);
        QVERIFY(widget.deviceCheckTimer().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(messages.contains("Device Connect"),
                                 3 * Widget::deviceCheckDelayMs);
        QCOMPARE(messages.lines().count("Device Error"), 2);
        // The scene holds the view for a moment after the connection.
        QTRY_VERIFY(widget.view()->isEnabled());
        QVERIFY(widget.deviceLink().inputLoopRunning());
        // A link that failed to open is not reported as a removed device.
        QVERIFY(!messages.contains("Device removed"));
    }

    void retriesEndUntilTheNextDeviceChange_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("fault");
        QTest::newRow("541 family, command interface refused")
            << 2 << QStringList{"fault", "open", "1000", "command"};
        // The mouse is there, but takes and answers nothing.
        QTest::newRow("541 family, every transfer refused")
            << 2 << QStringList{"fault", "transfer", "1000000"};
        QTest::newRow("553 family, every transfer refused")
            << 0 << QStringList{"fault", "transfer", "1000000"};
    }

    // The tries end after a few, and a mouse that never answers is never announced; the next
    // device change starts them again.
    void retriesEndUntilTheNextDeviceChange()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, fault);
        simulator_.plugOnly({entry});
        simulator_.ctl(fault, entry);
        Widget widget;
        widget.setTiming(shortTiming());
        MessageLog messages;
        widget.checkDevice();
        // One check comes from checkDevice and the others from timer retries. With a limit of 3,
        // for example, four "Device Error" lines are expected.
        const int checks = 1 + Widget::linkRetryLimit;
        QTRY_COMPARE_WITH_TIMEOUT(messages.lines().count("Device Error"), checks,
                                  (checks + 1) * Widget::deviceCheckDelayMs);
        // Waits one more shortened delay plus 500 ms to show that no further retry comes.
        QTest::qWait(shortTiming().milliseconds(Widget::deviceCheckDelayMs) + 500);
        QCOMPARE(messages.lines().count("Device Error"), checks);
        QVERIFY(!widget.deviceCheckTimer().isActive());
        QVERIFY(!messages.contains("Device Connect"));
        QVERIFY(messages.lines().filter("Detect Mouse!").isEmpty());

        // Sends the same kind of fault with a count of 0, so the mouse answers again.
        simulator_.ctl({fault[0], fault[1], "0"}, entry);
        // Unplugging and plugging again makes a device change, which starts the checks again.
        simulator_.ctl({"unplug"}, entry);
        simulator_.ctl({"plug"}, entry);
        QTRY_VERIFY_WITH_TIMEOUT(messages.contains("Device Connect"),
                                 3 * Widget::deviceCheckDelayMs);
        QTRY_VERIFY(widget.view()->isEnabled());
    }

    void keyChord_data()
    {
        using Keys = QList<QPair<bool, int>>;
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Shift + Alt + F12")
            << Keys{{true, 0xE1}, {true, 0xE2}, {true, 0x45}} << true;
        QTest::newRow("right Shift + right Alt + F12")
            << Keys{{true, 0xE5}, {true, 0xE6}, {true, 0x45}} << true;
        QTest::newRow("Ctrl + Alt + F12")
            << Keys{{true, 0xE0}, {true, 0xE2}, {true, 0x45}} << false;
        QTest::newRow("Shift released before F12")
            << Keys{{true, 0xE1}, {true, 0xE2}, {false, 0xE1}, {true, 0x45}} << false;
        QTest::newRow("F12 released, not pressed")
            << Keys{{true, 0xE1}, {true, 0xE2}, {false, 0x45}} << false;
    }

    void keyChord()
    {
        using Keys = QList<QPair<bool, int>>;
        QFETCH(Keys, keys);
        QFETCH(bool, shown);
        // No mouse is plugged: the chord shows the window even without one.
        simulator_.plugOnly({});
        Widget widget;
        widget.setTiming(shortTiming());
        // The window starts hidden, so a true result can only come from the chord.
        widget.hide();
        for (const auto &key : keys)
            widget.trackKeyChord(key.first, static_cast<uchar>(key.second));
        QCOMPARE(widget.isVisible(), shown);
    }

    void secondStartRestoresOnlyWithAMouse()
    {
        simulator_.plugOnly({2});
        Widget widget;
        widget.checkDevice();
        widget.hide();
        // The message another start sends shows the hidden window while the link is connected.
        // QTRY is used because the show may be queued.
        widget.receiveMessage(QString());
        QTRY_VERIFY(widget.isVisible());

        widget.deviceLink().state().setConnected(false);
        widget.hide();
        widget.receiveMessage(QString());
        // Lets any queued show run before checking that the window is still hidden once the state
        // says disconnected.
        QCoreApplication::processEvents();
        QVERIFY(widget.isHidden());
    }

    void quitEndsTheLoopWithZero()
    {
        simulator_.plugOnly({});
        Widget widget;
        // A zero-delay single shot runs exitSYS inside exec, so exec's return value shows the loop
        // ended with 0.
        QTimer::singleShot(0, &widget, &Widget::exitSYS);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(WidgetTest)
#include "tst_widget.moc"
