// A macro's steps as the mouse takes them: the 553 family's block and the 541 family's compact
// form of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace macroencoding {

inline constexpr int blockSize = 128;
using Block = std::array<std::uint8_t, blockSize>;

// One row of the macro editor.
struct Step {
    enum Type { Delay = 0, KeyDown = 1, KeyUp = 2, ButtonDown = 3, ButtonUp = 4 };
    int type = Delay;
    // The key or button name of an event.
    std::string name;
    // The length of a delay.
    double milliseconds = 0;
};

// The encoded sequence: the loop count (high byte first), then per event a pair [timing, code]
// whose timing is the gap to the next event in 10 ms units, bit 7 set for a release, and an end
// pair. A gap of 127 units or more takes a timing of 0 and two more pairs: a unit marker (20, 50
// or 100 ms) and a 16-bit count. Delays round to whole units; delays before the first event and
// after the last do not count; an event whose name no key or button has is left out and its
// gaps go to the event before.
std::vector<std::uint8_t> encode(const std::vector<Step> &steps, int loopCount);
// The length the editor's limits count: 2 with no event, else the loop bytes, the end pair, a
// pair per event and two more pairs per long gap.
int recordCount(const std::vector<Step> &steps);

// The 541 family's compact form: loop count low byte first, and each long gap folded into its
// event's timing byte as 1.27 s.
Block compact(const Block &block);

} // namespace macroencoding
