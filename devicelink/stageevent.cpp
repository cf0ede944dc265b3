/*
 * Turns one event report into a StageEvent; a report that fits neither layout gives the
 * all-default event.
 */
#include "stageevent.h"

#include "linkstate.h"

namespace {

// Stages past the sixth share the last notice text.
constexpr int lastDistinctText = 6;

int textFor(int stageFromZero)
{
    return stageFromZero < lastDistinctText ? stageFromZero : lastDistinctText;
}

} // namespace

StageEvent decodeStageEvent(bool family541, const unsigned char *report, int length)
{
    StageEvent event;
    if (family541) {
        // The length is checked before report[2] is read.
        if (length != event541Length || report[2] >= LinkState::stageCount)
            return event;
        event.setsCurrentStage = true;
        event.currentStage = report[2];
        // Any other first byte still moves the current stage but shows no notice.
        if (report[0] == 5) {
            event.showNotice = true;
            event.tableIndex = report[2];
            event.textIndex = textFor(report[2]);
        }
        return event;
    }
    if (length != event553Length || report[0] != 6 || report[1] != 7)
        return event;
    const int stage = report[3];
    if (stage < 1 || stage > LinkState::stageCount)
        return event;
    event.showNotice = true;
    // Stage 8 from the mouse becomes table entry 7 and, through textFor, text 6.
    event.tableIndex = stage - 1;
    event.textIndex = textFor(stage - 1);
    return event;
}
