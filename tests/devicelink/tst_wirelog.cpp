// The wire log against the simulated mouse: the lines it writes for each open, transfer and
// close are the ones the mouse logs itself, with the plain bytes of the scrambled family beside
// them; failures carry an error, reads that timed out are left out; how the log is turned on.
#include "blockcipher.h"
#include "hid_thread.h"
#include "linkconfig.h"
#include "simulatorprocess.h"
#include "wire.h"
#include "wirelog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <thread>

using wire::CommandReport;

namespace {

// Entry 0 is the only mouse the simulator is started with, and the two paths below name its
// command and event interfaces in the simulator's "sim:<entry>:<iface>" form.
constexpr int entry553 = 0;
const std::string commandPath = "sim:0:command";
const std::string eventPath = "sim:0:event";

// transfersMatchTheMouseLog checks every logged "t_us" against two readings of this clock, so the
// check only holds while the wire log stamps its lines on the same monotonic microsecond count.
qint64 monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds fold into one count, for example 2 s and 500000 ns give 2000500 µs.
    return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// "t_us" comes back from JSON as a double and is truncated to whole microseconds; a line without
// it reads as 0.
qint64 microseconds(const QJsonObject &line)
{
    return static_cast<qint64>(line.value(QLatin1String("t_us")).toDouble());
}

// Lines without a "plain" field give an empty array, which is how a missing field shows up in
// comparisons.
QByteArray plainData(const QJsonObject &line)
{
    return QByteArray::fromHex(line.value(QLatin1String("plain")).toString().toLatin1());
}

QByteArray bytes(const unsigned char *data, std::size_t length)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

// The secrecy code a 553-family mouse starts with, at bytes 1..6.
std::array<unsigned char, 8> defaultCode()
{
    // Byte 0 and every byte past the text stay zero, since only the positions from 1 onward are
    // filled.
    std::array<unsigned char, 8> code{};
    for (int i = 0; i < linkconfig::secrecyLength; ++i)
        code[i + 1] = static_cast<unsigned char>(linkconfig::defaultSecrecyText[i]);
    return code;
}

wirelog::Context commandContext()
{
    // Marked as scrambled with the family's starting code, so the log can add the unscrambled
    // bytes beside the request and answer; plainRequest is left for each test to set.
    wirelog::Context context;
    context.entry = entry553;
    context.iface = "command";
    context.scrambled = true;
    context.secrecyCode = defaultCode();
    return context;
}

// What the lines of one log say of each transfer, without its times and errors.
QStringList transfers(const QList<QJsonObject> &log)
{
    // Each line becomes "iface op data". Times and errors are left out so a wire log and a mouse
    // log, stamped by different processes, can be compared with one QCOMPARE.
    QStringList listed;
    for (const QJsonObject &line : log)
        listed.append(line.value(QLatin1String("iface")).toString() + ' ' +
                      line.value(QLatin1String("op")).toString() + ' ' +
                      line.value(QLatin1String("data")).toString());
    return listed;
}

QStringList errors(const QList<QJsonObject> &log)
{
    // A line without an error still adds "op " with a trailing space, which is how the expected
    // lists spell a transfer that succeeded.
    QStringList listed;
    for (const QJsonObject &line : log)
        listed.append(line.value(QLatin1String("op")).toString() + ' ' +
                      line.value(QLatin1String("error")).toString());
    return listed;
}

} // namespace

class WireLogTest : public QObject {
    Q_OBJECT

private:
    SimulatorProcess simulator_;
    // Every log file of the run is written under this directory, which is removed with the test
    // object.
    QTemporaryDir directory_;
    QString logPath_;

