#include "server/simserver.h"

#include "server/connection.h"

#include <QLocalSocket>

namespace simserver {

SimServer::SimServer(std::vector<std::unique_ptr<simfw::Mouse>> mice, QObject *parent)
    : QObject(parent), m_bus(std::move(mice))
{
    connect(&m_server, &QLocalServer::newConnection, this, &SimServer::onNewConnection);
}

bool SimServer::setLogFile(const QString &path, QString *error)
{
    m_logFile.setFileName(path);
    if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = m_logFile.errorString();
        return false;
    }
    for (const auto &mouse : m_bus.mice()) {
        mouse->log().setSink([this](const QByteArray &line) {
            m_logFile.write(line);
            m_logFile.flush();
        });
    }
    return true;
}

bool SimServer::listen(const QString &path, QString *error)
{
    QLocalServer::removeServer(path);
    if (!m_server.listen(path)) {
        *error = m_server.errorString();
        return false;
    }
    return true;
}

void SimServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        auto *connection = new Connection(socket, m_bus, this);
        connect(connection, &Connection::quitRequested, this, &SimServer::quitRequested);
    }
}

} // namespace simserver
