// The simulator socket: accepts connections on a local socket and serves the bus to them, on
// the thread of the Qt event loop.
#pragma once

#include "server/bus.h"

#include <QFile>
#include <QLocalServer>
#include <QObject>

namespace simserver {

class SimServer : public QObject {
    Q_OBJECT
public:
    SimServer(std::vector<std::unique_ptr<simfw::Mouse>> mice, Presentation presentation,
              QObject *parent = nullptr);

    // Every mouse also appends its log lines to this file.
    bool setLogFile(const QString &path, QString *error);
    // Replaces a stale socket file at the path.
    bool listen(const QString &path, QString *error);

    Bus &bus() { return bus_; }

signals:
    // A client sent the quit verb; its reply is on its way.
    void quitRequested();

private:
    void onNewConnection();

    Bus bus_;
    QLocalServer server_;
    QFile logFile_;
};

} // namespace simserver