    // A file that cannot be opened reads as no lines. The trailing empty piece left by the final
    // newline is dropped, so the count equals the lines written.
    QList<QByteArray> rawLines(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // A line that is not JSON becomes an empty object rather than a failure;
    // linesStayWholeWhenThreadsLogAtOnce checks parse errors itself.
    QList<QJsonObject> lines(const QString &path) const
    {
        QList<QJsonObject> parsed;
        for (const QByteArray &raw : rawLines(path))
            parsed.append(QJsonDocument::fromJson(raw).object());
        return parsed;
    }

    QList<QJsonObject> wireLog() const { return lines(logPath_); }

private slots:
    void initTestCase()
    {
        // Nothing may have turned the log on before the first start, neither the environment nor
        // an earlier call.
        QVERIFY(!wirelog::enabled());
        QVERIFY(directory_.isValid());
        QVERIFY(simulator_.start({"--entry", "0"}));
        simulator_.exportToEnvironment();
    }

    void init()
    {
        // One file per test function, removed first because a start on an existing file appends to
        // it.
        logPath_ = directory_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".log");
        QFile::remove(logPath_);
        QVERIFY(wirelog::start(logPath_));
        // Only entry 0 on the bus and its log cleared, so the mouse log and the wire log begin at
        // the same transfer.
        simulator_.plugOnly({entry553});
        simulator_.clearLog(entry553);
    }

    void cleanup()
    {
        wirelog::stop();
        // startFromArguments may set the variable; unsetting it keeps one data row from starting
        // the log for the next.
        qunsetenv(wirelog::environmentVariable);
    }

    // The link's own commands, logged where they reach the mouse: a DPI command of the 553
    // family is one open, its scrambled request with the plain one beside it, its output
    // report and the close, as the mouse logged them.
    void linkTransfersLogged()
    {
        // The handshake and the input loop also log event-interface lines, so only the
        // command-interface lines are compared.
        const auto commandLines = [](const QList<QJsonObject> &log) {
            QList<QJsonObject> selected;
            for (const QJsonObject &line : log) {
                if (line.value("iface").toString() == QLatin1String("command"))
                    selected.append(line);
            }
            return selected;
        };
        Hid_Thread link;
        link.matchDevices();
        QCOMPARE(link.currentIndex(), static_cast<unsigned>(entry553));
        // The handshake loads the secrecy code.
        link.swichCurDevice(link.currentIndex());
        QVERIFY(link.state().connected());
        // The input loop and pending commands are stopped before the log restarts, so no late line
        // from the handshake lands in the fresh file.
        link.stopInputLoop();
        link.waitForInputLoop();
        link.waitForCommands();
        wirelog::stop();
        QFile::remove(logPath_);
        simulator_.clearLog(entry553);
        QVERIFY(wirelog::start(logPath_));

        uchar codes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        link.hid_11H_SetDPISet(3, codes);
        link.waitForCommands();
        // The mouse logs the close only after it sees the connection go, so the test waits for all
        // four lines: open, set_feature, write, close.
        QTRY_COMPARE(commandLines(simulator_.log(entry553)).size(), 4);
        const QList<QJsonObject> log = commandLines(wireLog());
        QCOMPARE(transfers(log), transfers(commandLines(simulator_.log(entry553))));
        QCOMPARE(plainData(log[1]).toHex(), QByteArray("0011030800000000e3"));
    }

