// State of the device link that the whole process shares.
#pragma once

#include <QString>
#include <array>
#include <atomic>

namespace linkstate {

inline constexpr int stageCount = 8;

// Requests and answers are scrambled; set by each discovery.
extern std::atomic<bool> isEncode;
// A mouse passed the handshake; never cleared by removal.
extern std::atomic<bool> isConnected;
// DPI value of each resolution stage, written by the settings and read by the input loop.
extern std::array<std::atomic<quint32>, stageCount> stageDpiTable;
// Texts of the stage notices, "DPI Switch to" until a language replaces them (GUI thread).
extern std::array<QString, stageCount> notificationTexts;

} // namespace linkstate
