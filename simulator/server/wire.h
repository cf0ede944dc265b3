// The message form of the simulator socket: one compact JSON object per line, bytes as hex.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace simserver {

// The object as one line, line feed included.
QByteArray messageLine(const QJsonObject &message);

QJsonObject okReply(QJsonObject fields = {});
// reason, when given: "gone", "permission" or "fault" (simfw::reason).
QJsonObject errorReply(const QString &error, const QString &reason = {});

// Hex digits in pairs, nothing else; nullopt otherwise.
std::optional<QByteArray> bytesFromHex(const QJsonValue &value);
QString hexOf(const QByteArray &bytes);

// A whole number in [min, max]; nullopt when it is something else.
std::optional<int> integerIn(const QJsonValue &value, int min, int max);

} // namespace simserver
