// What each family's settings become on the wire, against bytes worked out by hand: DPI stage
// codes and registers, lighting effects, macro blocks, key names, button function codes and the
// 541 family's parameter block.
#include "buttonfunctions.h"
#include "dpistages.h"
#include "keyusages.h"
#include "lighting.h"
#include "macroencoding.h"
#include "parameterblock.h"

#include <QtTest>

namespace {

using Steps = std::vector<macroencoding::Step>;

// Steps written as "1 A", "0 50" (type, then the name or the milliseconds).
Steps steps(const QStringList &rows)
{
    // Each row is split at its first space: the number before it is the step type, and the rest is
    // kept whole, so a name with a space such as "KP 1" survives.
    Steps list;
    for (const QString &row : rows) {
        const int type = row.section(QLatin1Char(' '), 0, 0).toInt();
        const QString info = row.section(QLatin1Char(' '), 1);
        macroencoding::Step step;
        step.type = type;
        // Only delay steps read the text as a number. Every other type keeps it as the key or
        // button name, so "1 nothing" becomes a step whose name maps to no key.
        if (type == macroencoding::Step::Delay)
            step.milliseconds = info.toDouble();
        else
            step.name = info.toStdString();
        list.push_back(step);
    }
    return list;
}

// Delay rows of at most 100 s that add up to total milliseconds.
QStringList delays(qint64 total)
{
    QStringList rows;
    // Splits the total into 100000 ms rows with the remainder last, so delays(250000) yields
    // 100000, 100000 and 50000. Exactly 100000 yields one row, and zero yields "0 0".
    for (; total > 100000; total -= 100000)
        rows << QStringLiteral("0 100000");
    rows << QStringLiteral("0 %1").arg(total);
    return rows;
}

// Takes any container whose elements convert to a byte. Each element is cut to a char, so the
// compare against hex() is byte for byte.
template <typename Bytes> QByteArray bytes(const Bytes &list)
{
    QByteArray array;
    for (const auto byte : list)
        array.append(static_cast<char>(byte));
    return array;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Dereferences parseHex's result without a check, so callers pass exactly eight hex digits.
buttonfunctions::Code code(const char *text)
{
    return *buttonfunctions::parseHex(text);
}

} // namespace

class ProtocolTest : public QObject {
    Q_OBJECT

private slots:
    // The 553 family's sensor codes: 100 DPI steps up to 5000, then 200 DPI steps with bit 6.
    void sensorCodes()
    {
        // Up to 5000 a stage is dpi/100 − 1, so 800 gives 0x07 and 5000 gives 0x31. Above that it
        // is dpi/200 with bit 6 set, so 5100 gives 0x40 | 25 = 0x59 and 10000 gives 0x40 | 50 =
        // 0x72. The disabled 2400 stage gives 0x80.
        const dpistages::Values values{100, 800, 5000, 5100, 5200, 10000, 2400, 3200};
        const dpistages::Flags enabled{true, true, true, true, true, true, false, true};
        QCOMPARE(bytes(dpistages::sensorCodes(values, enabled)), hex("000731595a72801f"));
    }

    void registerValues_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("expected");
        // The table clamps at both ends: 150 and 0 read like 200, and 12000 reads like 10000. 5100
        // gives the same register as 5000, and 5300 the same as 5200.
        const std::pair<int, int> rows[] = {{200, 0x04},  {1100, 0x19}, {1200, 0x1B},  {4100, 0x5E},
                                            {5000, 0x73}, {5100, 0x73}, {5200, 0xBB},  {5300, 0xBB},
                                            {7500, 0xD5}, {9100, 0xE8}, {10000, 0xF3}, {150, 0x04},
                                            {0, 0x04},    {12000, 0xF3}};
        for (const auto &[dpi, expected] : rows)
            QTest::addRow("%d", dpi) << dpi << expected;
    }

    // The 541 family's registers come from its table whatever the stage's enable flag.
    void registerValues()
    {
        QFETCH(int, dpi);
        QFETCH(int, expected);
        // The tested value sits in the first and last of the eight stages with 200 between them.
        // The rows thereby check that both ends use the same table and that a neighbouring stage
        // is left untouched.
        const dpistages::Bytes registers =
            dpistages::registerValues({dpi, 200, 200, 200, 200, 200, 200, dpi});
        QCOMPARE(int(registers[0]), expected);
        QCOMPARE(int(registers[7]), expected);
        QCOMPARE(int(registers[1]), 0x04);
    }

