// How long the GUI thread's event loop stalls while settings go out to the simulated mouse, and
// the wall time of that work against the pauses the transport prescribes.
// Usage: guistall_bench [--runs N]
//
// The work is started from the event loop as the scene starts it, through the same feature
// classes that the view's slots call. A 1 ms timer on the GUI thread keeps the largest gap
// between its ticks, and the same tick notices when the last command has gone out, so nothing
// waits for the commands on the GUI thread.
#include "bytelist.h"
#include "hid_thread.h"
#include "keymatrix.h"
#include "options.h"
#include "parameterblock.h"
#include "prescribed.h"
#include "profilefile.h"
#include "sensorsettings.h"
#include "simulatorprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using prescribed::bulkMs;
using prescribed::chunkPause;
using prescribed::median;
using prescribed::settle;
constexpr int entry553 = 0;
constexpr int entry541 = 2;
constexpr std::size_t burstLength = 30;
// The loop ticks for a while before the work starts, so that the first gap is a steady one.
constexpr int leadInMs = 20;
constexpr int idleMs = 1000;
constexpr double stallGoalMs = 50;
constexpr double burstGoalPercent = 5;

QVariantList numbers(int count, int first, int step = 1)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(first + i * step);
    return list;
}

// What the view's slots reach: the settings of the current profile and the device link.
struct Settings {
    SensorSettings sensor;
    KeyMatrix keys;
    Hid_Thread &link;
};

// One setting change as the scene starts it; `variant` makes each change differ from the last.
struct Step {
    std::function<void(Settings &, int variant)> start;
    // The pauses that the transport prescribes for the command it sends, by report length.
    std::function<double(int)> prescribedMs;
};

Step currentProfile()
{
    // The view's profile slot only keeps the number, so the command goes to the link itself.
    return {[](Settings &s, int v) { s.link.hid_02H_SetCurrentProfile(uchar(v % 10)); },
            [](int) { return double(chunkPause); }};
}

Step sensitivity()
{
    return {[](Settings &s, int v) { s.sensor.sendXySensitive(20 * (v % 10 + 1), 100); },
            [](int) { return double(settle); }};
}

Step dpi()
{
    return {[](Settings &s, int v) {
                s.sensor.setDpiSelect(numbers(sensor::stageCount, 1, 0));
                s.sensor.setDpiSet(7, numbers(sensor::stageCount, v % 100),
                                   numbers(sensor::stageCount, 400 + v, 400));
            },
            [](int r) { return bulkMs(sensor::stageCount, r); }};
}

Step colours()
{
    return {
        [](Settings &s, int v) { s.sensor.setStageColours(1, numbers(sensor::colourCount, v)); },
        [](int r) { return bulkMs(sensor::colourCount, r); }};
}

Step colours541()
{
    // The 541 family's colour setter only stores the colours, so the command goes to the link
    // itself.
    return {[](Settings &s, int v) {
                auto bytes =
                    bytelist::toBytes<sensor::colourCount>(numbers(sensor::colourCount, v));
                s.link.hid_10H_SetLED8StageColor(sensor::sentColourType, bytes.data());
            },
            [](int r) { return bulkMs(sensor::colourCount, r); }};
}

Step lighting()
{
    return {[](Settings &s, int v) {
                const int effect = v % 4 + 1;
                s.sensor.setLedEffect(uchar(effect), 2, 3, {effect, 2, 3});
            },
            [](int) { return double(settle); }};
}

Step reportRate()
{
    return {[](Settings &s, int v) { s.sensor.setReportRate(uchar(v % 4 + 1)); },
            [](int) { return double(settle); }};
}

Step keyMatrix()
{
    return {[](Settings &s, int v) { s.keys.setKeyMatrix(numbers(keymatrix::size, v)); },
            [](int r) { return bulkMs(keymatrix::size, r); }};
}

Step parameterBlock()
{
    return {
        [](Settings &s, int v) { s.sensor.sendParameterBlock(numbers(parameterblock::size, v)); },
        [](int r) { return bulkMs(parameterblock::size, r); }};
}

// The setting changes of a burst. On the 553 family each sends its own command; the 541 family
// only stores them, and the scene then sends the parameter block that carries them all.
std::vector<Step> changes()
{
    return {reportRate(), dpi(), lighting(), keyMatrix(), colours()};
}

std::vector<Step> burst553()
{
    const std::vector<Step> cycle = changes();
    std::vector<Step> steps;
    for (std::size_t i = 0; i < burstLength; ++i)
        steps.push_back(cycle[i % cycle.size()]);
    return steps;
}

std::vector<Step> burst541()
{
    const std::vector<Step> cycle = changes();
    const Step block = parameterBlock();
    std::vector<Step> steps;
    for (std::size_t i = 0; i < burstLength; ++i) {
        const Step change = cycle[i % cycle.size()];
        steps.push_back({[change, block](Settings &s, int v) {
                             change.start(s, v);
                             block.start(s, v);
                         },
                         block.prescribedMs});
    }
    return steps;
}

