// The DPI stages as each family takes them: eight stages, each with a value in DPI, an enable
// flag and a colour.
#pragma once

#include <array>
#include <cstdint>

namespace dpistages {

inline constexpr int stageCount = 8;

using Values = std::array<int, stageCount>;
using Flags = std::array<bool, stageCount>;
using Bytes = std::array<std::uint8_t, stageCount>;
// R, G, B of each stage.
using Colours = std::array<std::uint8_t, 3 * stageCount>;

// The 553 family's sensor code of each stage: up to 5000 DPI in steps of 100, above in steps of
// 200 with bit 6 set; a disabled stage is 0x80.
Bytes sensorCodes(const Values &values, const Flags &enabled);
// The 541 family's register value of each stage, from its table for 200 to 10000 DPI in steps of
// 100; values outside it take the nearest end. The enable flags travel apart, in the mask.
Bytes registerValues(const Values &values);
// Bit i set for an enabled stage i.
std::uint8_t enableMask(const Flags &enabled);

} // namespace dpistages
