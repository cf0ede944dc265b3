// Reports built the way the program's device link builds them, so the tests speak to the
// mouse exactly as the program does.
#pragma once

#include "firmware/identity.h"
#include "firmware/reports.h"

#include "blockcipher.h"

#include <QByteArray>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace programside {

using simfw::Block;
using simfw::Byte;
using simfw::SecrecyCode;

inline Block requestBlock(Byte code, std::initializer_list<Byte> parameters = {})
{
    Block block;
    block.bytes[Block::codeIndex] = code;
    std::copy(parameters.begin(), parameters.end(), block.bytes.begin() + Block::firstParameter);
    block.seal();
    return block;
}

// code is null for the 541 family, which scrambles nothing.
inline QByteArray featureReport(Byte reportId, Block block, const SecrecyCode *code,
                                std::size_t length)
{
    if (code)
        blockcipher::scramble(block.bytes.data(), code->data());
    QByteArray report(1, static_cast<char>(reportId));
    report.append(reinterpret_cast<const char *>(block.bytes.data()), Block::size);
    return report.left(static_cast<int>(length));
}

// sendCommand: 8 bytes, the checksum stays behind.
inline QByteArray sendReport(const Block &block, const SecrecyCode *code,
                             Byte reportId = simfw::feature::commandReportId)
{
    return featureReport(reportId, block, code, simfw::feature::sendLength);
}

// queryCommand: all 9 bytes.
inline QByteArray queryReport(const Block &block, const SecrecyCode *code)
{
    return featureReport(simfw::feature::commandReportId, block, code, simfw::feature::queryLength);
}

inline Block answerBlock(const QByteArray &answer, const SecrecyCode *code)
{
    Block block;
    std::copy_n(answer.constData() + simfw::feature::blockOffset, Block::size, block.bytes.begin());
    if (code)
        blockcipher::unscramble(block.bytes.data(), code->data());
    return block;
}

// The output reports of a bulk phase: report ID 4, a chunk, zeros.
inline std::vector<QByteArray> bulkReports(const QByteArray &payload, int reportLength)
{
    const int chunk = std::min(static_cast<int>(payload.size()), reportLength);
    std::vector<QByteArray> reports;
    for (int offset = 0; offset < payload.size(); offset += chunk) {
        QByteArray report(reportLength + 1, 0);
        report[0] = static_cast<char>(simfw::bulk::reportId);
        report.replace(1, chunk, payload.mid(offset, chunk));
        reports.push_back(report);
    }
    return reports;
}

inline QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, 0);
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(seed + 7 * i);
    return bytes;
}

} // namespace programside
