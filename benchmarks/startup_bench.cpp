// Start-up, memory and idle cost of the real configurator against the simulated mouse, as a user
// runs it: a fresh start under an X server of its own (Xvfb, no GPU), from a copy of the runnable
// folder. Prints the median of the runs next to the goals.
// Usage: startup_bench [--runs N] [--idle SECONDS] [--backend software|opengl]
//
// Connect: from the start of the process to its "Device Connect" line. Window: to the first
// visible window of the process. Resident memory (VmRSS) and the share of a core it uses are
// read from /proc once the scene has settled, over the idle period.
#include "journey.h"
#include "prescribed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <unistd.h>

namespace {

constexpr int settleMs = 2000;

struct Figures {
    double connectMs = -1;
    double windowMs = -1;
    double residentMb = -1;
    double idlePercent = -1;
};

// Kilobytes of VmRSS, or -1.
double residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// User and system clock ticks the process has used, or -1.
double cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the program's name, which is in parentheses, from the state on.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toDouble() + fields.value(12).toDouble();
}

bool hasVisibleWindow(const QProcessEnvironment &environment, qint64 pid)
{
    QProcess search;
    search.setProcessEnvironment(environment);
    search.start(QStringLiteral("xdotool"),
                 {"search", "--onlyvisible", "--pid", QString::number(pid)});
    return search.waitForFinished(5000) && search.exitCode() == 0;
}

bool measure(const QString &backend, int idleSeconds, Figures &figures, QString &error)
{
    Journey journey;
    if (!journey.prepare({"--entry", "2"})) {
        error = journey.error();
        return false;
    }
    QProcessEnvironment environment = journey.environment();
    if (backend == QLatin1String("software"))
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    else
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(journey.folder());
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(journey.folder() + QStringLiteral("/configurator"), {});
    if (!program.waitForStarted(5000)) {
        error = QStringLiteral("configurator does not start");
        return false;
    }
    const qint64 pid = program.processId();
    QByteArray output;
    while (figures.connectMs < 0 || figures.windowMs < 0) {
        if (clock.elapsed() > 30000) {
            error = QStringLiteral("no connection or no window within 30 s: ") +
                    QString::fromLocal8Bit(output);
            return false;
        }
        program.waitForReadyRead(2);
        output += program.readAll();
        if (figures.connectMs < 0 && output.contains("Device Connect"))
            figures.connectMs = clock.nsecsElapsed() / 1e6;
        if (figures.windowMs < 0 && hasVisibleWindow(environment, pid))
            figures.windowMs = clock.nsecsElapsed() / 1e6;
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMs)
        program.waitForReadyRead(50);
    const double ticksBefore = cpuTicks(pid);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < idleSeconds * 1000)
        program.waitForReadyRead(100);
    const double ticks = cpuTicks(pid) - ticksBefore;
    figures.idlePercent =
        100.0 * ticks / static_cast<double>(::sysconf(_SC_CLK_TCK)) / (idle.elapsed() / 1000.0);
    figures.residentMb = residentKb(pid) / 1024.0;
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&](const char *name, const QString &fallback) {
        const int at = arguments.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
    };
    const int runs = std::max(1, option("--runs", QStringLiteral("5")).toInt());
    const int idleSeconds = std::max(1, option("--idle", QStringLiteral("5")).toInt());
    const QString backend = option("--backend", QStringLiteral("opengl"));

    std::vector<double> connect, window, resident, idle;
    QTextStream out(stdout);
    for (int run = 0; run < runs; ++run) {
        Figures figures;
        QString error;
        if (!measure(backend, idleSeconds, figures, error)) {
            out << "run " << run + 1 << " failed: " << error << Qt::endl;
            return 1;
        }
        connect.push_back(figures.connectMs);
        window.push_back(figures.windowMs);
        resident.push_back(figures.residentMb);
        idle.push_back(figures.idlePercent);
    }
    out << "backend " << backend << ", median of " << runs << " runs, " << idleSeconds
        << " s idle\n";
    out << QStringLiteral("  start to \"Device Connect\"  %1 ms    (goal <= 150 ms)\n")
               .arg(prescribed::median(connect), 0, 'f', 1);
    out << QStringLiteral("  start to first window      %1 ms\n")
               .arg(prescribed::median(window), 0, 'f', 1);
    out << QStringLiteral("  resident memory            %1 MB    (goal <= 64 MB)\n")
               .arg(prescribed::median(resident), 0, 'f', 1);
    out << QStringLiteral("  idle, window shown         %1 %    (goal <= 0.1 %)\n")
               .arg(prescribed::median(idle), 0, 'f', 3);
    return 0;
}