struct Workload {
    const char *name;
    int entry;
    std::vector<Step> steps;
    // The loop runs at least this long after the work started.
    int holdMs = 0;
    bool wallGoal = false;
};

std::vector<Workload> workloads()
{
    return {
        {"idle", entry553, {}, idleMs},
        // A profile switch: the profile number, then every setting that the panels send again.
        {"profile switch",
         entry553,
         {currentProfile(), sensitivity(), dpi(), colours(), lighting(), reportRate(),
          keyMatrix()}},
        {"burst of 30", entry553, burst553(), 0, true},
        {"profile switch", entry541, {colours541(), parameterBlock()}},
        {"burst of 30", entry541, burst541(), 0, true},
    };
}

struct Run {
    double wallMs = 0;
    double stallMs = 0;
};

// Starts the steps from the event loop and turns it until the last command has gone out.
Run measure(Settings &settings, const Workload &workload)
{
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer sinceTick;
    QElapsedTimer wall;
    Run run;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (wall.isValid())
            run.stallMs = std::max(run.stallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.start();
        if (wall.isValid() && !settings.link.commandsPending() &&
            wall.elapsed() >= workload.holdMs) {
            run.wallMs = wall.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(leadInMs, Qt::PreciseTimer, [&] {
        wall.start();
        for (std::size_t i = 0; i < workload.steps.size(); ++i)
            workload.steps[i].start(settings, int(i));
    });
    tick.start();
    loop.exec();
    return run;
}

// The simulator's log holds one request per command and no refused transfer.
bool allReceived(const SimulatorProcess &simulator, int entry, int commands)
{
    const QList<QJsonObject> log = simulator.log(entry);
    const bool refused = std::any_of(log.begin(), log.end(), [](const QJsonObject &line) {
        return line.contains(QLatin1String("error"));
    });
    return !refused && logLines(log, "command", "set_feature").size() == commands;
}

QString goal(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = options::number("--runs", 5, 1);
    QTextStream out(stdout);

    SimulatorProcess simulator;
    QTemporaryDir folder;
    if (runs <= 0 || !folder.isValid() ||
        !simulator.start({"--entry", "0", "--entry", "2", "--unplugged"})) {
        out << "usage: guistall_bench [--runs N] (N > 0); the simulator must start\n";
        return 2;
    }
    simulator.exportToEnvironment();

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
               .arg("workload", -15)
               .arg("family", -7)
               .arg("commands", 8)
               .arg("prescribed ms", 13)
               .arg("wall ms", 9)
               .arg("overhead %", 10)
               .arg("stall ms", 9)
               .arg("worst stall", 11)
               .arg("stall goal", 10)
               .arg("wall goal", 9);
    const std::vector<Workload> all = workloads();
    for (int entry : {entry553, entry541}) {
        simulator.plugOnly({entry});
        QSettings profileFile(folder.filePath(QStringLiteral("p%1.bin").arg(entry)),
                              QSettings::IniFormat);
        Hid_Thread link;
        link.matchDevices();
        link.swichCurDevice(link.currentIndex());
        link.waitForCommands();
        Settings settings{SensorSettings(ProfileFile(profileFile), link),
                          KeyMatrix(ProfileFile(profileFile), link), link};
        const int reportLength = link.devices().value(entry).reportLength;
        for (const Workload &workload : all) {
            if (workload.entry != entry)
                continue;
            const int commands = int(workload.steps.size());
            std::vector<double> walls, stalls;
            for (int i = 0; i < runs; ++i) {
                simulator.clearLog(entry);
                const Run run = measure(settings, workload);
                if (!allReceived(simulator, entry, commands)) {
                    out << workload.name << ": the mouse did not receive every command\n";
                    return 1;
                }
                walls.push_back(run.wallMs);
                stalls.push_back(run.stallMs);
            }
            double prescribed = 0;
            for (const Step &step : workload.steps)
                prescribed += step.prescribedMs(reportLength);
            const double wall = median(walls);
            const double stall = median(stalls);
            const double overhead = prescribed > 0 ? 100 * (wall - prescribed) / prescribed : 0;
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                       .arg(QString::fromLatin1(workload.name), -15)
                       .arg(entry == entry553 ? "553" : "541", -7)
                       .arg(commands, 8)
                       .arg(prescribed, 13, 'f', 0)
                       .arg(wall, 9, 'f', 1)
                       .arg(prescribed > 0 ? QString::number(overhead, 'f', 2)
                                           : QStringLiteral("-"),
                            10)
                       .arg(stall, 9, 'f', 2)
                       .arg(*std::max_element(stalls.begin(), stalls.end()), 11, 'f', 2)
                       .arg(goal(stall < stallGoalMs), 10)
                       .arg(workload.wallGoal ? goal(overhead <= burstGoalPercent)
                                              : QStringLiteral("-"),
                            9);
            out.flush();
        }
    }
    out << QStringLiteral("goals: longest stall below %1 ms; a burst's wall time within %2 % of "
                          "its prescribed pauses\n")
               .arg(stallGoalMs)
               .arg(burstGoalPercent);
    return 0;
}
