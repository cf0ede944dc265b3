// How long torva-kx720-ctl takes from its start to its exit, as a script or a hotkey sees it,
// for each of its verbs that reach the mouse and the profile, against the simulated mouse of
// each family. Prints the median and the slowest run of each next to the goal of 80 ms.
// Usage: ctl_bench [--runs N]
//
// The program runs from a copy of the runnable folder, so that it reads the shipped settings.
// The time includes starting the process through QProcess and reading its output.
#include "options.h"
#include "prescribed.h"
#include "runnablefolder.h"
#include "simulatorprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

constexpr double goalMs = 80;

// Milliseconds from start to exit, or -1 when the program did not end with 0.
double runMs(const QString &program, const QStringList &arguments,
             const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int runs = options::number("--runs", 20, 1);

    QTemporaryDir folder;
    QString why;
    const QString program = folder.filePath("torva-kx720-ctl");
    if (!copyRunnableFolder(folder.path(), &why) || !QFile::copy(KX_CTL_PATH, program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner)) {
        out << "cannot copy the program: " << why << '\n';
        return 1;
    }
    SimulatorProcess mouse;
    if (!mouse.start({"--entry", "0", "--entry", "2"})) {
        out << "the simulator does not start\n";
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KX720_SIMULATOR", mouse.socketPath());

    const QList<QStringList> verbs{
        {"list"}, {"show", "--json"}, {"dpi", "get"}, {"rate", "get"}, {"button", "get", "4"}};
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg("verb", -20)
               .arg("family", -7)
               .arg("median ms", 10)
               .arg("slowest ms", 11)
               .arg("goal ms", 8);
    bool failed = false;
    for (const int entry : {0, 2}) {
        mouse.plugOnly({entry});
        for (const QStringList &verb : verbs) {
            std::vector<double> times;
            for (int run = 0; run < runs; ++run)
                times.push_back(runMs(program, verb, environment));
            failed |= std::find(times.begin(), times.end(), -1.0) != times.end();
            out << QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(verb.join(' '), -20)
                       .arg(entry == 2 ? "541" : "553", -7)
                       .arg(prescribed::median(times), 10, 'f', 2)
                       .arg(*std::max_element(times.begin(), times.end()), 11, 'f', 2)
                       .arg(goalMs, 8, 'f', 0);
        }
    }
    if (failed)
        out << "a run did not end with 0 (-1 above)\n";
    return failed ? 1 : 0;
}
