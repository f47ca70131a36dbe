/*
 * Turns an elliptic prototype into the stored images of the two tables. For each row, the row
 * designer gets that row's edge frequency and the table sample rate. Every coefficient of the row
 * is quantised to a 24-bit word by coefficientWord, in the order the loader reads it back, and
 * littleEndianBytes then serialises the word list into file bytes.
 */
#include "resources/coefficients/table_words.h"

#include <cmath>
#include <stdexcept>

#include "resources/coefficients/band_filter_rows.h"

namespace orv::design {

std::uint32_t coefficientWord(double value) {
    constexpr long long kLowest = -(1LL << 23);
    constexpr long long kHighest = (1LL << 23) - 1;
    const double scaled = value * kStepsPerUnit;
    // The half-step margins accept exactly the values that round into [-2^23, 2^23 - 1]. For
    // example 1.9999999 * 2^22 = 8388607.58 is rejected because it would round to 2^23. The
    // negated form also rejects NaN.
    if (!(scaled > kLowest - 0.5 && scaled < kHighest + 0.5))
        throw std::range_error("coefficient outside the 24-bit word range");
    // Masking keeps the two's-complement pattern. A value of -2^-22 rounds to -1, becomes
    // 0xFFFFFFFF and is stored as 0xFFFFFF, which coefficientFromWord reads back as -1 step.
    return static_cast<std::uint32_t>(std::llround(scaled)) & 0xFFFFFFu;
}

std::vector<std::uint32_t> lowPassTableWords(const EllipticPrototype& prototype) {
    std::vector<std::uint32_t> words;
    words.reserve(kTableRows * kLowPassRowWords);
    for (int r = 0; r < kTableRows; ++r) {
        const LowPassRow row = designLowPassRow(prototype, rowEdgeFrequency(r), kTableSampleRate);
        for (const LowPassSection& s : row.sections)
            for (double v : {s.gain, s.a2, s.a1, s.b1}) words.push_back(coefficientWord(v));
    }
    return words;
}

std::vector<std::uint32_t> highPassTableWords(const EllipticPrototype& prototype) {
    std::vector<std::uint32_t> words;
    words.reserve(kTableRows * kHighPassRowWords);
    for (int r = 0; r < kTableRows; ++r) {
        const HighPassRow row = designHighPassRow(prototype, rowEdgeFrequency(r), kTableSampleRate);
        // The row gain is written once, ahead of each section's b1, a1, a2.
        words.push_back(coefficientWord(row.gain));
        for (const HighPassSection& s : row.sections)
            for (double v : {s.b1, s.a1, s.a2}) words.push_back(coefficientWord(v));
    }
    return words;
}

std::vector<unsigned char> littleEndianBytes(const std::vector<std::uint32_t>& words) {
    std::vector<unsigned char> bytes;
    bytes.reserve(words.size() * 4);
    for (std::uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(w >> shift));
    return bytes;
}

}  // namespace orv::design