    // A scrambled command with a bulk phase, as the link sends it: the wire log lists the
    // transfers the mouse logged, byte for byte, with the request and answer unscrambled.
    void transfersMatchTheMouseLog()
    {
        CommandReport request;
        // Built by hand as the link builds it: the checksum slot takes the complement of the byte
        // sum from codeIndex up to checksumIndex, wrapping at 256.
        request.bytes = {wire::commandReportId, wire::code::setDpiStages, 3, 8, 0, 0, 0, 0, 0};
        unsigned char sum = 0;
        for (std::size_t i = CommandReport::codeIndex; i < CommandReport::checksumIndex; ++i)
            sum = static_cast<unsigned char>(sum + request.bytes[i]);
        request.bytes[CommandReport::checksumIndex] = static_cast<unsigned char>(~sum);
        wirelog::Context context = commandContext();
        context.plainRequest = request.bytes;
        // A copy is scrambled, so request keeps the plain bytes that the log must show beside the
        // scrambled ones.
        CommandReport scrambled = request;
        blockcipher::scramble(scrambled.block(), context.secrecyCode.data());
        const QByteArray codes = QByteArray::fromHex("0102030405060708");
        // Report ID first, the eight codes at the bulk data offset, and every byte after them
        // zero.
        std::array<unsigned char, 33> report{wire::bulkReportId};
        std::copy(codes.begin(), codes.end(), report.begin() + wire::bulkDataOffset);

        const qint64 before = monotonicMicroseconds();
        {
            std::unique_ptr<hid::Device> device =
                wirelog::opened(hid::systemBus().openPath(commandPath), context);
            QVERIFY(device);
            QCOMPARE(device->sendFeatureReport(scrambled.bytes.data(), CommandReport::sendLength),
                     int(CommandReport::sendLength));
            CommandReport answer;
            QCOMPARE(device->getFeatureReport(answer.bytes.data(), CommandReport::size),
                     int(CommandReport::size));
            QCOMPARE(device->write(report.data(), report.size()), int(report.size()));
        }
        const qint64 after = monotonicMicroseconds();

        // The mouse logs the close once it sees the connection go.
        QTRY_COMPARE(simulator_.log(entry553).size(), 5);
        const QList<QJsonObject> mouseLog = simulator_.log(entry553);
        // The mouse took every transfer: the request was built as the link builds it.
        QCOMPARE(errors(mouseLog),
                 QStringList({"open ", "set_feature ", "get_feature ", "write ", "close "}));
        QCOMPARE(simulator_.state(entry553).value("dpi_codes").toArray(),
                 QJsonArray({1, 2, 3, 4, 5, 6, 7, 8}));
        const QList<QJsonObject> log = wireLog();
        QCOMPARE(transfers(log), transfers(mouseLog));
        QCOMPARE(errors(log), errors(mouseLog));
        for (const QJsonObject &line : log) {
            QCOMPARE(line.value("entry").toInt(), entry553);
            QVERIFY(microseconds(line) >= before && microseconds(line) <= after);
        }

        // The logged data is the scrambled request as sent, sendLength bytes, while "plain" holds
        // the full report.
        QCOMPARE(logData(log[1]), bytes(scrambled.bytes.data(), CommandReport::sendLength));
        QCOMPARE(plainData(log[1]), bytes(request.bytes.data(), CommandReport::size));
        const QByteArray answered = logData(log[2]);
        QCOMPARE(answered.size(), int(CommandReport::size));
        QByteArray unscrambled = answered;
        // Unscrambling starts at byte 1 and leaves byte 0 as it came, as the log's plain form
        // does.
        blockcipher::unscramble(reinterpret_cast<unsigned char *>(unscrambled.data()) + 1,
                                context.secrecyCode.data());
        QCOMPARE(plainData(log[2]), unscrambled);
        QCOMPARE(int(static_cast<unsigned char>(unscrambled[CommandReport::codeIndex])),
                 int(wire::code::setDpiStages));
        for (int i : {0, 3, 4})
            QVERIFY2(!log[i].contains("plain"), qPrintable(transfers(log)[i]));

        // The simulator's field order, plain before error.
        const QList<QByteArray> raw = rawLines(logPath_);
        // The pattern fixes both the field order and the lengths: 16 hex digits of sent data (8
        // bytes) and 18 of plain data (9 bytes).
        QVERIFY2(QRegularExpression(R"(^\{"t_us":\d+,"entry":0,"iface":"command",)"
                                    R"("op":"set_feature","data":"[0-9a-f]{16}",)"
                                    R"("plain":"[0-9a-f]{18}"\}$)")
                     .match(QString::fromLatin1(raw[1]))
                     .hasMatch(),
                 raw[1].constData());
    }

