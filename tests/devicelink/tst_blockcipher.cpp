// The scrambling of request and answer blocks.
#include "blockcipher.h"

#include <QRandomGenerator>
#include <QtTest>
#include <array>

using Block = std::array<unsigned char, 8>;

// Checks the block helpers on their own, with no device or simulator involved.
class BlockCipherTest : public QObject {
    Q_OBJECT

private slots:
    void rotation_data()
    {
        // Both columns hold eight-byte blocks, the width the rotation helpers work on.
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("rotated");
        // The eight bytes rotate as one big-endian number: the top bits 100 of byte 0 wrap into
        // the low bits of byte 7, so 01 shifted left 3 becomes 08, plus 4, giving 0c.
        QTest::newRow("carry from the last byte into the first")
            << QByteArray::fromHex("8000000000000001") << QByteArray::fromHex("000000000000000c");
        // Every byte here is below 20H, so no bits carry between bytes and each byte is simply
        // multiplied by 8.
        QTest::newRow("counting bytes")
            << QByteArray::fromHex("0102030405060708") << QByteArray::fromHex("0810182028303840");
    }

    void rotation()
    {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, rotated);
        QByteArray b = block;
        // The rotation works in place on the array's bytes, so b is a copy and block stays the
        // reference.
        blockcipher::rotateLeft3(reinterpret_cast<unsigned char *>(b.data()));
        QCOMPARE(b, rotated);
        // Rotating right by 3 must undo the left rotation exactly, which the second comparison
        // checks.
        blockcipher::rotateRight3(reinterpret_cast<unsigned char *>(b.data()));
        QCOMPARE(b, block);
    }

    // A known block, worked by hand: permutation, code, rotation, constant.
    void scrambleKnownBlock()
    {
        Block block{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        // Only bytes 1 to 6 carry the code; bytes 0 and 7 stay zero, as in the random codes below.
        const Block code{0, '3', '1', '8', '4', '0', '6', 0};
        blockcipher::scramble(block.data(), code.data());
        // After the code: 00 33 31 38 34 30 36 00; rotated left 3 bits as one number:
        // 01 99 89 c1 a1 81 b0 00; plus "PaVkrUsm" nibble-swapped (05 16 65 b6 27 55 37 d6).
        const Block expected{0x06, 0xaf, 0xee, 0x77, 0xc8, 0xd6, 0xe7, 0xd6};
        QCOMPARE(block, expected);
    }

    void roundTripAndCodeSensitivity()
    {
        // A fixed seed makes the 2000 random rounds the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 2000; ++round) {
            Block original{};
            Block code{};
            for (auto &b : original)
                b = static_cast<unsigned char>(random.bounded(256));
            // Bytes 0 and 7 of the code stay zero from the value initialisation.
            for (int j = 1; j <= 6; ++j)
                code[j] = static_cast<unsigned char>(random.bounded(256));

            Block block = original;
            blockcipher::scramble(block.data(), code.data());
            Block back = block;
            blockcipher::unscramble(back.data(), code.data());
            QCOMPARE(back, original);

            // Any one code byte changed gives another block.
            Block other = code;
            // j falls in 1..6, so only code bytes that are actually used are changed.
            const int j = 1 + random.bounded(6);
            // XOR with a value from 1 to 255 is never zero, so the chosen byte always differs from
            // the right code.
            other[j] = static_cast<unsigned char>(other[j] ^ (1 + random.bounded(255)));
            Block wrong = block;
            blockcipher::unscramble(wrong.data(), other.data());
            QVERIFY(wrong != original);
        }
    }
};

QTEST_APPLESS_MAIN(BlockCipherTest)
#include "tst_blockcipher.moc"
