// Stratel's parameter texts and mappings as the host and the panel show them, and reading
// typed and factory texts back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/stratel/BandEdges.h"
#include "effects/stratel/BandMapping.h"
#include "effects/stratel/StratelParameters.h"
#include "presets/ValueKinds.h"

using namespace orv::stratel;

namespace {

// Wraps displayValue, the host's text for a parameter, into a std::string so tests can compare
// with EXPECT_EQ; the buffer is kValueTextSize bytes, the size the text functions write into.
std::string display(int channels, int index, float v) {
    char text[orv::kValueTextSize];
    displayValue(channels, index, v, text);
    return text;
}

// Same as display, for panelText, the text the panel shows, which also covers indexes such as the
// preset, the modes and the link that the host text leaves empty.
std::string panel(int channels, int index, float v) {
    char text[orv::kValueTextSize];
    panelText(channels, index, v, text);
    return text;
}

// Copies `from` into a buffer, steps it up or down once with the modifier code of a held Shift or
// none, and answers the rewritten text; the code must be set before stepValueText runs.
std::string step(int channels, int index, const char* from, bool up, bool shift = false) {
    char text[orv::kValueTextSize];
    std::snprintf(text, sizeof text, "%s", from);
    orv::setModifierCode(orv::modifierCodeFor(shift, false));
    stepValueText(channels, index, text, up);
    // Puts the modifier code back so a Shift set here does not reach the next step call.
    orv::setModifierCode(0);
    return text;
}

// Edge values 0 to 1 map linearly onto table indexes 3 to 511, so 0.5 lands on 3 + 0.5 × 508 =
// 257; hzToEdgeValue inverts edgeHz to within 1e-6 over the whole range.
TEST(StratelMapping, EdgeValuesSpanTheDisplayGridFrom23HzTo22050Hz) {
    EXPECT_NEAR(edgeHz(0.0f), 22.91, 0.01);
    EXPECT_NEAR(edgeHz(1.0f), 22050.0, 1e-6);
    EXPECT_NEAR(edgeHz(0.9f), 11094.0, 1.0);
    EXPECT_NEAR(edgeHz(0.1f), 45.5, 0.05);
    EXPECT_EQ(edgeIndex(0.0f), 3.0f);
    EXPECT_EQ(edgeIndex(1.0f), 511.0f);
    EXPECT_EQ(edgeIndex(0.5f), 257.0f);
    for (float x : {0.0f, 0.013f, 0.37f, 0.5f, 0.999f, 1.0f}) EXPECT_NEAR(hzToEdgeValue(edgeHz(x)), x, 1e-6) << x;
    // "22" reads as the lowest edge and "22050" as the highest.
    EXPECT_EQ(hzToEdgeValue(22.0), 0.0f);
    // Frequencies outside the grid clamp: anything from 22050 Hz up reads as 1, anything below the
    // lowest edge, negatives included, as 0.
    EXPECT_EQ(hzToEdgeValue(22050.0), 1.0f);
    EXPECT_EQ(hzToEdgeValue(1e9), 1.0f);
    EXPECT_EQ(hzToEdgeValue(-5.0), 0.0f);
}

// bandwidthToValue inverts bandwidthNumber to within 1e-6 at every sampled point.
TEST(StratelMapping, BandwidthNumberRunsFromOneToThirtyOne) {
    EXPECT_DOUBLE_EQ(bandwidthNumber(0.0), 1.0);
    EXPECT_NEAR(bandwidthNumber(0.5), 5.44, 0.005);
    EXPECT_NEAR(bandwidthNumber(1.0), 31.0, 1e-12);
    for (double x : {0.0, 0.1, 0.5, 0.8, 1.0}) EXPECT_NEAR(bandwidthToValue(bandwidthNumber(x)), x, 1e-6) << x;
    EXPECT_EQ(bandwidthToValue(0.0), 0.0f);  // no logarithm: the bottom
    EXPECT_EQ(bandwidthToValue(500.0), 1.0f);
}

// The value is spread over 108 dB from −96 dB, so 96/108 is 0 dB and a factor of 1, 0 is −96 dB or
// 10^(−4.8), and 1 is +12 dB or 10^0.6; values above 1 are held there.
TEST(StratelMapping, GainRunsFromMinus96ToPlus12Decibels) {
    EXPECT_FLOAT_EQ(gainFactor(96.0f / 108.0f), 1.0f);
    EXPECT_FLOAT_EQ(gainFactor(0.0f), std::pow(10.0f, -4.8f));  // not silence
    EXPECT_FLOAT_EQ(gainFactor(1.0f), std::pow(10.0f, 0.6f));
    EXPECT_FLOAT_EQ(gainFactor(50.0f), gainFactor(1.0f));
}

TEST(StratelBand, AnEdgeNeverCrossesTheOther) {
    const BandEdges band = BandEdges::fromEdges(0.6f, 0.4f);
    EXPECT_FLOAT_EQ(band.center, 0.5f);
    EXPECT_FLOAT_EQ(band.bw, 0.2f);
    const BandEdges lowered = band.withHigh(0.3f);  // below Low: stores Low
    EXPECT_EQ(lowered.high, 0.4f);
    EXPECT_EQ(lowered.low, 0.4f);
    EXPECT_EQ(lowered.bw, 0.0f);
    EXPECT_FLOAT_EQ(lowered.center, 0.4f);
    const BandEdges raised = band.withLow(0.9f);  // above High: stores High
    EXPECT_EQ(raised.low, 0.6f);
    EXPECT_EQ(raised.high, 0.6f);
    const BandEdges wider = band.withHigh(0.9f);
    EXPECT_FLOAT_EQ(wider.center, 0.65f);
    EXPECT_FLOAT_EQ(wider.bw, 0.5f);
}

// withCenter keeps the width and puts the edges half a width on each side: centre 0.7 with width
// 0.2 gives 0.8 and 0.6.
TEST(StratelBand, CentreAndWidthMoveBothEdgesAndClampEachOnItsOwn) {
    const BandEdges band = BandEdges::fromEdges(0.6f, 0.4f);
    const BandEdges moved = band.withCenter(0.7f);
    EXPECT_FLOAT_EQ(moved.high, 0.8f);
    EXPECT_FLOAT_EQ(moved.low, 0.6f);
    EXPECT_FLOAT_EQ(moved.bw, 0.2f);
    // Near the top the upper edge is held at 1, the lower one still moves; neither the
    // centre nor the width is recomputed from the clamped edges.
    const BandEdges top = band.withCenter(0.95f);
    EXPECT_EQ(top.high, 1.0f);
    EXPECT_FLOAT_EQ(top.low, 0.85f);
    EXPECT_EQ(top.center, 0.95f);
    EXPECT_FLOAT_EQ(top.bw, 0.2f);
    const BandEdges wide = band.withBandwidth(1.0f);
    EXPECT_EQ(wide.high, 1.0f);
    EXPECT_EQ(wide.low, 0.0f);
    EXPECT_EQ(wide.center, 0.5f);
    EXPECT_EQ(wide.bw, 1.0f);
    // The centre of 0.2 and 0.1 is 0.15, so a width of 0.6 asks for 0.45 and −0.15; only the lower
    // edge is clamped, to 0.
    const BandEdges narrow = BandEdges::fromEdges(0.2f, 0.1f).withBandwidth(0.6f);
    EXPECT_FLOAT_EQ(narrow.high, 0.45f);
    EXPECT_EQ(narrow.low, 0.0f);
}

// Stereo indexes 17 to 19 have no name, and any index outside the build's range, a negative one
// included, answers an empty string.
TEST(StratelTexts, NamesOfBothBuilds) {
    const char* stereo[] = {"preset", "intslide", "speedint", "wet/dry", "L gain", "L High", "L Low",
                            "L Center", "L BW", "L p/r", "R gain", "R High", "R Low", "R Center",
                            "R BW", "R p/r", "link", "", "", "", "load speed"};
    for (int i = 0; i < kStereoParamCount; ++i) EXPECT_STREQ(parameterName(2, i), stereo[i]) << i;
    const char* mono[] = {"preset", "intslide", "speedint", "wet/dry", "gain    ", "High Pass",
                          "Low Pass", "Center Freq", "Bandwidth", "pass/reject", "load speed"};
    for (int i = 0; i < kMonoParamCount; ++i) EXPECT_STREQ(parameterName(1, i), mono[i]) << i;
    EXPECT_STREQ(parameterName(2, 21), "");
    EXPECT_STREQ(parameterName(1, 11), "");
    EXPECT_STREQ(parameterName(1, -1), "");
}

// The padding differs from one text to the next, so the tests compare whole strings. The speed
// value is seconds over 30: 1/15 shows as 2.0 s.
TEST(StratelTexts, HostDisplayTexts) {
    EXPECT_EQ(display(2, 3, 0.5f), " 50 %");
    EXPECT_EQ(display(2, 4, 0.0f), "-96 dB");
    EXPECT_EQ(display(2, 4, 96.0f / 108.0f), "   0 dB");
    EXPECT_EQ(display(2, 10, 1.0f), "  12 dB");
    EXPECT_EQ(display(2, 5, 0.0f), "  23 Hz");
    EXPECT_EQ(display(2, 11, 1.0f), "22050 Hz");
    EXPECT_EQ(display(2, 7, 0.9f), "11094 Hz");
    EXPECT_EQ(display(2, 8, 0.5f), "5.44");
    EXPECT_EQ(display(1, 8, 1.0f), "31.00");
    EXPECT_EQ(display(2, 1, 0.25f), "0.2500 %");
    EXPECT_EQ(display(2, 2, 1.0f / 15.0f), "2.0 s");
    // No text for the preset, the modes, the link and the unused indexes; load speed
    // shows only in the mono build.
    for (int i : {0, 9, 15, 16, 17, 18, 19, 20}) EXPECT_EQ(display(2, i, 1.0f), "") << i;
    EXPECT_EQ(display(1, 9, 1.0f), "");
    // Load speed shows "on" from 0.5 up and "off" below it.
    EXPECT_EQ(display(1, 10, 0.0f), "off");
    EXPECT_EQ(display(1, 10, 0.5f), "on");
}

// The preset value 0 to 1 shows as slot 1 to 16, two characters wide; the mode turns to "reject"
// at 0.5, so 0.49 still passes.
TEST(StratelTexts, PanelTexts) {
    EXPECT_EQ(panel(2, 0, 0.0f), " 1");
    EXPECT_EQ(panel(2, 0, 1.0f), "16");
    EXPECT_EQ(panel(2, 9, 0.49f), "pass");
    EXPECT_EQ(panel(2, 15, 0.5f), "reject");
    EXPECT_EQ(panel(1, 9, 1.0f), "reject");
    EXPECT_EQ(panel(2, 16, 0.0f), "no");
    EXPECT_EQ(panel(2, 16, 1.0f), "linked");
    EXPECT_EQ(panel(2, 20, 0.0f), "off");
    EXPECT_EQ(panel(2, 20, 1.0f), "on");
    EXPECT_EQ(panel(2, 6, 0.0f), "  23 Hz");
    EXPECT_EQ(panel(2, 4, 0.0f), "-96 dB");
}

// A frequency text with no number reads as the bottom edge.
TEST(StratelTexts, TextsReadBack) {
    EXPECT_EQ(parseFrequency("   22"), 0.0f);
    EXPECT_EQ(parseFrequency("22050 Hz"), 1.0f);
    EXPECT_NEAR(parseFrequency(" 4000"), 0.7515f, 1e-4f);
    EXPECT_EQ(parseFrequency("Hz"), 0.0f);
    // A gain text beginning "-9" is the bottom, whatever follows.
    EXPECT_EQ(parseGain("-96 dB"), 0.0f);
    EXPECT_EQ(parseGain("-90"), 0.0f);
    // Gain reads back as (dB + 96) / 108: −80 gives 16/108 and 0 gives 96/108; anything above +12
    // is held at 1.
    EXPECT_FLOAT_EQ(parseGain("-80"), 16.0f / 108.0f);
    EXPECT_FLOAT_EQ(parseGain("   12"), 1.0f);
    EXPECT_FLOAT_EQ(parseGain("0"), 96.0f / 108.0f);
    EXPECT_EQ(parseGain("  40"), 1.0f);
    EXPECT_NEAR(parseBandwidth("5.44"), 0.5f, 1e-3f);
    EXPECT_EQ(parseBandwidth("1.00"), 0.0f);
    EXPECT_EQ(parseBandwidth("31"), 1.0f);
    // parseValueText picks the reader by index: 5 to 7 are frequencies, 2 is seconds over 30 (3.0
    // s gives 0.1), and 0 reads the slot, so 16 gives (16 − 1) / 15 = 1.
    for (int i : {5, 6, 7}) EXPECT_EQ(parseValueText(2, i, "22050"), 1.0f) << i;
    EXPECT_FLOAT_EQ(parseValueText(2, 3, " 50 %"), 0.5f);
    EXPECT_FLOAT_EQ(parseValueText(2, 2, "3.0 s"), 0.1f);
    EXPECT_FLOAT_EQ(parseValueText(2, 0, " 16"), 1.0f);
    EXPECT_EQ(parseValueText(2, 9, "reject"), 1.0f);
    EXPECT_EQ(parseValueText(2, 9, "pass"), 0.0f);
    EXPECT_EQ(parseValueText(2, 16, "linked"), 1.0f);
    EXPECT_EQ(parseValueText(1, 10, "on"), 1.0f);
}

// Only the exact six bytes " pass" plus its terminator read as pass; every other text, the empty
// one and "pass" without its leading blank included, reads as reject, and bytes after the
// terminator are ignored.
TEST(StratelTexts, ModeCellsAreComparedOverSixBytes) {
    const char pass[8] = {' ', 'p', 'a', 's', 's', '\0', 'x', 'x'};
    EXPECT_EQ(parseMode(pass), 0.0f);
    EXPECT_EQ(parseMode(" rejt"), 1.0f);
    EXPECT_EQ(parseMode(" passe"), 1.0f);  // the closing zero is part of the comparison
    EXPECT_EQ(parseMode("pass"), 1.0f);
    EXPECT_EQ(parseMode(""), 1.0f);
}

// Stepping up drops the blank before "Hz" while stepping down keeps it; Shift moves five index
// steps, and the ends hold at the grid's limits.
TEST(StratelTexts, FrequencyStepsAreEdgeIndexSteps) {
    // One index step is a factor of 1002.27^(1/511), about 1.36 %.
    EXPECT_EQ(step(2, 5, "1000 Hz", true), "1014Hz");  // step up: no blank
    EXPECT_EQ(step(2, 5, "1000 Hz", false), " 987 Hz");
    EXPECT_EQ(step(2, 5, "1000 Hz", true, true), "1070Hz");  // Shift: 5 steps
    EXPECT_EQ(step(2, 13, "22050 Hz", true), "22050Hz");  // held at index 511
    EXPECT_EQ(step(2, 12, "  23 Hz", false), "  23 Hz");  // held at index 3
    // Where a step is smaller than one shown hertz it goes on to the next text.
    EXPECT_EQ(step(1, 6, "  23 Hz", true), "  24Hz");
    EXPECT_EQ(step(1, 6, "  30 Hz", false), "  29 Hz");
}

// Gain steps by 1 dB, or 6 dB with Shift, and holds at +12 and −96; the bottom comes out as "-96
// dB" without padding while −95 keeps its blank. Bandwidth holds at 1.00 and 31.00.
TEST(StratelTexts, GainAndBandwidthSteps) {
    EXPECT_EQ(step(2, 4, "   0 dB", true), "   1 dB");
    EXPECT_EQ(step(2, 4, "   0 dB", false, true), "  -6 dB");
    EXPECT_EQ(step(2, 4, "  12 dB", true), "  12 dB");
    EXPECT_EQ(step(2, 4, " -95 dB", false), "-96 dB");
    EXPECT_EQ(step(1, 4, "-96 dB", true), " -95 dB");
    EXPECT_EQ(step(2, 8, "5.44", true), "5.46");
    EXPECT_EQ(step(2, 8, "5.44", false, true), "5.34");
    EXPECT_EQ(step(2, 8, "1.00", false), "1.00");
    EXPECT_EQ(step(2, 14, "31.00", true), "31.00");
}

// The default High 0.9 and Low 0.1 agree with Center 0.5 and BW 0.8, as fromEdges would derive
// them; wet/dry is fully wet, the gains sit at 0 dB and everything else is 0.
TEST(StratelTexts, DefaultsOfThePanelsReset) {
    const float stereo[kStereoParamCount] = {0, 0, 0, 1, 96.0f / 108.0f, 0.9f, 0.1f, 0.5f, 0.8f, 0, 96.0f / 108.0f,
                                             0.9f, 0.1f, 0.5f, 0.8f, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kStereoParamCount; ++i) EXPECT_EQ(parameterDefault(2, i), stereo[i]) << i;
    const float mono[kMonoParamCount] = {0, 0, 0, 1, 96.0f / 108.0f, 0.9f, 0.1f, 0.5f, 0.8f, 0, 0};
    for (int i = 0; i < kMonoParamCount; ++i) EXPECT_EQ(parameterDefault(1, i), mono[i]) << i;
}

}  // namespace
