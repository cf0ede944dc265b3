// The firmware image file data.bin: a 120-byte header (a magic number or the window title),
// the mouse's identifiers, the image length, its checksum, two key bytes and the scrambled
// image. Numbers are big-endian. No widgets and no HID in here.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace fwimage {

inline constexpr int headerSize = 120;
// The body (everything from the header's end) is read into a buffer of this fixed size.
inline constexpr int bodyBufferSize = 0x24000;
inline constexpr int maxFileSize = headerSize + bodyBufferSize;
inline const QByteArray magic = QByteArray::fromHex("55aa998877");
// What the body buffer holds before the file is read; a body that still begins with its first
// five bytes is a placeholder.
inline const QByteArray bodyFill = QByteArray::fromHex("aa55cc33dd66bb22");

// Offsets in the body.
namespace body {
inline constexpr int vendorId = 0;
inline constexpr int productId = 2;
inline constexpr int length = 4; // 24 bits
inline constexpr int checksum = 7;
inline constexpr int keyA = 9;
inline constexpr int keyB = 10;
inline constexpr int image = 11;
} // namespace body

// Byte i of the image is combined with element i % 4.
std::array<std::uint8_t, 4> keyStream(std::uint8_t a, std::uint8_t b);
// Scrambles or descrambles (the same operation) in place.
void scramble(QByteArray &image, std::uint8_t a, std::uint8_t b);

// The header as the window title: "Update" after the magic number, otherwise the text up to
// the first zero byte (or the whole header) decoded from GB18030.
QString titleOf(const QByteArray &header);
// GB18030 (the code page of the titles) to text; invalid bytes become U+FFFD.
QString fromGb18030(const QByteArray &bytes);
QByteArray toGb18030(const QString &text);

struct Image {
    QString title;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t expectedChecksum = 0;
    std::uint8_t keyA = 0;
    std::uint8_t keyB = 0;
    // Descrambled.
    QByteArray image;
    // Empty when the file can be handed to the programming library; why not otherwise.
    QString rejection;
};

// Reads a whole image file as the updater does. The title is set even for a rejected file.
Image parse(const QByteArray &file);

// The file for an image: title empty means the magic number in the header.
QByteArray build(const QString &title, std::uint16_t vendorId, std::uint16_t productId,
                 const QByteArray &image, std::uint16_t checksum, std::uint8_t keyA,
                 std::uint8_t keyB);

} // namespace fwimage
