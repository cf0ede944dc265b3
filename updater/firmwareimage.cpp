/*
 * Reads and writes the updater's image file: a fixed-size header holding either the magic bytes or
 * a GB18030 title, then a body of big-endian vendor and product ids, a 3-byte image length, a
 * 2-byte checksum and two key bytes, then the image XORed with a 4-byte key stream. parse lays the
 * file body over a buffer prefilled with bodyFill, so a short file reads as the fill pattern. It
 * then checks size, placeholder, length and emptiness in that order, taking the title before any
 * of them. build writes the same layout, and since scramble is its own inverse, parse undoes it.
 */
#include "firmwareimage.h"

#include <iconv.h>

#include <memory>

namespace fwimage {
namespace {

// A length equal to this still fits, so an image may fill the body buffer to its last byte.
constexpr int maxImageLength = bodyBufferSize - body::image;

QByteArray convert(const char *to, const char *from, const QByteArray &bytes)
{
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Closes the descriptor on every return below.
    std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    QByteArray in = bytes;
    // Sized at four output bytes per input byte plus 16, enough for a 3-byte replacement for each
    // skipped byte.
    QByteArray out(bytes.size() * 4 + 16, 0);
    char *inPtr = in.data();
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    char *outPtr = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    while (inLeft > 0) {
        // A result other than -1 means all the input was converted.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // An invalid or cut sequence: skip one byte and mark it.
        ++inPtr;
        --inLeft;
        // A UTF-8 target gets U+FFFD; any other gets '?'.
        const QByteArray replacement = QByteArray(to) == "UTF-8" ? "\xef\xbf\xbd" : "?";
        if (outLeft < static_cast<std::size_t>(replacement.size()))
            break;
        std::copy(replacement.begin(), replacement.end(), outPtr);
        outPtr += replacement.size();
        outLeft -= static_cast<std::size_t>(replacement.size());
    }
    // Keeps only the bytes written.
    out.truncate(static_cast<int>(outPtr - out.data()));
    return out;
}

// Most significant byte first: 00 00 0c reads as 12.
std::uint32_t bigEndian(const QByteArray &bytes, int offset, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// Appends the low size bytes of value, most significant first; higher bytes are dropped.
void putBigEndian(QByteArray &bytes, std::uint32_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(static_cast<char>(value >> (8 * i)));
}

} // namespace

std::array<std::uint8_t, 4> keyStream(std::uint8_t a, std::uint8_t b)
{
    // Bits 7, 5, 3 and 1 come from a, bits 6, 4, 2 and 0 from b: for 0x12 and 0xef, c is 0x02 |
    // 0x45 = 0x47, and NOT c is 0xb8.
    const auto c = static_cast<std::uint8_t>((a & 0xaa) | (b & 0x55));
    return {a, b, c, static_cast<std::uint8_t>(~c)};
}

void scramble(QByteArray &image, std::uint8_t a, std::uint8_t b)
{
    const auto keys = keyStream(a, b);
    // Byte i is XORed with key i mod 4, so a second pass with the same keys restores the bytes.
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(image[i] ^ keys[static_cast<std::size_t>(i % 4)]);
}

QString fromGb18030(const QByteArray &bytes)
{
    return QString::fromUtf8(convert("UTF-8", "GB18030", bytes));
}

QByteArray toGb18030(const QString &text)
{
    return convert("GB18030", "UTF-8", text.toUtf8());
}

QString titleOf(const QByteArray &header)
{
    // The magic prefix gives a fixed title; nothing else of the header is read.
    if (header.startsWith(magic))
        return QStringLiteral("Update");
    const QByteArray text = header.left(headerSize);
    // The title ends at the first zero byte, or runs the whole header when there is none.
    const int end = text.indexOf('\0');
    return fromGb18030(end < 0 ? text : text.left(end));
}

Image parse(const QByteArray &file)
{
    Image result;
    const QByteArray header = file.left(headerSize);
    result.title = titleOf(header);
    // The title is set first, so even an oversized file keeps it.
    if (file.size() > maxFileSize) {
        result.rejection = QStringLiteral("the file has %1 bytes, more than the %2 it may have")
                               .arg(file.size())
                               .arg(maxFileSize);
        return result;
    }

    // The file body overwrites the start of this buffer, so fields a short file lacks read as fill
    // or zero bytes.
    QByteArray buffer = bodyFill + QByteArray(bodyBufferSize - bodyFill.size(), 0);
    const QByteArray fileBody = file.mid(headerSize);
    buffer.replace(0, fileBody.size(), fileBody);
    // A file of the header alone, or one whose body begins as the fill does, matches here.
    if (buffer.startsWith(bodyFill.left(5))) {
        result.rejection = QStringLiteral("the image is a placeholder");
        return result;
    }

    result.vendorId = static_cast<std::uint16_t>(bigEndian(buffer, body::vendorId, 2));
    result.productId = static_cast<std::uint16_t>(bigEndian(buffer, body::productId, 2));
    const int length = static_cast<int>(bigEndian(buffer, body::length, 3));
    result.expectedChecksum = static_cast<std::uint16_t>(bigEndian(buffer, body::checksum, 2));
    result.keyA = static_cast<std::uint8_t>(buffer[body::keyA]);
    result.keyB = static_cast<std::uint8_t>(buffer[body::keyB]);
    // The length must fit the buffer and must also be covered by real file bytes, not by the
    // padding behind them.
    if (length > maxImageLength || body::image + length > fileBody.size()) {
        result.rejection =
            QStringLiteral("the image of %1 bytes runs past the %2 bytes of the file")
                .arg(length)
                .arg(file.size());
        return result;
    }
    // Programmed, it would leave the flash blank.
    if (length == 0) {
        result.rejection = QStringLiteral("the image is empty");
        return result;
    }
    // Only here is the image set, so every rejection leaves it empty.
    result.image = buffer.mid(body::image, length);
    scramble(result.image, result.keyA, result.keyB);
    return result;
}

QByteArray build(const QString &title, std::uint16_t vendorId, std::uint16_t productId,
                 const QByteArray &image, std::uint16_t checksum, std::uint8_t keyA,
                 std::uint8_t keyB)
{
    // A title is cut to one byte short of the header, so at least one zero byte ends it.
    QByteArray header = title.isEmpty() ? magic : toGb18030(title).left(headerSize - 1);
    header.resize(headerSize, '\0');
    QByteArray file = header;
    putBigEndian(file, vendorId, 2);
    putBigEndian(file, productId, 2);
    putBigEndian(file, static_cast<std::uint32_t>(image.size()), 3);
    putBigEndian(file, checksum, 2);
    file.append(static_cast<char>(keyA));
    file.append(static_cast<char>(keyB));
    QByteArray scrambled = image;
    scramble(scrambled, keyA, keyB);
    return file + scrambled;
}

} // namespace fwimage
