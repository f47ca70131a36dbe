// Names, value texts, typed texts and steppers of the Kamora parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "effects/kamora/KamoraParameters.h"
#include "effects/kamora/ResonatorMapping.h"
#include "presets/ValueKinds.h"

using namespace orv::kamora;

namespace {

// Out-of-range indices give an empty name, as the last checks of the names test show.
std::string name(int p) {
    char text[64];
    parameterName(p, text);
    return text;
}

std::string shown(int p, float v) {
    char text[64];
    displayValue(p, v, text);
    return text;
}

// Sets the modifier code for shift, steps a copy of the text, then sets the code back to 0 so a
// held shift does not leak into later calls.
std::string stepped(int p, const char* from, bool up, bool shift = false) {
    orv::setModifierCode(orv::modifierCodeFor(shift, false));
    char text[64];
    std::snprintf(text, sizeof text, "%s", from);
    stepValueText(p, text, up);
    orv::setModifierCode(0);
    return text;
}

TEST(KamoraNames, AreTheHostNamesWithTheirBlanks) {
    const char* fixed[] = {"preset", " SuperS ", "InterSpd", "wet/dry", " Volume ", "mast del"};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(name(p), fixed[p]);
    EXPECT_EQ(name(6), "del 1   ");
    EXPECT_EQ(name(10), "del 5   ");
    EXPECT_EQ(name(11), "mast res");
    EXPECT_EQ(name(12), "res 1   ");
    EXPECT_EQ(name(16), "res 5   ");
    EXPECT_EQ(name(17), "mast fil");
    EXPECT_EQ(name(18), "filter 1");
    EXPECT_EQ(name(22), "filter 5");
    EXPECT_EQ(name(23), "load speed");
    EXPECT_EQ(name(24), "");
    EXPECT_EQ(name(-1), "");
}

// The values are normalised factory defaults. For example, 0.0666667 for the inter speed is 2/30,
// shown as "2.0 s".
TEST(KamoraTexts, ShowTheFactoryDefaultsInTheirUnits) {
    EXPECT_EQ(shown(kPreset, 0.3f), "");
    EXPECT_EQ(shown(kSuperSlide, 0.25f), "0.2500 %");
    EXPECT_EQ(shown(kInterSpeed, 0.0666667f), "2.0 s");
    EXPECT_EQ(shown(kWetDry, 1.0f), "  100 %");
    EXPECT_EQ(shown(kVolume, 1.0f), "   0 dB");
    EXPECT_EQ(shown(kMasterDelay, 0.5f), "1.00");
    EXPECT_EQ(shown(kFirstDelay + 2, 0.5014f), " 1000 Hz");
    EXPECT_EQ(shown(kMasterResonance, 0.5f), "1.00");
    EXPECT_EQ(shown(kFirstResonance + 4, 0.595f), " 90.0 %");
    EXPECT_EQ(shown(kMasterFilter, 0.8333f), "1.00");
    EXPECT_EQ(shown(kFirstFilter, 1.0f), "20000 Hz");
    EXPECT_EQ(shown(kLoadSpeed, 0.0f), "off");
    EXPECT_EQ(shown(kLoadSpeed, 0.7f), "on");
}

// The ends give each curve: volume is 96(v − 1) dB, master delay 2v, master resonance 0.8 + 0.4v,
// master filter 1.2v, and filter 20000v Hz.
TEST(KamoraTexts, ShowTheEndsOfEachRange) {
    EXPECT_EQ(shown(kVolume, 0.0f), "-96 dB");
    EXPECT_EQ(shown(kVolume, 0.5f), " -48 dB");
    EXPECT_EQ(shown(kMasterDelay, 1.0f), "2.00");
    EXPECT_EQ(shown(kFirstDelay, 0.0f), "   45 Hz");
    EXPECT_EQ(shown(kFirstDelay, 1.0f), "20000 Hz");
    EXPECT_EQ(shown(kMasterResonance, 0.0f), "0.80");
    EXPECT_EQ(shown(kMasterResonance, 1.0f), "1.20");
    EXPECT_EQ(shown(kFirstResonance, 1.0f), "100.0 %");
    EXPECT_EQ(shown(kFirstResonance, 0.0f), "  0.0 %");
    EXPECT_EQ(shown(kMasterFilter, 1.0f), "1.20");
    EXPECT_EQ(shown(kFirstFilter, 0.0f), "    0 Hz");
    EXPECT_EQ(shown(kWetDry, 0.0f), "    0 %");
}

TEST(KamoraTexts, ANegativeFeedbackValueShowsANumber) {
    EXPECT_EQ(shown(kFirstResonance, -0.5f), "  0.0 %");
}

TEST(KamoraParsing, ReadsBackWhatIsShown) {
    const float values[] = {0.0f, 0.137f, 0.5f, 0.8333f, 1.0f};
    for (int p = kWetDry; p <= kFirstFilter + 4; ++p)
        for (float v : values) {
            // The test checks that showing the parsed text again gives the same text, not that the
            // value comes back. The texts round, so 0.137 need not return exactly.
            const float back = parseValueText(p, shown(p, v).c_str());
            // The texts round to their shown digits.
            char again[64];
            displayValue(p, back, again);
            EXPECT_EQ(shown(p, v), again) << "parameter " << p << " value " << v;
        }
}

TEST(KamoraParsing, FollowsEachFamilysRule) {
    // −20 dB is (96 − 20) / 96. ".67" is 0.67 / 2. ".9" is (0.9 − 0.8) / 0.4 = 0.25. "1.2" is 1.2
    // / 1.2.
    EXPECT_FLOAT_EQ(parseVolume("-20"), 76.0f / 96.0f);
    EXPECT_EQ(parseVolume("-96 dB"), 0.0f);
    EXPECT_EQ(parseVolume("-96.5"), 0.0f);
    EXPECT_EQ(parseVolume("+6"), 1.0f);
    EXPECT_FLOAT_EQ(parseMasterDelay(".67"), 0.335f);
    EXPECT_NEAR(parseDelay("1000"), 0.5014f, 1e-4f);
    EXPECT_FLOAT_EQ(parseMasterResonance(".9"), 0.25f);
    EXPECT_NEAR(parseResonance("90"), 0.595f, 1e-3f);
    EXPECT_FLOAT_EQ(parseMasterFilter("1.2"), 1.0f);
    EXPECT_FLOAT_EQ(parseFilter("6111"), 6111.0f / 20000.0f);
    EXPECT_FLOAT_EQ(parseValueText(kWetDry, "  40 %"), 0.4f);
    EXPECT_FLOAT_EQ(parseValueText(kInterSpeed, "2.0 s"), 2.0f / 30.0f);
    EXPECT_EQ(parseValueText(kLoadSpeed, "on"), 1.0f);
}

TEST(KamoraParsing, LimitsOnlyTheLimitedFamilies) {
    // Delay parses stop at 0 and 1 (45 and 20000 Hz), resonance parses at 0 and 100 %, and volume
    // parses at 0 dB.
    EXPECT_EQ(parseDelay("30000"), 1.0f);
    EXPECT_EQ(parseDelay("10"), 0.0f);
    EXPECT_EQ(parseResonance("150"), 1.0f);
    EXPECT_EQ(parseResonance("-5"), 0.0f);
    EXPECT_EQ(parseVolume("12"), 1.0f);
    // The masters and the dampings take what is typed.
    EXPECT_FLOAT_EQ(parseMasterDelay("3"), 1.5f);
    EXPECT_FLOAT_EQ(parseMasterResonance("0.4"), -1.0f);
    EXPECT_FLOAT_EQ(parseMasterFilter("-1.2"), -1.0f);
    EXPECT_FLOAT_EQ(parseFilter("40000"), 2.0f);
}

// Found by the value-text fuzzer: "1e308" typed into "mast del" gave an infinite value.
TEST(KamoraParsing, HugeTypedNumbersStayFinite) {
    // Each result must have the magnitude of the largest finite float.
    for (const char* text : {"1e308", "-1e308", "1.7e308"}) {
        for (float v : {parseMasterDelay(text), parseMasterResonance(text), parseMasterFilter(text),
                        parseFilter(text)}) {
            EXPECT_TRUE(std::isfinite(v)) << text;
            EXPECT_EQ(std::fabs(v), std::numeric_limits<float>::max()) << text;
        }
    }
}

TEST(KamoraParsing, TextsWithoutANumberGiveTheBottom) {
    // Every numeric parameter from wet/dry through the fifth filter answers 0 for text without a
    // number. So do an empty and a null text.
    for (int p = kWetDry; p <= kFirstFilter + 4; ++p) EXPECT_EQ(parseValueText(p, "abc"), 0.0f) << p;
    EXPECT_EQ(parseDelay(""), 0.0f);
    EXPECT_EQ(parseResonance(nullptr), 0.0f);
}

TEST(KamoraSteppers, TakeFineStepsAndCoarseOnesWithShift) {
    // Fine and shift steps by family: volume 1 and 6 dB, master delay 0.05 and 0.20, delay 1 and
    // 100 Hz, master resonance 0.02 and 0.10, resonance 0.1 and 1 %, master filter 0.02 and 0.10,
    // filter 100 and 500 Hz, wet/dry 1 and 5 %.
    EXPECT_EQ(stepped(kVolume, "  -6 dB", true), "  -5 dB");
    EXPECT_EQ(stepped(kVolume, "  -6 dB", false, true), " -12 dB");
    EXPECT_EQ(stepped(kMasterDelay, "1.00", true), "1.05");
    EXPECT_EQ(stepped(kMasterDelay, "1.00", true, true), "1.20");
    EXPECT_EQ(stepped(kFirstDelay, " 1000 Hz", false), "  999 Hz");
    EXPECT_EQ(stepped(kFirstDelay, " 1000 Hz", false, true), "  900 Hz");
    EXPECT_EQ(stepped(kMasterResonance, "1.00", false), "0.98");
    EXPECT_EQ(stepped(kMasterResonance, "1.00", false, true), "0.90");
    EXPECT_EQ(stepped(kFirstResonance, " 90.0 %", true), " 90.1 %");
    EXPECT_EQ(stepped(kFirstResonance, " 90.0 %", true, true), " 91.0 %");
    EXPECT_EQ(stepped(kMasterFilter, "1.00", true), "1.02");
    EXPECT_EQ(stepped(kMasterFilter, "1.00", true, true), "1.10");
    EXPECT_EQ(stepped(kFirstFilter, " 6111 Hz", true), " 6211 Hz");
    EXPECT_EQ(stepped(kFirstFilter, " 6111 Hz", true, true), " 6611 Hz");
    EXPECT_EQ(stepped(kWetDry, "   40 %", false), "   39 %");
    EXPECT_EQ(stepped(kWetDry, "   40 %", false, true), "   35 %");
}

TEST(KamoraSteppers, StopAtTheEndsOfTheDisplayedRange) {
    // A step that would pass an end stops on it. For example, 50 − 100 Hz stops at 45 Hz and 200 −
    // 500 Hz stops at 0 Hz.
    EXPECT_EQ(stepped(kVolume, " -95 dB", false), "-96 dB");
    EXPECT_EQ(stepped(kVolume, "-96 dB", false), "-96 dB");
    EXPECT_EQ(stepped(kVolume, "   0 dB", true, true), "   0 dB");
    EXPECT_EQ(stepped(kMasterDelay, "1.90", true, true), "2.00");
    EXPECT_EQ(stepped(kMasterDelay, "0.02", false), "0.00");
    EXPECT_EQ(stepped(kFirstDelay, "   50 Hz", false, true), "   45 Hz");
    EXPECT_EQ(stepped(kFirstDelay, "19950 Hz", true, true), "20000 Hz");
    EXPECT_EQ(stepped(kMasterResonance, "1.18", true, true), "1.20");
    EXPECT_EQ(stepped(kMasterResonance, "0.81", false), "0.80");
    EXPECT_EQ(stepped(kFirstResonance, " 99.5 %", true, true), "100.0 %");
    EXPECT_EQ(stepped(kMasterFilter, "0.05", false, true), "0.00");
    EXPECT_EQ(stepped(kFirstFilter, "  200 Hz", false, true), "    0 Hz");
    EXPECT_EQ(stepped(kWetDry, "   98 %", true, true), "  100 %");
}

}  // namespace
