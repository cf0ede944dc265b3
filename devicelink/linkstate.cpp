#include "linkstate.h"

namespace linkstate {

std::atomic<bool> isEncode{false};
std::atomic<bool> isConnected{false};
std::array<std::atomic<quint32>, stageCount> stageDpiTable{};
std::array<QString, stageCount> notificationTexts = {
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
    QStringLiteral("DPI Switch to"), QStringLiteral("DPI Switch to"),
};

} // namespace linkstate
