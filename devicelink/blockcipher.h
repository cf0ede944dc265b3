// The scrambling of the 8-byte request and answer blocks that mice of the 553 family expect.
#pragma once

namespace blockcipher {

inline constexpr int blockSize = 8;

// Scrambles block[0..7] in place. code[1] to code[6] are the six secrecy-code bytes;
// code[0] and code[7] are not used.
void scramble(unsigned char *block, const unsigned char *code);

// The exact inverse of scramble() with the same code.
void unscramble(unsigned char *block, const unsigned char *code);

// The 3-bit rotations of the block as one 64-bit number, block[0] most significant.
void rotateLeft3(unsigned char *block);
void rotateRight3(unsigned char *block);

} // namespace blockcipher
