// How long a profile import takes and how long it stalls the GUI thread's event loop: the import
// of a large .pf file and of a .pf that carries many macros, through the class behind the
// view's import slots, in a runnable folder of its own. The import is started from the event
// loop, as the scene starts it; a 1 ms timer keeps the longest gap between its ticks.
// Usage: import_bench [--runs N]
#include "filedialogs.h"
#include "options.h"
#include "prescribed.h"
#include "profilefile.h"
#include "profileoperations.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

constexpr int profileIndex = 0;
constexpr double answerGoalMs = 100;
// The loop ticks for a while before and after the import.
constexpr int leadInMs = 20;

class AnswerDialogs : public FileDialogs {
public:
    explicit AnswerDialogs(QString file) : file_(std::move(file)) {}
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        return file_;
    }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        return file_;
    }

private:
    QString file_;
};

// A .pf: the shipped profile, then a padding group of about padBytes, then macroCount macros of
// the given number of steps.
QString makeProfile(const QString &path, qint64 padBytes, int macroCount, int steps)
{
    QFile out(path);
    QFile shipped(QStringLiteral(KX_MODULES_DIR "/setting/p1.bin"));
    if (!out.open(QIODevice::WriteOnly) || !shipped.open(QIODevice::ReadOnly))
        qFatal("cannot make %s", qPrintable(path));
    out.write(shipped.readAll());
    out.write("\n[padding]\n");
    const QByteArray line(100, 'x');
    for (qint64 written = 0, n = 0; written < padBytes; ++n)
        written += out.write("k" + QByteArray::number(n) + "=" + line + "\n");
    if (macroCount > 0) {
        QStringList names;
        for (int i = 0; i < macroCount; ++i)
            names.append(QStringLiteral("m%1").arg(i));
        out.write("[profile]\nname=" + names.join(QStringLiteral(", ")).toUtf8() + "\n");
        QByteArray macro = "=";
        for (int i = 0; i < steps; ++i)
            macro += i % 2 ? "\"0,50\", " : "\"1,A\", ";
        macro += "1\n";
        for (int i = 0; i < macroCount; ++i)
            out.write(QByteArray::number(i) + macro);
    }
    return path;
}

// A runnable folder with the shipped settings, made current.
void makeFolder(const QString &path)
{
    QDir(path).mkpath(QStringLiteral("modules/setting"));
    QDir(path).mkpath(QStringLiteral("modules/macro"));
    QDirIterator shipped(QStringLiteral(KX_MODULES_DIR "/setting"), QDir::Files);
    while (shipped.hasNext()) {
        const QString file = shipped.next();
        QFile::copy(file, path + QStringLiteral("/modules/setting/") + QFileInfo(file).fileName());
    }
    QDir::setCurrent(path);
}

struct Timing {
    double wallMs = 0;
    double stallMs = 0;
};

// One import as the scene runs it: the profile, its macros, then the first value the panels
// read.
Timing importOnce(const QString &pf)
{
    QTemporaryDir folder;
    makeFolder(folder.path());
    QObject owner;
    QList<QSettings *> profiles;
    for (int i = 0; i < ProfileOperations::profileCount; ++i)
        profiles.append(new QSettings(QStringLiteral("modules/setting/p%1.bin").arg(i + 1),
                                      QSettings::IniFormat, &owner));
    QSettings configuration(QStringLiteral("modules/setting/apConfig.bin"), QSettings::IniFormat);
    int current = profileIndex;
    ProfileOperations operations(profiles, current, configuration);
    AnswerDialogs dialogs(pf);

    Timing timing;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        timing.stallMs = std::max(timing.stallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QEventLoop loop;
    QTimer::singleShot(leadInMs, [&] {
        QElapsedTimer wall;
        wall.start();
        operations.importProfile(profileIndex, dialogs, nullptr);
        operations.importMacros(profileIndex);
        ProfileFile(*profiles[profileIndex]).value(profile::Key::ReportRate);
        timing.wallMs = wall.nsecsElapsed() / 1e6;
        QTimer::singleShot(leadInMs, &loop, &QEventLoop::quit);
    });
    sinceTick.start();
    ticker.start(1);
    loop.exec();
    QDir::setCurrent(QDir::tempPath());
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = options::number("--runs", 5, 1);
    QTemporaryDir sources;
    struct Case {
        const char *name;
        qint64 padBytes;
        int macros;
        int steps;
    };
    const std::vector<Case> cases = {
        {"shipped profile", 0, 0, 0},
        // Just within the largest profile file taken, and ten times that.
        {"1 MB profile", ProfileOperations::maxProfileBytes - 4096, 0, 0},
        {"10 MB profile", 10 * ProfileOperations::maxProfileBytes, 0, 0},
        {"100 macros", 0, 100, 8},
        {"1,000 macros", 0, 1000, 8},
        {"100,000 steps", 0, 1, 100000},
    };
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("import"), -18)
               .arg(QStringLiteral("wall ms"), 10)
               .arg(QStringLiteral("stall ms"), 10)
               .arg(QStringLiteral("worst stall"), 12)
               .arg(QStringLiteral("goal"), 6);
    for (const Case &c : cases) {
        const QString pf = makeProfile(sources.filePath(QString::fromLatin1(c.name) + ".pf"),
                                       c.padBytes, c.macros, c.steps);
        std::vector<double> walls;
        std::vector<double> stalls;
        for (int run = 0; run < runs; ++run) {
            const Timing timing = importOnce(pf);
            walls.push_back(timing.wallMs);
            stalls.push_back(timing.stallMs);
        }
        const double stall = prescribed::median(stalls);
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(c.name), -18)
                   .arg(prescribed::median(walls), 10, 'f', 1)
                   .arg(stall, 10, 'f', 1)
                   .arg(*std::max_element(stalls.begin(), stalls.end()), 12, 'f', 1)
                   .arg(stall < answerGoalMs ? QStringLiteral("met") : QStringLiteral("missed"), 6);
        out.flush();
    }
    return 0;
}
