/*
 * Holds the wire helpers both families share: readHeader accepts only a report as long as a send
 * or a query and takes its first byte as the report ID, blockOf then copies the bytes after the
 * block offset into a zeroed block, and reportOf builds an answer as the report ID followed by the
 * whole block.
 */
#include "firmware/family.h"

#include <algorithm>

namespace simfw::wireform {
namespace {

// Empty when the report has the length of a send or a query.
QString featureLengthError(const QByteArray &report)
{
    const auto length = static_cast<std::size_t>(report.size());
    if (length == feature::sendLength || length == feature::queryLength)
        return {};
    return QStringLiteral("feature report of %1 bytes, expected %2 or %3")
        .arg(length)
        .arg(feature::sendLength)
        .arg(feature::queryLength);
}

} // namespace

bool readHeader(const QByteArray &report, FamilyProtocol::Decoded &decoded)
{
    decoded.error = featureLengthError(report);
    if (!decoded.error.isEmpty())
        return false;
    decoded.request.reportId = static_cast<Byte>(report[feature::reportIdIndex]);
    return true;
}

QString foreignReportIdError(Byte reportId)
{
    return QStringLiteral("report ID %1 carries no command").arg(reportId);
}

Block blockOf(const QByteArray &report)
{
    Block block;
    // Without this guard the size subtraction below would wrap around instead of giving an empty
    // copy.
    if (static_cast<std::size_t>(report.size()) <= feature::blockOffset)
        return block;
    const auto available = std::min<std::size_t>(
        Block::size, static_cast<std::size_t>(report.size()) - feature::blockOffset);
    std::copy_n(report.constData() + feature::blockOffset, available, block.bytes.begin());
    return block;
}

QByteArray reportOf(Byte reportId, const Block &block)
{
    // An answer always spans one ID byte plus Block::size bytes, whatever the length of the
    // request was.
    QByteArray report(1, static_cast<char>(reportId));
    report.append(reinterpret_cast<const char *>(block.bytes.data()), Block::size);
    return report;
}

} // namespace simfw::wireform
