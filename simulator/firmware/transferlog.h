// The mouse's record of every open, close and transfer, for tests and people to inspect.
#pragma once

#include "firmware/identity.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace simfw {

struct LogEntry {
    qint64 tUs = 0; // CLOCK_MONOTONIC, microseconds
    int entry = 0;
    Interface iface = Interface::Command;
    QString op; // open, close, set_feature, get_feature, write, read
    QByteArray data;
    QString error; // empty unless the mouse refused it
};

// One JSON object on one line, without the line end.
QByteArray logLine(const LogEntry &entry);

qint64 monotonicMicroseconds();

class TransferLog {
public:
    // Every new entry, as a line, also goes to this sink (a log file, say).
    void setSink(std::function<void(const QByteArray &line)> sink);

    void record(LogEntry entry);
    void clear();
    const std::vector<LogEntry> &entries() const { return entries_; }
    // All entries as JSON lines, each ended by a line feed.
    QByteArray lines() const;

private:
    std::vector<LogEntry> entries_;
    std::function<void(const QByteArray &)> sink_;
};

} // namespace simfw
