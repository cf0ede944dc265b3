// How soon the running configurator answers a second start while other local programs press on
// it, against the simulated mouse: at rest, right after a flood of warning messages and one of a
// megabyte, and while thousands of connections are held open. Prints the median and the slowest
// answer of each next to the goal.
// Usage: instance_bench [--program PATH] [--runs N] [--warnings N] [--fill BYTES] [--held N]
//
// Answer: from the connection that a second start makes (as SingleApplication::sendMessage
// makes it) to the instance's debug line for it. Second start: a second configurator from its
// start to its exit, as a user sees it. --program runs another build of configurator, such as
// one built with the sanitizers, from its own folder.
#include "heldconnections.h"
#include "journey.h"
#include "options.h"
#include "prescribed.h"
#include "singleapplication.h"
#include "widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

namespace {

constexpr char answeredLine[] = "another start asked for the window";
constexpr int answerTimeoutMs = 10000;

struct Answers {
    std::vector<double> answerMs;
    std::vector<double> secondStartMs;
};

// Milliseconds from a second start's connection to the instance's line, or -1.
double answerMs(Journey &journey, const QString &program)
{
    const qsizetype before = journey.output().count(answeredLine);
    QElapsedTimer clock;
    clock.start();
    if (!SingleApplication::deliver(program, QByteArray(), answerTimeoutMs))
        return -1;
    while (journey.output().count(answeredLine) == before) {
        if (clock.elapsed() > answerTimeoutMs)
            return -1;
        QThread::usleep(200);
    }
    return clock.nsecsElapsed() / 1e6;
}

// Milliseconds from the start of a second configurator to its exit, or -1 unless it exits 1.
double secondStartMs(Journey &journey, const QString &program)
{
    QProcess second;
    second.setProcessEnvironment(journey.environment());
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    second.start(program, {});
    if (!second.waitForFinished(answerTimeoutMs) || second.exitCode() != 1)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

bool measure(Journey &journey, const QString &program, int runs, Answers &answers)
{
    for (int run = 0; run < runs; ++run) {
        const double answer = answerMs(journey, program);
        const double start = secondStartMs(journey, program);
        if (answer < 0 || start < 0)
            return false;
        answers.answerMs.push_back(answer);
        answers.secondStartMs.push_back(start);
    }
    return true;
}

bool sendWarnings(const QString &program, int count, int fillBytes)
{
    const QByteArray short_ = SingleApplication::copyDataMessage(Widget::warningCopyData, 1, "w");
    for (int i = 0; i < count; ++i)
        if (!SingleApplication::deliver(program, short_, answerTimeoutMs))
            return false;
    const QByteArray text(fillBytes, 'x');
    return SingleApplication::deliver(
        program,
        SingleApplication::copyDataMessage(Widget::warningCopyData,
                                           static_cast<quint32>(text.size()), text),
        answerTimeoutMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString programOption = options::text("--program");
    const int runs = options::number("--runs", 10, 1);
    const int warnings = options::number("--warnings", 10000, 0);
    const int fill = options::number("--fill", 1000000, 1);
    const int heldCount = options::number("--held", 2000, 0);

    QTextStream out(stdout);
    if (!heldconnections::raiseFileLimit(static_cast<rlim_t>(heldCount) + 256)) {
        out << "cannot open " << heldCount << " files at once" << Qt::endl;
        return 1;
    }
    Journey journey;
    if (!journey.prepare({"--entry", "2"}, programOption) || !journey.start()) {
        out << "configurator did not start: " << journey.error() << Qt::endl;
        return 1;
    }
    const QString program = programOption.isEmpty()
                                ? journey.folder() + QStringLiteral("/configurator")
                                : programOption;

    struct Case {
        const char *name;
        Answers answers;
    };
    std::vector<Case> cases;
    cases.push_back({"at rest", {}});
    if (!measure(journey, program, runs, cases.back().answers)) {
        out << "no answer at rest" << Qt::endl;
        return 1;
    }
    cases.push_back({"after the warnings", {}});
    if (!sendWarnings(program, warnings, fill) ||
        !measure(journey, program, runs, cases.back().answers)) {
        out << "no answer after the warnings" << Qt::endl;
        return 1;
    }
    cases.push_back({"connections held", {}});
    const auto held = heldconnections::hold(SingleApplication::instanceName(program), heldCount);
    // One round only: the program closes the held connections after a while.
    if (!measure(journey, program, 1, cases.back().answers)) {
        out << "no answer while connections are held" << Qt::endl;
        return 1;
    }

    out << warnings << " warnings and one of " << fill << " bytes, " << heldCount
        << " connections held, median and slowest of " << runs << " runs (1 while held)\n";
    out << QStringLiteral("  %1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("case"), -20)
               .arg(QStringLiteral("answer ms"), 10)
               .arg(QStringLiteral("slowest"), 10)
               .arg(QStringLiteral("second start ms"), 16)
               .arg(QStringLiteral("slowest"), 10);
    for (const Case &c : cases) {
        const auto slowest = [](const std::vector<double> &values) {
            return *std::max_element(values.begin(), values.end());
        };
        out << QStringLiteral("  %1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(c.name), -20)
                   .arg(prescribed::median(c.answers.answerMs), 10, 'f', 1)
                   .arg(slowest(c.answers.answerMs), 10, 'f', 1)
                   .arg(prescribed::median(c.answers.secondStartMs), 16, 'f', 1)
                   .arg(slowest(c.answers.secondStartMs), 10, 'f', 1);
    }
    out << "  (goal: every answer within 100 ms)\n";
    const bool running = journey.output().contains(answeredLine) && journey.stop();
    out << "configurator " << (running ? "ran on and quit normally" : "did not end normally")
        << Qt::endl;
    return running ? 0 : 1;
}
