// The launch of the firmware updater of the connected family.
#include "hid_thread.h"
#include "simulatorprocess.h"
#include "updatelaunch.h"

#include <QDir>
#include <QtTest>

// Checks that opening the updater stops the link's input loop and starts the connected family's
// updater in that updater's own folder with no arguments. Before any row runs, a script is placed
// for each family and the temporary folder is made current. Each row plugs in only one simulated
// entry, then connects. The script notes its argument count and working directory in a "started"
// file, which the row reads and then removes.
class UpdateLaunchTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QTemporaryDir folder_;

    // A stand-in updater that writes down its arguments and its working directory.
    void placeUpdater(const QString &family)
    {
        const QString path = folder_.filePath("update/" + family + "/update");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$# $(pwd)\" > \"$(dirname \"$0\")/started\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(simulator_.start({"--entry", "0", "--entry", "2", "--unplugged"}));
        simulator_.exportToEnvironment();
        placeUpdater("is541type");
        placeUpdater("is553type");
        QVERIFY(QDir::setCurrent(folder_.path()));
    }

    void startsTheUpdaterOfTheFamily_data()
    {
        // Entries match the simulator's --entry values: 2 is the 541 family, 0 the 553.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("family");
        QTest::newRow("541 family") << 2 << "is541type";
        QTest::newRow("553 family") << 0 << "is553type";
    }

    void startsTheUpdaterOfTheFamily()
    {
        QFETCH(int, entry);
        QFETCH(QString, family);
        simulator_.plugOnly({entry});
        Hid_Thread link;
        link.matchDevices();
        link.swichCurDevice(link.currentIndex());
        QVERIFY(link.inputLoopRunning());

        updatelaunch::openUpdater(link);
        // The loop is already stopped on return, but the script runs separately, so its note is
        // waited for.
        QVERIFY(!link.inputLoopRunning());
        const QString started = folder_.filePath("update/" + family + "/started");
        QTRY_VERIFY(QFileInfo::exists(started));
        QFile note(started);
        QVERIFY(note.open(QIODevice::ReadOnly));
        // It starts in its own folder, where it finds its firmware image.
        QCOMPARE(QString::fromUtf8(note.readAll()).trimmed(),
                 "0 " + QDir(folder_.filePath("update/" + family)).canonicalPath());
        QVERIFY(QFile::remove(started));
        // Lets the stopped loop finish before the link goes out of scope.
        link.waitForInputLoop();
    }
};

QTEST_GUILESS_MAIN(UpdateLaunchTest)
#include "tst_updatelaunch.moc"
