// The connection handshake: the challenge echoed through the secrecy code of the
// configuration file, and the connect and failure actions.
#include "hid_thread.h"
#include "messagelog.h"
#include "recordingowner.h"
#include "simulatorprocess.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

class HandshakeTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QTemporaryDir folder_;

    void storeSecrecy(int entry, const QString &text)
    {
        QSettings config("modules/setting/apConfig.bin", QSettings::IniFormat);
        config.setValue(QStringLiteral("common/sCode%1").arg(entry), text);
    }

    bool connects(Hid_Thread &link, RecordingOwner &owner)
    {
        link.setOwner(&owner);
        link.matchDevices();
        link.swichCurDevice(link.currentIndex());
        link.stopInputLoop();
        link.waitForInputLoop();
        link.waitForCommands();
        return owner.connections == 1 && owner.hides == 0 && link.state().connected();
    }

private slots:
    void initTestCase()
    {
        // The mouse of entry 0 holds another code than the program's default.
        QVERIFY(simulator_.start(
            {"--entry", "0", "--entry", "2", "--secrecy", "271828", "--unplugged"}));
        simulator_.exportToEnvironment();
        QVERIFY(QDir::setCurrent(folder_.path()));
        QDir().mkpath("modules/setting");
    }

    void secrecyCodeDecides()
    {
        simulator_.plugOnly({0});
        {
            storeSecrecy(0, "318406");
            Hid_Thread link;
            RecordingOwner owner;
            MessageLog messages;
            QVERIFY(!connects(link, owner));
            QCOMPARE(owner.hides, 1);
            QVERIFY(messages.contains("Device Error"));
            QVERIFY(!link.inputLoopRunning());
        }
        {
            storeSecrecy(0, "271828");
            Hid_Thread link;
            RecordingOwner owner;
            QVERIFY(connects(link, owner));

            // A stored text of five characters leaves the code in effect as it was.
            storeSecrecy(0, "31840");
            RecordingOwner again;
            QVERIFY(connects(link, again));
            storeSecrecy(0, "318406");
            RecordingOwner wrong;
            QVERIFY(!connects(link, wrong));
        }
    }

    // The 541 family is not held to its echo of the challenge, but it must answer: a mouse
    // whose transfers fail is not announced.
    void family541IsAcceptedOnceItAnswers()
    {
        simulator_.plugOnly({2});
        Hid_Thread link;
        RecordingOwner unanswered;
        simulator_.ctl({"fault", "transfer", "1"}, 2); // the challenge goes unanswered
        QVERIFY(!connects(link, unanswered));
        RecordingOwner owner;
        QVERIFY(connects(link, owner));
        QVERIFY(!link.state().scrambled());
    }

    // A mouse whose command interface cannot be opened is not announced, whatever its family.
    void unreachableMouseFailsTheHandshake_data() { addFamilyRows(); }

    void unreachableMouseFailsTheHandshake()
    {
        QFETCH(int, entry);
        simulator_.plugOnly({entry});
        storeSecrecy(0, "271828");
        Hid_Thread link;
        RecordingOwner owner;
        link.setOwner(&owner);
        link.matchDevices();
        MessageLog messages;
        simulator_.ctl({"fault", "open", "1", "command"}, entry);
        link.chkDeviceIsEnCode();
        QVERIFY(messages.contains("cmd Failed 00"));
        QVERIFY(messages.contains("Device Error"));
        QVERIFY(!messages.contains("Device Connect"));
        QCOMPARE(owner.hides, 1);
        QCOMPARE(owner.failures, 1);
        QCOMPARE(owner.connections, 0);
        QVERIFY(owner.notices.isEmpty());
        QVERIFY(!link.state().connected());
        QVERIFY(!link.inputLoopRunning());
    }
};

QTEST_GUILESS_MAIN(HandshakeTest)
#include "tst_handshake.moc"
