#include "server/wire.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cctype>
#include <cmath>

namespace simserver {

QByteArray messageLine(const QJsonObject &message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject okReply(QJsonObject fields)
{
    fields.insert("ok", true);
    return fields;
}

QJsonObject errorReply(const QString &error, const QString &reason)
{
    QJsonObject reply{{"ok", false}, {"error", error}};
    if (!reason.isEmpty())
        reply.insert("reason", reason);
    return reply;
}

std::optional<QByteArray> bytesFromHex(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QByteArray text = value.toString().toLatin1();
    if (text.size() % 2 != 0)
        return std::nullopt;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return QByteArray::fromHex(text);
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

std::optional<int> integerIn(const QJsonValue &value, int min, int max)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < min || number > max)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace simserver
