// The application object of a program that runs once per user: a second start finds the first
// through a local socket, hands it a message and leaves.
#pragma once

#include <QApplication>
#include <QString>

class QLocalServer;

class SingleApplication : public QApplication {
    Q_OBJECT

public:
    SingleApplication(int &argc, char **argv);

    // True when another instance of this program (same executable, same user) is running.
    // Otherwise this instance starts listening for the next ones.
    bool isRunning();
    // Delivers message to the running instance; false when it cannot be reached in time.
    bool sendMessage(const QString &message, int timeoutMs);

signals:
    void messageReceived(const QString &message);

private:
    void acceptConnections();

    QString serverName_;
    QLocalServer *server_ = nullptr;
};
