/*
 * Implements the in-system programming functions over HID. Each step builds one 8-byte command
 * feature report, sends it with transact and reads back an answer of the same layout. LoadProgdata
 * fills a process-wide LibraryState with the image and its FFH-padded flash copy.
 * ConnectToBootloader opens the device stored there, and every command needs that open device or
 * it returns IspNotConnected. Page commands run through forPages, which stops at the first page
 * whose transfer, status or check fails. PartialProgram, VerifyByPage and ExecuteProgramFrom
 * derive their expected sums from flashImage, so LoadProgdata must come first.
 */
#include "ispdll.h"

#include "hid/hidbus.h"

#include <QByteArray>
#include <QDebug>

#include <array>
#include <memory>
#include <vector>

namespace {

// The part: what the boot loader must report on connect.
constexpr std::uint32_t pageSize = 512;
constexpr std::uint32_t pageCount = 64;
// 512 × 64 = 32768 bytes; LoadProgdata rejects any longer image.
constexpr std::uint32_t flashSize = pageSize * pageCount;
// GetMCUInfo reports one page as the unit the boot loader sums.
constexpr std::uint32_t checksumBlock = pageSize;
constexpr std::uint16_t protocolVersion = 0x1000;

// ConnectToBootloader opens only an interface that has these IDs as well as this usage page and
// usage.
constexpr unsigned short bootVendorId = 0x04d9;
constexpr unsigned short bootProductId = 0x8022;
constexpr unsigned short bootUsagePage = 0xff00;
constexpr unsigned short bootUsage = 0x0020;

// Command and answer: report ID, code, status or parameter 0, four bytes, checksum.
struct CommandReport {
    std::uint8_t reportId;
    std::uint8_t code;
    std::array<std::uint8_t, 5> parameters;
    std::uint8_t checksum;
};
// The struct is sent and received as raw bytes, so it must stay exactly eight bytes; all its
// members are single bytes, so there is no padding.
static_assert(sizeof(CommandReport) == 8);
constexpr std::uint8_t commandReportId = 5;
// A data report is 65 bytes: report ID 6 followed by 64 payload bytes.
constexpr std::uint8_t dataReportId = 6;
constexpr std::size_t dataLength = 64;

namespace cmd {
constexpr std::uint8_t connect = 0x01;
constexpr std::uint8_t erase = 0x10;
constexpr std::uint8_t blankCheck = 0x11;
constexpr std::uint8_t program = 0x20;
constexpr std::uint8_t verify = 0x30;
constexpr std::uint8_t execute = 0x40;
constexpr std::uint8_t lock = 0x50;
constexpr std::uint8_t run = 0x60;
} // namespace cmd

// The decoded answer: status from parameter 0, then two big-endian words from parameters 1–2 and
// 3–4.
struct Answer {
    std::uint8_t status = 0;
    std::uint16_t first = 0;
    std::uint16_t second = 0;
};

// The library's state, as a DLL keeps it between calls.
struct LibraryState {
    std::vector<std::uint8_t> image;
    // The image followed by FFH up to the end of the flash: what every page should hold.
    std::vector<std::uint8_t> flashImage = std::vector<std::uint8_t>(flashSize, 0xff);
    // Null until ConnectToBootloader succeeds; it is dropped again on a failed connect and in
    // DisConnectBootloader.
    std::unique_ptr<hid::Device> device;
};

// A function-local static, created on first use and shared by every function in this file.
LibraryState &library()
{
    static LibraryState s;
    return s;
}

// Wraps modulo 65536. For example, a blank 512-byte page of FFH sums to 130560, which becomes
// 0xFE00.
std::uint16_t sum16(const std::uint8_t *bytes, std::size_t length)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    return sum;
}

