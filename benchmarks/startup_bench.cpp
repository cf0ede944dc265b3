// Start-up, memory and idle cost of the real configurator against the simulated mouse, as a user
// runs it: a fresh start under an X server of its own (Xvfb, no GPU) that has a system tray,
// from a copy of the runnable folder. Prints the median of the runs next to the goals.
// Usage: startup_bench [--runs N] [--idle SECONDS] [--backend default|software|rhi] [--presets N]
//
// Connect: from the start of the process to its "Device Connect" line. Mapped: to the mapping
// of its window. Frame: to the first frame drawn into it (the window is of one colour until
// then), the loading logo. Scene: to the last change of the window's middle row before it
// settles, the whole scene. Resident memory (VmRSS), the share of a core used and the wake-ups (the
// context switches of all its threads) are read from /proc over the idle period, first with the
// window shown, then hidden to the tray by its close button. --backend sets QT_QUICK_BACKEND
// ("default" leaves it unset: the program's own choice). --presets fills the recoil preset
// library with that many presets, which the scene reads before its first frame.
#include "journey.h"
#include "options.h"
#include "prescribed.h"
#include "xwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int settleMs = 2000;
// The start-up is over when the window has not changed for this long.
constexpr int quietMs = 1500;
// The close button of the title bar, from the window's top left.
constexpr QPoint closeButton(982, 12);

struct Idle {
    double residentMb = -1;
    double cpuPercent = -1;
    double wakeupsPerSecond = -1;
};

struct Figures {
    double connectMs = -1;
    double mappedMs = -1;
    double frameMs = -1;
    double sceneMs = -1;
    Idle shown;
    Idle hidden;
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

// Nanoseconds that the threads of the process have run, summed over its threads.
double runNs(qint64 pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// Context switches of all threads of the process: each is a wake-up of one of them.
double contextSwitches(qint64 pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return total;
}

void wait(QProcess &program, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        program.waitForReadyRead(std::max<int>(1, ms - clock.elapsed()));
}

Idle measureIdle(QProcess &program, int idleSeconds)
{
    const qint64 pid = program.processId();
    wait(program, settleMs);
    const double runBefore = runNs(pid);
    const double switchesBefore = contextSwitches(pid);
    QElapsedTimer clock;
    clock.start();
    wait(program, idleSeconds * 1000);
    const double seconds = clock.elapsed() / 1000.0;
    Idle idle;
    idle.cpuPercent = 100.0 * (runNs(pid) - runBefore) / 1e9 / seconds;
    idle.wakeupsPerSecond = (contextSwitches(pid) - switchesBefore) / seconds;
    idle.residentMb = residentKb(pid) / 1024.0;
    return idle;
}

bool click(const QProcessEnvironment &environment, QPoint at)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(at.x()),
                                              QString::number(at.y()), "click", "1"});
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// N presets in the library of the runnable folder, with their names in the name list.
void addPresets(const QString &folder, int count)
{
    QStringList names;
    QSettings library(folder + QStringLiteral("/modules/gun/gunData.bin"), QSettings::IniFormat);
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("preset %1").arg(i));
        library.setValue(QStringLiteral("gunData/") + names.last(),
                         QVariantList{"L-Click", 10 + i % 50, i % 7, -(i % 9), i % 4});
    }
    QSettings(folder + QStringLiteral("/modules/setting/name.bin"), QSettings::IniFormat)
        .setValue(QStringLiteral("gun/gunName"), names);
}

