#include "server/simserver.h"

#include "server/connection.h"

#include <QLocalSocket>

namespace simserver {

SimServer::SimServer(std::vector<std::unique_ptr<simfw::Mouse>> mice, Presentation presentation,
                     QObject *parent)
    : QObject(parent), bus_(std::move(mice), presentation)
{
    connect(&server_, &QLocalServer::newConnection, this, &SimServer::onNewConnection);
}

bool SimServer::setLogFile(const QString &path, QString *error)
{
    logFile_.setFileName(path);
    if (!logFile_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = logFile_.errorString();
        return false;
    }
    for (const auto &mouse : bus_.mice()) {
        mouse->log().setSink([this](const QByteArray &line) {
            logFile_.write(line);
            logFile_.flush();
        });
    }
    return true;
}

bool SimServer::listen(const QString &path, QString *error)
{
    QLocalServer::removeServer(path);
    // A mouse is there for every user of the machine, as a real one is: tests run configurator
    // as users other than the simulator's.
    server_.setSocketOptions(QLocalServer::WorldAccessOption);
    if (!server_.listen(path)) {
        *error = server_.errorString();
        return false;
    }
    return true;
}

void SimServer::onNewConnection()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        auto *connection = new Connection(socket, bus_, this);
        connect(connection, &Connection::quitRequested, this, &SimServer::quitRequested);
    }
}

} // namespace simserver