// One's complement of the 8-bit sum of the code and the five parameters; the report ID and the
// checksum field are left out. For example, code 0x01 with zero parameters gives 0xFE.
std::uint8_t reportChecksum(const CommandReport &report)
{
    std::uint8_t sum = report.code;
    for (std::uint8_t b : report.parameters)
        sum = static_cast<std::uint8_t>(sum + b);
    return static_cast<std::uint8_t>(~sum);
}

// Sends one command and reads its answer; result IspOk with the answer filled, or an error.
int transact(std::uint8_t code, std::array<std::uint8_t, 5> parameters, Answer *answer,
             const std::vector<std::uint8_t> *data = nullptr)
{
    hid::Device *device = library().device.get();
    if (!device)
        return IspNotConnected;
    CommandReport request{commandReportId, code, parameters, 0};
    // The checksum field is not part of its own sum, so the placeholder 0 has no effect.
    request.checksum = reportChecksum(request);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&request);
    if (device->sendFeatureReport(bytes, sizeof request) < 0) {
        qDebug() << "ISP: command" << Qt::hex << code << "not sent";
        return IspTransferFailed;
    }
    // The data follows the command as whole 64-byte reports, so callers must pass a size that is a
    // multiple of 64; PartialProgram checks this.
    if (data) {
        std::array<unsigned char, 1 + dataLength> report{};
        report[0] = dataReportId;
        for (std::size_t offset = 0; offset < data->size(); offset += dataLength) {
            std::copy_n(data->begin() + static_cast<std::ptrdiff_t>(offset), dataLength,
                        report.begin() + 1);
            if (device->write(report.data(), report.size()) < 0) {
                qDebug() << "ISP: data report at" << offset << "not written";
                return IspTransferFailed;
            }
        }
    }
    CommandReport reply{};
    reply.reportId = commandReportId;
    auto *replyBytes = reinterpret_cast<unsigned char *>(&reply);
    const int got = device->getFeatureReport(replyBytes, sizeof reply);
    // A short answer counts as a transfer failure, the same as a failed read.
    if (got < static_cast<int>(sizeof reply)) {
        qDebug() << "ISP: answer to command" << Qt::hex << code << "is" << Qt::dec << got
                 << "bytes, expected" << sizeof reply;
        return IspTransferFailed;
    }
    // The answer must repeat the command's code and carry a valid checksum over its own bytes.
    if (reply.reportId != commandReportId || reply.code != code ||
        reply.checksum != reportChecksum(reply)) {
        qDebug() << "ISP: malformed answer to command" << Qt::hex << code << ":"
                 << QByteArray(reinterpret_cast<const char *>(replyBytes), sizeof reply).toHex();
        return IspTransferFailed;
    }
    answer->status = reply.parameters[0];
    answer->first = static_cast<std::uint16_t>(reply.parameters[1] << 8 | reply.parameters[2]);
    answer->second = static_cast<std::uint16_t>(reply.parameters[3] << 8 | reply.parameters[4]);
    return IspOk;
}

// Status 0 done, 1 failed, anything else refused.
int statusResult(const Answer &answer)
{
    // The codes are mapped onto IspError values: 0 becomes IspOk, 1 becomes IspStepFailed, and
    // every other status becomes IspRefused.
    switch (answer.status) {
    case 0:
        return IspOk;
    case 1:
        return IspStepFailed;
    default:
        return IspRefused;
    }
}

// By default first and second are packed big-endian into parameters 0–3. A non-zero leading byte
// goes first instead, first follows in 1–2, and second is dropped. For example, page 3 gives {0,
// 3, 0, 0, 0}.
std::array<std::uint8_t, 5> wordParameters(std::uint16_t first, std::uint16_t second = 0,
                                           std::uint8_t leading = 0)
{
    if (leading)
        return {leading, static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first), 0,
                0};
    return {static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first),
            static_cast<std::uint8_t>(second >> 8), static_cast<std::uint8_t>(second), 0};
}

