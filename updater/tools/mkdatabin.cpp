// mkdatabin: writes a firmware image file (data.bin) for the updater: header, the mouse's
// identifiers, the length, the checksum the programming library computes, the keys and the
// scrambled image.
#include "firmwareimage.h"
#include "ispdll.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    // Returns 1 so that main can pass it on as the exit status.
    std::fprintf(stderr, "mkdatabin: %s\n", qPrintable(message));
    return 1;
}

// A stand-in firmware for the demo and the tests: reproducible bytes of the given length.
QByteArray patternImage(int length)
{
    // An xorshift generator; each byte is the low 8 bits of the state after one step. A given
    // length always gives the same bytes, and a shorter image is a prefix of a longer one.
    QByteArray image(length, 0);
    std::uint32_t x = 0x2545f491;
    for (char &b : image) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<char>(x);
    }
    return image;
}

std::optional<unsigned> number(const QString &text, unsigned max)
{
    bool ok = false;
    // Base 0 accepts a 0x prefix for hex and a leading 0 for octal, and otherwise reads decimal.
    // For example, "0x5a" gives 90, while "256" is out of range for a key byte. A value that does
    // not parse, such as that of an option not given, gives nullopt, so --vid and --pid are
    // required.
    const unsigned value = text.toUInt(&ok, 0);
    return ok && value <= max ? std::optional<unsigned>(value) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds a data.bin for the updater."));
    parser.addHelpOption();
    parser.addOptions({
        {"vid", "Vendor ID of the mouse in normal mode.", "ID"},
        {"pid", "Product ID of the mouse in normal mode.", "ID"},
        {"title", "Window title (GB18030 in the file); none writes the magic number.", "TEXT"},
        {"key-a", "Key byte a.", "BYTE", "0x5a"},
        {"key-b", "Key byte b.", "BYTE", "0xc3"},
        {"image", "The firmware image.", "FILE"},
        {"pattern", "A stand-in image of this many bytes instead of --image.", "LENGTH"},
        {"output", "The file to write.", "FILE"},
    });
    parser.process(app);

    const auto vid = number(parser.value("vid"), 0xffff);
    const auto pid = number(parser.value("pid"), 0xffff);
    const auto keyA = number(parser.value("key-a"), 0xff);
    const auto keyB = number(parser.value("key-b"), 0xff);
    if (!vid || !pid || !keyA || !keyB)
        return fail(QStringLiteral("--vid, --pid, --key-a and --key-b take numbers in range"));
    // Equal isSet results mean that both --image and --pattern were given, or neither.
    if (!parser.isSet("output") || parser.isSet("image") == parser.isSet("pattern"))
        return fail(QStringLiteral("give --output and one of --image or --pattern"));

    QByteArray image;
    if (parser.isSet("image")) {
        QFile in(parser.value("image"));
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(in.fileName()));
        image = in.readAll();
    } else {
        // The limit is the largest value of the 24-bit length field; a pattern longer than the
        // flash is then rejected by LoadProgdata.
        const auto length = number(parser.value("pattern"), 0xffffff);
        if (!length)
            return fail(QStringLiteral("--pattern takes a length"));
        image = patternImage(static_cast<int>(*length));
    }

    // The checksum is the one the library will compute from the image.
    if (LoadProgdata(reinterpret_cast<const unsigned char *>(image.constData()),
                     static_cast<unsigned>(image.size()), nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr) != 0)
        return fail(
            QStringLiteral("the image of %1 bytes does not fit the flash").arg(image.size()));
    // Kind 1 is the 16-bit sum of the image that was just loaded.
    const auto checksum = static_cast<std::uint16_t>(GetChksum(1));

    // An empty or absent --title writes the magic number into the header.
    const QByteArray file = fwimage::build(
        parser.value("title"), static_cast<std::uint16_t>(*vid), static_cast<std::uint16_t>(*pid),
        image, checksum, static_cast<std::uint8_t>(*keyA), static_cast<std::uint8_t>(*keyB));
    QFile out(parser.value("output"));
    // A short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return 0;
}
