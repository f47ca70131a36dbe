// The band filter's coefficient tables as the processing reads them: two float arrays
// that exist once per library and are shared by all its instances, converted from the
// library's data resources 128 (low-pass) and 129 (high-pass).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/resources.h"

namespace orv {

constexpr int kLowPassTableResource = 128;
constexpr int kHighPassTableResource = 129;

constexpr int kBandTableRows = 512;
constexpr int kLowPassRowLength = 16;   // (g, a2, a1, b1) for each of four sections
constexpr int kHighPassRowLength = 13;  // g, then (b1, a1, a2) for each of four sections
constexpr std::size_t kLowPassTableSize = kBandTableRows * kLowPassRowLength;    // 8192
constexpr std::size_t kHighPassTableSize = kBandTableRows * kHighPassRowLength;  // 6656

// Low-pass rows below this one are never converted and stay all zero, so a low-pass
// edge there silences its branch.
constexpr int kFirstLowPassRow = 47;

// [audio thread reads, construction writes]
extern float lowPassTable[kLowPassTableSize];
extern float highPassTable[kHighPassTableSize];

// A stored word: its low 24 bits are a two's-complement fraction with 22 fraction bits,
// giving [-2, 2); the top byte plays no part.
float coefficientFromWord(std::uint32_t word);

// Converts the little-endian words firstWord..wordCount-1 of `source` into the same
// entries of `table`. If the source is missing or holds fewer than wordCount words, those
// entries are set to zero instead and the answer is false; nothing outside them is read
// or written. An entry that already holds its value is not written again, so converting
// the same data while another instance reads the table changes nothing under it.
bool convertCoefficientWords(platform::ResourceBytes source, std::size_t firstWord, float* table,
                             std::size_t wordCount);

// Converts both tables (the low-pass from row kFirstLowPassRow on); false when either
// source is missing or short.
bool convertBandFilterTables(platform::ResourceBytes lowPass, platform::ResourceBytes highPass);

// [UI thread, at every construction] convertBandFilterTables on the library's own
// resources 128 and 129.
bool loadBandFilterTables();

}  // namespace orv
