/*
 * Drives a mousesim child: start() runs its serve mode on a socket in a private temporary folder
 * and waits for its listening line. Each query or change then runs a short-lived mousesim ctl
 * against that socket, and its output is parsed as JSON. The destructor asks the server to quit
 * and kills it after two seconds.
 */
#include "simulatorprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

SimulatorProcess::~SimulatorProcess()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    ctl({QStringLiteral("quit")});
    if (!server_.waitForFinished(2000)) {
        server_.kill();
        server_.waitForFinished(2000);
    }
}

bool SimulatorProcess::start(const QStringList &serveArguments)
{
    // Collects the number after each --entry, so {"--entry","0","--entry","2"} gives 0 and 2; a
    // trailing --entry with no value is skipped.
    for (int i = serveArguments.indexOf("--entry"); i >= 0 && i + 1 < serveArguments.size();
         i = serveArguments.indexOf("--entry", i + 1))
        entries_.append(serveArguments[i + 1].toInt());
    // Others may reach the socket in the folder, for a configurator that runs as another user.
    QFile::setPermissions(directory_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ExeGroup |
                                                 QFile::ExeOther);
    // The server's standard error goes to the test's own, so only its standard output is read for
    // the listening line.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral(KX_MOUSESIM_PATH),
                  QStringList{QStringLiteral("serve"), QStringLiteral("--socket"), socketPath()} +
                      serveArguments);
    if (!server_.waitForStarted(5000))
        return false;
    // The server says so once it listens.
    while (server_.waitForReadyRead(5000)) {
        if (server_.readAll().contains("listening"))
            return true;
    }
    // False when output stops for 5 s or the server ends without saying it listens.
    return false;
}

void SimulatorProcess::exportToEnvironment() const
{
    qputenv("KX720_SIMULATOR", socketPath().toLocal8Bit());
}

QString SimulatorProcess::ctl(const QStringList &verb, int entry, bool *ok) const
{
    QStringList arguments{QStringLiteral("ctl"), QStringLiteral("--socket"), socketPath()};
    if (entry >= 0)
        arguments << QStringLiteral("--entry") << QString::number(entry);
    QProcess process;
    process.start(QStringLiteral(KX_MOUSESIM_PATH), arguments + verb);
    // ok is true only for a normal exit with code 0 within 5 s; the output is returned either way,
    // possibly partial or empty.
    const bool finished = process.waitForFinished(5000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

void SimulatorProcess::plugOnly(const QList<int> &entries) const
{
    // Only entries named at start() are touched; an entry in entries that was never served is
    // ignored.
    for (int entry : entries_)
        ctl({entries.contains(entry) ? QStringLiteral("plug") : QStringLiteral("unplug")}, entry);
}

QJsonObject SimulatorProcess::state(int entry) const
{
    // Output that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(ctl({QStringLiteral("state")}, entry).toUtf8()).object();
}

QList<QJsonObject> SimulatorProcess::log(int entry) const
{
    QList<QJsonObject> lines;
    const QString text = ctl({QStringLiteral("log")}, entry);
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(QJsonDocument::fromJson(line.toUtf8()).object());
    return lines;
}

void SimulatorProcess::clearLog(int entry) const
{
    ctl({QStringLiteral("clear-log")}, entry);
}

QByteArray logData(const QJsonObject &line)
{
    // The data field holds hex text; a missing field gives empty bytes.
    return QByteArray::fromHex(line.value(QLatin1String("data")).toString().toLatin1());
}

QList<QJsonObject> logLines(const QList<QJsonObject> &log, const QString &iface, const QString &op)
{
    QList<QJsonObject> selected;
    for (const QJsonObject &line : log) {
        if (line.value(QLatin1String("iface")).toString() == iface &&
            line.value(QLatin1String("op")).toString() == op)
            selected.append(line);
    }
    return selected;
}

void addFamilyRows()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("553 family") << 0;
    QTest::newRow("541 family") << 2;
}
