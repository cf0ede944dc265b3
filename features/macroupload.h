// Encoded macros into the mouse's twelve macro slots, in the form of either family, and the
// macro bound to each button of a profile.
#pragma once

#include "profilefile.h"

#include <QVariant>
#include <QVariantList>
#include <array>

class Hid_Thread;

namespace macroupload {

inline constexpr int blockSize = 128;
inline constexpr int slotCount = 12;

using Block = std::array<unsigned char, blockSize>;

// The block as the editor encodes it turned into the compact form of the 541 family: loop count
// low byte first, and each long pause folded into its event's timing byte as 1.27 s.
Block compact(const Block &block);

// Sends the block to slot macroIndex (0 to 11; others are ignored). Always true.
bool send(Hid_Thread &link, const QVariantList &macroData, const QVariant &macroIndex);

} // namespace macroupload

// The macro bound to a button position, "macro/<index>" of the profile; refused names are
// not stored.
void bindMacro(ProfileFile &profile, int index, const QVariant &macroName);
QVariant boundMacro(const ProfileFile &profile, int index);
