/*
 * Formats log entries as one-line JSON objects and keeps them in memory, passing each line to an
 * optional sink as it is recorded. clear empties only the stored entries, so lines afterwards
 * returns nothing, while the sink keeps what it already received.
 */
#include "firmware/transferlog.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <ctime>

namespace simfw {

namespace {

// Quotes and escapes text by encoding a one-element array compactly and cutting off its brackets:
// abc gives ["abc"], then "abc".
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

// Written by hand to keep the field order of the protocol description.
QByteArray logLine(const LogEntry &e)
{
    QByteArray line = "{\"t_us\":" + QByteArray::number(e.tUs) +
                      ",\"entry\":" + QByteArray::number(e.entry) +
                      ",\"iface\":" + jsonString(interfaceName(e.iface)) +
                      ",\"op\":" + jsonString(e.op) + ",\"data\":\"" + e.data.toHex() + '"';
    if (!e.error.isEmpty())
        line += ",\"error\":" + jsonString(e.error);
    return line + '}';
}

qint64 monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are truncated to whole microseconds: 2 s and 1500 ns give 2000001.
    return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void TransferLog::setSink(std::function<void(const QByteArray &)> sink)
{
    sink_ = std::move(sink);
}

void TransferLog::record(LogEntry entry)
{
    if (sink_)
        sink_(logLine(entry) + '\n');
    entries_.push_back(std::move(entry));
}

void TransferLog::clear()
{
    entries_.clear();
}

QByteArray TransferLog::lines() const
{
    QByteArray all;
    for (const LogEntry &e : entries_)
        all += logLine(e) + '\n';
    return all;
}

} // namespace simfw
