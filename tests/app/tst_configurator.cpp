// The configurator binary: single instance and its own folder as the working directory.
#include "heldconnections.h"
#include "runnablefolder.h"
#include "simulatorprocess.h"
#include "singleapplication.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QSettings>
#include <QtTest>

#include <csignal>

namespace {

// Copies the runnable folder, so that each test has an instance identity of its own.
bool copyRuntime(const QString &target)
{
    QString why;
    const bool copied = copyRunnableFolder(target, &why);
    if (!copied)
        qWarning("%s", qPrintable(why));
    return copied;
}

} // namespace

class ConfiguratorTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

    // With openFiles > 0 the program may hold at most that many files open.
    void startConfigurator(QProcess &process, const QString &folder, const QString &workingDir,
                           int openFiles = 0, const QStringList &arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KX720_SIMULATOR", simulator_.socketPath());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (openFiles > 0)
            process.start("bash",
                          {"-c", QStringLiteral("ulimit -n %1 && exec \"$0\"").arg(openFiles),
                           folder + "/configurator"});
        else
            process.start(folder + "/configurator", arguments);
        QVERIFY(process.waitForStarted());
    }

    static void waitForOutput(QProcess &process, QByteArray &output, const QByteArray &text)
    {
        QTRY_VERIFY_WITH_TIMEOUT((output += process.readAll()).contains(text), 10000);
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished();
    }

    // A configurator from its own copy of the runnable folder, connected to the simulated mouse.
    void startConnected(const QTemporaryDir &folder, QProcess &process, QByteArray &output)
    {
        QVERIFY(copyRuntime(folder.path()));
        startConfigurator(process, folder.path(), folder.path());
        waitForOutput(process, output, "Device Connect");
    }

