/*
 * Routes every Qt message through collect() while a MessageLog lives, adding each text to one
 * mutex-guarded list that all instances share; the destructor puts back the handler found at
 * construction.
 */
#include "messagelog.h"

#include <QMutex>

namespace {

QMutex mutex;
QStringList collected;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker lock(&mutex);
    collected.append(message);
}

} // namespace

MessageLog::MessageLog() : previous_(qInstallMessageHandler(collect))
{
    clear();
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previous_);
}

QStringList MessageLog::lines() const
{
    const QMutexLocker lock(&mutex);
    return collected;
}

void MessageLog::clear()
{
    const QMutexLocker lock(&mutex);
    collected.clear();
}
