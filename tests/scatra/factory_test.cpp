// The parameter table as a host and the panel read it: names, value texts, the text
// rules, and the sixteen factory rows carried into every slot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "effects/scatra/ScatraDescription.h"
#include "effects/scatra/ScatraRecord.h"
#include "presets/FactoryTable.h"
#include "presets/ValueKinds.h"
#include "tests/scatra/effect_rig.h"

using namespace scatratest;
namespace sc = orv::scatra;

namespace {

// Formats a value into a 64-byte buffer through displayValue and returns it as a string, so texts
// can be compared and measured.
std::string display(vst2::int32 index, float v) {
    char text[64];
    sc::displayValue(index, v, text);
    return text;
}

// Several names are padded with blanks to eight characters, and the comparison keeps those blanks.
// Load speed is the only name longer than eight characters. An index past the last parameter gives
// an empty name.
TEST(ParameterTable, NamesKeepTheirTrailingBlanks) {
    const char* expected[] = {"preset",   "intslide", "speedint", "wet/dry",  "gain    ",
                              "fragment", "envelope", "delay   ", "inipitch", "finpitch",
                              "ranpitch", "feedback", "density ", "stereo  ", "load speed"};
    orv::ScatraStereoVST fx(tempoHost);
    for (vst2::int32 i = 0; i < sc::kParamCount; ++i) {
        char text[64];
        fx.getParameterName(i, text);
        EXPECT_STREQ(text, expected[i]) << i;
    }
    EXPECT_STREQ(sc::parameterName(sc::kParamCount), "");
}

// The preset parameter shows nothing, and the rest show row 0: a 100 ms fragment, a 50 % envelope,
// no delay or pitch change, and full density and stereo.
TEST(ParameterTable, FreshInstanceShowsFactoryRowZero) {
    orv::ScatraVST fx(tempoHost);
    const char* expected[] = {"", "0.0000 %", "2.0 s", "100 %", "   0 dB", " 100 ms", " 50 %", "   0 ms",
                              " 0.0  ", " 0.0  ", "  0 %", "  0 %", "100 %", "100 %", "off"};
    for (vst2::int32 i = 0; i < sc::kParamCount; ++i) {
        char text[64];
        fx.getParameterDisplay(i, text);
        EXPECT_STREQ(text, expected[i]) << sc::parameterName(i);
    }
}

// Gain runs linearly from -96 dB at 0 to 0 dB at 1, so 0.5 gives -48. The fragment spans 1 to 2973
// ms, and the delay tops out at 2972 ms.
TEST(ValueTexts, EachKindShowsItsUnit) {
    EXPECT_EQ(display(sc::kGain, 0.0f), "-96 dB");
    EXPECT_EQ(display(sc::kGain, 0.5f), " -48 dB");
    EXPECT_EQ(display(sc::kFragment, 0.0f), "   1 ms");
    EXPECT_EQ(display(sc::kFragment, 1.0f), "2973 ms");
    EXPECT_EQ(display(sc::kDelay, 1.0f), "2972 ms");
    EXPECT_EQ(display(sc::kIniPitch, 0.0f), "-12.0  ");
    EXPECT_EQ(display(sc::kFinPitch, 1.0f), "12.0  ");
    EXPECT_EQ(display(sc::kIniPitch, sc::pitchValueForSemitones(-5.0)), "-5.0  ");
    EXPECT_EQ(display(sc::kDensity, 0.33f), " 33 %");
    EXPECT_EQ(display(sc::kWetDry, 1.0f), "100 %");
    EXPECT_EQ(display(sc::kSpeed, 0.5f), "") << "the framework writes its own parameters";
}

// Every parameter's text must stay within eight characters, including for the out-of-range values
// ±7 and the tiny 1e-7.
TEST(ValueTexts, FitTheSmallestHostBufferWhateverTheValue) {
    for (vst2::int32 i = 0; i < sc::kParamCount; ++i)
        for (float v : {0.0f, 1e-7f, 0.5f, 1.0f, 7.0f, -7.0f}) EXPECT_LE(display(i, v).size(), 8u) << i << " " << v;
}

// Parsing reads the leading number. Any text starting with -9 gives the bottom, -48 gives the
// middle, and numbers past the top clamp to 1. A delay of 680 ms gives 680/2972 ≈ 0.2288.
TEST(TextRules, ReadTypedValuesBack) {
    EXPECT_EQ(sc::parseGain("-9"), 0.0f);
    EXPECT_EQ(sc::parseGain("-90 dB"), 0.0f) << "any text starting with -9 is the bottom";
    EXPECT_EQ(sc::parseGain("-96 dB"), 0.0f);
    EXPECT_FLOAT_EQ(sc::parseGain("-48"), 0.5f);
    EXPECT_EQ(sc::parseGain("  6 dB"), 1.0f);
    EXPECT_EQ(sc::parseFragment("0.5"), 0.0f) << "below 1 ms is the shortest fragment";
    EXPECT_NEAR(sc::fragmentMs(sc::parseFragment(" 700 ms")), 700.0, 1e-3);
    EXPECT_NEAR(sc::parseDelay("680"), 0.2288f, 1e-4f);
    EXPECT_FLOAT_EQ(sc::pitchSpeed(sc::parsePitch("0")), 1.0f);
    EXPECT_NEAR(sc::parsePitch("-12"), 0.0f, 1e-9f);
    EXPECT_EQ(sc::parsePitch("12"), 1.0f);
    EXPECT_EQ(sc::parsePitch("40"), 1.0f);
    // Unreadable text must still produce a value inside 0 to 1 for every parameter.
    for (vst2::int32 i = 0; i < sc::kParamCount; ++i) {
        const float v = sc::parseValueText(i, "nonsense");
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << i;
    }
    // What a value shows reads back to (nearly) the same value.
    for (vst2::int32 i : {sc::kFragment, sc::kDelay, sc::kIniPitch, sc::kGain, sc::kDensity}) {
        const float v = 0.61f;
        EXPECT_NEAR(sc::parseValueText(i, display(i, v).c_str()), v, 0.01f) << sc::parameterName(i);
    }
}

// Without a modifier a step is fine, 1 ms or 0.1 semitone; with Shift alone it is coarse. Coarse
// steps clamp at the ends: 11.5 up gives 12.0, -90 dB down gives -96, and 3 ms down gives 0.
TEST(TextRules, StepsAreFineAndCoarseWithShiftAlone) {
    char text[64];
    orv::setModifierCode(0);
    std::strcpy(text, " 100 ms");
    sc::stepValueText(sc::kFragment, text, true);
    EXPECT_STREQ(text, " 101 ms");
    std::strcpy(text, " 0.0  ");
    sc::stepValueText(sc::kIniPitch, text, false);
    EXPECT_STREQ(text, "-0.1  ");
    orv::setModifierCode(orv::kModifierShift);
    std::strcpy(text, "11.5  ");
    sc::stepValueText(sc::kFinPitch, text, true);
    EXPECT_STREQ(text, "12.0  ") << "held within one octave";
    std::strcpy(text, " -90 dB");
    sc::stepValueText(sc::kGain, text, false);
    EXPECT_STREQ(text, "-96 dB");
    std::strcpy(text, "   3 ms");
    sc::stepValueText(sc::kDelay, text, false);
    EXPECT_STREQ(text, "   0 ms");
    // The modifier code is global, so it is cleared before the test ends.
    orv::setModifierCode(0);
}

// The numbers of factory row k, as printed in the table of the effect's documentation.
struct Row {
    // Fragment and delay are in milliseconds, pitches in semitones, and gain in decibels.
    // Envelope, ranpitch, feedback, density and stereo are percentages, and seconds is the slide
    // time.
    double fragment, envelope, delay, ini, fin, ranpitch, feedback, density, stereo, gain, seconds;
};
const Row kRows[16] = {
    {100, 50, 0, 0, 0, 0, 0, 100, 100, 0, 1},       {700, 100, 1, 0, 0, 0, 0, 100, 100, 0, 1},
    {700, 37, 20, 0, 0, 0, 0, 100, 100, 0, 1},      {680, 100, 0, 0, 0, 1, 0, 100, 100, 0, 1},
    {680, 100, 0, 0, 0, 0.1, 0, 100, 100, 0, 1},    {680, 100, 12, 0, 0, 2, 0, 100, 40, 0, 1},
    {238, 100, 0, -5, -5, 0, 0, 100, 40, 0, 1},     {238, 100, 0, -12, -12, 0, 0, 100, 40, 0, 1},
    {147, 20, 500, 0, 0, 0, 0, 100, 40, 0, 1},      {20, 20, 660, 0, 0, 0, 0, 33, 40, 0, 1},
    {5.5, 100, 0.4, 0, 0, 0, 0, 100, 40, 0, 1},     {45, 9, 630, 0, 0, 25, 0, 100, 100, 0, 1},
    {0.5, 100, 680, 0, 0, 0, 0, 100, 100, 0, 1},    {500, 7, 680, -12, 12, 0, 0, 100, 40, 0, 1},
    {680, 46, 0, 8, -5, 100, 0, 35, 100, 0, 1},     {114, 60, 680, 12, -12, 100, 0, 73, 100, 0, 1},
};

// Reads value id of a slot from its raw bytes, four bytes per value after the values offset.
float slotValue(const unsigned char* slot, int id) {
    float v;
    std::memcpy(&v, slot + offsetof(sc::ScatraSlot, values) + 4 * id, 4);
    return v;
}

// Both builds must carry all 16 rows into slots 0 to 15, each with state 2. Stored values are
// converted back to the table's units before comparing. A fragment under 1 ms, as in row 12, is
// stored as the 1 ms minimum, and the slide time is stored as seconds over 30.
TEST(FactoryRows, EverySlotHoldsItsRowInBothBuilds) {
    orv::ScatraStereoVST stereo(tempoHost);
    orv::ScatraVST mono(tempoHost);
    for (orv::myProgramEffect* fx : {static_cast<orv::myProgramEffect*>(&stereo), static_cast<orv::myProgramEffect*>(&mono)}) {
        for (int k = 0; k < 16; ++k) {
            SCOPED_TRACE(k);
            const unsigned char* slot = fx->workSlot(k);
            ASSERT_NE(slot, nullptr);
            std::int32_t state;
            std::memcpy(&state, slot, 4);
            EXPECT_EQ(state, 2);
            const Row& r = kRows[k];
            EXPECT_NEAR(sc::fragmentMs(slotValue(slot, sc::Fragment)), r.fragment < 1.0 ? 1.0 : r.fragment, 1e-3);
            EXPECT_NEAR(slotValue(slot, sc::Envelope), r.envelope / 100.0, 1e-6);
            EXPECT_NEAR(slotValue(slot, sc::Delay) * sc::kBufferMs, r.delay, 1e-3);
            EXPECT_NEAR(sc::pitchSemitones(slotValue(slot, sc::IniPitch)), r.ini, 1e-5);
            EXPECT_NEAR(sc::pitchSemitones(slotValue(slot, sc::FinPitch)), r.fin, 1e-5);
            EXPECT_NEAR(slotValue(slot, sc::RanPitch), r.ranpitch / 100.0, 1e-6);
            EXPECT_NEAR(slotValue(slot, sc::Feedback), r.feedback / 100.0, 1e-6);
            EXPECT_NEAR(slotValue(slot, sc::Density), r.density / 100.0, 1e-6);
            EXPECT_NEAR(slotValue(slot, sc::Stereo), r.stereo / 100.0, 1e-6);
            EXPECT_EQ(slotValue(slot, sc::Gain), 1.0f) << "0 dB is the top of the gain";
            EXPECT_EQ(slotValue(slot, sc::WetDry), 1.0f);
            float speed;
            std::memcpy(&speed, slot + offsetof(sc::ScatraSlot, speed), 4);
            EXPECT_NEAR(speed, r.seconds / 30.0, 1e-7);
        }
    }
}

// Description 2's factory table is 16 rows of 11 cells, each cell kFactoryCellSize bytes. Every
// cell must end in a terminator, and the character just before it must not be a blank, so the text
// sits at the right edge.
TEST(FactoryRows, TableCellsAreRightAlignedAndTerminated) {
    const orv::EffectDescription& d = sc::scatraDescription(2);
    ASSERT_EQ(d.factory.rows, 16);
    ASSERT_EQ(d.factory.cellsPerRow, 11);
    for (int k = 0; k < 16; ++k)
        for (int c = 0; c < 11; ++c) {
            const char* cell = d.factory.cells + (k * 11 + c) * orv::kFactoryCellSize;
            EXPECT_EQ(cell[orv::kFactoryCellSize - 1], '\0');
            EXPECT_NE(cell[orv::kFactoryCellSize - 2], ' ') << "row " << k << " cell " << c;
        }
    EXPECT_STREQ(sc::scatraDescription(1).defaultProgramName, "Init Scatra");
    EXPECT_STREQ(sc::scatraDescription(2).defaultProgramName, "Init ScatraStereo");
    EXPECT_TRUE(orv::descriptionIsSound(d));
}

}  // namespace
