// The image file: key stream, scrambling, and what the updater accepts from a file.
#include "firmwareimage.h"

#include <QtTest>

using fwimage::Image;

class FirmwareImageTest : public QObject {
    Q_OBJECT

private slots:
    // For a = 0x5a and b = 0xc3, 0x5a AND 0xaa is 0x0a and 0xc3 AND 0x55 is 0x41, so c is 0x4b and
    // NOT c is 0xb4; nine zero bytes then show the four keys and the first one again.
    void keyStreamRepeatsEveryFourBytes()
    {
        const auto keys = fwimage::keyStream(0x5a, 0xc3);
        // c = (a AND AA) OR (b AND 55), then NOT c.
        QCOMPARE(keys, (std::array<std::uint8_t, 4>{0x5a, 0xc3, 0x4b, 0xb4}));
        QByteArray zeros(9, 0);
        fwimage::scramble(zeros, 0x5a, 0xc3);
        QCOMPARE(zeros, QByteArray::fromHex("5ac34bb45ac34bb45a"));
    }

    // scramble XORs with the same stream each time, so a second pass with the same keys gives back
    // the bytes.
    void descramblingTwiceGivesTheScrambledImage()
    {
        const QByteArray scrambled = QByteArray::fromHex("0011223344556677889900");
        QByteArray image = scrambled;
        fwimage::scramble(image, 0x12, 0xef);
        QVERIFY(image != scrambled);
        fwimage::scramble(image, 0x12, 0xef);
        QCOMPARE(image, scrambled);
    }

    void fileRoundTrip()
    {
        const QByteArray image = QByteArray::fromHex("0102030405060708090a0b0c");
        const QByteArray file = fwimage::build({}, 0x04d9, 0xabcd, image, 0x1234, 0x5a, 0xc3);
        QCOMPARE(file.size(), fwimage::headerSize + 11 + image.size());
        // From offset 120: vendor 04d9, product abcd, length 00000c for the 12 image bytes,
        // checksum 1234, then the keys 5a and c3.
        QCOMPARE(file.mid(120, 11), QByteArray::fromHex("04d9abcd00000c12345ac3"));
        const Image parsed = fwimage::parse(file);
        QVERIFY2(parsed.rejection.isEmpty(), qPrintable(parsed.rejection));
        // An empty title makes build write the magic bytes, which parse reads back as "Update".
        QCOMPARE(parsed.title, QStringLiteral("Update"));
        QCOMPARE(parsed.vendorId, 0x04d9);
        QCOMPARE(parsed.productId, 0xabcd);
        QCOMPARE(parsed.expectedChecksum, 0x1234);
        QCOMPARE(parsed.image, image);
    }

    void titles_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("title");
        QTest::newRow("magic number") << QByteArray::fromHex("55aa998877") + "junk"
                                      << "Update";
        // "固件升级" in GB18030.
        QTest::newRow("GB18030 text") << QByteArray::fromHex("b9ccbcfec9fdbcb60041") << "固件升级";
        // Without a zero byte, the whole 120-byte header is the title.
        QTest::newRow("no zero byte") << QByteArray(120, 'T') << QString(120, 'T');
    }

    void titles()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, title);
        // The row's header, cut or padded with zeros to the header size, followed by the body and
        // image of a built file.
        QByteArray file = header.leftJustified(fwimage::headerSize, '\0', true);
        file += fwimage::build({}, 1, 2, "abc", 0, 0, 0).mid(fwimage::headerSize);
        const Image parsed = fwimage::parse(file);
        QCOMPARE(parsed.title, title);
        QVERIFY(parsed.rejection.isEmpty());
    }

    void rejectedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        const QByteArray valid = fwimage::build({}, 1, 2, QByteArray(100, 'x'), 0, 1, 2);
        // With no body, the buffer keeps its fill pattern and reads as a placeholder.
        QTest::newRow("header only") << valid.left(fwimage::headerSize) << "placeholder";
        QTest::newRow("body of the fill pattern")
            << valid.left(120) + QByteArray::fromHex("aa55cc33dd00") << "placeholder";
        // The length field still says 100, but only 99 image bytes follow.
        QTest::newRow("truncated image") << valid.left(valid.size() - 1) << "runs past";
        QByteArray oversized = valid;
        oversized.resize(fwimage::maxFileSize + 1, 0);
        QTest::newRow("longer than the buffer") << oversized << "more than";
        QByteArray hugeLength = valid;
        // Offset 124 is the first of the three length bytes, so the length is at least 0xff0000,
        // 16711680, far past the buffer.
        hugeLength[124] = '\xff';
        QTest::newRow("length beyond the buffer") << hugeLength << "runs past";
    }

    void rejectedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const Image parsed = fwimage::parse(file);
        QVERIFY2(parsed.rejection.contains(reason), qPrintable(parsed.rejection));
        // No rejection carries an image.
        QVERIFY(parsed.image.isEmpty());
    }

    void largestFileIsRead()
    {
        // Header, 11 body bytes and this image add up to exactly the largest file, the boundary
        // the length checks still accept.
        const int length = fwimage::bodyBufferSize - 11;
        const QByteArray file = fwimage::build({}, 1, 2, QByteArray(length, 'y'), 0, 3, 4);
        QCOMPARE(file.size(), fwimage::maxFileSize);
        QCOMPARE(fwimage::parse(file).image, QByteArray(length, 'y'));
    }

    void emptyImageIsRefused()
    {
        const Image parsed = fwimage::parse(fwimage::build({}, 1, 2, {}, 0, 0x77, 0x88));
        QCOMPARE(parsed.rejection, QStringLiteral("the image is empty"));
        // The title is read before the body is checked, so a refused file still has it.
        QCOMPARE(parsed.title, QStringLiteral("Update"));
    }
};

QTEST_GUILESS_MAIN(FirmwareImageTest)
#include "tst_firmwareimage.moc"
