#include "macroupload.h"

#include "bytelist.h"
#include "hid_thread.h"
#include "macroname.h"
#include "mousefamily.h"

namespace macroupload {
namespace {

constexpr unsigned char releaseBit = 0x80;
constexpr unsigned char timingBits = 0x7F;
// A long pause: the event pair, a unit pair and a length pair.
constexpr int longPausePairs = 3;

} // namespace

Block compact(const Block &in)
{
    Block out{};
    out[0] = in[1];
    out[1] = in[0];
    // Reads stop at the end of the block: a block without its end pair ends there.
    for (int i = 2, o = 2; i + 1 < blockSize; o += 2) {
        out[o + 1] = in[i + 1];
        if (in[i + 1] == 0)
            break;
        if (in[i] & timingBits) {
            out[o] = in[i];
            i += 2;
        } else {
            out[o] = static_cast<unsigned char>(in[i] | timingBits);
            i += 2 * longPausePairs;
        }
    }
    return out;
}

bool send(Hid_Thread &link, const QVariantList &macroData, const QVariant &macroIndex)
{
    const unsigned slot = macroIndex.toUInt() & 0xFF;
    if (slot >= slotCount)
        return true;
    Block block = bytelist::toBytes<blockSize>(macroData);
    if (familyOf(link.currentIndex()) == MouseFamily::Mouse541) {
        Block packed = compact(block);
        link.hid_04H_Set541MacroKey(static_cast<uchar>(slot), packed.data());
    } else {
        link.hid_13H_SetMacroKey(static_cast<uchar>(slot + 1), block.data());
    }
    return true;
}

} // namespace macroupload

void bindMacro(ProfileFile &profile, int index, const QVariant &macroName)
{
    if (macroname::check(macroName.toString(), "setMacroKey"))
        profile.setValue(profile::Key::MacroName, macroName, index);
}

QVariant boundMacro(const ProfileFile &profile, int index)
{
    return profile.value(profile::Key::MacroName, index);
}
