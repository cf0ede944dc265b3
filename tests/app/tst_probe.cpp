// configurator --probe: the real program against the simulated mouse, as text and as JSON.
#include "journey.h"
#include "platformchoice.h"
#include "probe.h"
#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The configurator binary under test, found through the build-time KX_RUNTIME_DIR; the
// settings-folder checks below expect the probe to report that same folder.
const QString program = QStringLiteral(KX_RUNTIME_DIR "/configurator");

// Result of one run; exitCode stays -1 and output empty unless the process finished normally, so
// no row's expected exit code can match a hang or crash.
struct Answer {
    int exitCode = -1;
    QString output;
};

// Runs a program to completion in the given environment, the caller's own by default, and collects
// only standard output, decoded as UTF-8. It waits at most ten seconds, and standard error is
// never read.
Answer run(const QString &path, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    // A timeout or abnormal exit returns the default Answer rather than partial output, so the
    // exit-code comparison fails plainly.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// A mouse's nodes as "path failure page:usage/role ...", one string per node.
QStringList nodeSummary(const QJsonObject &mouse)
{
    // One string per node in the report's "nodes" array, in array order, so the comparison also
    // checks the order of nodes.
    QStringList nodes;
    // Each line is path, failure word, then every usage as page:usage/role, e.g. "sim:2:command
    // opens ff00:ff01/command" for a node with one usage.
    for (const QJsonValue &value : mouse["nodes"].toArray()) {
        const QJsonObject node = value.toObject();
        QString line = node["path"].toString() + ' ' + node["failure"].toString();
        for (const QJsonValue &usage : node["usages"].toArray())
            line += ' ' + usage["usage_page"].toString() + ':' + usage["usage"].toString() + '/' +
                    usage["role"].toString();
        // The boolean "opens" must be true exactly when "failure" is "opens"; a mismatch is
        // appended to the line, so the list comparison fails and shows which node disagreed.
        if (node["opens"].toBool() != (node["failure"] == "opens"))
            line += " (opens disagrees)";
        nodes.append(line);
    }
    return nodes;
}

// Resolves symlinks and relative parts so two spellings of the same folder compare equal; a path
// that does not exist gives an empty string.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

// Runs the real probe end to end against a simulator, and checks the platform and session choices
// directly through their functions.
class ProbeTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: a simulator served so, a fault set on its mouse (for both runs), and what the probe
    // says of it, the mouse's part of the text word for word and its nodes as the JSON lists them.
    void reportsTheMice_data()
    {
        // serve holds the simulator's start arguments; fault is a control command sent to the
        // running simulator, empty for none.
        QTest::addColumn<QStringList>("serve");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("nodes");
        // fix says whether the "sudo udevadm control --reload" hint must appear, checked in the
        // text and in the JSON "fix" field alike.
        QTest::addColumn<bool>("fix");

        QTest::newRow("mouse present")
            << QStringList{"--entry", "2"} << QStringList{} << 0
            << "mouse: entry 2, TORVA KX720 Mouse, 260d:1106\n"
               "  sim:2:command: opens\n    ff00:ff01 command interface\n"
               "  sim:2:event: opens\n    ff02:00f0 event interface\n"
               "  ready\nready: yes\n"
            << QStringList{"sim:2:command opens ff00:ff01/command",
                           "sim:2:event opens ff02:00f0/event"}
            << false;
        QTest::newRow("one hidraw node for all collections")
            << QStringList{"--entry", "0", "--hidraw"} << QStringList{} << 0
            << "mouse: entry 0, TORVA KX720 Mouse, 04d9:abcd\n"
               "  sim:0:hidraw: opens\n    ff00:ff00 command interface\n"
               "    ff01:ff01 event interface\n    ff00:ff01 other\n"
               "  ready\nready: yes\n"
            << QStringList{"sim:0:hidraw opens ff00:ff00/command ff01:ff01/event ff00:ff01/other"}
            << false;
        // With the mouse unplugged the nodes column is empty, which also tells reportsTheMice to
        // expect no mice and stop after the top-level checks.
        QTest::newRow("no mouse")
            << QStringList{"--entry", "2", "--unplugged"} << QStringList{} << 1
            << "mouse: none found; the catalogue knows 04d9:abcd, 260d:abcd, 260d:1106\n"
               "ready: no, no mouse found\n"
            << QStringList{} << false;
        QTest::newRow("permission denied")
            << QStringList{"--entry", "2"} << QStringList{"fault", "deny"} << 1
            << "mouse: entry 2, TORVA KX720 Mouse, 260d:1106\n"
               "  sim:2:command: permission denied\n    ff00:ff01 command interface\n"
               "  sim:2:event: permission denied\n    ff02:00f0 event interface\n"
               "  not ready: its interfaces do not all open\n"
               "ready: no, no mouse found can be used\n\n"
               "The TORVA KX720 Mouse is plugged in, but this user may not open it (permission "
               "denied on sim:2:command)."
            << QStringList{"sim:2:command permission denied ff00:ff01/command",
                           "sim:2:event permission denied ff02:00f0/event"}
            << true;
        // Only part of the text is given here, since the text column is matched with contains
        // rather than equality.
        QTest::newRow("permission denied on the hidraw node")
            << QStringList{"--entry", "2", "--hidraw"} << QStringList{"fault", "deny"} << 1
            << "  sim:2:hidraw: permission denied\n    ff00:ff01 command interface\n"
               "    ff02:00f0 event interface\n  not ready: its interfaces do not all open\n"
            << QStringList{"sim:2:hidraw permission denied ff00:ff01/command ff02:00f0/event"}
            << true;
        // The JSON failure word is "failed" while the text adds the reason in parentheses; this
        // row expects no udev hint.
        QTest::newRow("the event interface fails to open")
            << QStringList{"--entry", "2"} << QStringList{"fault", "open", "2", "event"} << 1
            << "  sim:2:command: opens\n    ff00:ff01 command interface\n"
               "  sim:2:event: failed (injected open fault)\n    ff02:00f0 event interface\n"
               "  not ready: its interfaces do not all open\n"
            << QStringList{"sim:2:command opens ff00:ff01/command",
                           "sim:2:event failed ff02:00f0/event"}
            << false;
    }

    void reportsTheMice()
    {
        QFETCH(QStringList, serve);
        QFETCH(QStringList, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        QFETCH(QStringList, nodes);
        QFETCH(bool, fix);
        // The simulator lives for this test function; the probe finds it only through
        // KX720_SIMULATOR below.
        SimulatorProcess mouse;
        QVERIFY(mouse.start(serve));
        // The fault is applied before either probe runs, so the text and JSON reports describe the
        // same faulted mouse; the test stops unless the simulator accepts it.
        if (!fault.isEmpty()) {
            bool ok = false;
            mouse.ctl(fault, -1, &ok);
            QVERIFY(ok);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KX720_SIMULATOR", mouse.socketPath());

        const Answer version = run(program, {"--version"});
        const Answer plain = run(program, {"--probe"}, environment);
        QCOMPARE(plain.exitCode, exitCode);
        // The session line must follow the version line directly, and in this test's environment
        // it reads none.
        QVERIFY2(plain.output.startsWith(version.output + "session: none\n"),
                 qPrintable(plain.output));
        QVERIFY2(plain.output.contains("\nkey capture: window\n"), qPrintable(plain.output));
        QVERIFY2(
            plain.output.contains(
                QStringLiteral("settings folder: %1 (beside the program)\n").arg(KX_RUNTIME_DIR)),
            qPrintable(plain.output));
        QVERIFY2(plain.output.contains(text), qPrintable(plain.output));
        // Comparing the boolean both requires the hint when fix is true and forbids it when fix is
        // false.
        QCOMPARE(plain.output.contains("sudo udevadm control --reload"), fix);

        // A second run with the same environment and fault, asking for JSON.
        const Answer json = run(program, {"--probe", "--json"}, environment);
        QCOMPARE(json.exitCode, exitCode);
        QJsonParseError error;
        const QJsonObject report = QJsonDocument::fromJson(json.output.toUtf8(), &error).object();
        // The error is checked after .object() because a failed parse yields an empty object; the
        // raw output is printed on failure.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(json.output));
        QCOMPARE("configurator " + report["version"].toString() + '\n', version.output);
        QCOMPARE(report["session"]["type"].toString(), "none");
        QCOMPARE(report["session"]["key_capture"].toString(), "window");
        QCOMPARE(canonical(report["settings_folder"].toString()), canonical(KX_RUNTIME_DIR));
        // The overall ready flag, like the mouse's own below, follows the exit code: 0 means
        // ready.
        QCOMPARE(report["ready"].toBool(), exitCode == 0);
        QCOMPARE(report["fix"].toString().contains("sudo udevadm control --reload"), fix);
        const QJsonArray mice = report["mice"].toArray();
        // An empty nodes column means no mouse is listed; otherwise exactly one mouse is expected.
        QCOMPARE(mice.size(), nodes.isEmpty() ? 0 : 1);
        if (mice.isEmpty())
            return;
        QCOMPARE(nodeSummary(mice[0].toObject()), nodes);
        QCOMPARE(mice[0]["ready"].toBool(), exitCode == 0);
        QCOMPARE(mice[0]["name"].toString(), "TORVA KX720 Mouse");
    }

    // Beside a configurator that runs on an X server with the mouse connected, the probe of the
    // same program answers on its own: the running one is not woken, and the mouse opens.
    void answersBesideARunningConfigurator()
    {
        // Journey prepares the simulator with entry 2 and starts a configurator; the probes below
        // run the copy in journey.folder(), so both are the same program and that folder is the
        // reported settings folder.
        Journey journey;
        QVERIFY2(journey.prepare({"--entry", "2"}), qPrintable(journey.error()));
        QVERIFY2(journey.start(), qPrintable(journey.error()));
        const QString copy = journey.folder() + "/configurator";

        // In Journey's environment the probe must see an X11 session on xcb with full key capture,
        // and the mouse's command node must open.
        const Answer x11 = run(copy, {"--probe"}, journey.environment());
        QCOMPARE(x11.exitCode, 0);
        QVERIFY2(x11.output.contains("session: x11\nwindow platform: xcb\nkey capture: yes\n"),
                 qPrintable(x11.output));
        QVERIFY2(
            x11.output.contains("settings folder: " + journey.folder() + " (beside the program)\n"),
            qPrintable(x11.output));
        QVERIFY2(x11.output.contains("  sim:2:command: opens\n"), qPrintable(x11.output));

        // Only XDG_SESSION_TYPE changes; as checked below, the platform still resolves to xcb, so
        // key capture is reported as partial and the show shortcut as capture.
        QProcessEnvironment wayland = journey.environment();
        wayland.insert("XDG_SESSION_TYPE", "wayland");
        const Answer partial = run(copy, {"--probe", "--json"}, wayland);
        QCOMPARE(partial.exitCode, 0);
        const QJsonObject session =
            QJsonDocument::fromJson(partial.output.toUtf8())["session"].toObject();
        QCOMPARE(session["type"].toString(), "wayland");
        QCOMPARE(session["platform"].toString(), "xcb");
        QCOMPARE(session["key_capture"].toString(), "partial");
        QCOMPARE(session["show_shortcut"].toString(), "capture");

        // Left to choose, the program runs natively on Wayland and records in its window.
        wayland.remove("QT_QPA_PLATFORM");
        // A Wayland display is named as well, since platformFor picks wayland only then: the two
        // console rows of choosesThePlatform differ only in that value.
        wayland.insert("WAYLAND_DISPLAY", "wayland-0");
        const QJsonObject native =
            QJsonDocument::fromJson(
                run(copy, {"--probe", "--json"}, wayland).output.toUtf8())["session"]
                .toObject();
        QCOMPARE(native["platform"].toString(), "wayland");
        QCOMPARE(native["key_capture"].toString(), "window");

        // Gives the running configurator time to log any wake request a probe might have sent
        // before its output is searched.
        QTest::qWait(200);
        // None of the three probes may have woken the running instance; stopping it must then
        // succeed.
        QVERIFY(!journey.output().contains("another start asked for the window"));
        QVERIFY(journey.stop());
    }

    // The platform the window runs on: native Wayland in a Wayland session, else X11; the
    // user's QT_QPA_PLATFORM wins.
    void choosesThePlatform_data()
    {
        QTest::addColumn<QString>("qpaPlatform");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<bool>("plugin");
        QTest::addColumn<QString>("platform");
        // Columns in order: QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY, whether the
        // Wayland plugin is available, and the expected platform name.
        QTest::newRow("x11") << ""
                             << "x11"
                             << "" << true << "xcb";
        QTest::newRow("x11 beside a nested compositor") << ""
                                                        << "x11"
                                                        << "wayland-1" << true << "xcb";
        QTest::newRow("wayland") << ""
                                 << "wayland"
                                 << "wayland-0" << true << "wayland";
        // Without the plugin a Wayland session falls back to xcb.
        QTest::newRow("wayland without the plugin") << ""
                                                    << "wayland"
                                                    << "wayland-0" << false << "xcb";
        // A console session type with a Wayland display named still gives wayland; the same
        // session without one gives xcb in the last row.
        QTest::newRow("compositor started from a console") << ""
                                                           << "tty"
                                                           << "wayland-0" << true << "wayland";
        QTest::newRow("user chose XWayland") << "xcb"
                                             << "wayland"
                                             << "wayland-0" << true << "xcb";
        // With a list in QT_QPA_PLATFORM the expected result is its first entry, wayland, even in
        // an X11 session with no Wayland display.
        QTest::newRow("user's list") << "wayland;xcb"
                                     << "x11"
                                     << "" << true << "wayland";
        QTest::newRow("console") << ""
                                 << "tty"
                                 << "" << true << "xcb";
    }

    void choosesThePlatform()
    {
        QFETCH(QString, qpaPlatform);
        QFETCH(QString, sessionType);
        QFETCH(QString, waylandDisplay);
        QFETCH(bool, plugin);
        QFETCH(QString, platform);
        // The four values are passed as one aggregate in column order.
        QCOMPARE(platformchoice::platformFor({qpaPlatform, sessionType, waylandDisplay, plugin}),
                 platform);
    }

    // The session and what capture there means, from the variables and the X server's answer.
    void describesTheSession_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("support");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("capture");
        QTest::addColumn<QString>("detail");

        // The capture support values are stored as int in the data table and cast back to
        // input::CaptureSupport in describesTheSession.
        const int none = int(input::CaptureSupport::NoXServer);
        const int noXInput = int(input::CaptureSupport::NoXInput2);
        const int available = int(input::CaptureSupport::Available);
        QTest::newRow("x11") << "x11"
                             << ""
                             << ":0" << available << "xcb"
                             << "x11"
                             << "yes"
                             << "any window";
        // With no declared type, a DISPLAY alone makes the session x11, and the detail names that
        // DISPLAY.
        QTest::newRow("x11 guessed from DISPLAY") << ""
                                                  << ""
                                                  << ":1" << available << "xcb"
                                                  << "x11"
                                                  << "yes"
                                                  << "DISPLAY=:1";
        // Without XInput 2 an X11 session captures keys only in the window.
        QTest::newRow("x11 without XInput 2") << "x11"
                                              << ""
                                              << ":0" << noXInput << "xcb"
                                              << "x11"
                                              << "window"
                                              << "has no XInput 2";
        // Wayland with XWayland answering and the window on xcb gives partial capture; the detail
        // contains "only".
        QTest::newRow("wayland with XWayland") << "wayland"
                                               << "wayland-0"
                                               << ":0" << available << "xcb"
                                               << "wayland"
                                               << "partial"
                                               << "only";
        // With nothing declared, WAYLAND_DISPLAY alone makes the type wayland; with no X server,
        // capture is window only.
        QTest::newRow("wayland guessed, no XWayland") << ""
                                                      << "wayland-0"
                                                      << "" << none << "xcb"
                                                      << "wayland"
                                                      << "window"
                                                      << "no XWayland (DISPLAY is not set)";
        // A declared x11 type is kept even when no X server answers; the detail names the DISPLAY
        // tried.
        QTest::newRow("x11 declared, no server answers") << "x11"
                                                         << ""
                                                         << ":5" << none << "xcb"
                                                         << "x11"
                                                         << "window"
                                                         << "no X server answers at DISPLAY=:5";
        // A tty session reports type none, matching the "session: none" line reportsTheMice
        // expects.
        QTest::newRow("console") << "tty"
                                 << ""
                                 << "" << none << "xcb"
                                 << "none"
                                 << "window"
                                 << "no X server (DISPLAY is not set)";
        // Running natively on Wayland drops capture to the window even though an X server answers.
        QTest::newRow("native wayland beside XWayland") << "wayland"
                                                        << "wayland-0"
                                                        << ":0" << available << "wayland"
                                                        << "wayland"
                                                        << "window"
                                                        << "the window runs on wayland";
    }

    void describesTheSession()
    {
        QFETCH(QString, declared);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, display);
        QFETCH(int, support);
        QFETCH(QString, platform);
        QFETCH(QString, type);
        QFETCH(QString, capture);
        QFETCH(QString, detail);
        // describeSession takes the declared type, the Wayland display, the X server's answer as
        // support plus DISPLAY, and the window platform.
        const probe::Session session = probe::describeSession(
            declared, waylandDisplay,
            {static_cast<input::CaptureSupport>(support), display.toStdString()}, platform);
        QCOMPARE(session.type, type);
        QCOMPARE(session.keyCapture, capture);
        // detail is matched as a substring, so each row gives only a telling fragment.
        QVERIFY2(session.detail.contains(detail), qPrintable(session.detail));
    }
};

// A main without a GUI application suits these tests, which only start processes and call
// functions.
QTEST_GUILESS_MAIN(ProbeTest)
#include "tst_probe.moc"