    // A failed open and a failed transfer are logged with an error, as the mouse logs them.
    void failuresCarryAnError()
    {
        wirelog::Context context = commandContext();
        // The simulator is made to fail an open of the command interface, so openPath gives back
        // null.
        simulator_.ctl({"fault", "open", "1", "command"}, entry553);
        std::unique_ptr<hid::Device> device = hid::systemBus().openPath(commandPath);
        QVERIFY(!device);
        // Handed a null device and a reason, opened logs a failed open with that reason and passes
        // the null back.
        QVERIFY(!wirelog::opened(std::move(device), context, "gone"));

        simulator_.ctl({"fault", "transfer", "1"}, entry553);
        const std::array<unsigned char, 8> request{0, wire::code::setReportRate, 2};
        // The request sent is eight bytes but the plain request is nine, so the logged plain form
        // has the same 18 hex digits as a full report.
        context.plainRequest = std::array<unsigned char, 9>{0, wire::code::setReportRate, 2};
        device = wirelog::opened(hid::systemBus().openPath(commandPath), context);
        QVERIFY(device);
        QCOMPARE(device->sendFeatureReport(request.data(), request.size()), -1);
        // Resetting closes the device, which writes the close line both logs expect.
        device.reset();

        QTRY_COMPARE(simulator_.log(entry553).size(), 4);
        const QList<QJsonObject> mouseLog = simulator_.log(entry553);
        const QList<QJsonObject> log = wireLog();
        QCOMPARE(transfers(log), transfers(mouseLog));
        // The two logs agree on the transfers but not on the error text: the wire log writes its
        // own reasons, while the mouse writes its injected-fault messages.
        QCOMPARE(errors(log), QStringList({"open gone", "open ", "set_feature failed", "close "}));
        QCOMPARE(errors(mouseLog), QStringList({"open injected open fault", "open ",
                                                "set_feature injected transfer fault", "close "}));
        QCOMPARE(plainData(log[2]).toHex(), QByteArray("000102000000000000"));
    }

    // A read that timed out is not a transfer; the report of a DPI press is.
    void readsLoggedOnlyWhenAReportCame()
    {
        wirelog::Context context;
        context.entry = entry553;
        context.iface = "event";
        {
            std::unique_ptr<hid::Device> device =
                wirelog::opened(hid::systemBus().openPath(eventPath), context);
            QVERIFY(device);
            std::array<unsigned char, 64> input{};
            // A 50 ms read with nothing waiting returns 0, and the log must write nothing for it.
            QCOMPARE(device->readTimeout(input.data(), input.size(), 50), 0);
            simulator_.ctl({"press-dpi", "3"}, entry553);
            const int n = device->readTimeout(input.data(), input.size(), 5000);
            QVERIFY(n > 0);
        }
        // Three mouse lines, open, read and close, with no line for the empty read.
        QTRY_COMPARE(simulator_.log(entry553).size(), 3);
        const QList<QJsonObject> mouseLog = simulator_.log(entry553);
        const QList<QJsonObject> log = wireLog();
        QCOMPARE(transfers(log), transfers(mouseLog));
        QCOMPARE(logLines(log, "event", "read").size(), 1);
        QVERIFY(!logData(logLines(log, "event", "read")[0]).isEmpty());
    }

    // Off, the device is handed back as it came and nothing is written; on again, the file
    // grows from where it was.
    void offLeavesTheDeviceAloneAndOnAppends()
    {
        // While the log is on, this writes one failed-open line, the single line the file holds at
        // the count below.
        QVERIFY(!wirelog::opened(nullptr, commandContext(), "gone"));
        wirelog::stop();
        QVERIFY(!wirelog::enabled());
        std::unique_ptr<hid::Device> device = hid::systemBus().openPath(commandPath);
        hid::Device *const unwrapped = device.get();
        // With the log off, opened hands back the very same object, unwrapped, and writes nothing.
        device = wirelog::opened(std::move(device), commandContext());
        QCOMPARE(device.get(), unwrapped);
        device.reset();
        QCOMPARE(wireLog().size(), 1);

        // Starting again on the same path keeps the earlier line, and the next one is appended
        // after it.
        QVERIFY(wirelog::start(logPath_));
        QVERIFY(!wirelog::opened(nullptr, commandContext(), "permission denied"));
        QCOMPARE(errors(wireLog()), QStringList({"open gone", "open permission denied"}));
    }

