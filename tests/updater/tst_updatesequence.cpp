// The whole update against the simulated mouse, with the real programming library: the switch
// into the boot loader, the programming, the retries, and the update binary in its folder. In
// process the pauses and retry delays are shortened; the binary keeps the prescribed ones.
#include "firmwareimage.h"
#include "shorttiming.h"
#include "simulatorprocess.h"
#include "widget.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr int flashSize = 64 * 512;
const QString imageFolder = QStringLiteral(KX_RUNTIME_DIR "/update/is553type");

} // namespace

class UpdateSequenceTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QTemporaryDir folder_;
    QByteArray expectedFlash_;

    QString mode() const { return simulator_.state(0).value("mode").toString(); }

    QByteArray flash() const
    {
        return QByteArray::fromHex(simulator_.ctl({"flash"}, 0).trimmed().toLatin1());
    }

    void enterBootloader() const
    {
        if (mode() == QLatin1String("bootloader"))
            return;
        UpdateLink link(shortTiming());
        link.setMouseIds(0x04d9, 0xabcd);
        QCOMPARE(link.findDevice(), 0);
        QVERIFY(link.enterBootLoader(0));
        QTRY_COMPARE(mode(), QStringLiteral("bootloader"));
    }

    static void click(Widget &widget)
    {
        QTRY_VERIFY(widget.watching());
        auto *update = widget.findChild<QPushButton *>("updateButton");
        QVERIFY(update->isEnabled());
        update->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0"}));
        simulator_.exportToEnvironment();
        QVERIFY(QFile::copy(imageFolder + "/data.bin", folder_.filePath("data.bin")));
        QVERIFY(QDir::setCurrent(folder_.path()));
        QFile file(folder_.filePath("data.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const fwimage::Image image = fwimage::parse(file.readAll());
        QVERIFY(image.rejection.isEmpty());
        expectedFlash_ = image.image.leftJustified(flashSize, '\xff');
    }

    void mousePresentAtStart()
    {
        QVERIFY(flash() != expectedFlash_);
        Widget widget(ispdll(), shortTiming());
        QCOMPARE(widget.state(), updater::MousePresent);
        QCOMPARE(widget.statusNumber(), 0);
        click(widget);
        QCOMPARE(widget.statusNumber(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(widget.statusNumber(), 7, 10000);
        QCOMPARE(widget.failureCount(), 0);
        QCOMPARE(flash(), expectedFlash_);
        const QJsonObject boot = simulator_.state(0).value("bootloader").toObject();
        QCOMPARE(boot.value("locked").toBool(), true);
        QCOMPARE(QString::number(boot.value("checksum").toInt(), 16),
                 widget.findChild<QLineEdit *>("checksumField")->text());
        // The mouse comes back in normal mode: waiting again, with the auto-update flag.
        QTRY_COMPARE(widget.state(), updater::Waiting);
        QVERIFY(widget.autoUpdate());
        QCOMPARE(mode(), QStringLiteral("normal"));
    }

    // A boot loader already there goes straight to state 2; an erase that fails once is
    // repeated after the retry delay and the count goes back to 0.
    void bootloaderAtStartAndOneFailure()
    {
        enterBootloader();
        Widget widget(ispdll(), shortTiming());
        QCOMPARE(widget.state(), updater::Bootloader);
        QCOMPARE(widget.statusNumber(), 1);
        simulator_.ctl({"fault", "erase", "1"}, 0);
        QTest::ignoreMessage(QtDebugMsg, "Erase Error");
        click(widget);
        QCOMPARE(widget.failureCount(), 1);
        QCOMPARE(widget.state(), updater::Bootloader);
        QVERIFY(!widget.findChild<QPushButton *>("exitButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(widget.statusNumber(), 7, 8000);
        QCOMPARE(widget.failureCount(), 0);
        QCOMPARE(flash(), expectedFlash_);
        QTRY_COMPARE(mode(), QStringLiteral("normal"));
    }

    void threeFailuresGiveUp()
    {
        Widget widget(ispdll(), shortTiming());
        QCOMPARE(widget.state(), updater::MousePresent);
        simulator_.ctl({"fault", "erase", "3"}, 0);
        click(widget);
        QTRY_COMPARE_WITH_TIMEOUT(widget.statusNumber(), 8, 16000);
        QCOMPARE(widget.failureCount(), 3);
        QCOMPARE(widget.state(), updater::Idle);
        QVERIFY(widget.findChild<QPushButton *>("exitButton")->isEnabled());
        // Given up: the boot loader stays, and the window ignores devices.
        QCOMPARE(mode(), QStringLiteral("bootloader"));
        widget.deviceChangeProc(1);
        QCOMPARE(widget.state(), updater::Idle);
    }

    // Unplugged while programming, the attempt fails; plugged again, the boot loader is back
    // and the retry programs the flash.
    void unplugDuringProgramming()
    {
        enterBootloader();
        Widget widget(ispdll(), shortTiming());
        QCOMPARE(widget.state(), updater::Bootloader);
        auto *bar = widget.findChild<QProgressBar *>("progressBar");
        bool unplugged = false;
        connect(bar, &QProgressBar::valueChanged, this, [this, &unplugged](int value) {
            if (value == 64 + 3 && !unplugged) {
                unplugged = true;
                simulator_.ctl({"unplug"}, 0);
            }
        });
        QTest::ignoreMessage(QtDebugMsg, "Program Error");
        click(widget);
        QCOMPARE(widget.failureCount(), 1);
        QCOMPARE(widget.presence(), -1);
        simulator_.ctl({"plug"}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(widget.statusNumber(), 7, 8000);
        QCOMPARE(flash(), expectedFlash_);
        QTRY_COMPARE(mode(), QStringLiteral("normal"));
    }

    // The binary, started from its own folder under Xvfb against a mouse of its own, finds
    // data.bin and the mouse; a press on its focused "Update" button programs the flash.
    void updateBinaryEndToEnd()
    {
        QVERIFY2(!QStandardPaths::findExecutable("Xvfb").isEmpty(), "Xvfb is not installed");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is not installed");
        QProcess xvfb;
        // -noreset: otherwise the server starts over between clients and refuses them meanwhile.
        xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
        QVERIFY(xvfb.waitForStarted());
        while (!xvfb.canReadLine() && xvfb.waitForReadyRead(10000)) {
        }
        const QString display = ":" + QString::fromLatin1(xvfb.readLine().trimmed());
        QVERIFY(display.size() > 1);

        SimulatorProcess mouse;
        QVERIFY(mouse.start({"--entry", "0"}));
        QTemporaryDir runtime;
        for (const char *file : {"update", "data.bin"})
            QVERIFY(QFile::copy(imageFolder + "/" + file, runtime.filePath(file)));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
        environment.insert("KX720_SIMULATOR", mouse.socketPath());
        QProcess update;
        update.setProcessEnvironment(environment);
        update.setProcessChannelMode(QProcess::MergedChannels);
        update.setWorkingDirectory(QDir::tempPath());
        update.start(runtime.filePath("update"), {});
        QVERIFY(update.waitForStarted());
        QByteArray output;
        QTRY_VERIFY2_WITH_TIMEOUT((output += update.readAll()).contains("Connected to the Device!"),
                                  output.constData(), 20000);

        const auto xdotool = [&](const QStringList &arguments) {
            QProcess tool;
            tool.setProcessEnvironment(environment);
            tool.start("xdotool", arguments);
            return tool.waitForFinished(10000) && tool.exitCode() == 0
                       ? QString::fromUtf8(tool.readAllStandardOutput()).trimmed()
                       : QString();
        };
        const QString window =
            xdotool({"search", "--sync", "--pid", QString::number(update.processId())})
                .split('\n')
                .last();
        QVERIFY(!window.isEmpty());
        xdotool({"windowfocus", "--sync", window});
        xdotool({"key", "space"}); // the focused button
        QTRY_VERIFY2_WITH_TIMEOUT((output += update.readAll()).contains("Update Success!"),
                                  output.constData(), 20000);
        QCOMPARE(QByteArray::fromHex(mouse.ctl({"flash"}, 0).trimmed().toLatin1()), expectedFlash_);
        QTRY_COMPARE(mouse.state(0).value("mode").toString(), QStringLiteral("normal"));
        update.terminate();
        QVERIFY(update.waitForFinished(3000));
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
};

QTEST_MAIN(UpdateSequenceTest)
#include "tst_updatesequence.moc"
