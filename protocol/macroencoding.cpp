/*
 * Turns the macro editor's steps into the mouse's byte sequence, and turns such a block into the
 * 541 family's compact form. Both encode() and recordCount() first call events(), which keeps only
 * the key and button steps whose names resolve to a code. It adds each delay to the gap after the
 * event before it and rounds that gap to 10 ms units. encode() then writes the loop count, one
 * pair per event, four more bytes per long gap through appendLongGap(), and the end pair.
 * recordCount() predicts that length without building it, and compact() works only on bytes that
 * encode() has already produced.
 */
#include "macroencoding.h"

#include "keyusages.h"

#include <algorithm>
#include <cmath>

namespace macroencoding {
namespace {

constexpr int shortGapLimit = 127;
constexpr std::uint8_t releaseBit = 0x80;
constexpr std::uint8_t timingBits = 0x7F;
// A long gap in a block: the event pair, a unit pair and a count pair.
constexpr int longGapPairs = 3;
constexpr int largestCount = 0xFFFF;

// The units of a long gap: the gap in 10 ms units below which a unit serves, its marker and its
// size.
struct LongUnit {
    int below;
    std::uint8_t marker;
    int size;
};
constexpr LongUnit longUnits[] = {{100000, 1, 2}, {300000, 2, 5}, {600000, 3, 10}};

struct Event {
    int code;
    bool release;
    // The gap that follows, in 10 ms units.
    int units = 0;
};

int codeOf(const Step &step)
{
    // Types 1 and 2 are looked up as keyboard usages and types 3 and 4 as mouse-button codes.
    // Delays never reach this line.
    return step.type <= Step::KeyUp ? keyusages::usage(step.name) : keyusages::mouseCode(step.name);
}

std::vector<Event> events(const std::vector<Step> &steps)
{
    std::vector<Event> list;
    std::vector<double> gaps;
    double gap = 0;
    for (const Step &step : steps) {
        // A delay, or any type outside 1 to 4, only adds to the running gap.
        if (step.type < Step::KeyDown || step.type > Step::ButtonUp) {
            gap += step.milliseconds;
            continue;
        }
        const int code = codeOf(step);
        // The gap is not reset here, so the time around an unknown name goes to the previous
        // event.
        if (code < 0)
            continue;
        // A delay before the first event finds no entry and is dropped. A delay after the last
        // event is never added to any entry.
        if (!gaps.empty())
            gaps.back() += gap;
        gap = 0;
        list.push_back({code, step.type == Step::KeyUp || step.type == Step::ButtonUp});
        gaps.push_back(0);
    }
    // Halves round up, also below zero.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].units = static_cast<int>(std::floor(gaps[i] / 10 + 0.5));
    return list;
}

void appendLongGap(std::vector<std::uint8_t> &bytes, int units)
{
    // At 600000 units or more, no unit serves, so the largest marker is used with the count capped
    // at 0xFFFF.
    std::uint8_t marker = longUnits[std::size(longUnits) - 1].marker;
    int count = largestCount;
    for (const LongUnit &unit : longUnits) {
        if (units < unit.below) {
            marker = unit.marker;
            // The count is truncated. For example, 150000 units falls under the 50 ms unit, giving
            // a count of 150000 / 5 = 30000, which is written as the bytes 0, 2, 0x75, 0x30.
            count = units / unit.size;
            break;
        }
    }
    bytes.insert(bytes.end(), {0, marker, static_cast<std::uint8_t>(count >> 8),
                               static_cast<std::uint8_t>(count & 0xFF)});
}

} // namespace

std::vector<std::uint8_t> encode(const std::vector<Step> &steps, int loopCount)
{
    // Only the low 16 bits are kept, so a loop count of 65537 is stored as 1.
    const int loops = loopCount & 0xFFFF;
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(loops >> 8),
                                    static_cast<std::uint8_t>(loops & 0xFF)};
    const std::vector<Event> list = events(steps);
    if (list.empty())
        return bytes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Event &event = list[i];
        // The last event always gets a timing of 1, because a trailing delay does not count.
        const int units = i + 1 == list.size() ? 1 : event.units;
        const int flag = event.release ? releaseBit : 0;
        const auto code = static_cast<std::uint8_t>(event.code);
        // A gap of 126 units still fits in the timing bits, while 127 units takes the long form.
        if (units < shortGapLimit) {
            bytes.insert(bytes.end(),
                         {static_cast<std::uint8_t>((units == 0 ? 1 : units) | flag), code});
        } else {
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(flag), code});
            appendLongGap(bytes, units);
        }
    }
    // compact() stops at this pair because its code byte is 0.
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

int recordCount(const std::vector<Step> &steps)
{
    const std::vector<Event> list = events(steps);
    // With no event, encode() returns only the two loop bytes.
    if (list.empty())
        return 2;
    // The last event is skipped because encode() gives it a timing of 1. For example, 3 events
    // with one long gap count 4 + 6 + 4 = 14.
    const auto longGaps = std::count_if(list.begin(), list.end() - 1, [](const Event &event) {
        return event.units >= shortGapLimit;
    });
    return 4 + 2 * static_cast<int>(list.size()) + 4 * static_cast<int>(longGaps);
}

Block compact(const Block &in)
{
    Block out{};
    // The loop bytes are swapped, so the low byte comes first.
    out[0] = in[1];
    out[1] = in[0];
    // Reads stop at the end of the block: a block without its end pair ends there.
    for (int i = 2, o = 2; i + 1 < blockSize; o += 2) {
        // The code byte is written first, so the end pair comes out as [0, 0] from the zeroed
        // block.
        out[o + 1] = in[i + 1];
        if (in[i + 1] == 0)
            break;
        // A pair with nonzero timing bits is copied unchanged, release bit included.
        if (in[i] & timingBits) {
            out[o] = in[i];
            i += 2;
        } else {
            // A long gap keeps its release bit, takes the full 127 units as timing, and skips its
            // marker and count pairs.
            out[o] = static_cast<std::uint8_t>(in[i] | timingBits);
            i += 2 * longGapPairs;
        }
    }
    return out;
}

} // namespace macroencoding
