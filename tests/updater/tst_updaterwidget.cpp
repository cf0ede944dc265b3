// The updater window against a stand-in programming library: image acceptance, the state table
// and the progress bar. A simulator with its mouse unplugged keeps real devices out.
#include "simulatorprocess.h"
#include "widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The state behind fakeApi: each row sets what the library reports, and calls collects every
// erase, program and verify with the bar's value at that moment.
struct FakeIsp {
    int loadResult = 0;
    // Written through the load call's protocol pointer; 0x1000 is 4096, the value the window
    // accepts.
    std::uint16_t protocol = 0x1000;
    // With 512 or 1024, the image checksum counts; with any other block, it is taken as 0.
    std::uint32_t checksumBlock = 512;
    int imageChecksum = 0x1234;
    // Returned for every checksum kind but 1, and shown in the checksum field when the library
    // loads the image with a 512 or 1024 block.
    int flashChecksum = 0xbeef;
    QProgressBar *bar = nullptr;
    QStringList calls;
} fake;

void record(const QString &call)
{
    // Each entry is name@value, as in "erase1@1"; -1 means no bar has been set.
    fake.calls << QStringLiteral("%1@%2").arg(call).arg(fake.bar ? fake.bar->value() : -1);
}

// Entries follow IspApi's order; the load call returns loadResult, and the page calls only record
// themselves and return 0.
const IspApi fakeApi{
    [](const unsigned char *, unsigned, std::uint32_t *, std::uint16_t *protocol, std::uint32_t *,
       std::uint16_t *, std::uint32_t *, std::uint16_t *) {
        *protocol = fake.protocol;
        return fake.loadResult;
    },
    [](McuInfo *info) {
        *info = {36, 256, 16, 4096, fake.checksumBlock, 0x1000, 0x04d9, 0x8022, 0};
        return 1;
    },
    [](int kind) { return kind == 1 ? fake.imageChecksum : fake.flashChecksum; },
    [] { return 0; },
    [](unsigned short page, int, int) {
        record(QStringLiteral("erase%1").arg(page));
        return 0;
    },
    [](int) { return 0; },
    [](unsigned short address, unsigned short) {
        // Addresses become page numbers of 256 bytes: address 512 records program2.
        record(QStringLiteral("program%1").arg(address / 256));
        return 0;
    },
    [](unsigned short page, int, int) {
        record(QStringLiteral("verify%1").arg(page));
        return 0;
    },
    [](int) { return 0; },
    [] { return 1; },
    [] { return 0; },
    [] { return 0; },
};

// 3000 bytes of 'f' with ids 04d9 and abcd, and the given checksum as the one the file expects; a
// failed QVERIFY returns from this helper only.
void writeImage(const QString &folder, std::uint16_t checksum)
{
    QFile file(folder + "/data.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fwimage::build({}, 0x04d9, 0xabcd, QByteArray(3000, 'f'), checksum, 1, 2));
}

} // namespace

class UpdaterWidgetTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        // --unplugged keeps the simulated mouse out, so a window sees a device only when a test
        // calls deviceChangeProc.
        QVERIFY(simulator_.start({"--entry", "0", "--unplugged"}));
        simulator_.exportToEnvironment();
        // The window reads data.bin from the current folder, so each test writes or removes it
        // there.
        QVERIFY(QDir::setCurrent(folder_.path()));
    }

    // Runs before every row, so no setting or recorded call carries over.
    void init() { fake = FakeIsp{}; }

    // A refused image leaves the window idle; its status and the debug output say why.
    void acceptance_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("loadResult");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<int>("checksumBlock");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("checksums agree") << 0x1234 << 0 << 0x1000 << 512 << QString();
        QTest::newRow("1024-byte checksum block") << 0x1234 << 0 << 0x1000 << 1024 << QString();
        QTest::newRow("wrong checksum")
            << 0x1235 << 0 << 0x1000 << 512 << "the image sums to 1234, the file says 1235";
        QTest::newRow("library refuses the image")
            << 0x1234 << 6 << 0x1000 << 512 << "the programming library does not take it";
        // 0x1000 is 4096; one less is refused.
        QTest::newRow("second output not 4096")
            << 0x1234 << 0 << 0x0fff << 512
            << "the programming library speaks protocol 0fff, not 1000";
        // Without a 512 or 1024 block the image checksum counts as 0.
        QTest::newRow("other block, expected 0") << 0 << 0 << 0x1000 << 256 << QString();
        // A block of 256 makes the image sum 0000, which no longer matches 1234.
        QTest::newRow("other block, expected not 0")
            << 0x1234 << 0 << 0x1000 << 256 << "the image sums to 0000, the file says 1234";
    }

    void acceptance()
    {
        QFETCH(int, expected);
        QFETCH(int, loadResult);
        QFETCH(int, protocol);
        QFETCH(int, checksumBlock);
        QFETCH(QString, refusal);
        fake.loadResult = loadResult;
        fake.protocol = static_cast<std::uint16_t>(protocol);
        fake.checksumBlock = static_cast<std::uint32_t>(checksumBlock);
        writeImage(folder_.path(), static_cast<std::uint16_t>(expected));
        const bool accepted = refusal.isEmpty();
        // QtTest fails the row if this debug line is not printed.
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("data.bin not accepted: " + refusal));

        Widget widget(fakeApi);
        QCOMPARE(widget.state(), accepted ? updater::Waiting : updater::Idle);
        // Status 2 goes with the "Disconnect the Device!" text, and -1 with an error.
        QCOMPARE(widget.statusNumber(), accepted ? 2 : -1);
        QCOMPARE(widget.findChild<QLabel *>("statusLabel")->text(),
                 accepted ? QStringLiteral("Disconnect the Device!") : "Error: " + refusal);
        QCOMPARE(widget.windowTitle(), QStringLiteral("Update"));
        const auto *field = widget.findChild<QLineEdit *>("checksumField");
        // The flash checksum appears only when the library took the image and the block is not
        // 256.
        const bool checksumShown = loadResult == 0 && checksumBlock != 256;
        QCOMPARE(field->text(), checksumShown ? QStringLiteral("beef") : QString());
        // No device has been reported yet, so there is nothing to update.
        QVERIFY(!widget.findChild<QPushButton *>("updateButton")->isEnabled());
    }

    // An empty image would leave the flash blank: refused before the library or the mouse sees it.
    void emptyImageIsRefused()
    {
        QFile file(folder_.path() + "/data.bin");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fwimage::build({}, 0x04d9, 0xabcd, {}, 0, 1, 2));
        file.close();
        fake.loadResult = -99; // would show as another refusal if the library were asked
        QTest::ignoreMessage(QtDebugMsg, "data.bin not accepted: the image is empty");
        Widget widget(fakeApi);
        QCOMPARE(widget.state(), updater::Idle);
        QCOMPARE(widget.findChild<QLabel *>("statusLabel")->text(),
                 QStringLiteral("Error: the image is empty"));
        // Presence 0 is a mouse; an idle window does not act on it.
        widget.deviceChangeProc(0);
        QCOMPARE(widget.state(), updater::Idle);
    }

    void missingImageLeavesTheWindowIdle()
    {
        QFile::remove(folder_.path() + "/data.bin");
        QTest::ignoreMessage(QtDebugMsg, "Open data File fail");
        Widget widget(fakeApi);
        QCOMPARE(widget.state(), updater::Idle);
        QCOMPARE(widget.findChild<QLabel *>("statusLabel")->text(),
                 QStringLiteral("Error: data.bin cannot be opened"));
        widget.deviceChangeProc(0);
        QCOMPARE(widget.state(), updater::Idle);
    }

    // States: -1 idle, 0 waiting, 1 mouse present, 2 programming, 3 done; presences: -1 removal, 0
    // mouse, 1 boot loader. Only the first four rows lead to an action.
    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("presence");
        QTest::addColumn<updater::DeviceAction>("action");
        using A = updater::DeviceAction;
        QTest::newRow("waiting, mouse") << 0 << 0 << A::MouseArrived;
        QTest::newRow("waiting, boot loader") << 0 << 1 << A::BootloaderFound;
        QTest::newRow("mouse present, boot loader") << 1 << 1 << A::BootloaderEntered;
        QTest::newRow("done, mouse back") << 3 << 0 << A::MouseReturned;
        // Idle ignores all three presences.
        for (int presence : {-1, 0, 1})
            QTest::addRow("idle, %d", presence) << -1 << presence << A::None;
        QTest::newRow("waiting, removal") << 0 << -1 << A::None;
        QTest::newRow("mouse present, mouse") << 1 << 0 << A::None;
        QTest::newRow("mouse present, removal") << 1 << -1 << A::None;
        QTest::newRow("programming, mouse") << 2 << 0 << A::None;
        QTest::newRow("programming, boot loader") << 2 << 1 << A::None;
        QTest::newRow("done, boot loader") << 3 << 1 << A::None;
    }

    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(int, presence);
        QFETCH(updater::DeviceAction, action);
        QCOMPARE(updater::deviceAction(state, presence), action);
    }

    // Through the window: the boot loader found while waiting only enables "Update"; the click
    // programs 16 pages with the bar at the values of each phase.
    void programmingSixteenPages()
    {
        writeImage(folder_.path(), 0x1234);
        Widget widget(fakeApi);
        auto *bar = widget.findChild<QProgressBar *>("progressBar");
        auto *update = widget.findChild<QPushButton *>("updateButton");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 50);

        widget.deviceChangeProc(1);
        QCOMPARE(widget.state(), updater::Bootloader);
        QCOMPARE(widget.statusNumber(), 1);
        QVERIFY(update->isEnabled());
        QVERIFY(fake.calls.isEmpty());

        // Set only now, so record reads the bar from the click on.
        fake.bar = bar;
        update->click();
        // 16 pages, each erased, programmed and verified: 48 calls.
        QCOMPARE(fake.calls.size(), 48);
        // Each call sees the bar as the page before it left it.
        QVERIFY(fake.calls.contains("erase1@1"));
        // The 16 erases raised the bar to 16 before the first program; the verifies start at 32,
        // so page 15 sees 47.
        QVERIFY(fake.calls.contains("program0@16"));
        QVERIFY(fake.calls.contains("program1@17"));
        QVERIFY(fake.calls.contains("verify1@33"));
        QCOMPARE(fake.calls.last(), QStringLiteral("verify15@47"));
        QCOMPARE(bar->value(), 50);
        QCOMPARE(widget.state(), updater::Done);
        QCOMPARE(widget.statusNumber(), 7);
        QVERIFY(!update->isEnabled());
        QVERIFY(widget.findChild<QPushButton *>("exitButton")->isEnabled());

        // The updated mouse comes back: waiting again, the next mouse is updated by itself.
        widget.deviceChangeProc(-1);
        widget.deviceChangeProc(0);
        QCOMPARE(widget.state(), updater::Waiting);
        QVERIFY(widget.autoUpdate());
    }
};

// QTEST_MAIN, unlike the image test's macro, gives the widgets the application object they need.
QTEST_MAIN(UpdaterWidgetTest)
#include "tst_updaterwidget.moc"