bool measure(const QString &backend, int idleSeconds, int presets, Figures &figures, QString &error)
{
    Journey journey;
    if (!journey.prepare({"--entry", "2"})) {
        error = journey.error();
        return false;
    }
    if (presets > 0)
        addPresets(journey.folder(), presets);
    QProcessEnvironment environment = journey.environment();
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    if (backend != QLatin1String("default"))
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
    XWatch x;
    if (!x.open(environment.value(QStringLiteral("DISPLAY"))) || !x.holdTray()) {
        error = QStringLiteral("no X display or no tray selection");
        return false;
    }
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
    // The middle row each time it changed, with the time: the first look that is not of one
    // colour is the first frame; the scene is shown once the row has its settled look.
    std::vector<std::pair<double, QByteArray>> rows;
    QElapsedTimer sinceChange;
    while (figures.connectMs < 0 || rows.empty() || sinceChange.elapsed() < quietMs) {
        if (clock.elapsed() > 30000) {
            error = QStringLiteral("no connection or no frame within 30 s: ") +
                    QString::fromLocal8Bit(output);
            return false;
        }
        program.waitForReadyRead(1);
        output += program.readAll();
        const double now = clock.nsecsElapsed() / 1e6;
        if (figures.connectMs < 0 && output.contains("Device Connect"))
            figures.connectMs = now;
        if (figures.mappedMs < 0 && x.windowMapped(pid, 500))
            figures.mappedMs = now;
        if (figures.mappedMs < 0)
            continue;
        const QByteArray row = x.middleRow();
        if (rows.empty() || rows.back().second != row) {
            rows.emplace_back(now, row);
            sinceChange.start();
        }
    }
    for (const auto &[at, row] : rows)
        if (figures.frameMs < 0 && row.count(row.at(0)) != row.size())
            figures.frameMs = at;
    figures.shown = measureIdle(program, idleSeconds);
    if (rows.back().second == x.middleRow())
        figures.sceneMs = rows.back().first;
    if (!click(environment, x.origin() + closeButton)) {
        error = QStringLiteral("xdotool cannot click the close button");
        return false;
    }
    figures.hidden = measureIdle(program, idleSeconds);
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = options::number("--runs", 5, 1);
    const int idleSeconds = options::number("--idle", 5, 1);
    const QString backend = options::text("--backend", QStringLiteral("default"));
    const int presets = options::number("--presets", 0, 0);

    std::vector<Figures> all;
    QTextStream out(stdout);
    for (int run = 0; run < runs; ++run) {
        Figures figures;
        QString error;
        if (!measure(backend, idleSeconds, presets, figures, error)) {
            out << "run " << run + 1 << " failed: " << error << Qt::endl;
            return 1;
        }
        all.push_back(figures);
    }
    const auto median = [&all](auto field) {
        std::vector<double> values;
        for (const Figures &figures : all)
            values.push_back(field(figures));
        return prescribed::median(values);
    };
    const auto line = [&out](const char *what, double value, int decimals, const char *unit,
                             const char *goal) {
        out << QStringLiteral("  %1 %2 %3  %4\n")
                   .arg(QString::fromLatin1(what), -34)
                   .arg(value, 9, 'f', decimals)
                   .arg(QString::fromLatin1(unit), -4)
                   .arg(QString::fromLatin1(goal));
    };
    out << "backend " << backend << ", " << presets << " recoil presets, median of " << runs
        << " runs, " << idleSeconds << " s idle\n";
    line("start to \"Device Connect\"", median([](auto &f) { return f.connectMs; }), 1, "ms",
         "(goal <= 150 ms)");
    line("start to window mapped", median([](auto &f) { return f.mappedMs; }), 1, "ms", "");
    line("start to first frame", median([](auto &f) { return f.frameMs; }), 1, "ms", "");
    line("start to the scene shown", median([](auto &f) { return f.sceneMs; }), 1, "ms", "");
    line("resident memory, window shown", median([](auto &f) { return f.shown.residentMb; }), 1,
         "MB", "(goal <= 64 MB)");
    line("resident memory, window hidden", median([](auto &f) { return f.hidden.residentMb; }), 1,
         "MB", "(goal: less than shown)");
    line("idle, window shown", median([](auto &f) { return f.shown.cpuPercent; }), 3, "%",
         "(goal <= 0.1 %)");
    line("idle, window hidden", median([](auto &f) { return f.hidden.cpuPercent; }), 3, "%",
         "(goal <= 0.1 %)");
    line("wake-ups, window shown", median([](auto &f) { return f.shown.wakeupsPerSecond; }), 1,
         "/s", "");
    line("wake-ups, window hidden", median([](auto &f) { return f.hidden.wakeupsPerSecond; }), 1,
         "/s", "");
    return 0;
}
