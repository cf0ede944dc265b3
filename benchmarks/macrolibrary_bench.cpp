// The GUI thread's cost of the macro editor's reads on damaged and large libraries: the library
// load of a name list of N macros, most of them missing (the editor's start), and the reads of
// a macro of 100,000 steps (selecting it, and the upload that reads it again). Each figure is
// the median of the runs; the goal is that the window answers within 100 ms.
// Usage: macrolibrary_bench [--runs N]
#include "macrolibrary.h"
#include "options.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A name list of count macros; one in ten has a file.
QStringList library(const QString &folder, int count)
{
    QStringList names;
    const MacroLibrary macros(folder);
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("m%1").arg(i));
        if (i % 10 == 0)
            macros.create(names.last(), i);
    }
    return names;
}

void writeLongMacro(const QString &path, int steps)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray text =
        "[config]\nindex=0\nrepeat=1\ndid=-1\ntotal=" + QByteArray::number(steps) + "\n[macro]\n";
    for (int i = 0; i < steps; ++i)
        text += QByteArray::number(i) + (i % 2 ? "=\"2,A\"\n" : "=\"1,A\"\n");
    file.write(text);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = options::number("--runs", 5, 1);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("macro/"));
    QDir().mkpath(folder);
    const MacroLibrary macros(folder);
    QTextStream out(stdout);
    out << "case                                   median ms\n";
    for (const int count : {1000, 3000, 10000}) {
        const QStringList names = library(folder, count);
        out << QStringLiteral("library of %1 names, load").arg(count).leftJustified(36)
            << QString::number(medianMs(runs, [&] { macros.entries(names); }), 'f', 2)
                   .rightJustified(12)
            << "\n";
    }
    writeLongMacro(folder + QStringLiteral("long.bin"), 100000);
    out << QStringLiteral("100000-step macro, select").leftJustified(36)
        << QString::number(medianMs(runs, [&] { macros.read(QStringLiteral("long")); }), 'f', 2)
               .rightJustified(12)
        << "\n";
    out << QStringLiteral("100000-step macro, upload read").leftJustified(36)
        << QString::number(medianMs(runs, [&] { macros.load(QStringLiteral("long")); }), 'f', 2)
               .rightJustified(12)
        << "\n";
    return 0;
}
