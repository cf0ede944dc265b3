/*
 * convert turns the scene's 64 values into bytes and rewrites each of the nine four-byte button
 * entries through convertEntry. convertEntry maps each kind of the profile form to the family's
 * layout and passes unknown kinds through unchanged.
 */
#include "parameterblock.h"

#include "bytelist.h"

namespace parameterblock {
namespace {

// Function kinds of the profile form.
enum Kind : unsigned char {
    KeyboardKeys = 0,
    MouseButton = 1,
    ConsumerUsage = 3,
    DpiFunction = 7,
    Macro = 9,
    FireKey = 10,
};

// Consumer usages that the 541 family takes with a high byte of 1.
bool isHighByteOneUsage(unsigned char low)
{
    return low == 0x83 || low == 0x8A || low == 0x92 || low == 0x94;
}

} // namespace

std::array<unsigned char, 4> convertEntry(const std::array<unsigned char, 4> &e)
{
    const unsigned char b1 = e[1], b2 = e[2], b3 = e[3];
    switch (e[0]) {
    case KeyboardKeys: {
        // Alt + Space + X or N: the family's own code for this chord.
        const bool altSpaceChord = b1 == 0x04 && b2 == 0x2C && (b3 == 0x1B || b3 == 0x11);
        // The three key bytes move down one place and the kind becomes 1 in the last byte; for the
        // chord, only the first of them is replaced.
        return {altSpaceChord ? static_cast<unsigned char>(0xE2) : b1, b2, b3, 1};
    }
    case MouseButton:
        // Bytes one and two swap places, the third becomes 0 and the kind becomes 2: {1, 4, 5, 0}
        // gives {5, 4, 0, 2}.
        return {b2, b1, 0, 2};
    case ConsumerUsage: {
        // A high byte of 1 becomes 2 and other high bytes pass through, but the four listed usages
        // always get 1: {3, 0, 0x83, 0} gives {0x83, 1, 0, 3}.
        unsigned char high = b3 == 1 ? 2 : b3;
        if (isHighByteOneUsage(b2))
            high = 1;
        return {b2, high, 0, 3};
    }
    case DpiFunction:
        return {b2, b1, 0, 0x0B};
    case Macro:
        // Byte one plus 1 becomes the third byte, so {9, 2, 0, 7} gives {7, 0, 3, 5}; a byte one
        // of 255 wraps to 0.
        return {b3, 0, static_cast<unsigned char>(b1 + 1), 5};
    case FireKey:
        // Every fire-key entry becomes the same code, whatever its other bytes.
        return {3, 0, 0, 5};
    default:
        return e;
    }
}

Block convert(const QVariantList &src64)
{
    Block block = bytelist::toBytes<size>(src64);
    // Saved before the loop because the last entry, at offset 60, covers bytes 60 to 63 and would
    // overwrite the flags.
    const unsigned char changeFlags = block[changeFlagsByte];
    for (int offset = firstButtonEntry; offset + 4 <= size; offset += 4) {
        const std::array<unsigned char, 4> before{block[offset], block[offset + 1],
                                                  block[offset + 2], block[offset + 3]};
        const std::array<unsigned char, 4> after = convertEntry(before);
        std::copy(after.begin(), after.end(), block.begin() + offset);
    }
    block[changeFlagsByte] = changeFlags;
    return block;
}

} // namespace parameterblock
