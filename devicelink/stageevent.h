// Decoding of the reports that the mouse sends on its event interface.
#pragma once

// What one event report asks for.
struct StageEvent {
    bool showNotice = false;
    // Entry of the stage DPI table and notification text of the notice.
    int tableIndex = 0;
    int textIndex = 0;
    bool setsCurrentStage = false;
    unsigned char currentStage = 0;
};

inline constexpr int event541Length = 3;
inline constexpr int event553Length = 4;

// The 541 family reports 05 xx s (s from 0), the 553 family 06 07 xx s (s from 1). Stages
// outside the eight of the stage DPI table are ignored, as are short and foreign reports.
StageEvent decodeStageEvent(bool family541, const unsigned char *report, int length);
