// Runs a mousesim for a test and talks to it through its control verbs.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class SimulatorProcess {
public:
    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Starts `mousesim serve` with these extra arguments and waits until it listens.
    bool start(const QStringList &serveArguments);
    QString socketPath() const { return directory_.filePath(QStringLiteral("sim.sock")); }
    // Of the running simulator, to end it as a log-out does.
    qint64 processId() const { return server_.processId(); }
    // Points this process's HID bus at the simulator; call before the first HID access.
    void exportToEnvironment() const;

    // Runs `mousesim ctl VERB...`; entry -1 leaves the choice to the simulator.
    QString ctl(const QStringList &verb, int entry = -1, bool *ok = nullptr) const;
    // Plugs these of the served mice in and unplugs the others.
    void plugOnly(const QList<int> &entries) const;
    QJsonObject state(int entry = -1) const;
    QList<QJsonObject> log(int entry = -1) const;
    void clearLog(int entry = -1) const;

private:
    QTemporaryDir directory_;
    QProcess server_;
    QList<int> entries_;
};

// The data column "entry" with a row for each family: 0 (553 family) and 2 (541 family).
void addFamilyRows();

// The bytes of a log line's data field.
QByteArray logData(const QJsonObject &line);
// The log lines of one interface and operation, in order.
QList<QJsonObject> logLines(const QList<QJsonObject> &log, const QString &iface, const QString &op);
