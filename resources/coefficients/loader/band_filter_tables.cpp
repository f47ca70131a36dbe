/*
 * Fills the two shared coefficient tables from raw data resources. loadBandFilterTables looks up
 * both resources and passes them to convertBandFilterTables, which runs convertCoefficientWords
 * once per table. That function reads four little-endian bytes per entry and turns each group into
 * a float through coefficientFromWord. Both conversions always run, and their results are combined
 * only afterwards.
 */
#include "resources/coefficients/loader/band_filter_tables.h"

namespace orv {

float lowPassTable[kLowPassTableSize];
float highPassTable[kHighPassTableSize];

namespace {

std::uint32_t littleEndianWord(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void storeIfChanged(float& entry, float value) {
    if (entry != value) entry = value;
}

}  // namespace

float coefficientFromWord(std::uint32_t word) {
    std::int32_t fraction = static_cast<std::int32_t>(word & 0xFFFFFFu);
    // Bit 23 is the sign, so it is extended by hand. For example 0xFFFFFF gives 16777215 -
    // 16777216 = -1, that is -2^-22, and 0x400000 gives 4194304 / 4194304 = 1.0.
    if (fraction & 0x800000) fraction -= 0x1000000;
    // At most 24 significant bits: exact in a float.
    return static_cast<float>(fraction) / 4194304.0f;
}

bool convertCoefficientWords(platform::ResourceBytes source, std::size_t firstWord, float* table,
                             std::size_t wordCount) {
    // The check is against wordCount, not wordCount - firstWord, because entry i is read at byte 4
    // * i from the start of the source. The source must therefore cover the table from word 0 even
    // when conversion starts later.
    const bool complete = source.data != nullptr && source.size / 4 >= wordCount;
    for (std::size_t i = firstWord; i < wordCount; ++i)
        storeIfChanged(table[i], complete ? coefficientFromWord(littleEndianWord(source.data + 4 * i)) : 0.0f);
    return complete;
}

bool convertBandFilterTables(platform::ResourceBytes lowPass, platform::ResourceBytes highPass) {
    // The low-pass conversion starts at word 47 * 16 = 752. Entries 0..751 are never written here
    // and keep the zero that a namespace-scope array starts with.
    const bool lowPassComplete = convertCoefficientWords(lowPass, std::size_t(kFirstLowPassRow) * kLowPassRowLength,
                                                         lowPassTable, kLowPassTableSize);
    const bool highPassComplete = convertCoefficientWords(highPass, 0, highPassTable, kHighPassTableSize);
    // Both results are held in constants before they are combined, so a short low-pass source
    // still lets the high-pass table be converted.
    return lowPassComplete && highPassComplete;
}

bool loadBandFilterTables() {
    using platform::ResourceType;
    return convertBandFilterTables(platform::findResource(kLowPassTableResource, ResourceType::RawData),
                                   platform::findResource(kHighPassTableResource, ResourceType::RawData));
}

}  // namespace orv
