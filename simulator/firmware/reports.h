// Report layouts of the mouse's interfaces, byte for byte as they travel.
#pragma once

#include <array>
#include <cstddef>

namespace simfw {

using Byte = unsigned char;

// The 8-byte unit of a command: code, six parameters, checksum. It is the unit of scrambling.
struct Block {
    static constexpr std::size_t size = 8;
    static constexpr std::size_t codeIndex = 0;
    static constexpr std::size_t firstParameter = 1;
    static constexpr std::size_t parameterCount = 6;
    static constexpr std::size_t checksumIndex = 7;

    std::array<Byte, size> bytes{};

    Byte code() const { return bytes[codeIndex]; }
    Byte parameter(std::size_t i) const { return bytes[firstParameter + i]; }
    // Ones' complement of the 8-bit sum of bytes 0..6.
    Byte expectedChecksum() const;
    bool checksumValid() const { return bytes[checksumIndex] == expectedChecksum(); }
    void seal() { bytes[checksumIndex] = expectedChecksum(); }
};
static_assert(sizeof(Block) == Block::size);

// Feature reports of the command interface: report ID, then the block.
namespace feature {
inline constexpr Byte commandReportId = 0;
// The two commands of the 541 family that carry their own report ID.
inline constexpr Byte familyReportId = 4;
inline constexpr std::size_t reportIdIndex = 0;
inline constexpr std::size_t blockOffset = 1;
// A command that only writes sends the report ID and block bytes 0..6: its checksum stays home.
inline constexpr std::size_t sendLength = blockOffset + Block::checksumIndex;
// A query sends and answers the whole block.
inline constexpr std::size_t queryLength = blockOffset + Block::size;
} // namespace feature
static_assert(feature::sendLength == 8 && feature::queryLength == 9);

// Output reports of a bulk phase: report ID 4, one chunk of the payload, zeros up to the report
// length.
namespace bulk {
inline constexpr Byte reportId = 4;
inline constexpr std::size_t dataOffset = 1;
} // namespace bulk

// The feature reports that switch the normal firmware into its boot loader, on the collection
// with usage page FF00 and usage FF01: 04 5B 3E 71 C9 <sub-command> 00 00, where 0F arms the
// switch and 8F confirms it; the answer read back carries FF in byte 2 once it is accepted.
namespace entry {
inline constexpr Byte reportId = 4;
inline constexpr int length = 8;
inline constexpr int subCommandIndex = 5;
inline constexpr Byte arm = 0x0f;
inline constexpr Byte confirm = 0x8f;
inline constexpr int resultIndex = 2;
inline constexpr Byte accepted = 0xff;
} // namespace entry

// Command codes of the shared set (report ID 0).
namespace code {
inline constexpr Byte getSecrecyCode = 0x00;
inline constexpr Byte setReportRate = 0x01;
inline constexpr Byte setCurrentProfile = 0x02;
inline constexpr Byte setKeyboardOption = 0x03;
inline constexpr Byte setGunData = 0x04;
inline constexpr Byte setLedEffect = 0x0D;
inline constexpr Byte setXYSensitivity = 0x0E;
inline constexpr Byte setStageColours = 0x10;
inline constexpr Byte setDpiStages = 0x11;
inline constexpr Byte setKeyMatrix = 0x12;
inline constexpr Byte setMacro = 0x13;
inline constexpr Byte getReportRate = 0x81;
inline constexpr Byte getKeyboardOption = 0x83;
inline constexpr Byte getDpiStage = 0x8B;
inline constexpr Byte getLedEffect = 0x8D;
inline constexpr Byte getStageColours = 0x90;
} // namespace code

// The DPI-button event of the 553 family: 06 07 00 <stage counted from 1>.
struct DpiEvent553 {
    Byte reportId = 6;
    Byte kind = 7;
    Byte reserved = 0;
    Byte stageFromOne = 0;
};
static_assert(sizeof(DpiEvent553) == 4);

// The DPI-button event of the 541 family: 05 00 <stage counted from 0>.
struct DpiEvent541 {
    Byte reportId = 5;
    Byte reserved = 0;
    Byte stage = 0;
};
static_assert(sizeof(DpiEvent541) == 3);

} // namespace simfw
