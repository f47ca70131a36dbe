/*
 * Pins down the designed coefficient tables from several sides. Sample rows must equal reference
 * hex words exactly. Example rows must match six-decimal values. Every section of every row must
 * be stable, with the sections ordered by falling pole radius. Each word must be the nearest step
 * to its value designed in double, clear of a half step. The range limits and errors of
 * coefficientWord are checked too. Most tests read the shared designedTables(); the nearest-step
 * test also designs each row again directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "resources/coefficients/band_filter_rows.h"
#include "resources/coefficients/table_words.h"
#include "tests/coefficients/quantised_response.h"

namespace orv::design {
namespace {

using orv::testing::designedTables;

// Formats `length` words of a row as six-digit uppercase hex separated by spaces. The buffer holds
// a space, six digits and the terminator. at() throws if the row runs past the table.
std::string rowWords(const std::vector<std::uint32_t>& words, int row, int length) {
    std::string text;
    char word[8];
    for (int i = 0; i < length; ++i) {
        std::snprintf(word, sizeof word, "%s%06X", i ? " " : "", unsigned(words.at(std::size_t(row) * length + i)));
        text += word;
    }
    return text;
}

// 0x400000 is 1.0, and words from 0x800000 up are negative. For example, 0x3FF9D9 is 1 − 1575/2^22
// ≈ 0.999624, and 0x800650 is −2 + 1616/2^22 ≈ −1.999615.
TEST(BandFilterTables, ReproduceTheReferenceWords) {
    const auto& t = designedTables();
    EXPECT_EQ(rowWords(t.lowPassWords, 3, 16),
              "0019F0 3FF9D9 800650 800066 1058F8 3FEC5D 8013C5 800086 051098 3FDD36 8022E0 800112 005503 3FD17C "
              "802E8F 800826");
    EXPECT_EQ(rowWords(t.highPassWords, 3, 13),
              "3F5F6E 80000D 8005A3 3FFA7E 80000A 80156B 3FEABD 800005 803B65 3FC4DA 800001 809E9B 3F61E3");
    EXPECT_EQ(rowWords(t.lowPassWords, 47, 16),
              "0019EF 3FF4C2 800BC7 800154 1056F3 3FDC21 802451 8001BE 050F81 3FC07A 803FCF 800394 0054F0 3FAB16 "
              "80550E 801B37");
    EXPECT_EQ(rowWords(t.highPassWords, 47, 13),
              "3EFB60 80002D 800A7F 3FF5EF 800022 80275D 3FD929 800011 806CC1 3F9410 800002 812172 3EE030");
    EXPECT_EQ(rowWords(t.lowPassWords, 255, 16),
              "0019E2 3F3EFB 81611D 818BDE 1025FB 3D9F2B 82E395 820631 04FAAF 3BD76D 847AAB 841F2C 005B8A 3A7E99 "
              "85A9EF 9C56CC");
    EXPECT_EQ(rowWords(t.highPassWords, 255, 13),
              "3265A0 80346D 812D87 3F52FA 8027FC 832B12 3D6DF5 80137B 87CEBB 39191A 800290 929261 2F1654");
    EXPECT_EQ(rowWords(t.lowPassWords, 511, 16),
              "003FF9 3FF2CA 7FF20B 7FFFB3 3FE659 3FCD08 7FCC21 7FFFC5 3FB8E6 3F7272 7F7109 7FFFE3 3F42E6 3E8732 "
              "7E8464 7FFFFC");
    EXPECT_EQ(rowWords(t.highPassWords, 511, 13),
              "0000B1 7FFDB6 7FF051 3FF13F 7FFCFF 7FD028 3FD0ED 7FF9D5 7FAC2B 3FACA8 7FD11C 7F905F 3F909D");
}

// Rows whose values were fixed before the design: the gains within 5 steps of 2^-22,
// a2, a1 and b1 to the six decimals given.
void expectRow(const char* table, int row, const std::vector<double>& shown, bool lowPass) {
    const auto& t = designedTables();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // In a low-pass row every fourth word, starting at 0, is a gain. In a high-pass row only
        // word 0 is.
        const bool gain = lowPass ? i % 4 == 0 : i == 0;
        const double value = lowPass ? t.lowPass(row, int(i)) : t.highPass(row, int(i));
        // Words other than gains may be off by half a unit in the sixth decimal, plus 1e-12 of
        // slack for floating-point error.
        EXPECT_NEAR(value, shown[i], gain ? 5.0 / kStepsPerUnit : 0.5e-6 + 1e-12)
            << table << " row " << row << " word " << i;
    }
}

TEST(BandFilterTables, MatchTheExampleRows) {
    expectRow("low-pass", 100,
              {0.001582, 0.998582, -1.998442, -1.999653, 0.255025, 0.995479, -1.995363, -1.999545, 0.078922, 0.992001,
               -1.991927, -1.999066, 0.005177, 0.989314, -1.989277, -1.992909},
              true);
    expectRow("low-pass", 400,
              {0.001801, 0.924048, -1.446010, -0.963092, 0.295641, 0.771729, -1.399732, -0.741729, 0.115710, 0.616270,
               -1.391726, -0.059423, 0.030783, 0.504866, -1.396808, 1.510275},
              true);
    expectRow("high-pass", 100,
              {0.969844, -1.999954, -1.998618, 0.998730, -1.999965, -1.994969, 0.995105, -1.999983, -1.986215, 0.986428,
               -1.999998, -1.963599, 0.964020},
              false);
    expectRow("high-pass", 400,
              {0.172133, -1.823722, -1.535871, 0.930056, -1.864165, -1.333611, 0.758962, -1.932670, -0.950032, 0.473871,
               -1.991017, -0.436459, 0.103655},
              false);
}

// Poles of 1 + a1/z + a2/z^2 inside the unit circle: |a2| < 1 and |a1| < 1 + a2. The
// sections are also ordered by falling pole radius (a2 = r^2), highest Q first.
TEST(BandFilterTables, EveryQuantisedSectionIsStableAndTheyComeInFallingPoleRadius) {
    const auto& t = designedTables();
    // Row 0 is included even though the loader leaves the low-pass rows below kFirstLowPassRow at
    // zero.
    for (int row = 0; row < kTableRows; ++row) {
        // Starting at 1.0 means the first section only needs a2 < 1. Because the comparison is
        // strict, two sections of equal radius fail.
        double previousLow = 1.0, previousHigh = 1.0;
        for (int s = 0; s < kSectionsPerRow; ++s) {
            // Low-pass a2 and a1 are words 4s+1 and 4s+2. High-pass a1 and a2 are words 2+3s and
            // 3+3s.
            const double la2 = t.lowPass(row, 4 * s + 1), la1 = t.lowPass(row, 4 * s + 2);
            const double ha1 = t.highPass(row, 2 + 3 * s), ha2 = t.highPass(row, 3 + 3 * s);
            EXPECT_TRUE(std::fabs(la2) < 1.0 && std::fabs(la1) < 1.0 + la2)
                << "low-pass row " << row << " section " << s;
            EXPECT_TRUE(std::fabs(ha2) < 1.0 && std::fabs(ha1) < 1.0 + ha2)
                << "high-pass row " << row << " section " << s;
            EXPECT_LT(la2, previousLow) << "low-pass row " << row << " section " << s;
            EXPECT_LT(ha2, previousHigh) << "high-pass row " << row << " section " << s;
            previousLow = la2;
            previousHigh = ha2;
        }
    }
}

// Each word is the nearest step to its designed value, so nothing wrapped or was
// clamped, and no value sits so close to a half step that another libm could round it
// the other way.
TEST(BandFilterTables, EveryWordIsTheNearestStepAndClearOfRoundingTies) {
    const auto prototype = designEllipticPrototype(kBandFilterRequirements);
    const auto& t = designedTables();
    const auto check = [](double designed, double stored, const char* table, int row) {
        // Both values are measured in steps. A difference of at most half a step means the stored
        // word is the nearest one. The fractional part must also stay more than 1e-6 away from one
        // half. For -3.5 steps, trunc gives -3 and the fractional part is 0.5, so that value would
        // fail.
        const double steps = designed * kStepsPerUnit;
        EXPECT_LE(std::fabs(steps - stored * kStepsPerUnit), 0.5) << table << " row " << row;
        EXPECT_GT(std::fabs(std::fabs(steps - std::trunc(steps)) - 0.5), 1e-6) << table << " row " << row;
    };
    for (int row = 0; row < kTableRows; ++row) {
        // Each row is designed directly in double from the same edge frequency and sample rate as
        // the table, not read back from words.
        const auto lp = designLowPassRow(prototype, rowEdgeFrequency(row), kTableSampleRate);
        const auto hp = designHighPassRow(prototype, rowEdgeFrequency(row), kTableSampleRate);
        check(hp.gain, t.highPass(row, 0), "high-pass", row);
        for (int s = 0; s < kSectionsPerRow; ++s) {
            const auto& l = lp.sections[s];
            const auto& h = hp.sections[s];
            // The arrays follow the stored word order: gain, a2, a1, b1 for low-pass, and b1, a1,
            // a2 after the gain for high-pass.
            const double lowValues[] = {l.gain, l.a2, l.a1, l.b1};
            const double highValues[] = {h.b1, h.a1, h.a2};
            for (int i = 0; i < 4; ++i) check(lowValues[i], t.lowPass(row, 4 * s + i), "low-pass", row);
            for (int i = 0; i < 3; ++i) check(highValues[i], t.highPass(row, 1 + 3 * s + i), "high-pass", row);
        }
    }
}

TEST(BandFilterTables, WordsCoverMinusTwoUpToJustBelowTwo) {
    // The words are 24-bit two's complement. -2 is 0x800000, one step below zero is 0xFFFFFF, the
    // largest value is 0x7FFFFF, and 1.0 is 0x400000.
    EXPECT_EQ(coefficientWord(-2.0), 0x800000u);
    EXPECT_EQ(coefficientWord(-1.0 / kStepsPerUnit), 0xFFFFFFu);
    EXPECT_EQ(coefficientWord(2.0 - 1.0 / kStepsPerUnit), 0x7FFFFFu);
    EXPECT_EQ(coefficientWord(1.0), 0x400000u);
    // A value half a step past either end already counts as out of range, and NaN throws as well.
    EXPECT_THROW(coefficientWord(2.0 - 0.5 / kStepsPerUnit), std::range_error);
    EXPECT_THROW(coefficientWord(-2.0 - 0.5 / kStepsPerUnit), std::range_error);
    EXPECT_THROW(coefficientWord(NAN), std::range_error);
}

}  // namespace
}  // namespace orv::design
