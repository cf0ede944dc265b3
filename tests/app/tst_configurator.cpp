// The configurator binary: single instance and its own folder as the working directory.
#include "simulatorprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QtTest>

namespace {

// Copies the runnable folder, so that each test has an instance identity of its own.
bool copyRuntime(const QString &target)
{
    const QDir source(QStringLiteral(KX_RUNTIME_DIR));
    if (!QFile::copy(source.filePath("configurator"), target + "/configurator"))
        return false;
    QDirIterator files(source.filePath("modules"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + "/" + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(copy).path());
        if (!QFile::copy(file, copy))
            return false;
    }
    return true;
}

} // namespace

class ConfiguratorTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;

    void startConfigurator(QProcess &process, const QString &folder, const QString &workingDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KX720_SIMULATOR", simulator_.socketPath());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(folder + "/configurator", {});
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

private slots:
    void initTestCase() { QVERIFY(simulator_.start({"--entry", "2"})); }

    void secondStartWakesTheFirstAndExitsWithOne()
    {
        QTemporaryDir folder;
        QVERIFY(copyRuntime(folder.path()));
        QProcess first;
        startConfigurator(first, folder.path(), folder.path());
        QByteArray firstOutput;
        waitForOutput(first, firstOutput, "Device Connect");

        QProcess second;
        startConfigurator(second, folder.path(), folder.path());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(!second.readAll().contains("Device Connect"));
        waitForOutput(first, firstOutput, "another start asked for the window");
        stop(first);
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
