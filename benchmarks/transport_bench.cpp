// Wall time of every command against the simulated mouse, and its overhead over the pauses
// that the transport prescribes. Usage: transport_bench [--runs N]
#include "hid_thread.h"
#include "options.h"
#include "prescribed.h"
#include "simulatorprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using prescribed::bulkMs;
using prescribed::chunkPause;
using prescribed::median;
using prescribed::settle;

// One benchmarked command: the label printed for it, the call that sends it on a link, and the
// pause the transport prescribes for it as a function of the report length; main subtracts that
// pause from the median wall time to print the overhead.
struct Shape {
    const char *name;
    std::function<void(Hid_Thread &)> run;
    // Pauses the transport prescribes, by report length.
    std::function<double(int)> prescribedMs;
};

// The commands sent to both families. The buffer is static, so the capture-less lambdas can use it
// and it outlives this call; it is zero-initialised and never written here, so every payload sent
// from it is zeros.
std::vector<Shape> shapes()
{
    static uchar buffer[128] = {};
    // Turns a fixed pause into a function that ignores the report length; queries get flat(0), so
    // their whole wall time counts as overhead. Bulk writes use bulkMs instead: 128 bytes at a
    // report length of 64 give a chunk of 64, so 2 chunks and 2 * settle + 2 * chunkPause.
    auto flat = [](double ms) { return [ms](int) { return ms; }; };
    return {
        {"00H challenge (query)",
         [](Hid_Thread &l) {
             uchar a = 1, b = 2, c = 3, d = 4;
             l.hid_00H_GetSecrecyCode(a, b, c, d);
         },
         flat(0)},
        {"01H report rate (settle)", [](Hid_Thread &l) { l.hid_01H_SetReportRate(2); },
         flat(settle)},
        {"02H profile (8 ms pause)", [](Hid_Thread &l) { l.hid_02H_SetCurrentProfile(1); },
         flat(chunkPause)},
        {"03H keyboard option (8 ms pause)",
         [](Hid_Thread &l) { l.hid_03H_SetKeyboardoption(1, 2, 3, 0x40); }, flat(chunkPause)},
        {"04H gun data (settle)", [](Hid_Thread &l) { l.hid_04H_SetGunData(1, 2, 3, 4, 5); },
         flat(settle)},
        {"0DH lighting (settle)", [](Hid_Thread &l) { l.hid_0DH_SetRGBLedEffect(1, 2, 3); },
         flat(settle)},
        {"0EH sensitivity (settle)", [](Hid_Thread &l) { l.hid_0EH_SetXYSensitive(5, 5); },
         flat(settle)},
        {"10H colours, 24 bytes", [](Hid_Thread &l) { l.hid_10H_SetLED8StageColor(1, buffer); },
         [](int r) { return bulkMs(24, r); }},
        {"11H DPI codes, 8 bytes", [](Hid_Thread &l) { l.hid_11H_SetDPISet(3, buffer); },
         [](int r) { return bulkMs(8, r); }},
        {"12H key matrix, 64 bytes", [](Hid_Thread &l) { l.hid_12H_SetKeyMatrix(buffer, 1); },
         [](int r) { return bulkMs(64, r); }},
        {"13H macro, 128 bytes", [](Hid_Thread &l) { l.hid_13H_SetMacroKey(1, buffer); },
         [](int r) { return bulkMs(128, r); }},
        {"81H report rate (query)",
         [](Hid_Thread &l) {
             uchar rate = 0;
             l.hid_81H_GetReportRate(rate);
         },
         flat(0)},
        {"83H keyboard option (query)",
         [](Hid_Thread &l) {
             uchar a = 0, b = 0, c = 0, d = 0;
             l.hid_83H_GetKeyboardoption(a, b, c, d);
         },
         flat(0)},
        {"8BH DPI stage (query)",
         [](Hid_Thread &l) {
             uchar stage = 0;
             l.hid_8BH_GetCurrentDPIStage(stage);
         },
         flat(0)},
        {"8DH lighting (query)",
         [](Hid_Thread &l) {
             uchar a = 0, b = 0, c = 0;
             l.hid_8DH_GetRGBLedEffect(a, b, c);
         },
         flat(0)},
        {"90H colours (query, 24 bytes in)",
         [](Hid_Thread &l) { l.hid_90H_GetLED8StageColor(1, buffer); }, flat(0)},
    };
}

// Commands added only for entry 2, printed as family 541; both send the 64-byte zeroed block, so
// each is prescribed bulkMs(64, reportLength).
std::vector<Shape> shapes541()
{
    static uchar block[64] = {};
    return {
        {"04H/ID 4 macro, 64 bytes", [](Hid_Thread &l) { l.hid_04H_Set541MacroKey(0, block); },
         [](int r) { return bulkMs(64, r); }},
        {"02H/ID 4 parameters, 64 bytes", [](Hid_Thread &l) { l.hid_02H_SetParameter0(block); },
         [](int r) { return bulkMs(64, r); }},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = options::number("--runs", 15, 1);
    QTextStream out(stdout);

    SimulatorProcess simulator;
    // Both entries are created unplugged, so each family is plugged in on its own below; a failed
    // start exits with code 2.
    if (runs <= 0 || !simulator.start({"--entry", "0", "--entry", "2", "--unplugged"})) {
        out << "usage: transport_bench [--runs N] (N > 0); the simulator must start\n";
        return 2;
    }
    simulator.exportToEnvironment();

    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg("command", -34)
               .arg("family", -7)
               .arg("median ms", 10)
               .arg("overhead ms", 12);
    // Entry 0 is printed as family 553 and entry 2 as 541. The other entry is unplugged before
    // this one is plugged, so that matchDevices finds only this one.
    for (int entry : {0, 2}) {
        simulator.ctl({"unplug"}, entry == 0 ? 2 : 0);
        simulator.ctl({"plug"}, entry);
        Hid_Thread link;
        link.matchDevices();
        link.swichCurDevice(link.currentIndex()); // the handshake loads the secrecy code
        // The input loop is stopped and its end awaited, and the queued commands are drained, so
        // that no work from the handshake falls inside the first timing.
        link.stopInputLoop();
        link.waitForInputLoop();
        link.waitForCommands();
        // If the list has no item at this entry, value() returns a default-constructed device, and
        // its report length is what bulkMs receives.
        const int reportLength = link.devices().value(entry).reportLength;
        std::vector<Shape> all = shapes();
        if (entry == 2)
            for (Shape &s : shapes541())
                all.push_back(std::move(s));
        for (const Shape &shape : all) {
            std::vector<double> times;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer clock;
                clock.start();
                shape.run(link);
                // A command may finish only after its call returns, so each timing lasts until the
                // link's command queue is empty.
                link.waitForCommands();
                times.push_back(clock.nsecsElapsed() / 1e6);
            }
            const double wall = median(times);
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(QString::fromLatin1(shape.name), -34)
                       .arg(entry == 0 ? "553" : "541", -7)
                       .arg(wall, 10, 'f', 2)
                       .arg(wall - shape.prescribedMs(reportLength), 12, 'f', 2);
            // Each line is written out at once, so results show while the slower commands are
            // still running.
            out.flush();
        }
    }
    return 0;
}
