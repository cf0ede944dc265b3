// The mouse's boot loader: a flash of pages and the commands that erase, program, verify and
// lock it (docs/bootloader-protocol.md). It only keeps state; the mouse routes the reports of
// its boot-loader interface here.
#pragma once

#include "firmware/reports.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>

namespace simfw {

namespace boot {
inline constexpr unsigned short vendorId = 0x04d9;
inline constexpr unsigned short productId = 0x8022;
inline constexpr unsigned short usagePage = 0xff00;
inline constexpr unsigned short usage = 0x0020;
inline constexpr int pageSize = 512;
inline constexpr int pageCount = 64;
inline constexpr int flashSize = pageSize * pageCount;

inline constexpr Byte commandReportId = 5;
inline constexpr Byte dataReportId = 6;
inline constexpr int commandLength = 8;
inline constexpr int dataLength = 64;

namespace cmd {
inline constexpr Byte connect = 0x01;
inline constexpr Byte erase = 0x10;
inline constexpr Byte blankCheck = 0x11;
inline constexpr Byte program = 0x20;
inline constexpr Byte verify = 0x30;
inline constexpr Byte execute = 0x40;
inline constexpr Byte lock = 0x50;
inline constexpr Byte run = 0x60;
} // namespace cmd

namespace status {
inline constexpr Byte done = 0;
inline constexpr Byte failed = 1;
inline constexpr Byte refused = 2;
inline constexpr Byte badChecksum = 3;
} // namespace status

// Byte 7 of a command or an answer: ones' complement of the 8-bit sum of bytes 1..6.
Byte reportChecksum(const QByteArray &report);
// The 16-bit sum of the bytes.
unsigned short sum16(const QByteArray &bytes);
} // namespace boot

class Bootloader {
public:
    Bootloader();

    // The steps a fault can make fail; "entry" is the normal firmware's switch into here.
    static bool isFaultKind(const QString &kind);
    void failNext(const QString &kind, int count) { faults_[kind] = count; }
    // Consumes one fault of this kind.
    bool takeFault(const QString &kind);

    // Empty when taken; the refusal otherwise (logged by the caller).
    QString command(const QByteArray &report);
    QString data(const QByteArray &report);
    // The answer to the last command. Reading it may ask for the run into the user program.
    QByteArray answer(bool *runUserProgram);

    const QByteArray &flash() const { return flash_; }
    QJsonObject stateJson() const;

private:
    struct ProgramPhase {
        int address;
        int length;
        QByteArray received;
    };

    void setAnswer(Byte code, Byte status, unsigned short first = 0, unsigned short second = 0);
    Byte run(Byte command, const QByteArray &report, unsigned short *first, unsigned short *second);

    QByteArray flash_;
    QByteArray answer_;
    std::optional<ProgramPhase> program_;
    bool locked_ = false;
    bool runRequested_ = false;
    std::map<QString, int> faults_;
};

} // namespace simfw
