/*
 * Scrambles and unscrambles 8-byte blocks in four reversible steps. The steps are a fixed swap of
 * byte pairs, an XOR of bytes 1 to 6 with the code, a 3-bit rotation of the whole block, and a
 * byte-wise addition of a fixed key. unscramble applies the inverses in the opposite order, so
 * every step must stay the exact inverse of its partner.
 */
#include "blockcipher.h"

#include <utility>

namespace blockcipher {
namespace {

constexpr unsigned char swapNibbles(unsigned char c)
{
    return static_cast<unsigned char>((c << 4) | (c >> 4));
}

// "PaVkrUsm", nibble-swapped.
constexpr unsigned char kKey[blockSize] = {
    swapNibbles('P'), swapNibbles('a'), swapNibbles('V'), swapNibbles('k'),
    swapNibbles('r'), swapNibbles('U'), swapNibbles('s'), swapNibbles('m'),
};

// Its own inverse.
void permute(unsigned char *b)
{
    std::swap(b[0], b[5]);
    std::swap(b[1], b[4]);
    std::swap(b[2], b[7]);
    std::swap(b[3], b[6]);
}

void xorCode(unsigned char *b, const unsigned char *code)
{
    // Bytes 0 and 7 are left untouched.
    for (int i = 1; i <= 6; ++i)
        b[i] ^= code[i];
}

} // namespace

void rotateLeft3(unsigned char *b)
{
    const unsigned char first = b[0];
    for (int i = 0; i < blockSize - 1; ++i)
        b[i] = static_cast<unsigned char>((b[i] << 3) | (b[i + 1] >> 5));
    b[7] = static_cast<unsigned char>((b[7] << 3) | (first >> 5));
}

void rotateRight3(unsigned char *b)
{
    const unsigned char last = b[7];
    // The loop runs from the end so that each b[i - 1] it reads is still unchanged; the saved last
    // byte wraps into byte 0.
    for (int i = blockSize - 1; i > 0; --i)
        b[i] = static_cast<unsigned char>((b[i] >> 3) | (b[i - 1] << 5));
    b[0] = static_cast<unsigned char>((b[0] >> 3) | (last << 5));
}

void scramble(unsigned char *block, const unsigned char *code)
{
    permute(block);
    xorCode(block, code);
    rotateLeft3(block);
    for (int i = 0; i < blockSize; ++i)
        block[i] = static_cast<unsigned char>(block[i] + kKey[i]);
}

void unscramble(unsigned char *block, const unsigned char *code)
{
    for (int i = 0; i < blockSize; ++i)
        block[i] = static_cast<unsigned char>(block[i] - kKey[i]);
    rotateRight3(block);
    xorCode(block, code);
    permute(block);
}

} // namespace blockcipher