    // The transport thread and the input loop log at once: every line stays whole, in the
    // order of its time.
    void linesStayWholeWhenThreadsLogAtOnce()
    {
        // Two threads each write 5000 lines as fast as they can, so the lines are sure to
        // interleave.
        constexpr int perThread = 5000;
        auto logOpens = [](unsigned entry) {
            wirelog::Context context;
            context.entry = entry;
            for (int i = 0; i < perThread; ++i)
                wirelog::opened(nullptr, context, "gone");
        };
        // Entries 1 and 2 tell the two threads apart in the file.
        std::thread first(logOpens, 1);
        std::thread second(logOpens, 2);
        first.join();
        second.join();

        const QList<QByteArray> raw = rawLines(logPath_);
        QCOMPARE(raw.size(), 2 * perThread);
        int fromFirst = 0;
        qint64 previous = 0;
        for (const QByteArray &line : raw) {
            QJsonParseError error{};
            const QJsonObject parsed = QJsonDocument::fromJson(line, &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
            fromFirst += parsed.value("entry").toInt() == 1;
            // Times must never go backwards through the file, so a line is stamped and written
            // without the other thread writing in between.
            QVERIFY(microseconds(parsed) >= previous);
            previous = microseconds(parsed);
        }
        QCOMPARE(fromFirst, perThread);
    }

    void startFromArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("started");
        // The file that gets the lines; empty when the log stays off.
        QTest::addColumn<QString>("file");
        // "@" stands for the folder of the row and is replaced before the arguments and the
        // environment are used.
        QTest::newRow("--wire-log FILE")
            << QStringList{"--autostart", "on", "--wire-log", "@/a.log"} << QString() << true
            << "a.log";
        QTest::newRow("--wire-log=FILE")
            << QStringList{"--wire-log=@/b.log"} << QString() << true << "b.log";
        QTest::newRow("environment") << QStringList() << "@/c.log" << true << "c.log";
        QTest::newRow("argument before environment")
            << QStringList{"--wire-log", "@/d.log"} << "@/e.log" << true << "d.log";
        // The start succeeds when no log is asked for, but the log stays off.
        QTest::newRow("none asked")
            << QStringList{"--autostart", "on"} << QString() << true << QString();
        QTest::newRow("unwritable path")
            << QStringList{"--wire-log", "@/missing/f.log"} << QString() << false << QString();
        QTest::newRow("unwritable environment")
            << QStringList() << "@/missing/g.log" << false << QString();
        QTest::newRow("no file after the option")
            << QStringList{"--wire-log"} << QString() << false << QString();
    }

    void startFromArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(bool, started);
        QFETCH(QString, file);
        wirelog::stop();
        // Each data row gets its own folder, so the file check below sees only what that row
        // wrote.
        const QString folder = directory_.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        if (!environment.isEmpty())
            qputenv(wirelog::environmentVariable, environment.replace('@', folder).toLocal8Bit());
        // storage owns the bytes that argv points into and has to outlive the call; its first
        // entry plays the program name.
        QList<QByteArray> storage{"configurator"};
        for (QString argument : arguments)
            storage.append(argument.replace('@', folder).toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &argument : storage)
            argv.push_back(argument.data());
        // A row that fails prints a debug line starting "wire log: ", which the test expects
        // rather than reports.
        if (!started)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^wire log: "));

        QCOMPARE(wirelog::startFromArguments(static_cast<int>(argv.size()), argv.data()), started);
        QCOMPARE(wirelog::enabled(), !file.isEmpty());
        // Writes one line if the log is on and nothing otherwise, so the file listing below shows
        // where lines went.
        wirelog::opened(nullptr, commandContext(), "gone");
        wirelog::stop();
        const QStringList written = QDir(folder).entryList(QDir::Files);
        // Exactly the expected file, or none at all when the log stayed off or failed to start.
        QCOMPARE(written, file.isEmpty() ? QStringList() : QStringList{file});
        if (!file.isEmpty())
            QCOMPARE(errors(lines(QDir(folder).filePath(file))), QStringList{"open gone"});
    }
};

QTEST_GUILESS_MAIN(WireLogTest)
#include "tst_wirelog.moc"