// Runs a page command on each page of the range; check sees every answer that was done.
template <typename Check>
int forPages(std::uint8_t code, unsigned short firstPage, int count, Check check)
{
    // A count of zero or less is rejected, and so is a range past the last page. For example,
    // firstPage 60 with count 5 reaches 65, which is more than 64.
    if (count < 1 || firstPage + static_cast<std::uint32_t>(count) > pageCount)
        return IspBadArgument;
    for (int page = firstPage; page < firstPage + count; ++page) {
        Answer answer;
        int result = transact(code, wordParameters(static_cast<std::uint16_t>(page)), &answer);
        // The status is read only after a good transfer, and check runs only on status 0.
        if (result == IspOk)
            result = statusResult(answer);
        if (result == IspOk)
            result = check(page, answer);
        if (result != IspOk)
            return result;
    }
    return IspOk;
}

} // namespace

int LoadProgdata(const unsigned char *image, unsigned int length, std::uint32_t *loadedLength,
                 std::uint16_t *version, std::uint32_t *flash, std::uint16_t *pagesUsed,
                 std::uint32_t *padding, std::uint16_t *imageChecksum)
{
    // A null image is accepted only with length 0. On rejection the loaded state stays as it was.
    if ((!image && length > 0) || length > flashSize) {
        qDebug() << "ISP: an image of" << length << "bytes does not fit a flash of" << flashSize;
        return IspBadArgument;
    }
    LibraryState &s = library();
    s.image.assign(image, image + length);
    // Resetting to FFH before the copy ensures that no bytes of an earlier, longer image remain
    // past the new one.
    s.flashImage.assign(flashSize, 0xff);
    std::copy(s.image.begin(), s.image.end(), s.flashImage.begin());
    if (loadedLength)
        *loadedLength = length;
    if (version)
        *version = protocolVersion;
    if (flash)
        *flash = flashSize;
    if (pagesUsed)
        *pagesUsed = static_cast<std::uint16_t>((length + pageSize - 1) / pageSize);
    if (padding)
        *padding = flashSize - length;
    if (imageChecksum)
        *imageChecksum = sum16(s.image.data(), s.image.size());
    return IspOk;
}

int GetMCUInfo(McuInfo *info)
{
    // A null record or a wrong size gives 0 rather than an IspError code; success gives 1.
    if (!info || info->size != sizeof(McuInfo))
        return 0;
    *info = McuInfo{sizeof(McuInfo), pageSize,     pageCount,     flashSize, checksumBlock,
                    protocolVersion, bootVendorId, bootProductId, 0};
    return 1;
}

int GetChksum(int kind)
{
    const LibraryState &s = library();
    switch (kind) {
    case 1:
        return sum16(s.image.data(), s.image.size());
    case 2:
        // Sums all 32768 bytes, including the FFH padding after the image.
        return sum16(s.flashImage.data(), s.flashImage.size());
    default:
        return 0;
    }
}

int ConnectToBootloader()
{
    LibraryState &s = library();
    // Any earlier connection is closed first, so a failed connect leaves no device open.
    s.device.reset();
    hid::Bus &bus = hid::systemBus();
    for (const hid::DeviceInfo &info : bus.enumerate(bootVendorId, bootProductId)) {
        if (info.usagePage == bootUsagePage && info.usage == bootUsage)
            s.device = bus.openPath(info.path);
        // If opening a matching interface fails, the search goes on with the next entry.
        if (s.device)
            break;
    }
    if (!s.device) {
        qDebug() << "ISP: no boot loader to connect to";
        return IspNotConnected;
    }
    Answer answer;
    int result = transact(cmd::connect, {}, &answer);
    if (result == IspOk)
        result = statusResult(answer);
    // The connect answer gives the page size in first and the page count in second; both must
    // equal this library's 512 and 64.
    if (result == IspOk && (answer.first != pageSize || answer.second != pageCount)) {
        qDebug() << "ISP: the boot loader has" << answer.second << "pages of" << answer.first
                 << "bytes, this library programs" << pageCount << "of" << pageSize;
        result = IspMismatch;
    }
    // After any failure the device is dropped, so later commands return IspNotConnected.
    if (result != IspOk)
        s.device.reset();
    return result;
}

