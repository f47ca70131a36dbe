// Helicor's parameter side seen from inside: defaults, derived processing quantities,
// factory slots, tempo synchronisation and the value texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "effects/helicor/HelicorParameters.h"
#include "effects/helicor/HelicorRecord.h"
#include "effects/helicor/HelicorVST.h"
#include "presets/ValueKinds.h"
#include "tests/presets/FakeHost.h"

namespace {

using namespace orv::helicor;
using orvtest::fakeHost;
using orvtest::fakeTime;

// Resets the shared fake time, then builds a fresh HelicorSVST on the fake host for every test, so
// a tempo set in one test never reaches the next.
class Helicor : public testing::Test {
protected:
    void SetUp() override {
        fakeTime() = orvtest::FakeTime{};
        fx = std::make_unique<orv::HelicorSVST>(fakeHost);
    }
    const HelicorState& state() const { return fx->processingState(); }
    // Reinterprets the bytes that workSlot returns as a HelicorSlot, so tests read stored slot
    // values directly.
    const HelicorSlot& slot(int k) const { return *reinterpret_cast<const HelicorSlot*>(fx->workSlot(k)); }
    std::string display(int32 p) {
        char text[orv::kTextCapacity];
        fx->getParameterDisplay(p, text);
        return text;
    }
    // Processes one 8-frame block of silence in two channels. Tests call it so per-block work
    // takes place, such as picking up a changed tempo or a pending slot load.
    void runBlock() {
        float in[2][8] = {};
        float out[2][8] = {};
        float* inputs[] = {in[0], in[1]};
        float* outputs[] = {out[0], out[1]};
        fx->processReplacing(inputs, outputs, 8);
    }
    std::unique_ptr<orv::HelicorSVST> fx;
};

TEST_F(Helicor, DefaultsAreTheFactoryValues) {
    // Normalised defaults of all kParamCount parameters, in index order.
    const float expected[kParamCount] = {0,    0,   0.0333333f, 0.5f, 0,    1,    0.5f, 0, 1, 0.2233f, 0, 0.5f,
                                         0.01f, 0, 0.5f,       0,    1.0f, 1.0f, 1.0f, 0.1928f, 0, 0, 0, 0};
    for (int32 p = 0; p < kParamCount; ++p) EXPECT_NEAR(fx->getParameterDefault(p), expected[p], 1e-4) << p;
    // Only kTransp1 through kPitchD are compared with their defaults here. kTransp, which follows
    // from the two transpositions, is checked on its own below.
    for (int32 p = kTransp1; p <= kPitchD; ++p) EXPECT_EQ(fx->getParameter(p), fx->getParameterDefault(p)) << p;
    EXPECT_EQ(fx->getParameter(kTransp), 0.5f);  // reads the mean, although its default answer is 0
}

TEST_F(Helicor, InitHelicorDerivesItsProcessingQuantities) {
    EXPECT_EQ(state().voice[0].baseRate, 0.0001f);
    EXPECT_EQ(state().voice[1].baseRate, 0.0001f);
    EXPECT_FLOAT_EQ(state().voice[0].gainTarget, 1.0f);
    EXPECT_FLOAT_EQ(state().directTarget, 1.0f);
    EXPECT_EQ(state().crossTarget, 0.0f);
    EXPECT_NEAR(state().lfoHz, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(state().phaseOffset, 0.5f);
    EXPECT_FLOAT_EQ(state().randomHz, 0.1f);  // h(0.01) is 0.03 Hz, raised to 0.1
    EXPECT_FLOAT_EQ(state().smoothing, 0.5f);
    EXPECT_FLOAT_EQ(state().crossfade, 1.0f);
    // Times become samples by multiplying milliseconds by 44.1. The 12 ms window gives about 529.2
    // samples, and the default period is 6 ms, half of that.
    EXPECT_NEAR(state().windowSamples, 12.0f * 44.1f, 0.05f);
    EXPECT_NEAR(state().defaultPeriod, 6.0f * 44.1f, 0.05f);
    EXPECT_FALSE(state().pitchDetect);
    // The morph rate follows the speed default, 0.0333333, through speedToRate.
    EXPECT_EQ(fx->getMorphRate(), orv::speedToRate(0.0333333f));
}

TEST_F(Helicor, TheSetterDerivesEachQuantity) {
    // A gain of 0 gives a target of 0.01, yet its text shows -96 dB.
    fx->setParameter(kGain1, 0.0f);
    EXPECT_FLOAT_EQ(state().voice[0].gainTarget, 0.01f);
    EXPECT_EQ(display(kGain1), "-96 dB");
    fx->setParameter(kDirect, 0.0f);
    EXPECT_FLOAT_EQ(state().directTarget, 0.01f);
    fx->setParameter(kTransp1, 1.0f);
    // Transposition 1.0 is +24 semitones, so the rate is 1 - 2^(24/12) = -3. Transposition 0 is
    // -24 semitones, giving 1 - 2^(-2) = 0.75.
    EXPECT_NEAR(state().voice[0].baseRate, -3.0f, 1e-5);
    fx->setParameter(kTransp2, 0.0f);
    EXPECT_NEAR(state().voice[1].baseRate, 0.75f, 1e-6);
    fx->setParameter(kAmpMod, 1.0f);
    EXPECT_FLOAT_EQ(state().depth, 0.6f);
    fx->setParameter(kStereo, 0.25f);
    EXPECT_FLOAT_EQ(state().crossTarget, 0.75f);
    // Any pitch-detect value above zero switches detection on.
    fx->setParameter(kPitchD, 0.001f);
    EXPECT_TRUE(state().pitchDetect);

    // The restart flag is cleared first, so its being set afterwards proves the delay change
    // raised it. A delay of 1.0 is 131072 samples.
    fx->processingState().restartVoice[1].store(false);
    fx->setParameter(kDelay2, 1.0f);
    EXPECT_EQ(state().voice[1].baseDelay, 131072.0f);
    EXPECT_TRUE(fx->processingState().restartVoice[1].load());

    fx->processingState().restartVoice[0].store(false);
    // Crossfade 0 gives 0.55. The default period becomes the window times 1 - 0.275, that is 0.725
    // of it.
    fx->setParameter(kXfade, 0.0f);
    EXPECT_FLOAT_EQ(state().crossfade, 0.55f);
    EXPECT_NEAR(state().defaultPeriod, state().windowSamples * (1.0f - 0.275f), 1e-3);
    EXPECT_TRUE(fx->processingState().restartVoice[0].load());
    fx->setParameter(kWindow, 1.0f);
    EXPECT_NEAR(state().windowSamples, 1000.9f * 44.1f, 0.05f);

    // The random source works the same way: changing its rate, here to the 20 Hz top, must raise
    // its restart flag.
    fx->processingState().restartRandom.store(false);
    fx->setParameter(kFrRan, 1.0f);
    EXPECT_NEAR(state().randomHz, 20.0f, 1e-4);
    EXPECT_TRUE(fx->processingState().restartRandom.load());
}

TEST_F(Helicor, MeanAndDifferenceMoveBothTranspositions) {
    // A difference of 0.4 splits around the 0.5 mean: 0.5 + 0.2 = 0.7 and 0.5 - 0.2 = 0.3.
    fx->setParameter(kTranspDi, 0.4f);
    EXPECT_FLOAT_EQ(fx->getParameter(kTransp1), 0.7f);
    EXPECT_FLOAT_EQ(fx->getParameter(kTransp2), 0.3f);
    // A mean of 0.9 with difference 0.4 would put voice 1 at 1.1, so it is held to 1.0 while voice
    // 2 gets 0.7.
    fx->setParameter(kTransp, 0.9f);
    EXPECT_EQ(fx->getParameter(kTransp1), 1.0f);
    EXPECT_NEAR(fx->getParameter(kTransp2), 0.7f, 1e-6);
    EXPECT_NEAR(state().voice[1].baseRate, 1.0 - std::pow(2.0, semitones(0.7) / 12.0), 1e-5);

    // Setting a voice directly recomputes the pair. The mean is (0.6 + 0.7) / 2 = 0.65, and the
    // negative difference 0.6 - 0.7 reads as 0.
    fx->setParameter(kTransp1, 0.6f);
    EXPECT_NEAR(fx->getParameter(kTransp), 0.65f, 1e-6);
    EXPECT_EQ(fx->getParameter(kTranspDi), 0.0f);
}

TEST_F(Helicor, ValuesBeyondTheRangeAreHeldToIt) {
    // Values above 1 are held to 1, values below 0 are held to 0, and NaN becomes 0.
    fx->setParameter(kDelay1, 7.0f);
    EXPECT_EQ(fx->getParameter(kDelay1), 1.0f);
    fx->setParameter(kWindow, -3.0f);
    EXPECT_EQ(fx->getParameter(kWindow), 0.0f);
    fx->setParameter(kFeedback, NAN);
    EXPECT_EQ(fx->getParameter(kFeedback), 0.0f);
}

TEST_F(Helicor, FactorySlotsComeFromTheirRowsAndTheFixedValues) {
    // Slot values are indexed by parameter minus the first value parameter. A direct level of
    // minus infinity is stored as 0.
    EXPECT_EQ(slot(3).values[kDirect - kFirstValueParam], 0.0f);  // minus infinity
    EXPECT_NEAR(slot(3).values[0], semitonesToValue(-6.0), 1e-6);
    // Slot 8 converts its factory row through the same curves the parameters use: semitones,
    // milliseconds over kMaxDelayMs, and the window and Hz mappings.
    const HelicorSlot& ninth = slot(8);
    EXPECT_NEAR(ninth.values[kTransp1 - 3], 1.0f, 1e-6);
    EXPECT_NEAR(ninth.values[kTransp2 - 3], semitonesToValue(20.0), 1e-6);
    EXPECT_NEAR(ninth.values[kDelay1 - 3], 270.0 / kMaxDelayMs, 1e-6);
    EXPECT_NEAR(ninth.values[kDelay2 - 3], 534.0 / kMaxDelayMs, 1e-6);
    EXPECT_FLOAT_EQ(ninth.values[kFeedback - 3], 0.66f);
    EXPECT_NEAR(ninth.values[kWindow - 3], windowToValue(148.0), 1e-6);
    EXPECT_NEAR(ninth.values[kFrMod - 3], hzToValue(0.37), 1e-6);
    EXPECT_FLOAT_EQ(ninth.values[kAmpMod - 3], 1.0f);
    EXPECT_FLOAT_EQ(ninth.values[kAmpRan - 3], 0.98f);
    EXPECT_FLOAT_EQ(ninth.values[kFrRan - 3], 1.0f);
    EXPECT_EQ(ninth.values[kSmooth - 3], 0.0f);
    EXPECT_FLOAT_EQ(ninth.values[kXfade - 3], 0.09f);
    EXPECT_EQ(ninth.values[kStereo - 3], 1.0f);
    EXPECT_EQ(ninth.values[kPhMod - 3], 0.5f);
    EXPECT_EQ(ninth.values[kPitchD - 3], 0.0f);
    // Factory slots carry state 2, while a slot saved by the user reads 1, as the next test shows.
    EXPECT_EQ(ninth.speed, 0.0333333f);
    EXPECT_EQ(ninth.state, 2);
    EXPECT_EQ(slot(10).values[kFrMod - 3], 1.0f);  // 100 Hz lies beyond the 20 Hz top
    // Gain and direct values are (dB + 40) / 40, so -24 dB gives 16/40; parsing -10 dB to 0.75
    // shows the same scale.
    EXPECT_NEAR(slot(13).values[kDirect - 3], 16.0f / 40.0f, 1e-6);  // -24 dB
    for (int p = 0; p < 24; ++p) {
        // Only parameters 2, 4, 7, 9 and 12 are flagged syncable in a factory slot, and each sync
        // entry starts on note index 4.
        const bool syncable = p == 2 || p == 4 || p == 7 || p == 9 || p == 12;
        EXPECT_EQ(ninth.sync[p].syncable, syncable ? 1 : 0) << p;
        EXPECT_EQ(ninth.sync[p].noteIndex, 4);
    }
}

TEST_F(Helicor, SavingThenResettingASlotRestoresItsFactoryRow) {
    // An untouched instance supplies the factory bytes to compare against.
    const orv::HelicorSVST fresh(fakeHost);
    fx->setParameter(kFeedback, 0.8f);
    fx->setParameter(kTransp1, 0.1f);
    // Saving copies the current values into slot 9 with state 1. Reset must then restore both the
    // working slot and its copy inside program record 0, byte for byte.
    fx->presetAction(9, orv::kActionSave);
    EXPECT_EQ(slot(9).state, 1);
    EXPECT_FLOAT_EQ(slot(9).values[kFeedback - 3], 0.8f);
    fx->presetAction(9, orv::kActionReset);
    EXPECT_EQ(std::memcmp(fx->workSlot(9), fresh.workSlot(9), sizeof(HelicorSlot)), 0);
    // Byte offset of slot 9 within the record: the start of the slots array plus nine slot sizes.
    const std::size_t ninth = offsetof(HelicorRecord, slots) + 9 * sizeof(HelicorSlot);
    EXPECT_EQ(std::memcmp(fx->programRecord(0) + ninth, fresh.programRecord(0) + ninth, sizeof(HelicorSlot)), 0);
}

TEST_F(Helicor, SynchronisedTimesBecomeTheParametersValues) {
    fx->setSyncNote(kDelay1, 8);  // "1/4" at 120 beats per minute: 500 ms
    fx->setSyncOn(kDelay1, 1);
    EXPECT_FLOAT_EQ(fx->getParameter(kDelay1), static_cast<float>(500.0 / kMaxDelayMs));
    // 500 ms at 44.1 samples per millisecond is 22050 samples of base delay.
    EXPECT_NEAR(state().voice[0].baseDelay, 500.0 * 44.1, 0.01);
    EXPECT_EQ(display(kDelay1), "1/4");

    fx->setSyncNote(kFrMod, 8);
    fx->setSyncOn(kFrMod, 1);
    // Frequency sync uses the reciprocal: a quarter note at 120 bpm lasts 0.5 s, which gives 2 Hz.
    EXPECT_NEAR(state().lfoHz, 2.0f, 1e-4);
    fx->setSyncNote(kFrRan, 0);
    // Note 0 is one bar, as the speed text below shows. Nineteen bars at 120 bpm are 19 × 2 s = 38
    // s, about 0.026 Hz, which is raised to the 0.1 Hz floor.
    fx->setSyncCount(kFrRan, 19);  // 38 s: slower than the random source may run
    fx->setSyncOn(kFrRan, 1);
    EXPECT_NEAR(state().randomHz, 0.1f, 1e-5);
    EXPECT_NEAR(rateHz(fx->getParameter(kFrRan)), 0.1, 1e-5);
    // With a count of 0 the length is zero, and after tempoChanged the value goes to the top, 1.0.
    fx->setSyncCount(kFrRan, 0);  // zero length: the fastest rate
    fx->tempoChanged();
    EXPECT_EQ(fx->getParameter(kFrRan), 1.0f);

    fx->setSyncNote(kSpeed, 0);
    fx->setSyncOn(kSpeed, 1);
    // One bar of 2 s is 2/30 of the normalised speed range.
    EXPECT_FLOAT_EQ(fx->getParameter(kSpeed), 2.0f / 30.0f);
    EXPECT_EQ(display(kSpeed), "1 bar");

    // Halving the tempo to 60 bpm doubles the synchronised times once a block is processed: the
    // delay to 1000 ms, and the LFO down to 1 Hz.
    fakeTime().tempo = 60.0;
    runBlock();
    EXPECT_FLOAT_EQ(fx->getParameter(kDelay1), static_cast<float>(1000.0 / kMaxDelayMs));
    EXPECT_NEAR(state().lfoHz, 1.0f, 1e-4);
}

TEST_F(Helicor, ASlotSavedWithASynchronisedDelayLoadsItAtTheCurrentTempo) {
    orvtest::ManualClock clock;
    fx->setSyncNote(kDelay1, 8);
    fx->setSyncOn(kDelay1, 1);
    fx->setParameter(kDelay2, 0.3f);
    fx->presetAction(5, orv::kActionSave);  // holds "1/4" = 500 ms and the value for it
    // After the save, sync is switched off, both delays are changed and the tempo is halved. The
    // reload must bring sync back and recompute the delay at 60 bpm.
    fx->setSyncOn(kDelay1, 0);
    fx->setParameter(kDelay1, 0.9f);
    fx->setParameter(kDelay2, 0.6f);
    fakeTime().tempo = 60.0;
    runBlock();

    fx->setParameter(kSpeed, 0.0f);
    // kPreset at 5.5/15 selects the slot saved above. The manual clock is advanced before the
    // block in which the load is expected to take effect.
    fx->setParameter(kPreset, 5.5f / 15.0f);
    clock.advance(1);
    runBlock();
    // The delay comes back synchronised and recomputed to 1000 ms for 60 bpm. The unsynchronised
    // second delay gets its stored 0.3.
    EXPECT_EQ(fx->getSyncOn(kDelay1), 1);
    EXPECT_FLOAT_EQ(fx->getParameter(kDelay1), static_cast<float>(1000.0 / kMaxDelayMs));
    EXPECT_FLOAT_EQ(fx->getParameter(kDelay2), 0.3f);
}

TEST_F(Helicor, AnEarlierRecordMapsItsLeadingWords) {
    // Builds a record in the earlier layout. The first 80 bytes hold 20 floats from 0.01 to 0.20.
    // A 16-bit load-speed flag sits at byte 80, then eight 32-bit super-preset cells from byte 84
    // hold 15 down to 8.
    std::vector<unsigned char> earlier(kEarlierRecordSize, 0);
    for (int w = 0; w < 20; ++w) {
        const float v = 0.01f * static_cast<float>(w + 1);
        std::memcpy(&earlier[4 * w], &v, 4);
    }
    const std::int16_t loadSpeed = 1;
    std::memcpy(&earlier[80], &loadSpeed, 2);
    for (int i = 0; i < 8; ++i) {
        const std::int32_t slot = 15 - i;
        std::memcpy(&earlier[84 + 4 * i], &slot, 4);
    }
    fx->setChunk(earlier.data(), kEarlierRecordSize, true);
    for (int j = 0; j < 18; ++j) {
        // The first 18 words map onto the value parameters in order, except that offset 12 is
        // expected to read 0.12, word 11's value, instead of word 12's 0.13.
        const float expected = j == 12 ? 0.12f : 0.01f * static_cast<float>(j + 1);
        EXPECT_FLOAT_EQ(fx->getParameter(kFirstValueParam + j), expected) << j;
    }
    // Word 18 goes to the slider and word 19 to the speed.
    EXPECT_FLOAT_EQ(fx->getParameter(kSlider), 0.19f);
    EXPECT_FLOAT_EQ(fx->getParameter(kSpeed), 0.20f);
    EXPECT_EQ(fx->getParameter(kLoadSpeed), 1.0f);
    EXPECT_EQ(fx->getSuperPresetCell(0), 15);
    EXPECT_EQ(fx->getSuperPresetCell(7), 8);
    char name[orv::kTextCapacity];
    fx->getProgramName(name);
    EXPECT_STREQ(name, "Init Helicor");
}

// Steps the text with the modifier held, then sets the modifier back to 0 so later tests see no
// key held.
std::string stepped(int32 p, const char* start, std::int32_t modifier, bool up) {
    char text[orv::kValueTextSize];
    std::snprintf(text, sizeof text, "%s", start);
    orv::setModifierCode(modifier);
    stepValueText(p, text, up);
    orv::setModifierCode(0);
    return text;
}

// Formats a normalised value as the parameter's text, without a plugin instance.
std::string shown(int32 p, float v) {
    char text[orv::kValueTextSize];
    displayValue(p, v, text);
    return text;
}

TEST(HelicorTexts, DisplaysOfTheValueFamilies) {
    // Transposition 0.5 is 0 semitones and 1.0 is +24. A delay of 1.0 is 131072 samples at 44.1
    // kHz, about 2972 ms. A gain of 0.5 is -20 dB.
    EXPECT_EQ(shown(kTransp1, 0.5f), "  0.00");
    EXPECT_EQ(shown(kTransp1, 1.0f), " 24.00");
    EXPECT_EQ(shown(kDelay1, 1.0f), "2972 ms");
    EXPECT_EQ(shown(kGain2, 0.5f), " -20 dB");
    EXPECT_EQ(shown(kFrMod, 1.0f), "20.00 Hz");
    EXPECT_EQ(shown(kAmpMod, 0.5f), " 50 %");
    EXPECT_EQ(shown(kPhMod, 0.5f), "180 \xB0");
    EXPECT_EQ(shown(kWindow, 0.0f), "   1 ms");
    // Pitch detect shows "on" for any value above 0, load speed from 0.5 up. The mean kTransp has
    // no text.
    EXPECT_EQ(shown(kPitchD, 0.0f), "off");
    EXPECT_EQ(shown(kPitchD, 0.001f), "on");
    EXPECT_EQ(shown(kLoadSpeed, 0.49f), "off");
    EXPECT_EQ(shown(kLoadSpeed, 0.5f), "on");
    EXPECT_EQ(shown(kTransp, 0.5f), "");
}

TEST(HelicorTexts, ParsingInvertsTheCurves) {
    // Parsing applies the inverse curve, so semitones of the parsed text give the typed number
    // back.
    EXPECT_NEAR(semitones(parseValueText(kTransp1, "0.23")), 0.23, 1e-6);
    EXPECT_NEAR(semitones(parseValueText(kTransp2, "-12.1")), -12.1, 1e-6);
    EXPECT_GT(parseValueText(kTransp1, "30"), 1.0f);  // not clamped; the setter holds it to 1
    // 1 Hz parses to the frequency default 0.2233, and 12 ms to the window default 0.1928. Texts
    // below the range, such as -5 Hz or 0.2 ms, give 0.
    EXPECT_NEAR(parseValueText(kFrMod, "1"), 0.2233f, 1e-4);
    EXPECT_EQ(parseValueText(kFrMod, "-5"), 0.0f);
    EXPECT_NEAR(parseValueText(kWindow, "12"), 0.1928f, 1e-4);
    EXPECT_EQ(parseValueText(kWindow, "0.2"), 0.0f);
    EXPECT_FLOAT_EQ(parseValueText(kPhMod, "90"), 0.25f);
    EXPECT_EQ(parseValueText(kGain1, "-96 dB"), 0.0f);
    EXPECT_FLOAT_EQ(parseValueText(kGain1, "-10"), 0.75f);
    // 1486 ms is half of the 2972 ms top, so it parses to 0.5.
    EXPECT_NEAR(parseValueText(kDelay2, "1486"), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(parseValueText(kSmooth, "000"), 0.0f);
}

// Found by the value-text fuzzer: "1e308" typed as a transposition gave an infinite value.
TEST(HelicorTexts, HugeTypedTranspositionsStayFinite) {
    for (const char* text : {"1e308", "-1e308", "1.7976e308"}) {
        const float v = parseValueText(kTransp1, text);
        // Results must stay finite and keep their sign: huge positive texts land above 1, negative
        // ones do not.
        EXPECT_TRUE(std::isfinite(v)) << text;
        EXPECT_EQ(v > 1.0f, text[0] != '-') << text;
    }
}

TEST(HelicorTexts, StepsUseTheCoarseStepWithShiftAloneAndStayInRange) {
    // Shift alone steps the delay by 100 ms, held to the 2972 ms top, and a down step at 0 stays
    // at 0.
    EXPECT_EQ(stepped(kDelay1, " 500 ms", orv::kModifierShift, true), " 600 ms");
    EXPECT_EQ(stepped(kDelay1, "2950 ms", orv::kModifierShift, true), "2972 ms");
    EXPECT_EQ(stepped(kDelay1, "   0 ms", 0, false), "   0 ms");
    // Frequency steps by 0.1 Hz without modifiers. Shift steps are held to the 20 Hz, 1 ms and 360
    // degree limits.
    EXPECT_EQ(stepped(kFrMod, " 1.00 Hz", 0, true), " 1.10 Hz");
    EXPECT_EQ(stepped(kFrMod, "19.50 Hz", orv::kModifierShift, true), "20.00 Hz");
    EXPECT_EQ(stepped(kWindow, "  12 ms", orv::kModifierShift, false), "   1 ms");
    EXPECT_EQ(stepped(kPhMod, "358 \xB0", orv::kModifierShift, true), "360 \xB0");
    // Stepped transpositions come back with six decimals rather than the two of the display text.
    EXPECT_EQ(stepped(kTransp1, "  0.00", 0, true), "0.100000");
    EXPECT_EQ(stepped(kTransp1, " 23.50", orv::kModifierShift, true), "24.000000");
    // Stepping down from -39 dB leaves the finite range and shows the -96 dB floor.
    EXPECT_EQ(stepped(kGain1, " -39 dB", 0, false), "-96 dB");
    // Shift with Ctrl steps feedback by 1 %.
    EXPECT_EQ(stepped(kFeedback, " 50 %", orv::kModifierShiftCtrl, true), " 51 %");
}

}  // namespace
