// The 64-byte parameter block in which the 541 family takes its settings, with the button
// entries in its own form.
#pragma once

#include "buttonfunctions.h"
#include "dpistages.h"

#include <QVariantList>
#include <array>
#include <cstddef>
#include <cstdint>

namespace parameterblock {

inline constexpr int size = 64;
inline constexpr int stagesInBlock = 6;
// Buttons 0 to 7 whole and bytes 0 to 2 of button 8.
inline constexpr int buttonBytes = 35;

struct Layout {
    std::uint8_t reportRate;
    std::uint8_t currentStage;
    std::uint8_t lightMode;
    std::uint8_t stageMask;
    std::uint8_t registers[stagesInBlock];
    std::uint8_t colours[3 * stagesInBlock];
    std::uint8_t buttons[buttonBytes];
    // Bit 1: the buttons changed; bit 0: the DPI stages changed.
    std::uint8_t changeFlags;
};
static_assert(sizeof(Layout) == size, "the block has no padding");
static_assert(offsetof(Layout, registers) == 4 && offsetof(Layout, colours) == 10);

// Nine four-byte button entries start here; the last byte of the block is the change flags.
inline constexpr int firstButtonEntry = offsetof(Layout, buttons);
inline constexpr int changeFlagsByte = offsetof(Layout, changeFlags);
static_assert(firstButtonEntry == 28 && changeFlagsByte == 63);

using Block = std::array<unsigned char, size>;

// What the block is made of.
struct Settings {
    int reportRate = 0;
    int currentStage = 0;
    int lightMode = 0;
    dpistages::Values values{};
    dpistages::Flags enabled{};
    dpistages::Colours colours{};
    // The key matrix as it is sent.
    std::array<std::uint8_t, buttonfunctions::listSize> buttonList{};
    bool buttonsChanged = false;
    bool stagesChanged = false;
};
// The block as the scene hands it to the link, button entries in the key matrix's form.
Block assemble(const Settings &settings);

// One function code (b0 the kind) in the form the 541 family takes.
std::array<unsigned char, 4> convertEntry(const std::array<unsigned char, 4> &entry);
// The block as the scene built it, with every button entry converted and the change flags
// kept.
Block convert(const QVariantList &src64);

} // namespace parameterblock
