/*
 * Simulates the boot loader's flash and its command protocol over two report kinds. A command
 * report passes through command(), which checks length, report ID and checksum, then hands it to
 * run(), which acts on the flash; setAnswer() builds the 8-byte answer that answer() later
 * returns. A program command only opens a ProgramPhase, which data() fills from the data reports
 * that follow, and the flash changes only when the last of them arrives. A new command, or a read
 * of the answer, drops a phase that is still open. Faults armed per kind in faults_ make the
 * matching step answer failed.
 */
#include "firmware/bootloader.h"

#include <QStringList>

#include <algorithm>

namespace simfw {
namespace boot {

// Adds bytes 1..6 with 8-bit wraparound, stopping early on a short report, then inverts the sum.
// Byte 0, the report ID, is left out. For 05 01 00 00 00 00 00 the sum is 0x01 and the checksum is
// 0xFE.
Byte reportChecksum(const QByteArray &report)
{
    Byte sum = 0;
    for (int i = 1; i <= 6 && i < report.size(); ++i)
        sum = static_cast<Byte>(sum + static_cast<Byte>(report[i]));
    return static_cast<Byte>(~sum);
}

// Each byte counts as unsigned, so 0xFF adds 255. The sum wraps modulo 65536, and an empty array
// gives 0.
unsigned short sum16(const QByteArray &bytes)
{
    unsigned short sum = 0;
    for (char b : bytes)
        sum = static_cast<unsigned short>(sum + static_cast<Byte>(b));
    return sum;
}

} // namespace boot

namespace {

// These are the kinds that isFaultKind() accepts. This file calls takeFault() with each of them
// except entry.
const QStringList faultKinds{"entry",   "connect", "erase",   "blank",
                             "program", "verify",  "execute", "lock"};

// Reads a big-endian value from report[index] and report[index+1], so bytes 02 01 give 0x0201 =
// 513. The caller keeps index+1 inside the report; an 8-byte command allows indexes up to 6.
unsigned short word(const QByteArray &report, int index)
{
    return static_cast<unsigned short>(static_cast<Byte>(report[index]) << 8 |
                                       static_cast<Byte>(report[index + 1]));
}

// A flash that still holds the firmware the mouse came with, so that a missed erase shows.
QByteArray factoryFlash()
{
    QByteArray flash(boot::flashSize, 0);
    // The char conversion keeps the low 8 bits of i*7+3, so the pattern repeats every 256 bytes.
    for (int i = 0; i < flash.size(); ++i)
        flash[i] = static_cast<char>(i * 7 + 3);
    return flash;
}

} // namespace

Bootloader::Bootloader() : flash_(factoryFlash())
{
    // Until a command arrives, the answer reads as a well-formed refusal of code 0.
    setAnswer(0, boot::status::refused);
}

bool Bootloader::isFaultKind(const QString &kind)
{
    return faultKinds.contains(kind);
}

// A kind that is absent, or whose count is zero or below, gives false and changes nothing. A
// positive count drops by one per call, so failNext(kind, 2) fails the next two steps of that
// kind.
bool Bootloader::takeFault(const QString &kind)
{
    auto it = faults_.find(kind);
    if (it == faults_.end() || it->second <= 0)
        return false;
    --it->second;
    return true;
}

// The answer echoes the command code and carries first and second big-endian in bytes 3..6. Byte 7
// is set last because reportChecksum() reads bytes 1..6 of the finished answer.
void Bootloader::setAnswer(Byte code, Byte status, unsigned short first, unsigned short second)
{
    answer_ = QByteArray(boot::commandLength, 0);
    answer_[0] = static_cast<char>(boot::commandReportId);
    answer_[1] = static_cast<char>(code);
    answer_[2] = static_cast<char>(status);
    answer_[3] = static_cast<char>(first >> 8);
    answer_[4] = static_cast<char>(first);
    answer_[5] = static_cast<char>(second >> 8);
    answer_[6] = static_cast<char>(second);
    answer_[7] = static_cast<char>(boot::reportChecksum(answer_));
}

QString Bootloader::command(const QByteArray &report)
{
    QStringList errors;
    // A command that arrives while a program phase still waits for data ends that phase without
    // touching the flash. The loss is reported together with whatever this command yields.
    if (program_) {
        errors << QStringLiteral("program phase cut short after %1 of %2 bytes")
                      .arg(program_->received.size())
                      .arg(program_->length);
        program_.reset();
    }
    // With the wrong length or report ID the code byte cannot be relied on, so the answer is a
    // refusal of code 0.
    if (report.size() != boot::commandLength ||
        static_cast<Byte>(report[0]) != boot::commandReportId) {
        setAnswer(0, boot::status::refused);
        errors << QStringLiteral("not a boot-loader command");
        return errors.join("; ");
    }
    const Byte code = static_cast<Byte>(report[1]);
    // On a checksum mismatch the answer carries the code, but nothing runs.
    if (static_cast<Byte>(report[7]) != boot::reportChecksum(report)) {
        setAnswer(code, boot::status::badChecksum);
        errors << QStringLiteral("bad checksum");
        return errors.join("; ");
    }
    unsigned short first = 0;
    unsigned short second = 0;
    const Byte status = run(code, report, &first, &second);
    setAnswer(code, status, first, second);
    // Only refused counts as an error here. Failed is an ordinary status that the host reads from
    // the answer.
    if (status == boot::status::refused)
        errors << QStringLiteral("command %1 refused").arg(code, 2, 16, QLatin1Char('0'));
    return errors.join("; ");
}

Byte Bootloader::run(Byte command, const QByteArray &r, unsigned short *first,
                     unsigned short *second)
{
    using namespace boot;
    // While locked, erase and program are refused before any other check. Only connect clears the
    // lock, so a host must connect again before it can write.
    const bool writes = command == cmd::erase || command == cmd::program;
    if (writes && locked_)
        return status::refused;
    switch (command) {
    case cmd::connect:
        if (takeFault("connect"))
            return status::failed;
        locked_ = false;
        *first = pageSize;
        *second = pageCount;
        return status::done;
    case cmd::erase: {
        const int page = word(r, 2);
        // Pages 64 and above are refused before a fault is taken, so a bad page never uses up an
        // armed fault.
        if (page >= pageCount)
            return status::refused;
        if (takeFault("erase"))
            return status::failed;
        std::fill_n(flash_.begin() + page * pageSize, pageSize, '\xff');
        return status::done;
    }
    case cmd::blankCheck: {
        if (takeFault("blank"))
            return status::failed;
        // Checks from the given page up to the last one. The first page holding any byte other
        // than 0xff is returned in first, with status failed.
        for (int page = word(r, 2); page < pageCount; ++page) {
            const QByteArray bytes = flash_.mid(page * pageSize, pageSize);
            if (bytes.count('\xff') != pageSize) {
                *first = static_cast<unsigned short>(page);
                return status::failed;
            }
        }
        return status::done;
    }
    case cmd::program: {
        const int address = word(r, 2);
        const int length = word(r, 4);
        // The range must lie inside one page. Address 500 with length 64 ends at byte 563, which
        // is in page 1 while 500 is in page 0, so that request is refused. The length must be a
        // non-zero multiple of the 64-byte data report.
        const bool onePage = length > 0 && address / pageSize == (address + length - 1) / pageSize;
        if (length % dataLength != 0 || !onePage || address + length > flashSize)
            return status::refused;
        // The program fault is not taken here but in data(), when the last report arrives.
        program_ = ProgramPhase{address, length, {}};
        // Stands until the last data report replaces it.
        return status::failed;
    }
    case cmd::verify: {
        const int page = word(r, 2);
        if (page >= pageCount)
            return status::refused;
        if (takeFault("verify"))
            return status::failed;
        *first = sum16(flash_.mid(page * pageSize, pageSize));
        return status::done;
    }
    case cmd::execute:
        // Byte 2 must be 2. The expected whole-flash sum comes from bytes 3 and 4, big-endian.
        if (static_cast<Byte>(r[2]) != 2)
            return status::refused;
        if (takeFault("execute"))
            return status::failed;
        // Returns done only when the 16-bit sum of all 32768 flash bytes matches that value.
        return sum16(flash_) == word(r, 3) ? status::done : status::failed;
    case cmd::lock:
        if (takeFault("lock"))
            return status::failed;
        locked_ = true;
        return status::done;
    case cmd::run:
        runRequested_ = true;
        return status::done;
    default:
        return status::refused;
    }
}

QString Bootloader::data(const QByteArray &report)
{
    // A data report is the report ID followed by 64 bytes.
    if (report.size() != 1 + boot::dataLength || static_cast<Byte>(report[0]) != boot::dataReportId)
        return QStringLiteral("not a data report");
    if (!program_)
        return QStringLiteral("data report while no program phase is under way");
    // Bytes after the ID are appended in arrival order, so a phase of length 128 completes on its
    // second report.
    program_->received += report.mid(1);
    if (program_->received.size() < program_->length)
        return {};
    // The phase is copied and cleared first, so both the fault path and the success path leave no
    // phase open.
    const ProgramPhase phase = *program_;
    program_.reset();
    if (takeFault("program")) {
        setAnswer(boot::cmd::program, boot::status::failed);
        return {};
    }
    // AND models flash programming, where bits only go from 1 to 0. On an erased page of 0xff the
    // data is stored as sent; on an unerased page the result is a mix that verify and execute will
    // expose.
    for (int i = 0; i < phase.length; ++i)
        flash_[phase.address + i] =
            static_cast<char>(flash_[phase.address + i] & phase.received[i]);
    // The program answer carries the 16-bit sum of the received data in first.
    setAnswer(boot::cmd::program, boot::status::done, boot::sum16(phase.received));
    return {};
}

QByteArray Bootloader::answer(bool *runUserProgram)
{
    // Reading the answer ends any open program phase, so data reports sent after it are refused.
    program_.reset();
    *runUserProgram = runRequested_;
    runRequested_ = false;
    return answer_;
}

QJsonObject Bootloader::stateJson() const
{
    // Each fault kind is listed with its remaining count, zero included.
    QJsonObject faults;
    for (const auto &[kind, count] : faults_)
        faults.insert(kind, count);
    return {
        {"page_size", boot::pageSize},
        {"pages", boot::pageCount},
        {"checksum", boot::sum16(flash_)},
        {"locked", locked_},
        {"faults", faults},
    };
}

} // namespace simfw
