/*
 * Tests the value kinds that turn a normalised parameter value into display text and back again:
 * decibel, seconds, percent, slider and switch kinds. It also covers the modifier codes that set
 * the stepping size, the linear and speed conversions, clamping, the leading-number scanner, and
 * bounded reads of factory table cells. Stepping reads a global modifier code, so each stepped
 * case sets it just before the step and clears it just after, leaving later cases unaffected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "presets/FactoryTable.h"
#include "presets/ValueKinds.h"

namespace {

using namespace orv;

// Takes a plain function pointer, because the static display functions of the non-decibel kinds
// need no object.
std::string shown(void (*display)(float, char*), float v) {
    char text[kValueTextSize];
    display(v, text);
    return text;
}

std::string shownDb(const DecibelKind& kind, float v) {
    char text[kValueTextSize];
    kind.display(v, text);
    return text;
}

template <class Step>
std::string stepped(const char* start, std::int32_t modifier, Step step) {
    char text[kValueTextSize];
    std::snprintf(text, sizeof text, "%s", start);
    // Stepping sizes are chosen from this global code rather than from an argument, so it must be
    // set before the step and cleared to 0 afterwards.
    setModifierCode(modifier);
    step(text);
    setModifierCode(0);
    return text;
}

// A range of -40 to 0 dB. Value 0.5 is then -40 + 0.5 × 40 = -20 dB.
constexpr DecibelKind kGain{-40.0, 0.0};

// Value 0 shows the bottom text "-96 dB" rather than -40. With a -96 to 12 dB range, 96 / 108
// lands exactly on 0 dB.
TEST(DecibelKind, DisplaysFourCharacterNumberAndBottomText) {
    EXPECT_EQ(shownDb(kGain, 0.5f), " -20 dB");
    EXPECT_EQ(shownDb(kGain, 1.0f), "   0 dB");
    EXPECT_EQ(shownDb(kGain, 0.0f), "-96 dB");
    EXPECT_EQ(shownDb(DecibelKind{-96.0, 12.0}, 96.0f / 108.0f), "   0 dB");
}

// Numbers outside the range clamp to 0 or 1. The bottom text, an empty string, "nan" and text with
// no readable number all give 0.
TEST(DecibelKind, ParsesBottomTextNumbersAndClamps) {
    EXPECT_EQ(kGain.parse("-96 dB"), 0.0f);
    EXPECT_FLOAT_EQ(kGain.parse("-20"), 0.5f);
    EXPECT_EQ(kGain.parse("+6"), 1.0f);
    EXPECT_EQ(kGain.parse("-200"), 0.0f);
    EXPECT_EQ(kGain.parse("     -\xB0"), 0.0f);  // the factory tables' minus infinity
    EXPECT_EQ(kGain.parse(""), 0.0f);
    EXPECT_EQ(kGain.parse("nan"), 0.0f);
}

// A plain step moves 1 dB and shift moves 6 dB. Going down past the bottom of the range lands on
// "-96 dB", and one step up from there gives -39, the first value inside the range.
TEST(DecibelKind, StepsStopAtTheRangeAndShowTheBottom) {
    auto down = [](char* t) { kGain.stepDown(t); };
    auto up = [](char* t) { kGain.stepUp(t); };
    EXPECT_EQ(stepped(" -20 dB", 0, down), " -21 dB");
    EXPECT_EQ(stepped(" -20 dB", kModifierShift, down), " -26 dB");
    EXPECT_EQ(stepped(" -39 dB", 0, down), "-96 dB");
    EXPECT_EQ(stepped(" -37 dB", kModifierShift, down), "-96 dB");
    EXPECT_EQ(stepped("-96 dB", 0, up), " -39 dB");
    EXPECT_EQ(stepped("-96 dB", 0, down), "-96 dB");
    EXPECT_EQ(stepped("  -3 dB", kModifierShift, up), "   0 dB");
}

// A 0 to 30 s range: 1/15 is 2.0 s and 15 s is 0.5. 45 clamps to 1, and "s" with no number gives
// 0. A plain step is 0.1 s, and steps stop at both ends.
TEST(SecondsKind, DisplaysParsesAndSteps) {
    EXPECT_EQ(shown(SecondsKind::display, 1.0f / 15.0f), "2.0 s");
    EXPECT_EQ(shown(SecondsKind::display, 0.0333333f), "1.0 s");
    EXPECT_FLOAT_EQ(SecondsKind::parse("15 s"), 0.5f);
    EXPECT_EQ(SecondsKind::parse("45"), 1.0f);
    EXPECT_EQ(SecondsKind::parse("s"), 0.0f);
    EXPECT_EQ(stepped("29.5 s", kModifierShift, SecondsKind::stepUp), "30.0 s");
    EXPECT_EQ(stepped("0.05 s", 0, SecondsKind::stepDown), "0.0 s");
    EXPECT_EQ(stepped("2.0 s", 0, SecondsKind::stepUp), "2.1 s");
}

// Shift alone steps 5 %. Ctrl, or shift with ctrl, steps 1 % like no key at all. The result clamps
// to 0 and 100.
TEST(PercentKind, CoarseStepOnlyWithShiftAlone) {
    EXPECT_EQ(shown(PercentKind::display, 0.5f), " 50 %");
    EXPECT_EQ(stepped(" 50 %", kModifierShift, PercentKind::stepUp), " 55 %");
    EXPECT_EQ(stepped(" 50 %", 0, PercentKind::stepUp), " 51 %");
    EXPECT_EQ(stepped(" 50 %", kModifierCtrl, PercentKind::stepUp), " 51 %");
    EXPECT_EQ(stepped(" 50 %", kModifierShiftCtrl, PercentKind::stepDown), " 49 %");
    EXPECT_EQ(stepped(" 98 %", kModifierShift, PercentKind::stepUp), "100 %");
    EXPECT_EQ(stepped("  2 %", kModifierShift, PercentKind::stepDown), "  0 %");
}

TEST(ModifierCode, FollowsTheKeysOfThePress) {
    EXPECT_EQ(modifierCodeFor(true, true), 0x38);
    EXPECT_EQ(modifierCodeFor(false, true), 0x3A);
    EXPECT_EQ(modifierCodeFor(true, false), 0x37);
    EXPECT_EQ(modifierCodeFor(false, false), 0);
}

// The slider shows the raw value with four decimals. The switch turns on at 0.5.
TEST(SliderAndSwitchKinds, ShowRawValueAndStates) {
    EXPECT_EQ(shown(SliderKind::display, 0.25f), "0.2500 %");
    EXPECT_EQ(shown(SliderKind::display, 0.5f), "0.5000 %");
    EXPECT_EQ(shown(SwitchKind::display, 0.49f), "off");
    EXPECT_EQ(shown(SwitchKind::display, 0.5f), "on");
    EXPECT_EQ(SwitchKind::parse("on"), 1.0f);
    EXPECT_EQ(SwitchKind::parse("off"), 0.0f);
}

// linear maps 0.25 onto -40..0 as -30, and unlinear inverts it. Speed 1/15 is 2 s, so the rate is
// 1/2000 per ms. Speed 0 gives rate 1 rather than a division by zero. NaN and minus infinity clamp
// to 0.
TEST(Conversions, LinearSpeedAndClamp) {
    EXPECT_DOUBLE_EQ(linear(0.25, -40.0, 0.0), -30.0);
    EXPECT_DOUBLE_EQ(unlinear(-30.0, -40.0, 0.0), 0.25);
    EXPECT_DOUBLE_EQ(speedToRate(1.0 / 15.0), 1.0 / 2000.0);
    EXPECT_DOUBLE_EQ(speedToRate(0.0), 1.0);
    EXPECT_EQ(clamp01(std::numeric_limits<double>::quiet_NaN()), 0.0f);
    EXPECT_EQ(clamp01(-std::numeric_limits<double>::infinity()), 0.0f);
    EXPECT_EQ(clamp01(7.0), 1.0f);
}

// Leading spaces are skipped, a sign is read, and a fraction may start at the point. Text after
// the number is ignored. "inf" and a null pointer are rejected.
TEST(ScanNumber, ReadsTheLeadingNumberLikeFormattedScan) {
    double x = 0.0;
    EXPECT_TRUE(scanNumber("   0.23", x));
    EXPECT_DOUBLE_EQ(x, 0.23);
    EXPECT_TRUE(scanNumber("   -.23", x));
    EXPECT_DOUBLE_EQ(x, -0.23);
    EXPECT_TRUE(scanNumber("+6 dB", x));
    EXPECT_DOUBLE_EQ(x, 6.0);
    EXPECT_TRUE(scanNumber("    000", x));
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_FALSE(scanNumber("-\xB0", x));
    EXPECT_FALSE(scanNumber("inf", x));
    EXPECT_FALSE(scanNumber(nullptr, x));
}

// The first cell fills every byte with no closing zero, yet it still reads as exactly those eight
// characters. Row 2 of two rows, or column -1, reads as empty text.
TEST(FactoryTable, CellsAreBoundedEvenWithoutClosingZero) {
    const char cells[2][2][kFactoryCellSize] = {{{'1', '2', '3', '4', '5', '6', '7', '8'}, "   -.23"},
                                                  {"    100", "     -\xB0"}};
    const FactoryTable table{&cells[0][0][0], 2, 2};
    EXPECT_STREQ(factoryCell(table, 0, 0).text, "12345678");
    EXPECT_STREQ(factoryCell(table, 0, 1).text, "   -.23");
    EXPECT_STREQ(factoryCell(table, 1, 0).text, "    100");
    EXPECT_STREQ(factoryCell(table, 2, 0).text, "");
    EXPECT_STREQ(factoryCell(table, 0, -1).text, "");
    EXPECT_EQ(kGain.parse(factoryCell(table, 1, 1).text), 0.0f);
}

}  // namespace
