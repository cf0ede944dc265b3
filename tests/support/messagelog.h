// Collects the debug output of the process while it lives.
#pragma once

#include <QStringList>
#include <QtGlobal>

class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList lines() const;
    bool contains(const QString &line) const { return lines().contains(line); }
    void clear();

private:
    QtMessageHandler previous_;
};
