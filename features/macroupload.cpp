/*
 * send turns the macro data into a fixed-size block and picks the command by family. The 541
 * family gets the block compacted, at the slot number as given; the others get it whole, at the
 * slot number plus one. bindMacro and boundMacro store and read a button's macro name in the
 * profile.
 */
#include "macroupload.h"

#include "bytelist.h"
#include "hid_thread.h"
#include "macroencoding.h"
#include "macroname.h"
#include "mousefamily.h"

namespace macroupload {

bool send(Hid_Thread &link, const QVariantList &macroData, const QVariant &macroIndex)
{
    // Only the low byte of the index counts, so 258 lands in slot 2, while 12 to 255 are dropped
    // and still return true.
    const unsigned slot = macroIndex.toUInt() & 0xFF;
    if (slot >= slotCount)
        return true;
    macroencoding::Block block = bytelist::toBytes<macroencoding::blockSize>(macroData);
    if (familyOf(link.currentIndex()) == MouseFamily::Mouse541) {
        macroencoding::Block packed = macroencoding::compact(block);
        link.hid_04H_Set541MacroKey(static_cast<uchar>(slot), packed.data());
    } else {
        // This command counts slots from 1: slot 0 goes out as 1.
        link.hid_13H_SetMacroKey(static_cast<uchar>(slot + 1), block.data());
    }
    return true;
}

} // namespace macroupload

void bindMacro(ProfileFile &profile, int index, const QVariant &macroName)
{
    // A refused name leaves whatever name was stored before.
    if (macroname::check(macroName.toString(), "setMacroKey"))
        profile.setValue(profile::Key::MacroName, macroName, index);
}

QVariant boundMacro(const ProfileFile &profile, int index)
{
    return profile.value(profile::Key::MacroName, index);
}
