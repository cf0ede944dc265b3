// The conversions of the feature settings as plain functions: the 541 family's parameter block,
// the packed stage colours, the stage DPI table and the byte lists.
#include "bytelist.h"
#include "linkstate.h"
#include "parameterblock.h"
#include "sensorsettings.h"

#include <QtTest>

namespace {

// Turns a hex string into the four-byte array that convertEntry takes. Only the first four decoded
// bytes are read, so the string must hold at least eight hex digits; for example, "0100f000" gives
// {0x01, 0x00, 0xF0, 0x00}.
std::array<unsigned char, 4> entry(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return {uchar(bytes[0]), uchar(bytes[1]), uchar(bytes[2]), uchar(bytes[3])};
}

} // namespace

class ConversionsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an entry before conversion with the entry expected after it, both as hex
    // text. The rows given one by one cover the kinds that change, and the loop at the end adds
    // the first bytes whose entries must come back as they went in.
    void buttonEntries_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("Alt + Space + X") << QByteArray("00042c1b") << QByteArray("e22c1b01");
        QTest::newRow("Alt + Space + N") << QByteArray("00042c11") << QByteArray("e22c1101");
        QTest::newRow("Alt + Space + A") << QByteArray("00042c04") << QByteArray("042c0401");
        QTest::newRow("left Ctrl + N") << QByteArray("0000e011") << QByteArray("00e01101");
        QTest::newRow("left button") << QByteArray("0100f000") << QByteArray("f0000002");
        QTest::newRow("DPI function") << QByteArray("07000100") << QByteArray("0100000b");
        QTest::newRow("consumer 0194, high byte 1")
            << QByteArray("03009401") << QByteArray("94010003");
        QTest::newRow("consumer 00e9") << QByteArray("0300e900") << QByteArray("e9000003");
        QTest::newRow("consumer high byte 1 becomes 2")
            << QByteArray("03002301") << QByteArray("23020003");
        QTest::newRow("consumer 0x8a keeps high byte 1")
            << QByteArray("03008a00") << QByteArray("8a010003");
        QTest::newRow("macro") << QByteArray("09020503") << QByteArray("03000305");
        QTest::newRow("fire key") << QByteArray("0a01f005") << QByteArray("03000005");
        for (const char *kind : {"02", "04", "05", "06", "08", "0b", "ff"}) {
            // For example, "0b" gives "0b123456", so these rows differ from each other only in
            // their first byte.
            const QByteArray unchanged = QByteArray(kind) + "123456";
            QTest::addRow("kind %s unchanged", kind) << unchanged << unchanged;
        }
    }

    void buttonEntries()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // The entry is first checked alone and then, below, in every slot of a full block, so a
        // fault in the block's slot handling shows apart from one in the entry rule.
        QCOMPARE(parameterblock::convertEntry(entry(before)), entry(after));

        // The same entry in every button slot of a block, bytes 0 to 27 passing through.
        QVariantList src64;
        // The values 100 to 127 stand in front of the button slots. They differ from every entry
        // byte, so a slot copied one place off would fail the comparison.
        for (int i = 0; i < 28; ++i)
            src64.append(i + 100);
        // Nine copies of four bytes fill positions 28 to 63, since 28 + 9 × 4 = 64. The list is
        // then exactly one block long, and the ninth copy's last byte sits at 63.
        for (int n = 0; n < 9; ++n)
            for (char c : QByteArray::fromHex(before))
                src64.append(uchar(c));
        // Overwrites the ninth entry's last byte, so the block convert sees carries the flags
        // there, as a real one does.
        src64[63] = 0x03; // both change flags
        const parameterblock::Block block = parameterblock::convert(src64);
        // The first 28 bytes must come through convert unchanged.
        for (int i = 0; i < 28; ++i)
            QCOMPARE(int(block[i]), i + 100);
        const QByteArray converted = QByteArray::fromHex(after);
        // Offsets 28, 32 … 56 are the eight full slots. The ninth slot, at 60, is checked on its
        // own because its last byte is the flags byte.
        for (int offset = 28; offset < 60; offset += 4)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&block[offset]), 4), converted);
        // The last entry is converted with the change flags as its b3, then gets them back.
        std::array<unsigned char, 4> last = entry(before);
        // Mirrors what convert sees in the last slot, so the expected bytes come from the same
        // rule.
        last[3] = 0x03;
        const std::array<unsigned char, 4> lastAfter = parameterblock::convertEntry(last);
        // Only three bytes are compared, because byte 63 gets the flags back instead of the
        // converted value.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&block[60]), 3),
                 QByteArray(reinterpret_cast<const char *>(lastAfter.data()), 3));
        QCOMPARE(int(block[63]), 0x03);
    }

    void shortAndLongLists()
    {
        // Elements past the list are zero, "x" becomes 0, and 300 keeps only its low byte: 300 −
        // 256 = 44.
        const auto shortList = bytelist::toBytes<8>({1, "x", 300});
        QCOMPARE(shortList, (std::array<unsigned char, 8>{1, 0, 44, 0, 0, 0, 0, 0}));
        QVariantList longList;
        // A list of 100 elements: convert takes the first 64 in order, without shifting, and drops
        // the rest.
        for (int i = 0; i < 100; ++i)
            longList.append(i);
        const parameterblock::Block block = parameterblock::convert(longList);
        QCOMPARE(int(block[27]), 27);
        QCOMPARE(int(block[63]), 63); // the 64th element; the rest is left out
    }

    void packedColours()
    {
        // Each byte gets a distinct value 1 to 24, so a misplaced nibble shows in the packed
        // result.
        std::array<unsigned char, 24> colours{};
        for (int i = 0; i < 24; ++i)
            colours[i] = static_cast<unsigned char>(i + 1);
        colours[1] = 0xF2; // only its low nibble counts
        // Each pair of bytes becomes one byte, with the first byte in the low nibble and the
        // second byte's low nibble in the high one. For example, 0x01 and 0xF2 give 0x21, and 0x07
        // and 0x08 give 0x87. Bytes 4 and 5 keep their old values 5 and 6.
        sensor::packColourPairs(colours);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(colours.data()), 6),
                 QByteArray::fromHex("214365870506"));
    }

    void stageDpiTable()
    {
        LinkState state;
        // Every stage is preset to 1, so the zeros checked below prove that the table is cleared
        // and not just left alone.
        for (int i = 0; i < 8; ++i)
            state.setStageDpi(i, 1);
        // The string "1600" is accepted as a number, like the ints around it.
        sensor::fillStageDpiTable(state, {800, "1600", 2400});
        QCOMPARE(state.stageDpi(0), 800u);
        QCOMPARE(state.stageDpi(1), 1600u);
        QCOMPARE(state.stageDpi(2), 2400u);
        // Stages past the end of the list are set to 0.
        for (int i = 3; i < 8; ++i)
            QCOMPARE(state.stageDpi(i), 0u);
    }
};

// Only plain functions are tested, so no application object is created.
QTEST_APPLESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
