// Encoded macros into the mouse's twelve macro slots, in the form of either family, and the
// macro bound to each button of a profile.
#pragma once

#include "profilefile.h"

#include <QVariant>
#include <QVariantList>
#include <array>

class Hid_Thread;

namespace macroupload {

inline constexpr int slotCount = 12;

// Sends the block to slot macroIndex (0 to 11; others are ignored). Always true.
bool send(Hid_Thread &link, const QVariantList &macroData, const QVariant &macroIndex);

} // namespace macroupload

// The macro bound to a button position, "macro/<index>" of the profile; refused names are
// not stored.
void bindMacro(ProfileFile &profile, int index, const QVariant &macroName);
QVariant boundMacro(const ProfileFile &profile, int index);
