// The two coefficient tables in their stored form: 24-bit two's-complement fractions
// with 22 fraction bits, one per little-endian 32-bit word (top byte zero), row after row.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/coefficients/elliptic_prototype.h"

namespace orv::design {

constexpr int kLowPassRowWords = 16;         // (g, a2, a1, b1) for each of four sections
constexpr int kHighPassRowWords = 13;        // g, then (b1, a1, a2) for each of four sections
constexpr double kStepsPerUnit = 4194304.0;  // 2^22

// The nearest multiple of 2^-22 as a word. Throws std::range_error outside [-2, 2): a
// value that does not fit must stop the build rather than wrap around.
std::uint32_t coefficientWord(double value);

// Every row of each table, designed from the prototype on the rows' edge grid.
std::vector<std::uint32_t> lowPassTableWords(const EllipticPrototype& prototype);
std::vector<std::uint32_t> highPassTableWords(const EllipticPrototype& prototype);

std::vector<unsigned char> littleEndianBytes(const std::vector<std::uint32_t>& words);

}  // namespace orv::design
