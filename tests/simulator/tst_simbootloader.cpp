// The boot loader of the firmware model, driven in-process: the switch into it on the entry
// interface of each family, and what it does to the flash.
#include "firmware/mouse.h"

#include <QtTest>

using simfw::Interface;
using simfw::Mouse;

namespace {

// Sent before confirm on the entry interface; the "confirm without arm" row shows that confirm on
// its own starts no switch.
const QByteArray arm = QByteArray::fromHex("045b3e71c90f0000");
const QByteArray confirm = QByteArray::fromHex("045b3e71c98f0000");

// Report ID 5, the code, the parameters zero-padded to five bytes, then a checksum. For example,
// command(0x10, 00 01) gives 05 10 00 01 00 00 00 with the checksum at index 7, the byte that
// faultsAndLock alters.
QByteArray command(simfw::Byte code, const QByteArray &parameters = {})
{
    QByteArray report = QByteArray(1, 5) + char(code) + parameters.leftJustified(5, 0);
    report += char(simfw::boot::reportChecksum(report));
    return report;
}

// Sends a command and returns the status byte of its answer.
int run(Mouse &mouse, const QByteArray &report, QByteArray *answer = nullptr)
{
    mouse.setFeature(Interface::Bootloader, report);
    const QByteArray data = mouse.getFeature(Interface::Bootloader, 5, 8).data;
    if (answer)
        *answer = data;
    // The status is byte 2 of the 8-byte answer read back as report 5, taken as unsigned so that
    // 0xff compares as 255.
    return static_cast<simfw::Byte>(data[2]);
}

// Catalogue entry 0 enters through the Updater interface; completeModeSwitch ends the switch and
// leaves only the Bootloader interface.
Mouse inBootloader()
{
    Mouse mouse(0, *simfw::secrecyFromText(simfw::defaultSecrecyText));
    mouse.setFeature(Interface::Updater, arm);
    mouse.setFeature(Interface::Updater, confirm);
    mouse.getFeature(Interface::Updater, 4, 8);
    mouse.completeModeSwitch();
    return mouse;
}

} // namespace

class TestSimBootloader : public QObject {
    Q_OBJECT

private slots:
    // Entry 0 switches only through Updater, entry 2 only through Command, and neither switches
    // without arm.
    void entryInterfacePerFamily_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<Interface>("iface");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("switches");
        QTest::newRow("553 updater") << 0 << Interface::Updater << true << true;
        QTest::newRow("541 command") << 2 << Interface::Command << true << true;
        QTest::newRow("553 command is not it") << 0 << Interface::Command << true << false;
        QTest::newRow("confirm without arm") << 2 << Interface::Command << false << false;
    }

    // Every sign of the switch must agree with the switches column: the listener was called,
    // answer byte 2 is 0xff, there is a pending switch to complete, Bootloader is the sole
    // interface and the product ID is 0x8022.
    void entryInterfacePerFamily()
    {
        QFETCH(int, entry);
        QFETCH(Interface, iface);
        QFETCH(bool, armed);
        QFETCH(bool, switches);
        Mouse mouse(entry, *simfw::secrecyFromText(simfw::defaultSecrecyText));
        bool asked = false;
        mouse.setModeSwitchListener([&asked] { asked = true; });
        if (armed)
            mouse.setFeature(iface, arm);
        mouse.setFeature(iface, confirm);
        const simfw::TransferResult answer = mouse.getFeature(iface, 4, 8);
        QCOMPARE(asked, switches);
        QCOMPARE(answer.ok && static_cast<simfw::Byte>(answer.data[2]) == 0xff, switches);
        QCOMPARE(mouse.completeModeSwitch(), switches);
        const auto interfaces = mouse.presentInterfaces();
        QCOMPARE(interfaces.size() == 1 && interfaces[0].kind == Interface::Bootloader, switches);
        QCOMPARE(mouse.presentProductId() == 0x8022, switches);
    }

    void programNeedsAnErasedPage()
    {
        Mouse mouse = inBootloader();
        const QByteArray data(512, '\x5a');
        const auto program = [&mouse, &data](int page) {
            // Address page x 512 (high byte first), length 512.
            const QByteArray address = QByteArray(1, char(page * 2)) + '\0';
            mouse.setFeature(Interface::Bootloader,
                             command(0x20, address + QByteArray::fromHex("0200")));
            // Eight output reports of ID 6 with 64 data bytes each; the status is read only after
            // the last one.
            for (int offset = 0; offset < data.size(); offset += 64)
                mouse.write(Interface::Bootloader, QByteArray(1, 6) + data.mid(offset, 64));
            return static_cast<simfw::Byte>(mouse.getFeature(Interface::Bootloader, 5, 8).data[2]);
        };
        // faultsAndLock shows that after 0x50, erases answer 2 until 0x01 is sent.
        QCOMPARE(run(mouse, command(0x01)), 0);
        QCOMPARE(run(mouse, command(0x10, QByteArray::fromHex("0001"))), 0);
        QCOMPARE(program(1), 0);
        QCOMPARE(mouse.bootloader().flash().mid(512, 512), data);
        // Page 2 still holds the factory bytes: cells only go from 1 to 0.
        QCOMPARE(program(2), 0);
        // Programming page 2 still answered 0, so only the flash contents show that the bytes did
        // not take.
        QVERIFY(mouse.bootloader().flash().mid(1024, 512) != data);
        QCOMPARE(run(mouse, command(0x11)), 1);
    }

    // The next two erases answer 1 and the third succeeds.
    void faultsAndLock()
    {
        Mouse mouse = inBootloader();
        mouse.bootloader().failNext("erase", 2);
        const QByteArray erase0 = command(0x10, QByteArray::fromHex("0000"));
        QCOMPARE(run(mouse, erase0), 1);
        QCOMPARE(run(mouse, erase0), 1);
        QCOMPARE(run(mouse, erase0), 0);
        QCOMPARE(run(mouse, command(0x50)), 0);
        QCOMPARE(run(mouse, erase0), 2);
        QCOMPARE(run(mouse, command(0x01)), 0);
        QCOMPARE(run(mouse, erase0), 0);
        // Erase works again at this point, so the altered last byte alone accounts for status 3.
        QByteArray badChecksum = erase0;
        badChecksum[7] = static_cast<char>(badChecksum[7] + 1);
        QCOMPARE(run(mouse, badChecksum), 3);
    }

    // Command 0x60 tells the listener; completeModeSwitch then gives Normal mode and product ID
    // 0xabcd.
    void runUserProgramComesBackAsTheMouse()
    {
        Mouse mouse = inBootloader();
        bool asked = false;
        mouse.setModeSwitchListener([&asked] { asked = true; });
        QCOMPARE(run(mouse, command(0x60)), 0);
        QVERIFY(asked);
        QVERIFY(mouse.completeModeSwitch());
        QCOMPARE(mouse.mode(), Mouse::Mode::Normal);
        QCOMPARE(mouse.presentProductId(), 0xabcd);
    }
};

QTEST_GUILESS_MAIN(TestSimBootloader)
#include "tst_simbootloader.moc"
