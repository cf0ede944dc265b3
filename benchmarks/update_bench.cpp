// The whole firmware update against the simulated mouse and its boot loader, as the updater's
// window runs it with the real programming library: from the "Update" click on a mouse in its
// normal firmware to "Update Success", for an image that fills the flash (every page is erased,
// programmed and verified whatever the image's length). Prints the median wall time next to the
// pauses that the update prescribes, and the mouse's own switching time.
// Usage: update_bench [--runs N]
//
// The benchmark and the simulator share one core: the update's exchanges come strictly one after
// the other, so a second core has nothing to add, and on a virtual machine a wake-up across
// cores costs more than the exchange itself.
#include "firmwareimage.h"
#include "options.h"
#include "pauses.h"
#include "prescribed.h"
#include "simulatorprocess.h"
#include "widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <sched.h>

namespace {

constexpr int flashSize = 64 * 512;
// The simulated mouse leaves and comes back as its boot loader after this long.
constexpr int mouseSwitchMs = 20;

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

QByteArray fullImage()
{
    QByteArray image(flashSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>((i * 7 + i / 512) & 0xff);
    // The last byte may not be 0xff: the image must fill the flash as programmed.
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    cpu_set_t oneCore;
    CPU_ZERO(&oneCore);
    CPU_SET(0, &oneCore);
    sched_setaffinity(0, sizeof oneCore, &oneCore);
    // The window is never shown: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = options::number("--runs", 5, 1);
    QTextStream out(stdout);

    SimulatorProcess simulator;
    if (!simulator.start({"--entry", "0"})) {
        out << "the simulator does not start\n";
        return 1;
    }
    simulator.exportToEnvironment();
    QTemporaryDir folder;
    const QByteArray image = fullImage();
    quint16 checksum = 0;
    for (char byte : image)
        checksum = static_cast<quint16>(checksum + static_cast<uchar>(byte));
    QFile file(folder.filePath(QStringLiteral("data.bin")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(fwimage::build(QString(), 0x04d9, 0xabcd, image, checksum, 0x12, 0x34)) < 0) {
        out << "cannot write the image\n";
        return 1;
    }
    file.close();
    QDir::setCurrent(folder.path());

    std::vector<double> walls;
    for (int run = 0; run < runs; ++run) {
        Widget widget;
        auto *update = widget.findChild<QPushButton *>(QStringLiteral("updateButton"));
        if (!waitFor([&] { return widget.watching() && update->isEnabled(); }, 10000)) {
            out << "run " << run + 1 << ": the mouse is not found\n";
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        update->click();
        if (!waitFor([&] { return widget.statusNumber() == 7; }, 20000)) {
            out << "run " << run + 1 << ": no success, status " << widget.statusNumber() << "\n";
            return 1;
        }
        walls.push_back(clock.nsecsElapsed() / 1e6);
        const QByteArray flash =
            QByteArray::fromHex(simulator.ctl({"flash"}, 0).trimmed().toLatin1());
        if (flash != image) {
            out << "run " << run + 1 << ": the flash does not hold the image\n";
            return 1;
        }
        // The next run starts from the mouse in its normal firmware again.
        if (!waitFor([&] { return simulator.state(0).value("mode").toString() == "normal"; },
                     10000)) {
            out << "run " << run + 1 << ": the mouse does not come back\n";
            return 1;
        }
    }
    const double wall = prescribed::median(walls);
    const double pauses = pauses::successfulUpdateMs;
    out << "firmware update of a " << flashSize << "-byte flash (" << flashSize / 512
        << " pages), median of " << runs << " runs\n";
    out << QStringLiteral("  wall time                 %1 ms\n").arg(wall, 8, 'f', 1);
    out << QStringLiteral("  prescribed pauses         %1 ms\n").arg(pauses, 8, 'f', 1);
    out << QStringLiteral("  the mouse's own switch    %1 ms\n").arg(mouseSwitchMs, 8);
    out << QStringLiteral("  wall / (pauses + switch)  %1      (goal <= 1.10)\n")
               .arg(wall / (pauses + mouseSwitchMs), 8, 'f', 3);
    return 0;
}
