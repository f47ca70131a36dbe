/*
 * Checks how 24-bit table words become floats, and how the loader fills the global lowPassTable
 * and highPassTable. convertCoefficientWords reads little-endian words from a byte span at any
 * alignment into a range of table entries. A missing or short source makes it return false and
 * zero only that range. The embedded resources must equal the designed tables byte for byte, and
 * loadBandFilterTables must reproduce them on every call. The tables are shared by every test in
 * this program, so a test that breaks them reloads them before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources.h"
#include "resources/coefficients/loader/band_filter_tables.h"
#include "resources/coefficients/table_words.h"
#include "tests/coefficients/quantised_response.h"

namespace orv {
namespace {

using platform::ResourceBytes;

// Starts with `offset` filler bytes of 0xEE, so the data can begin at an odd address. Each word is
// then written low byte first.
std::vector<unsigned char> wordBytes(const std::vector<std::uint32_t>& words, std::size_t offset) {
    std::vector<unsigned char> bytes(offset, 0xEE);
    for (std::uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(w >> shift));
    return bytes;
}

ResourceBytes embedded(int id) { return platform::findResource(id, platform::ResourceType::RawData); }

TEST(BandTableWords, ConvertAsTheShiftedSignedFractionWhateverTheTopByte) {
    // Tries every 24-bit word. Shifting left by 8 moves bit 23 into the sign bit, so dividing by
    // 2^31 and doubling gives a value in [-2, 2) with a step of 2^-22. Setting the top byte to
    // 0xA5 must not change the result.
    for (std::uint32_t w = 0; w <= 0xFFFFFFu; ++w) {
        const float expected = static_cast<float>(static_cast<std::int32_t>(w << 8)) / 2147483648.0f * 2.0f;
        ASSERT_EQ(coefficientFromWord(w), expected) << std::hex << w;
        ASSERT_EQ(coefficientFromWord(w | 0xA5000000u), expected) << std::hex << w;
    }
    // 0x800000 shifts to -2^31, which gives -1 × 2 = -2. 0xC00000 gives -2^30, which gives -1.
    // 0xFFFFFF gives -256, which gives -2^-22.
    EXPECT_EQ(coefficientFromWord(0x800000u), -2.0f);
    EXPECT_EQ(coefficientFromWord(0xC00000u), -1.0f);
    EXPECT_EQ(coefficientFromWord(0xFFFFFFu), -1.0f / 4194304.0f);
}

TEST(BandTableWords, ConvertLittleEndianFromAnyAlignmentFromTheFirstWordOn) {
    // The skipped filler byte leaves the words misaligned. Only entries 1 to 3 are converted, each
    // from the word with the same index, so word 0 (1.0) is never read and the 9.0 sentinels at
    // both ends must survive.
    const auto bytes = wordBytes({0x00400000u, 0x00123456u, 0x00FEDCBAu, 0x00800000u}, 1);
    float table[5] = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_TRUE(convertCoefficientWords({bytes.data() + 1, bytes.size() - 1}, 1, table, 4));
    EXPECT_EQ(table[0], 9.0f);
    EXPECT_EQ(table[1], float(0x123456) / 4194304.0f);
    // Bit 23 is set, so the value is the distance below 2^24, negated and scaled: -(0x1000000 -
    // 0xFEDCBA) / 2^22.
    EXPECT_EQ(table[2], -float(0x1000000 - 0xFEDCBA) / 4194304.0f);
    EXPECT_EQ(table[3], -2.0f);
    EXPECT_EQ(table[4], 9.0f);
}

TEST(BandTableWords, MissingOrShortSourceZeroesOnlyItsEntries) {
    // The buffer is exactly one word short, so a read past it would be out of bounds.
    const auto shortBytes = wordBytes({0x00400000u, 0x00400000u, 0x00400000u}, 0);
    // The three sources are three words where entries up to index 3 need four, no data with no
    // size, and a null pointer with a nonzero size. Each must fail without any read, and must zero
    // entries 1 to 3 while leaving the sentinels alone.
    for (ResourceBytes source : {ResourceBytes{shortBytes.data(), shortBytes.size()}, ResourceBytes{nullptr, 0},
                                 ResourceBytes{nullptr, 4096}}) {
        float table[5] = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
        EXPECT_FALSE(convertCoefficientWords(source, 1, table, 4));
        EXPECT_EQ(table[0], 9.0f);
        EXPECT_EQ(table[1], 0.0f);
        EXPECT_EQ(table[3], 0.0f);
        EXPECT_EQ(table[4], 9.0f);
    }
}

TEST(EmbeddedBandTables, AreTheDesignedTablesAsResources128And129) {
    const auto& designed = testing::designedTables();
    const auto lowPass = embedded(kLowPassTableResource), highPass = embedded(kHighPassTableResource);
    ASSERT_NE(lowPass.data, nullptr);
    ASSERT_NE(highPass.data, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(lowPass.data, lowPass.data + lowPass.size),
              design::littleEndianBytes(designed.lowPassWords));
    EXPECT_EQ(std::vector<unsigned char>(highPass.data, highPass.data + highPass.size),
              design::littleEndianBytes(designed.highPassWords));
}

// Low-pass entries before row kFirstLowPassRow must stay zero, not converted. The high-pass table
// is compared word for word. ASSERT_EQ returns from this helper at the first mismatch.
void expectLoadedTablesMatchTheDesign() {
    const auto& designed = testing::designedTables();
    for (std::size_t i = 0; i < kLowPassTableSize; ++i) {
        const bool converted = i >= std::size_t(kFirstLowPassRow) * kLowPassRowLength;
        ASSERT_EQ(lowPassTable[i], converted ? coefficientFromWord(designed.lowPassWords[i]) : 0.0f) << "word " << i;
    }
    for (std::size_t i = 0; i < kHighPassTableSize; ++i)
        ASSERT_EQ(highPassTable[i], coefficientFromWord(designed.highPassWords[i])) << "word " << i;
}

// The second load must give the same tables as the first, not depend on what the first left
// behind.
TEST(EmbeddedBandTables, LoadTheLowPassFromRow47AndTheHighPassWholeAtEveryConstruction) {
    ASSERT_TRUE(loadBandFilterTables());
    expectLoadedTablesMatchTheDesign();
    ASSERT_TRUE(loadBandFilterTables());
    expectLoadedTablesMatchTheDesign();
}

TEST(EmbeddedBandTables, ATruncatedLowPassResourceSilencesOnlyTheLowPass) {
    const auto lowPass = embedded(kLowPassTableResource), highPass = embedded(kHighPassTableResource);
    // The low-pass resource is one byte short. The whole low-pass table must then read zero, while
    // the high-pass table is still converted.
    EXPECT_FALSE(convertBandFilterTables({lowPass.data, lowPass.size - 1}, highPass));
    for (float v : lowPassTable) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(highPassTable[0], coefficientFromWord(testing::designedTables().highPassWords[0]));
    // Reloading restores the shared tables for the tests that follow.
    ASSERT_TRUE(loadBandFilterTables());
    expectLoadedTablesMatchTheDesign();
}

}  // namespace
}  // namespace orv
