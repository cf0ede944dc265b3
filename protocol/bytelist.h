// Lists from the scene turned into the byte buffers of the device commands.
#pragma once

#include <QVariantList>
#include <array>
#include <cstddef>

namespace bytelist {

// The low eight bits of an element as an int; an element that is no number counts as 0.
inline unsigned char lowByte(const QVariant &value)
{
    return static_cast<unsigned char>(value.toInt() & 0xFF);
}

// Element i to byte i: missing elements are 0 and elements past the buffer are left out.
template <std::size_t N> std::array<unsigned char, N> toBytes(const QVariantList &list)
{
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(list.size()); ++i)
        bytes[i] = lowByte(list[static_cast<qsizetype>(i)]);
    return bytes;
}

// Every element converted to unsigned, as the read-back slots answer.
inline QVariantList toUnsigned(const QVariantList &list)
{
    QVariantList converted;
    converted.reserve(list.size());
    for (const QVariant &value : list)
        converted.append(value.toUInt());
    return converted;
}

} // namespace bytelist
