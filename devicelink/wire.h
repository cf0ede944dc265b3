// Report layouts and command codes of the command interface, byte for byte as they travel.
#pragma once

#include <array>
#include <cstddef>

namespace wire {

using Byte = unsigned char;

// A feature report of the command interface: report ID, then the 8-byte block (code, six
// parameters, checksum) that is the unit of scrambling.
struct CommandReport {
    static constexpr std::size_t size = 9;
    static constexpr std::size_t reportIdIndex = 0;
    static constexpr std::size_t blockOffset = 1;
    static constexpr std::size_t blockSize = 8;
    static constexpr std::size_t codeIndex = blockOffset;
    static constexpr std::size_t firstParameter = 2;
    static constexpr std::size_t parameterCount = 6;
    static constexpr std::size_t checksumIndex = 8;
    // A command that only writes sends the report ID and block bytes 0 to 6: its checksum
    // stays home. A query sends and answers the whole report.
    static constexpr std::size_t sendLength = checksumIndex;

    std::array<Byte, size> bytes{};

    Byte *block() { return &bytes[blockOffset]; }
    Byte parameter(std::size_t i) const { return bytes[firstParameter + i]; }
};
static_assert(sizeof(CommandReport) == CommandReport::size);
static_assert(CommandReport::blockOffset + CommandReport::blockSize == CommandReport::size);
static_assert(CommandReport::firstParameter + CommandReport::parameterCount ==
              CommandReport::checksumIndex);

// Report ID of the shared command set.
inline constexpr Byte commandReportId = 0;
// Report ID of bulk output reports and of the 541 family's two block commands.
inline constexpr Byte bulkReportId = 4;
// A bulk report: the report ID, then one chunk of the payload, zeros up to the report length.
inline constexpr std::size_t bulkDataOffset = 1;

// Input reports. Query answers come back as feature reports, by control transfer, and never
// reach an input queue. Only the bulk answer of 90H does: unnumbered reports of exactly the
// report length (32 or 64 bytes). The DPI button's stage events are numbered reports of 4 bytes
// (553 family) or 3 bytes (541 family). The longest input report, with a report ID byte:
inline constexpr int maxInputReportLength = 64 + 1;

// Payload lengths of the bulk phases.
inline constexpr int dpiCodesLength = 8;
inline constexpr int keyMatrixLength = 64;
inline constexpr int macroLength = 128;
inline constexpr int block541Length = 64;
inline constexpr int colourLength = 24;
inline constexpr int shortColourLength = 4;
inline constexpr int payloadCapacity = macroLength;

// Command codes. The simulated mouse keeps its own table, so that a wrong code here shows in
// the tests instead of being shared by both sides.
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
// The 541 family's block commands, under report ID 4.
inline constexpr Byte setMacro541 = 0x04;
inline constexpr Byte setParameterBlock541 = 0x02;
} // namespace code

// Keyboard-option byte 4: the bit that the 553 family gets on each connection.
inline constexpr Byte keyboardOptionConnectedBit = 0x40;

} // namespace wire
