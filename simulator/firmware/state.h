// Every setting the mouse keeps, as the commands left it.
#pragma once

#include "firmware/reports.h"

#include <QJsonObject>

#include <array>

namespace simfw {

inline constexpr int macroSlots = 12;
inline constexpr int macroLength = 128;
inline constexpr int macroLength541 = 64;
inline constexpr int keyMatrixLength = 64;
inline constexpr int parameterBlockLength = 64;
inline constexpr int stageColoursLength = 24;
inline constexpr int stageColoursShortLength = 4;
inline constexpr int dpiStageCount = 8;

struct FirmwareState {
    Byte reportRate = 0;
    Byte profile = 0;
    std::array<Byte, 4> keyboardOptions{};
    std::array<Byte, 5> gunData{};
    Byte ledEffect = 0;
    Byte ledOption1 = 0;
    Byte ledOption2 = 0;
    std::array<Byte, 2> xySensitivity{};
    // Colours of command 10H type 2 are kept apart from those of every other type.
    std::array<Byte, stageColoursLength> stageColours{};
    std::array<Byte, stageColoursShortLength> stageColoursShort{};
    Byte dpiStage = 0;
    std::array<Byte, dpiStageCount> dpiCodes{};
    std::array<Byte, keyMatrixLength> keyMatrix{};
    std::array<Byte, keyMatrixLength> gunKeyMatrix{};
    std::array<std::array<Byte, macroLength>, macroSlots> macros{};
    std::array<std::array<Byte, macroLength541>, macroSlots> macros541{};
    std::array<Byte, parameterBlockLength> parameterBlock{};
};

// The settings as JSON, byte arrays as lists of numbers.
QJsonObject settingsJson(const FirmwareState &state);

} // namespace simfw
