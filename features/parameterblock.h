// The 64-byte parameter block of the 541 family, with the button entries in its own form.
#pragma once

#include <QVariantList>
#include <array>

namespace parameterblock {

inline constexpr int size = 64;
// Nine four-byte button entries start here; the last byte of the block is the change flags.
inline constexpr int firstButtonEntry = 28;
inline constexpr int changeFlagsByte = 63;

using Block = std::array<unsigned char, size>;

// One function code (b0 the kind) in the form the 541 family takes.
std::array<unsigned char, 4> convertEntry(const std::array<unsigned char, 4> &entry);
// The block as the scene built it, with every button entry converted and the change flags
// kept.
Block convert(const QVariantList &src64);

} // namespace parameterblock
