/*
 * Builds the 64-byte parameter block from Settings by filling the packed Layout and copying its
 * bytes, and rewrites the button entries of a block built by the scene. convert() reads the list
 * into a block and passes each four-byte entry from byte 28 through convertEntry(). The ninth
 * entry covers byte 63, the change flags, so convert() saves that byte before the loop and writes
 * it back afterwards.
 */
#include "parameterblock.h"

#include "bytelist.h"

#include <algorithm>
#include <cstring>

namespace parameterblock {
namespace {

using namespace buttonfunctions;

// Consumer usages that the 541 family takes with a high byte of 1.
bool isHighByteOneUsage(unsigned char low)
{
    return low == 0x83 || low == 0x8A || low == 0x92 || low == 0x94;
}

} // namespace

Block assemble(const Settings &s)
{
    Layout layout{};
    layout.reportRate = static_cast<std::uint8_t>(s.reportRate);
    layout.currentStage = static_cast<std::uint8_t>(s.currentStage);
    layout.lightMode = static_cast<std::uint8_t>(s.lightMode);
    layout.stageMask = dpistages::enableMask(s.enabled);
    const dpistages::Bytes registers = dpistages::registerValues(s.values);
    // Only the first six stage registers fit in the block.
    std::copy_n(registers.begin(), stagesInBlock, layout.registers);
    std::copy_n(s.colours.begin(), sizeof layout.colours, layout.colours);
    // Only 35 bytes are copied, because the fourth byte of button 8 holds the change flags.
    std::copy_n(s.buttonList.begin(), buttonBytes, layout.buttons);
    layout.changeFlags =
        static_cast<std::uint8_t>((s.buttonsChanged ? 0x02 : 0) | (s.stagesChanged ? 0x01 : 0));
    Block block;
    // A plain byte copy is possible because the static_asserts rule out padding.
    std::memcpy(block.data(), &layout, size);
    return block;
}

std::array<unsigned char, 4> convertEntry(const std::array<unsigned char, 4> &e)
{
    const unsigned char b1 = e[1], b2 = e[2], b3 = e[3];
    switch (e[0]) {
    case KeyboardKeys: {
        // Alt + Space + X or N: the family's own code for this chord.
        const bool altSpaceChord = b1 == 0x04 && b2 == 0x2C && (b3 == 0x1B || b3 == 0x11);
        // The kind byte moves to the end as 1. For the chord, the Alt byte 0x04 becomes 0xE2.
        return {altSpaceChord ? static_cast<unsigned char>(0xE2) : b1, b2, b3, 1};
    }
    case MouseButton:
        // The two code bytes are swapped.
        return {b2, b1, 0, 2};
    case ConsumerUsage: {
        // A high byte of 1 becomes 2. For the listed low bytes, such as 0x8A, the high byte is
        // always 1.
        unsigned char high = b3 == 1 ? 2 : b3;
        if (isHighByteOneUsage(b2))
            high = 1;
        return {b2, high, 0, 3};
    }
    case DpiFunction:
        return {b2, b1, 0, 0x0B};
    case Macro:
        // The index in b1 is stored plus one, so 0 becomes 1. A value of 255 wraps to 0 through
        // the unsigned char cast.
        return {b3, 0, static_cast<unsigned char>(b1 + 1), 5};
    case FireKey:
        return {3, 0, 0, 5};
    default:
        // Entries of any other kind are returned unchanged.
        return e;
    }
}

Block convert(const QVariantList &src64)
{
    Block block = bytelist::toBytes<size>(src64);
    const unsigned char changeFlags = block[changeFlagsByte];
    // The loop visits offsets 28 to 60, which is nine entries.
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