int EraseByPage(unsigned short firstPage, int pages, int)
{
    // Every answer with status 0 is accepted; the flags argument is ignored.
    return forPages(cmd::erase, firstPage, pages, [](int, const Answer &) { return IspOk; });
}

int BlankCheck(int firstPage)
{
    // Only the single page firstPage is sent. A status-1 answer is logged with the page number the
    // boot loader returned in first.
    if (firstPage < 0 || static_cast<std::uint32_t>(firstPage) >= pageCount)
        return IspBadArgument;
    Answer answer;
    const int result =
        transact(cmd::blankCheck, wordParameters(static_cast<std::uint16_t>(firstPage)), &answer);
    if (result == IspOk && answer.status == 1)
        qDebug() << "ISP: page" << answer.first << "is not blank";
    return result == IspOk ? statusResult(answer) : result;
}

int PartialProgram(unsigned short address, unsigned short length)
{
    // The first and last byte must lie in the same page. For example, address 480 with length 64
    // ends at byte 543, in page 1, and is rejected. Length 0 is also rejected.
    const bool onePage = length > 0 && address / pageSize == (address + length - 1u) / pageSize;
    if (length % dataLength != 0 || !onePage || address + length > flashSize)
        return IspBadArgument;
    const auto &flash = library().flashImage;
    // The bytes come from flashImage, so any part past the image is FFH.
    const std::vector<std::uint8_t> data(flash.begin() + address, flash.begin() + address + length);
    Answer answer;
    int result = transact(cmd::program, wordParameters(address, length), &answer, &data);
    if (result == IspOk)
        result = statusResult(answer);
    // The boot loader returns in first the sum of the bytes it received, which must equal the sum
    // of what was sent.
    if (result == IspOk && answer.first != sum16(data.data(), data.size())) {
        qDebug() << "ISP: the boot loader took other bytes at" << address;
        result = IspMismatch;
    }
    return result;
}

int VerifyByPage(unsigned short firstPage, int pages, int)
{
    return forPages(cmd::verify, firstPage, pages, [](int page, const Answer &answer) {
        // The expected bytes start at page × 512 in flashImage and are summed over one full page.
        const std::uint8_t *expected = library().flashImage.data() + page * pageSize;
        if (answer.first == sum16(expected, pageSize))
            return IspOk;
        qDebug() << "ISP: page" << page << "does not verify";
        return IspMismatch;
    });
}

int ExecuteProgramFrom(int mode)
{
    // Only mode 2 is accepted.
    if (mode != 2)
        return IspBadArgument;
    Answer answer;
    // The command carries the mode, then the big-endian sum of the whole flash image from
    // GetChksum(2).
    const auto checksum = static_cast<std::uint16_t>(GetChksum(2));
    const std::array<std::uint8_t, 5> parameters{static_cast<std::uint8_t>(mode),
                                                 static_cast<std::uint8_t>(checksum >> 8),
                                                 static_cast<std::uint8_t>(checksum), 0, 0};
    const int result = transact(cmd::execute, parameters, &answer);
    return result == IspOk ? statusResult(answer) : result;
}

int LockAll()
{
    Answer answer;
    const int result = transact(cmd::lock, {}, &answer);
    // A transfer error and a refusal both become 0.
    return result == IspOk && statusResult(answer) == IspOk ? 1 : 0;
}

int SwitchToUserProgram()
{
    Answer answer;
    const int result = transact(cmd::run, {}, &answer);
    return result == IspOk ? statusResult(answer) : result;
}

int DisConnectBootloader()
{
    // Returns IspOk even when nothing was connected.
    library().device.reset();
    return IspOk;
}