    void enableMask()
    {
        // One bit per stage, with stage 0 lowest. Only stage 6 is off, so the mask is 0xFF − 0x40
        // = 0xBF.
        QCOMPARE(int(dpistages::enableMask({true, true, true, true, true, true, false, true})),
                 0xBF);
        // Value-initialised flags are all false and give an empty mask.
        QCOMPARE(int(dpistages::enableMask({})), 0);
    }

    void lighting_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("expected");
        // The first byte is the device's effect number, which differs from the panel's: breath 2
        // goes out as 3, neon 3 as 5 and streamer 4 as 4. Static at level 0 is sent as all zeros.
        QTest::newRow("static, level 0: off") << 1 << 0 << hex("010000");
        QTest::newRow("static, level 1") << 1 << 1 << hex("010a01");
        QTest::newRow("static, level 4") << 1 << 4 << hex("01fa01");
        QTest::newRow("breath, level 0") << 2 << 0 << hex("030101");
        QTest::newRow("breath, level 3") << 2 << 3 << hex("030106");
        QTest::newRow("neon, level 4") << 3 << 4 << hex("05fa0a");
        QTest::newRow("streamer, level 2") << 4 << 2 << hex("040103");
        // A level beyond the panel's range falls back to the bytes of level 0 for that effect.
        QTest::newRow("level outside the panel") << 2 << 7 << hex("030101");
        // Effect 0 and any unknown effect give the same three bytes, whatever the level.
        QTest::newRow("no effect") << 0 << 2 << hex("000101");
        QTest::newRow("unknown effect") << 9 << 1 << hex("000101");
    }

    void lighting()
    {
        QFETCH(int, effect);
        QFETCH(int, level);
        QFETCH(QByteArray, expected);
        const lighting::DeviceEffect device = lighting::deviceEffect(effect, level);
        QCOMPARE(bytes(std::array{device.effect, device.option1, device.option2}), expected);
    }

    void macroEncoding_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("loops");
        QTest::addColumn<QByteArray>("expected");
        const QStringList pressA{QStringLiteral("1 A")}, releaseA{QStringLiteral("2 A")};
        // The block opens with the loop count in two bytes, high byte first. Each event is then a
        // gap byte and a usage: 0x80 in the gap byte marks a release, and its low seven bits hold
        // the following gap in 10 ms units (here 50 ms as 5). Two zero bytes end the block.
        QTest::newRow("press, 50 ms, release")
            << QStringList{"1 A", "0 50", "2 A"} << 1 << hex("0001050481040000");
        // A gap too long for the gap byte leaves 0 there and adds a four-byte record, 00 01 and a
        // 16-bit count of 20 ms units: 2000 ms is 100, 0x0064.
        QTest::newRow("2000 ms in 20 ms units")
            << QStringList{"1 A", "0 2000", "1 B"} << 1 << hex("000100040001006401050000");
        QTest::newRow("a single press") << pressA << 1 << hex("000101040000");
        // Delays before the first event and after the last are dropped. The press keeps only its
        // 30 ms as 3, and the release gets the minimum gap of 1, as in "no gap".
        QTest::newRow("leading and trailing delays")
            << QStringList{"0 100", "1 A", "0 30", "2 A", "0 500"} << 1 << hex("0001030481040000");
        // With no event left, the block is the loop count alone, without the closing zeros.
        QTest::newRow("no event") << QStringList{"0 100"} << 3 << hex("0003");
        QTest::newRow("loop count 300") << pressA << 300 << hex("012c01040000");
        // Only the low 16 bits of the loop count are written, so 0x10005 becomes 0005.
        QTest::newRow("loop count beyond 16 bits") << pressA << 0x10005 << hex("000501040000");
        QTest::newRow("no gap") << QStringList{"1 A", "2 A"} << 1 << hex("0001010481040000");
        // Mouse buttons take the usage from mouseCode (0xF0 for MS-L) in place of a key usage.
        QTest::newRow("mouse button")
            << QStringList{"3 MS-L", "0 10", "4 MS-L"} << 1 << hex("000101f081f00000");
        // 1260 ms is 126 short units, 0x7E, the longest gap kept in the gap byte; the next row
        // shows 1270 ms already in the long form.
        QTest::newRow("1260 ms, the longest short gap")
            << QStringList{"1 A", "0 1260", "2 A"} << 1 << hex("00017e0481040000");
        QTest::newRow("1270 ms, the shortest long gap")
            << QStringList{"1 A", "0 1270", "2 A"} << 1 << hex("000100040001003f81040000");
        QTest::newRow("long gap after a release")
            << QStringList{"2 A", "0 1270", "1 B"} << 1 << hex("000180040001003f01050000");
        // Consecutive delays merge before encoding: 700 and 600 make 1300 ms, which is 65 long
        // units, 0x41.
        QTest::newRow("two delays add up")
            << QStringList{"1 A", "0 700", "0 600", "2 A"} << 1 << hex("000100040001004181040000");
        // The long record's second byte selects its unit. 1 is 20 ms, up to 999900 ms (49995,
        // 0xC34B). 2 is 50 ms, from 1000000 ms (20000, 0x4E20). 3 is 100 ms, from 3000000 ms
        // (30000, 0x7530).
        QTest::newRow("last 20 ms unit")
            << pressA + delays(999900) + releaseA << 1 << hex("000100040001c34b81040000");
        QTest::newRow("first 50 ms unit")
            << pressA + delays(1000000) + releaseA << 1 << hex("0001000400024e2081040000");
        QTest::newRow("first 100 ms unit")
            << pressA + delays(3000000) + releaseA << 1 << hex("000100040003753081040000");
        QTest::newRow("beyond 16 bits: the longest count")
            << pressA + delays(6000000) + releaseA << 1 << hex("000100040003ffff81040000");
        // 15 ms is 1.5 short units and is written as 2.
        QTest::newRow("15 ms rounds to 2 units")
            << QStringList{"1 A", "0 15", "2 A"} << 1 << hex("0001020481040000");
        // A step whose name maps to no key is dropped, and the delays around it merge. So 30 and
        // 20 give the press a 50 ms gap, written as 5, exactly as in the first row.
        QTest::newRow("a name without a key")
            << QStringList{"1 A", "0 30", "1 nothing", "0 20", "2 A"} << 1
            << hex("0001050481040000");
    }

    // The block and the length the editor's limits count, which is the block's.
    void macroEncoding()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, loops);
        QFETCH(QByteArray, expected);
        // steps() runs once per call, so encode and recordCount each get a fresh list built from
        // the same rows.
        QCOMPARE(bytes(macroencoding::encode(steps(rows), loops)), expected);
        // The count must equal the encoded block's byte length, including the loop count, any
        // long-gap records and the end marker.
        QCOMPARE(macroencoding::recordCount(steps(rows)), expected.size());
    }

    void keyNames_data()
    {
        QTest::addColumn<int>("usage");
        QTest::addColumn<QString>("name");
        // Letters run from usage 0x04 for A to 0x1D for Z.
        for (int i = 0; i < 26; ++i)
            QTest::addRow("letter %d", i) << 0x04 + i << QString(QChar('A' + i));
        // F1 to F12 sit at 0x3A to 0x45, and F13 to F24 at 0x68 to 0x73, hence the two offsets.
        for (int i = 1; i <= 24; ++i)
            QTest::addRow("F%d", i)
                << (i <= 12 ? 0x39 + i : 0x5B + i) << QStringLiteral("F%1").arg(i);
        // Digits 1 to 9 are 0x1E to 0x26, with 0 after them at 0x27. The keypad runs the same way,
        // from 0x59 to 0x62.
        for (int i = 0; i <= 9; ++i) {
            QTest::addRow("digit %d", i) << (i == 0 ? 0x27 : 0x1D + i) << QString::number(i);
            QTest::addRow("keypad %d", i)
                << (i == 0 ? 0x62 : 0x58 + i) << QStringLiteral("KP %1").arg(i);
        }
        // Rows with an empty name are usages without a name, including −1 and 0, for which name()
        // must return an empty string.
        const std::pair<int, const char *> fixed[] = {
            {0x28, "Enter"},  {0x2A, "Back"},   {0x2C, "Space"},    {0x31, "\\ |"},
            {0x32, "\\ |"},   {0x34, "' \""},   {0x39, "Caps"},     {0x46, "Prt"},
            {0x4F, "►"},      {0x52, "▲"},      {0x58, "KP Enter"}, {0x63, "KP ."},
            {0x67, "KP ="},   {0x85, "Keypad"}, {0x88, "Intl'2"},   {0x89, "Int'l 2"},
            {0x91, "Lang 2"}, {0xE0, "L Ctrl"}, {0xE3, "L Win"},    {0xE7, "R Win"},
            {-1, ""},         {0x00, ""},       {0x03, ""},         {0x74, ""},
            {0x86, ""},       {0xE8, ""}};
        for (const auto &[usage, name] : fixed)
            QTest::addRow("0x%x", usage) << usage << QString::fromUtf8(name);
    }

    // Name and usage both ways; the shared backslash name gives the higher usage.
    void keyNames()
    {
        QFETCH(int, usage);
        QFETCH(QString, name);
        const std::string_view found = keyusages::name(usage);
        QCOMPARE(QString::fromUtf8(found.data(), qsizetype(found.size())), name);
        // Unnamed rows skip the reverse lookup.
        if (!name.isEmpty())
            QCOMPARE(keyusages::usage(name.toStdString()), usage == 0x31 ? 0x32 : usage);
    }

    void keyNameTables()
    {
        // The named table holds 128 entries. An unknown name gives −1 from usage(), as a key name
        // does from mouseCode().
        QCOMPARE(keyusages::named().size(), std::size_t(128));
        QCOMPARE(keyusages::usage("no such key"), -1);
        QCOMPARE(keyusages::mouseCode("MS-B5"), 0xF4);
        QCOMPARE(keyusages::mouseCode("MS-L"), 0xF0);
        QCOMPARE(keyusages::mouseCode("A"), -1);
    }

    void factoryCodes()
    {
        // One expected code per slot, as eight hex digits; out of the box, slots 7 to 13 are all
        // zero.
        const char *expected[buttonfunctions::slotCount] = {
            "0100f000", "0100f100", "0100f200", "0100f400", "0100f300", "07000100",
            "07000200", "00000000", "00000000", "00000000", "00000000", "00000000",
            "00000000", "00000000", "04000100", "04000200"};
        for (int slot = 0; slot < buttonfunctions::slotCount; ++slot)
            QCOMPARE(buttonfunctions::hex(buttonfunctions::factoryCode(slot)),
                     std::string(expected[slot]));
        // Slot 16, one past the last, gives the all-zero Code rather than a factory entry.
        QCOMPARE(buttonfunctions::factoryCode(16), buttonfunctions::Code{});
    }

    void functionCodes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::newRow("fire key") << "fireKey"
                                  << "0af02002";
        QTest::newRow("double click") << "doubleClick"
                                      << "0af01e02";
        QTest::newRow("media player") << "mediaPlayer"
                                      << "03008301";
        QTest::newRow("maximize") << "maximize"
                                  << "00042c1b";
        QTest::newRow("show desktop") << "showDesktop"
                                      << "0000e307";
        QTest::newRow("DPI loop") << "dpiLoop"
                                  << "07000300";
        QTest::newRow("recoil key") << "recoilKey"
                                    << "08000200";
    }

    void functionCodes()
    {
        QFETCH(QString, id);
        QFETCH(QString, code);
        // Each id must map to a code, and idOf must map that code back to the same id.
        const auto found = buttonfunctions::code(id.toStdString());
        QVERIFY(found);
        QCOMPARE(QString::fromStdString(buttonfunctions::hex(*found)), code);
        QCOMPARE(buttonfunctions::idOf(*found), id.toStdString());
    }

    void parseHex()
    {
        // Upper-case and lower-case digits both parse. Anything but exactly eight hex digits gives
        // an empty result, whether too short, too long or containing a non-hex letter.
        QCOMPARE(buttonfunctions::parseHex("0AF0200a"),
                 (buttonfunctions::Code{0x0A, 0xF0, 0x20, 0x0A}));
        QVERIFY(!buttonfunctions::parseHex("0af020"));
        QVERIFY(!buttonfunctions::parseHex("0af0200g"));
        QVERIFY(!buttonfunctions::parseHex("0af02002ff"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("label");
        using L = buttonfunctions::Label;
        QTest::newRow("macro") << "09000103" << int(L::Macro);
        QTest::newRow("recoil key") << "08000101" << int(L::RecoilKey);
        QTest::newRow("off") << "00000000" << int(L::Off);
        QTest::newRow("key Z") << "00001d00" << int(L::Key);
        QTest::newRow("shortcut") << "0000e006" << int(L::Function);
        QTest::newRow("fire key") << "0af02002" << int(L::FireKey);
        // Double click shares the fire-key pattern and is labelled as a fire key. The left
        // button's code counts as a function, not a key.
        QTest::newRow("double click is a fire-key code") << "0af01e02" << int(L::FireKey);
        QTest::newRow("left button") << "0100f000" << int(L::Function);
    }

    // The first rule that holds labels the code.
    void labels()
    {
        QFETCH(QString, code);
        QFETCH(int, label);
        QCOMPARE(int(buttonfunctions::labelOf(::code(code.toLatin1().constData()))), label);
    }

    // The key matrix sends a macro's button 1-based and every other code as it is.
    void keyMatrixList()
    {
        // Starts from the factory list, so only slots 2 to 4 differ from it.
        std::array<buttonfunctions::Code, buttonfunctions::slotCount> codes{};
        for (int slot = 0; slot < buttonfunctions::slotCount; ++slot)
            codes[slot] = buttonfunctions::factoryCode(slot);
        // Stored with button 2, but the wire list carries 3, giving 09010305.
        codes[2] = buttonfunctions::macroBinding(1, 2, 5);
        codes[3] = buttonfunctions::keyCode(0x1D);
        // Button 255 plus one wraps to 0 within its byte, giving 09000000.
        codes[4] = buttonfunctions::macroBinding(0, 255, 0);
        const QByteArray list = bytes(buttonfunctions::wireList(codes));
        QCOMPARE(list, hex("0100f000"
                           "0100f100"
                           "09010305"
                           "00001d00"
                           "09000000"
                           "07000100"
                           "07000200") +
                           QByteArray(7 * 4, '\0') +
                           hex("04000100"
                               "04000200"));
        // fromStored undoes the shift for macros only: 09010305 goes back to 09010205, while a
        // left-click code comes back unchanged.
        QCOMPARE(buttonfunctions::fromStored(code("09010305")), code("09010205"));
        QCOMPARE(buttonfunctions::fromStored(code("0100f000")), code("0100f000"));
        QVERIFY(buttonfunctions::isLeftClick(code("0100f000")));
        QVERIFY(!buttonfunctions::isLeftClick(code("0100f100")));
    }

    // Every setting at its offset; the buttons in the key matrix's form, the conversion of the
    // entries comes later.
    void parameterBlock()
    {
        parameterblock::Settings settings;
        settings.reportRate = 2;
        settings.currentStage = 3;
        // Light mode −1 is written as the byte 0xFF.
        settings.lightMode = -1;
        settings.values = {800, 1600, 2400, 3200, 4800, 6400, 8000, 10000};
        // With stages 2 and 7 off, the mask has bits 0, 1, 3, 4, 5 and 6 set: 1 + 2 + 8 + 16 + 32
        // + 64 = 123, 0x7B.
        settings.enabled = {true, true, false, true, true, true, true, false};
        for (int i = 0; i < 24; ++i)
            settings.colours[i] = static_cast<std::uint8_t>(0x10 + i);
        for (int i = 0; i < buttonfunctions::listSize; ++i)
            settings.buttonList[i] = static_cast<std::uint8_t>(0x80 + i);
        settings.buttonsChanged = true;
        const parameterblock::Block block = parameterblock::assemble(settings);
        // Only stages 0 to 5 reach the block: their six registers and 18 of the 24 colour bytes.
        // The final byte is the change flags, 2 for changed buttons.
        QCOMPARE(bytes(block).toHex(),
                 QByteArray("0203ff7b"                             // rate, stage, light mode, mask
                            "122437496fc9"                         // registers of stages 0 to 5
                            "101112131415161718191a1b1c1d1e1f2021" // colours of stages 0 to 5
                            "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"
                            "a0a1a2" // buttons 0 to 7 and bytes 0 to 2 of button 8
                            "02"));
        settings.buttonsChanged = false;
        settings.stagesChanged = true;
        // With only the stages changed, the byte at changeFlagsByte reads 1.
        QCOMPARE(int(parameterblock::assemble(settings)[parameterblock::changeFlagsByte]), 1);
    }
};

QTEST_APPLESS_MAIN(ProtocolTest)

#include "tst_protocol.moc"
