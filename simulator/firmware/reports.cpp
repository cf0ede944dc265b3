/*
 * Sums the bytes before the checksum slot with 8-bit wraparound and returns the bitwise inverse of
 * that sum.
 */
#include "firmware/reports.h"

namespace simfw {

Byte Block::expectedChecksum() const
{
    Byte sum = 0;
    for (std::size_t i = 0; i < checksumIndex; ++i)
        sum = static_cast<Byte>(sum + bytes[i]);
    return static_cast<Byte>(~sum);
}

} // namespace simfw