private slots:
    void initTestCase() { QVERIFY(simulator_.start({"--entry", "2"})); }

    void secondStartWakesTheFirstAndExitsWithOne()
    {
        QTemporaryDir folder;
        QProcess first;
        QByteArray firstOutput;
        startConnected(folder, first, firstOutput);
        if (QTest::currentTestFailed())
            return;

        QProcess second;
        startConfigurator(second, folder.path(), folder.path());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(!second.readAll().contains("Device Connect"));
        waitForOutput(first, firstOutput, "another start asked for the window");
        stop(first);
    }

    // A flood of warnings and one of a megabyte leave the program running and answering: one
    // box shows the last of them, cut short.
    void warningFloodsLeaveItAnswering()
    {
        QTemporaryDir folder;
        QProcess first;
        QByteArray firstOutput;
        startConnected(folder, first, firstOutput);
        if (QTest::currentTestFailed())
            return;
        const QString program = folder.path() + "/configurator";
        const auto send = [&](const QStringList &options) {
            QProcess sender;
            sender.setProcessChannelMode(QProcess::MergedChannels);
            sender.start(QStringLiteral(SEND_COPYDATA),
                         options + QStringList{program, "9487", "w"});
            // configurator's output is read meanwhile: a full pipe would hold it up. Under the
            // sanitizers the flood alone takes both processes some 50 s of CPU, longer when other
            // tests share the cores: the limit only stops a sender that hangs.
            QDeadlineTimer deadline(240000);
            while (sender.state() != QProcess::NotRunning && !deadline.hasExpired()) {
                first.waitForReadyRead(10);
                firstOutput += first.readAll();
                sender.waitForFinished(0);
            }
            const bool sent = sender.state() == QProcess::NotRunning && sender.exitCode() == 0;
            if (!sent)
                qWarning("send-copydata: %s", sender.readAll().constData());
            return sent;
        };
        QVERIFY(send({"--repeat", "10000"}));
        QVERIFY(send({"--fill", "1000000"}));
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        startConfigurator(second, folder.path(), folder.path());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 1);
        waitForOutput(first, firstOutput, "another start asked for the window");
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    }

    // Connections held open by another program, far more than the program has files for,
    // neither silence it nor keep a second start out, nor let it become a second instance.
    void heldConnectionsLeaveItAnswering()
    {
        constexpr int heldCount = 2000;
        QVERIFY2(heldconnections::raiseFileLimit(heldCount + 256),
                 "this test holds 2,000 connections open");

        QTemporaryDir folder;
        QVERIFY(copyRuntime(folder.path()));
        QProcess first;
        startConfigurator(first, folder.path(), folder.path(), 256);
        QByteArray firstOutput;
        waitForOutput(first, firstOutput, "Device Connect");

        // A full pipe would hold the program up: its output is read between the connections.
        const auto held =
            heldconnections::hold(SingleApplication::instanceName(folder.path() + "/configurator"),
                                  heldCount, [&] { firstOutput += first.readAll(); });
        // While the last of them are still held, a second start is let in and wakes the first.
        QProcess second;
        startConfigurator(second, folder.path(), folder.path());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 1);
        waitForOutput(first, firstOutput, "another start asked for the window");
        QVERIFY(firstOutput.contains("connections open; the oldest closed"));

        // Every held connection is closed by the program: the oldest by newer ones, the rest
        // when their time is up.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(held.begin(), held.end(),
                        [](const auto &socket) {
                            if (socket->state() != QLocalSocket::UnconnectedState)
                                socket->waitForDisconnected(0);
                            return socket->state() == QLocalSocket::UnconnectedState;
                        }),
            SingleApplication::messageTimeoutMs + 3000);
        stop(first);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    }

    void findsItsFilesWhenStartedFromAnotherFolder()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        QVERIFY(copyRuntime(folder.path()));
        {
            QSettings config(folder.filePath("modules/setting/apConfig.bin"), QSettings::IniFormat);
            config.setValue("common/language", "ChineseSimplified");
        }
        QProcess program;
        startConfigurator(program, folder.path(), elsewhere.path());
        QByteArray output;
        waitForOutput(program, output, QString::fromUtf8("notice: Info: 检测到鼠标!").toUtf8());
        stop(program);
    }

    // --wire-log with a file name relative to where the program was started: the file holds
    // every transfer of the start on the command interface, as the mouse logged them.
    void wireLogOfAStart()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        QVERIFY(copyRuntime(folder.path()));
        simulator_.clearLog();
        QProcess program;
        startConfigurator(program, folder.path(), elsewhere.path(), 0, {"--wire-log", "bug.log"});
        QByteArray output;
        waitForOutput(program, output, "Device Connect");
        stop(program);

        const auto commandTransfers = [](const QList<QJsonObject> &log) {
            QStringList transfers;
            for (const QJsonObject &line : log) {
                if (line.value("iface").toString() == QLatin1String("command"))
                    transfers << line.value("op").toString() + ' ' + line.value("data").toString();
            }
            return transfers;
        };
        QFile file(elsewhere.filePath("bug.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> wireLog;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                wireLog << QJsonDocument::fromJson(line).object();
        }
        const QStringList logged = commandTransfers(wireLog);
        // The handshake's challenge first, on an interface opened for it.
        QVERIFY(logged.size() >= 3);
        QCOMPARE(logged.first(), QStringLiteral("open "));
        QVERIFY2(logged.at(1).startsWith("set_feature 0000"), qPrintable(logged.at(1)));
        QCOMPARE(logged, commandTransfers(simulator_.log()));
    }

    // The end of a desktop session: the program, the X server and the mouse's link go at once,
    // as a log-out ends them. Qt then leaves through exit() when the X connection breaks, while
    // the input loop and the command queue may be using the HID bus. Many times, at several
    // moments after the connection: no crash (nor a sanitizer's abort), and no settings file
    // left locked.
    void endsCleanlyWithItsSession()
    {
        QTemporaryDir folder;
        QVERIFY(copyRuntime(folder.path()));
        constexpr int sessions = 50;
        QStringList ends;
        for (int round = 0; round < sessions; ++round) {
            QProcess xvfb;
            xvfb.start("Xvfb",
                       {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
            QVERIFY(xvfb.waitForStarted());
            while (!xvfb.canReadLine() && xvfb.waitForReadyRead(10000)) {
            }
            const QByteArray display = xvfb.readLine().trimmed();
            QVERIFY2(!display.isEmpty(), "Xvfb gave no display");
            SimulatorProcess mouse;
            QVERIFY(mouse.start({"--entry", round % 2 ? "0" : "2"}));

            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("KX720_SIMULATOR", mouse.socketPath());
            environment.insert("DISPLAY", ":" + QString::fromLatin1(display));
            environment.remove("QT_QPA_PLATFORM");
            // Leaving through exit() from inside the event loop leaves what main holds alive:
            // a leak check at that exit would list all of it. Under the sanitizers this test
            // looks for crashes and their other reports, not for leaks.
            const QString sanitizer = environment.value("ASAN_OPTIONS");
            if (!sanitizer.isEmpty())
                environment.insert("ASAN_OPTIONS", sanitizer + ":detect_leaks=0");
            QProcess program;
            program.setProcessEnvironment(environment);
            program.setWorkingDirectory(folder.path());
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(folder.filePath("configurator"), {});
            QVERIFY(program.waitForStarted());
            QByteArray output;
            waitForOutput(program, output, "Device Connect");
            // From at once after the connection, while the scene sends its first commands, to a
            // moment later, when the link is idle.
            QTest::qWait((round % 5) * 60);

            for (const qint64 pid : {program.processId(), mouse.processId(), xvfb.processId()})
                ::kill(static_cast<pid_t>(pid), SIGTERM);
            QVERIFY(program.waitForFinished(10000));
            output += program.readAll();
            xvfb.waitForFinished(5000);
            QVERIFY2(program.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("round %1 crashed:\n%2")
                                    .arg(round)
                                    .arg(QString::fromLocal8Bit(output.right(3000)))));
            QVERIFY2(!output.contains("Sanitizer") && !output.contains("runtime error"),
                     output.constData());
            ends << QString::number(program.exitCode());
            QDirIterator locks(folder.path(), {"*.lock"}, QDir::Files | QDir::Hidden,
                               QDirIterator::Subdirectories);
            QVERIFY2(!locks.hasNext(), qPrintable(locks.hasNext() ? locks.next() : QString()));
        }
        // Each round ends by the signal (0) or by the broken X connection (1).
        QCOMPARE(ends.filter(QRegularExpression("^[01]$")).size(), sessions);
    }

    // --help and --version answer at once, with no window, no device and no word to a running
    // instance; both programs.
    void commandLineAnswers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answer");
        QTest::newRow("configurator --version") << "configurator"
                                                << "--version"
                                                << "configurator 1.0\n";
        QTest::newRow("configurator --help") << "configurator"
                                             << "--help"
                                             << "--autostart on|off";
        QTest::newRow("update --version") << "update/is553type/update"
                                          << "--version"
                                          << "update 1.0\n";
        QTest::newRow("update -h") << "update/is553type/update"
                                   << "-h"
                                   << "Usage: update";
    }

    void commandLineAnswers()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, answer);
        QTemporaryDir folder;
        QProcess first;
        QByteArray firstOutput;
        startConnected(folder, first, firstOutput);
        if (QTest::currentTestFailed())
            return;

        QProcess asked;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM"); // no platform at all: it must not need one
        asked.setProcessEnvironment(environment);
        const QString path = program == "configurator"
                                 ? folder.filePath(program)
                                 : QStringLiteral(KX_RUNTIME_DIR "/") + program;
        asked.start(path, {option});
        QVERIFY(asked.waitForFinished(10000));
        QCOMPARE(asked.exitStatus(), QProcess::NormalExit);
        QCOMPARE(asked.exitCode(), 0);
        const QString output = QString::fromUtf8(asked.readAllStandardOutput());
        QVERIFY2(answer.endsWith('\n') ? output == answer : output.contains(answer),
                 qPrintable(output));
        QTest::qWait(200);
        firstOutput += first.readAll();
        QVERIFY(!firstOutput.contains("another start asked for the window"));
        stop(first);
    }

    // --autostart on writes a desktop entry that starts this program with the session; off
    // removes it.
    void autostartEntry()
    {
        QTemporaryDir folder;
        QTemporaryDir config;
        QVERIFY(copyRuntime(folder.path()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        const auto run = [&](const QStringList &arguments) {
            QProcess program;
            program.setProcessEnvironment(environment);
            program.start(folder.filePath("configurator"), arguments);
            return program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit
                       ? program.exitCode()
                       : -1;
        };
        const QString entry = config.filePath("autostart/com.torva.kx720.desktop");
        QCOMPARE(run({"--autostart", "on"}), 0);
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        QVERIFY2(
            text.contains("\nExec=\"" +
                          QFileInfo(folder.filePath("configurator")).canonicalFilePath().toUtf8() +
                          "\"\n"),
            text.constData());
        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        QVERIFY(validate.waitForFinished(10000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
        QCOMPARE(run({"--autostart", "off"}), 0);
        QVERIFY(!QFileInfo::exists(entry));
        QCOMPARE(run({"--autostart", "sometimes"}), 2);
    }

    // The test runner forbids real hidraw devices: a program that would reach them through
    // hidapi stops at once and says why, instead of talking to a mouse on the desk.
    void realHidrawIsRefusedUnderTheTestRunner()
    {
        QTemporaryDir folder;
        QVERIFY(copyRuntime(folder.path()));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("KX720_SIMULATOR");
        environment.insert("KX720_FORBID_HIDRAW", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(folder.path() + "/configurator", {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QVERIFY(program.readAll().contains("may not open real hidraw devices"));
    }
};

QTEST_GUILESS_MAIN(ConfiguratorTest)
#include "tst_configurator.moc"
