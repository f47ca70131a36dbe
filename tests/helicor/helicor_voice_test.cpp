// Helicor's signal pieces one at a time: a voice's taps, jumps and crossfades, the period
// detector, the modulation sources, and the conversions the processing relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dsp/SaneSample.h"
#include "dsp/Truncate.h"
#include "effects/helicor/DelayTaps.h"
#include "effects/helicor/HelicorModulation.h"
#include "effects/helicor/PeriodDetector.h"
#include "effects/helicor/TransposerVoice.h"

namespace {

using namespace orv::helicor;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Truncates toward zero and saturates to the int32 range: ±3e9 and infinity clamp to the limits,
// -0.5 gives 0, and NaN gives 0.
TEST(Conversions, TruncationTowardZeroIsDefinedForEveryFloat) {
    EXPECT_EQ(orv::truncateToInt(2.9f), 2);
    EXPECT_EQ(orv::truncateToInt(-2.9f), -2);
    EXPECT_EQ(orv::truncateToInt(-0.5f), 0);
    EXPECT_EQ(orv::truncateToInt(3e9f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(orv::truncateToInt(-3e9f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(orv::truncateToInt(kInf), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(orv::truncateToInt(kNaN), 0);
}

// Finite samples pass unchanged and NaN becomes 0. Infinities become finite values of the same
// sign, larger than 1e6 in magnitude.
TEST(Conversions, HostSamplesBeyondAnySignalBecomeFinite) {
    EXPECT_EQ(orv::saneSample(0.25f), 0.25f);
    EXPECT_EQ(orv::saneSample(-1.0f), -1.0f);
    EXPECT_EQ(orv::saneSample(kNaN), 0.0f);
    EXPECT_TRUE(std::isfinite(orv::saneSample(kInf)));
    EXPECT_GT(orv::saneSample(kInf), 1e6f);
    EXPECT_LT(orv::saneSample(-kInf), -1e6f);
}

// The ramp `i % 1000` makes the value read equal the position, so 10.25 reads 10.25 by linear
// interpolation between indices 10 and 11. The positions after that show wrapping: a read between
// the last entry (4) and the first (8) gives 6, -1 reads the last entry, and kLineLength + 1 reads
// index 1.
TEST(DelayTaps, ReadsBetweenSamplesAndWrapsAroundTheLine) {
    std::vector<float> line(kLineLength);
    for (std::int32_t i = 0; i < kLineLength; ++i) line[i] = static_cast<float>(i % 1000);
    EXPECT_FLOAT_EQ(readInterpolated(line.data(), 10.25f), 10.25f);
    EXPECT_FLOAT_EQ(readInterpolated(line.data(), 10.0f), 10.0f);
    // The last sample and the first are neighbours.
    line[kLineLength - 1] = 4.0f;
    line[0] = 8.0f;
    EXPECT_FLOAT_EQ(readInterpolated(line.data(), kLineLength - 1 + 0.5f), 6.0f);
    EXPECT_FLOAT_EQ(readInterpolated(line.data(), -1.0f), 4.0f);
    EXPECT_FLOAT_EQ(readInterpolated(line.data(), static_cast<float>(kLineLength + 1)), line[1]);
}

// A voice over a line holding a ramp, with every period entry at `period`.
class Voice : public testing::Test {
protected:
    // Each line entry equals its own index, so the value a tap reads shows where it sits. All
    // periods are 100, the base delay is 1000, the crossfade share is 0.55, and the fallback
    // period is 264.
    void SetUp() override {
        line.resize(kLineLength);
        for (std::int32_t i = 0; i < kLineLength; ++i) line[i] = static_cast<float>(i);
        periods.assign(kLineLength, std::int16_t{100});
        settings.gainTarget = 1.0f;
        settings.baseDelay = 1000.0f;
        settings.crossfade = 0.55f;
        settings.fallbackPeriod = 264.0f;
    }
    // Runs until the voice jumps (or `limit` samples pass); answers the position before it.
    float runUntilJump(int limit = 100000) {
        for (int n = 0; n < limit; ++n) {
            const bool before = voice.crossfading;
            // Taken before the step, because a jump replaces `position`. It is where the tap would
            // have gone without the jump.
            const float from = voice.position + voice.rate;
            step();
            // The start of a crossfade marks the jump.
            if (voice.crossfading && !before) return from;
        }
        ADD_FAILURE() << "no jump";
        return 0.0f;
    }
    float step() {
        // The write index moves on one sample, wrapping through the mask, before the voice reads
        // behind it, matching the order the processor uses.
        write = (write + 1) & kLineMask;
        return voice.run(line.data(), periods.data(), write, settings);
    }
    // Crossfade length of one period at the settings' crossfade share.
    float crossfadeLength(float period) const { return period / (1.0f - settings.crossfade * 0.5f) - period; }

    std::vector<float> line;
    std::vector<std::int16_t> periods;
    VoiceSettings settings;
    TransposerVoice voice;
    // Starts far from index 0, so taps a few thousand samples back read the ramp without wrapping.
    std::int32_t write = 50000;
};

// A gain target of 0.01 freezes the voice: every output is 0, and neither its position nor its
// smoothed gain moves. At 0.0101 it runs again, and the position advances by the 0.5 rate.
TEST_F(Voice, AtTheBottomOfItsGainItIsFrozenAndSilent) {
    settings.gainTarget = 0.01f;
    voice.setRate(0.5f);
    voice.smoothedGain = 0.3f;
    const float position = voice.position;
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(step(), 0.0f);
    EXPECT_EQ(voice.position, position);
    EXPECT_EQ(voice.smoothedGain, 0.3f);

    settings.gainTarget = 0.0101f;
    EXPECT_NE(step(), 0.0f);
    EXPECT_FLOAT_EQ(voice.position, position + 0.5f);
}

// A hundred steps at 0.25 take the tap from 2000 to 2025. The next step moves it to 2025.25 before
// reading, so it reads the ramp value at write − 2025.25.
TEST_F(Voice, ItsTapMovesByTheRateAndReadsThatFarBehindTheWriteIndex) {
    voice.smoothedGain = 1.0f;
    voice.upperBound = 5000.0f;
    voice.position = 2000.0f;
    voice.setRate(0.25f);
    for (int n = 0; n < 100; ++n) step();
    EXPECT_FLOAT_EQ(voice.position, 2025.0f);
    // The ramp under the tap falls behind the write index by the growing distance.
    const float out = step();
    EXPECT_NEAR(out, static_cast<float>(write) - 2025.25f, 0.01f);
}

TEST_F(Voice, AGrowingDelayJumpsBackByOnePeriodAndCrossfades) {
    voice.position = 1050.0f;
    voice.upperBound = 1100.0f;
    voice.lowerBound = 1000.0f;
    voice.setRate(0.5f);
    const float from = runUntilJump();
    EXPECT_GT(from, 1100.0f);
    const float length = crossfadeLength(100.0f);
    EXPECT_FLOAT_EQ(voice.upperBound, 100.0f + settings.baseDelay);
    EXPECT_FLOAT_EQ(voice.lowerBound, voice.upperBound + length - 100.0f);
    EXPECT_FLOAT_EQ(voice.crossfadeLength, length);
    // The new tap starts at the base delay, one period short of where the window ends;
    // the old tap goes on from where the main tap was.
    EXPECT_NEAR(voice.position, settings.baseDelay, 1e-3f);
    EXPECT_NEAR(voice.jumpDistance, from - settings.baseDelay, 1e-3f);
    EXPECT_NEAR(voice.oldTapDistance(), from, 1e-3f);
    EXPECT_FLOAT_EQ(voice.crossfadeStep, 0.5f / length);

    // The old tap fades out while the new one covers the crossfade length.
    int samples = 1;
    // The two gains must sum to 1 throughout. The fade lasts about 37.93 / 0.5 ≈ 76 samples, and
    // in that time the new tap climbs from 1000 to near the lower bound, 1037.93.
    while (voice.crossfading && samples < 10000) {
        EXPECT_NEAR(voice.oldTapGain + voice.newTapGain, 1.0f, 1e-4f);
        step();
        ++samples;
    }
    EXPECT_NEAR(samples, length / 0.5f, 2.0f);
    EXPECT_EQ(voice.oldTapGain, 0.0f);
    EXPECT_NEAR(voice.newTapGain, 1.0f, voice.crossfadeStep);
    EXPECT_NEAR(voice.position, voice.lowerBound, 1.0f);
}

// The mirror of the growing case: from 1150 at −0.5 the tap passes below 1100, then restarts one
// crossfade above the new upper bound, at 1100 + 37.93 ≈ 1137.93.
TEST_F(Voice, AShrinkingDelayJumpsForwardByOnePeriodAndCrossfades) {
    voice.position = 1150.0f;
    voice.upperBound = 1300.0f;
    voice.lowerBound = 1100.0f;
    voice.setRate(-0.5f);
    const float from = runUntilJump();
    EXPECT_LT(from, 1100.0f);
    const float length = crossfadeLength(100.0f);
    EXPECT_FLOAT_EQ(voice.upperBound, 100.0f + settings.baseDelay);
    EXPECT_NEAR(voice.position, voice.upperBound + length, 1e-3f);
    EXPECT_NEAR(voice.jumpDistance, voice.upperBound + length - from, 1e-3f);
    EXPECT_NEAR(voice.oldTapDistance(), from, 1e-3f);
}

// With a base delay of 131000 near the end of the line, the upper bound is clamped to kLineLengthF
// − length. The main tap then never passes the line's length over 200000 steps at rate 1, and
// during a crossfade the old tap overruns by at most 2.
TEST_F(Voice, TheWindowStaysInsideTheLine) {
    settings.baseDelay = 131000.0f;
    voice.position = 1000.0f;
    voice.restart = true;
    voice.setRate(1.0f);
    runUntilJump();
    const float length = crossfadeLength(100.0f);
    EXPECT_FLOAT_EQ(voice.upperBound, kLineLengthF - length);
    for (int n = 0; n < 200000; ++n) {
        step();
        ASSERT_LE(voice.position, kLineLengthF) << n;
        // The old tap runs on past its window for one crossfade, at most a step or two.
        if (voice.crossfading) {
            ASSERT_LE(voice.oldTapDistance(), kLineLengthF + 2.0f) << n;
        }
    }
}

// A restart requested outside a crossfade jumps at the next step, to the base delay plus one step
// of 0.0001. Requested during a crossfade, it stays pending while the tap keeps moving up from its
// jump point. The first step after the fade performs it.
TEST_F(Voice, ARestartJumpsAtOnceUnlessACrossfadeRuns) {
    voice.position = 1050.0f;
    voice.upperBound = 5000.0f;
    voice.setRate(0.0001f);
    voice.restart = true;
    step();
    EXPECT_TRUE(voice.crossfading);
    EXPECT_FALSE(voice.restart);
    EXPECT_NEAR(voice.position, settings.baseDelay, 0.01f);

    // Requested during the crossfade, the restart waits for it to end.
    voice.restart = true;
    const float jumpedTo = voice.position;
    int samples = 0;
    while (voice.crossfading && samples < 20000) {
        step();
        ++samples;
        ASSERT_GE(voice.position, jumpedTo);
    }
    EXPECT_TRUE(voice.restart);
    step();
    EXPECT_FALSE(voice.restart);
    EXPECT_TRUE(voice.crossfading);
}

// All period entries at 0 count as unwritten, so the voice works from the 264-sample fallback
// period. At rate −1 the window stays between the base delay and base + 264.
TEST_F(Voice, UnwrittenPeriodEntriesTakeTheFallbackPeriod) {
    periods.assign(kLineLength, std::int16_t{0});
    voice.restart = true;
    voice.setRate(-1.0f);
    float lowest = voice.position;
    for (int n = 0; n < 100000; ++n) {
        step();
        lowest = std::fmin(lowest, voice.position);
    }
    // An octave up keeps a window one fallback period wide above the base delay instead
    // of sticking at the write index.
    EXPECT_GT(lowest, settings.baseDelay);
    EXPECT_LE(voice.upperBound, settings.baseDelay + settings.fallbackPeriod);
    EXPECT_GT(voice.upperBound, settings.baseDelay);
}

// The step is |rate| / length, raised to at least kMinStep. For example, −2 / 100 = 0.02, while
// 0.0001 / 1000 falls below the minimum. Division by zero with a nonzero rate gives infinity, and
// 0/0 or a NaN rate gives kMinStep.
TEST(VoiceStep, IsTheRateOverTheLengthRaisedToTheShortestStep) {
    EXPECT_FLOAT_EQ(TransposerVoice::stepFor(-2.0f, 100.0f), 0.02f);
    EXPECT_EQ(TransposerVoice::stepFor(0.0001f, 1000.0f), TransposerVoice::kMinStep);
    EXPECT_EQ(TransposerVoice::stepFor(1.0f, 0.0f), kInf);
    EXPECT_EQ(TransposerVoice::stepFor(0.0f, 0.0f), TransposerVoice::kMinStep);
    EXPECT_EQ(TransposerVoice::stepFor(kNaN, 10.0f), TransposerVoice::kMinStep);
}

class VoiceSwap : public Voice {
protected:
    // Starts a crossfade of a growing (or shrinking) delay and runs a little into it.
    void crossfadeAt(float rate) {
        // A fresh voice with both bounds at 1100 and a restart pending, so the first step jumps at
        // once. Twenty more steps keep it inside the fade, and the taps and gains are then
        // recorded.
        voice = TransposerVoice{};
        voice.position = 1050.0f;
        voice.upperBound = 1100.0f;
        voice.lowerBound = 1100.0f;
        voice.smoothedGain = 1.0f;
        voice.setRate(rate);
        voice.restart = true;
        step();
        ASSERT_TRUE(voice.crossfading);
        for (int n = 0; n < 20; ++n) step();
        ASSERT_TRUE(voice.crossfading);
        mainTap = voice.position;
        oldTap = voice.oldTapDistance();
        mainGain = voice.newTapGain;
        oldGain = voice.oldTapGain;
    }
    float mainTap = 0, oldTap = 0, mainGain = 0, oldGain = 0;
};

// setRate is called directly, with no run step, so the taps and the gains simply trade places.
TEST_F(VoiceSwap, ARateTurningPositiveSwapsTheTaps) {
    crossfadeAt(-0.5f);
    voice.setRate(0.25f);
    EXPECT_FLOAT_EQ(voice.position, oldTap);
    EXPECT_FLOAT_EQ(voice.oldTapDistance(), mainTap);
    EXPECT_EQ(voice.newTapGain, oldGain);
    EXPECT_EQ(voice.oldTapGain, mainGain);
}

TEST_F(VoiceSwap, AStandingTapKeepsBothTapsWhereTheyWere) {
    // A rate of exactly 0 reads the old tap on the shrinking side: coming from a growing
    // delay the taps swap, coming from a shrinking one nothing changes.
    crossfadeAt(0.5f);
    // From a growing delay, a rate of 0 swaps the taps as a turn to shrinking would. From a
    // shrinking delay, a rate of 0 leaves the taps in place.
    voice.setRate(0.0f);
    EXPECT_FLOAT_EQ(voice.position, oldTap);
    EXPECT_FLOAT_EQ(voice.oldTapDistance(), mainTap);

    crossfadeAt(-0.5f);
    voice.setRate(0.0f);
    EXPECT_EQ(voice.position, mainTap);
    EXPECT_FLOAT_EQ(voice.oldTapDistance(), oldTap);
    EXPECT_EQ(voice.newTapGain, mainGain);
}

// With the sign unchanged, the taps and gains stay put and only the step is recomputed: 0.75 /
// length.
TEST_F(VoiceSwap, ARateKeepingItsSignOnlyChangesTheStep) {
    crossfadeAt(0.5f);
    voice.setRate(0.75f);
    EXPECT_EQ(voice.position, mainTap);
    EXPECT_EQ(voice.newTapGain, mainGain);
    EXPECT_FLOAT_EQ(voice.crossfadeStep, 0.75f / voice.crossfadeLength);
}

// Feeds a sine of `period` samples and answers the last stored estimate.
std::int16_t detectSine(PeriodDetector& detector, float period, float defaultPeriod, int samples) {
    // π computed as 4·atan(1).
    const double pi = 4.0 * std::atan(1.0);
    std::int16_t stored = 0;
    for (int n = 0; n < samples; ++n)
        stored = detector.step(static_cast<float>(std::sin(2.0 * pi * n / period)), defaultPeriod, true);
    return stored;
}

// A 300-sample tone above the default of 100: the accepted period must settle at 300 ± 1, and the
// stored entry at 300 ± 2.
TEST(PeriodDetectorTest, FollowsTheFundamentalOfASteadyTone) {
    PeriodDetector detector;
    const std::int16_t stored = detectSine(detector, 300.0f, 100.0f, 44100);
    EXPECT_NEAR(detector.acceptedPeriod, 300.0f, 1.0f);
    EXPECT_NEAR(stored, 300, 2);
}

TEST(PeriodDetectorTest, CrossingsBeforeTheDefaultPeriodAreIgnored) {
    // A tone of 60 samples, with no crossing counted before 100: every second one is taken.
    PeriodDetector detector;
    // With a default of 100, the crossing at 60 is ignored and the one at 120 is taken, so the
    // accepted period is 120.
    detectSine(detector, 60.0f, 100.0f, 44100);
    EXPECT_NEAR(detector.acceptedPeriod, 120.0f, 1.0f);
}

TEST(PeriodDetectorTest, MeasuresNoLongerThanFourDefaultPeriods) {
    PeriodDetector detector;
    // A default of 50 caps any measurement at 4 × 50 = 200, so a 300-sample tone gives exactly
    // 200.
    detectSine(detector, 300.0f, 50.0f, 44100);
    EXPECT_EQ(detector.acceptedPeriod, 200.0f);
}

// After a 1000-sample tone with a default of 600, the 10000 silent samples pass the 2000-sample
// limit, so the accepted period returns to exactly 600.
TEST(PeriodDetectorTest, FallsBackToTheDefaultPeriodAfter2000SamplesOfSilence) {
    PeriodDetector detector;
    detectSine(detector, 1000.0f, 600.0f, 44100);
    ASSERT_NEAR(detector.acceptedPeriod, 1000.0f, 1.0f);
    std::int16_t stored = 0;
    for (int n = 0; n < 10000; ++n) stored = detector.step(0.0f, 600.0f, true);
    EXPECT_EQ(detector.acceptedPeriod, 600.0f);
    EXPECT_NEAR(stored, 600, 1);
}

TEST(PeriodDetectorTest, AShortDefaultPeriodKeepsTheLastMeasurementThroughSilence) {
    // The count stops at four default periods, below the 2000 samples of the fallback.
    PeriodDetector detector;
    detectSine(detector, 300.0f, 100.0f, 44100);
    // With a default of 100 the count stops at 4 × 100 = 400, so the 2000-sample fallback is never
    // reached and 300 is kept.
    for (int n = 0; n < 10000; ++n) detector.step(0.0f, 100.0f, true);
    EXPECT_NEAR(detector.acceptedPeriod, 300.0f, 1.0f);
}

TEST(PeriodDetectorTest, StoredPeriodsStayInTheSixteenBitRange) {
    // Truncates toward zero and saturates at 32767; negative values and NaN store 0.
    EXPECT_EQ(PeriodDetector::storedPeriod(264.9f), 264);
    EXPECT_EQ(PeriodDetector::storedPeriod(32768.0f), 32767);
    EXPECT_EQ(PeriodDetector::storedPeriod(1e9f), 32767);
    EXPECT_EQ(PeriodDetector::storedPeriod(-3.0f), 0);
    EXPECT_EQ(PeriodDetector::storedPeriod(kNaN), 0);
}

class Modulation : public testing::Test {
protected:
    // Zeroes the base rates, the depth and the random amount, so each test switches on only the
    // source it checks.
    void SetUp() override {
        settings.voice[0].baseRate = 0.0f;
        settings.voice[1].baseRate = 0.0f;
        settings.depth = 0.0f;
        settings.randomAmount = 0.0f;
    }
    // Writes both voices' rates. The default of 100 blocks a second is the rate every test here
    // assumes.
    void advance(float blocksPerSecond = 100.0f) { modulation.advance(settings, blocksPerSecond, rates); }
    orv::helicor::HelicorState settings;
    HelicorModulation modulation;
    float rates[2] = {};
};

// One cycle over 1024 entries: entry 256 is the peak 1, entry 768 the trough −1, and entry 128 is
// √0.5. Indices wrap, so 1280 reads the same as 256.
TEST_F(Modulation, TheSineTableHoldsOneCycle) {
    EXPECT_EQ(modulation.sine(0), 0.0f);
    EXPECT_FLOAT_EQ(modulation.sine(256), 1.0f);
    EXPECT_FLOAT_EQ(modulation.sine(768), -1.0f);
    EXPECT_NEAR(modulation.sine(128), std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(modulation.sine(1024 + 256), modulation.sine(256));
}

TEST_F(Modulation, ThePhaseAdvancesPerBlockAndWrapsByTheTableLessOne) {
    // 600/1024 × 100 ≈ 58.59 Hz advances the phase by 600 entries per block. The wrap subtracts
    // 1023, not 1024: 600, then 1200 − 1023 = 177, then 777, then 1377 − 1023 = 354.
    settings.lfoHz = 600.0f / 1024.0f * 100.0f;  // 600 entries per block at 100 blocks a second
    float expected = 0.0f;
    for (int block = 0; block < 50; ++block) {
        advance();
        expected += 600.0f;
        if (expected > 1023.0f) expected -= 1023.0f;
        ASSERT_NEAR(modulation.phase(), expected, 0.01f) << block;
    }
}

TEST_F(Modulation, TheSecondVoiceReadsTheSineAtItsPhaseOffset) {
    // An offset of 0.5 is half the table, so voice 1 reads the negated sine. An offset of 0.25 is
    // 256 entries on. Each rate is depth × sine, here 0.6 × sine.
    settings.depth = 0.6f;
    settings.lfoHz = 3.3f;
    settings.phaseOffset = 0.5f;
    for (int block = 0; block < 40; ++block) {
        advance();
        ASSERT_NEAR(rates[1], -rates[0], 1e-5f) << block;
    }
    settings.phaseOffset = 0.25f;
    for (int block = 0; block < 40; ++block) {
        advance();
        const auto entry = static_cast<std::int32_t>(modulation.phase());
        ASSERT_FLOAT_EQ(rates[0], 0.6f * modulation.sine(entry));
        ASSERT_FLOAT_EQ(rates[1], 0.6f * modulation.sine(entry + 256));
    }
}

TEST_F(Modulation, RandomValuesComeFromTheGeneratorAtTheRandomRate) {
    settings.randomHz = 10.0f;  // every 10 blocks at 100 blocks a second
    settings.randomAmount = 1.0f;
    settings.smoothing = 1.0f;  // "smooth " at 0: the rate follows the value at once
    settings.voice[0].baseRate = 0.5f;
    // The generator is reproduced here as a linear congruential sequence from state 1. Each draw
    // maps 15 bits through ×6.25e-5 − 1, so values lie in [−1, 32767 × 6.25e-5 − 1 ≈ 1.048]. Voice
    // 0 takes the first draw of each pair, voice 1 the second.
    std::uint32_t state = 1;
    auto nextDraw = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 16) & 0x7fffu) * 6.25e-05f - 1.0f;
    };
    for (int block = 0; block < 35; ++block) {
        if (block % 10 == 0) {
            const float first = nextDraw();
            const float second = nextDraw();
            advance();
            ASSERT_EQ(modulation.random(0).value, first) << block;
            ASSERT_EQ(modulation.random(1).value, second) << block;
        } else {
            const float held = modulation.random(0).value;
            advance();
            ASSERT_EQ(modulation.random(0).value, held) << block;
        }
        // With depth 0 and no smoothing, each rate is the base 0.5 plus the held random value.
        ASSERT_FLOAT_EQ(rates[0], 0.5f + modulation.random(0).value) << block;
        ASSERT_GE(modulation.random(0).value, -1.0f);
        ASSERT_LE(modulation.random(0).value, 1.048f);
    }
}

// With amount 0.5 the target is half the draw. At smoothing 0.5 the first block reaches a quarter
// of the target, and 200 blocks bring it within 1e-6.
TEST_F(Modulation, SmoothingGlidesTowardTheScaledRandomValue) {
    settings.randomHz = 0.1f;
    settings.randomAmount = 0.5f;
    settings.smoothing = 0.5f;
    advance();
    const float target = 0.5f * modulation.random(0).value;
    EXPECT_FLOAT_EQ(modulation.random(0).smoothed, 0.25f * target);
    for (int block = 0; block < 200; ++block) advance();
    EXPECT_NEAR(modulation.random(0).smoothed, target, 1e-6f);
}

TEST_F(Modulation, ARestartDrawsAtTheNextBlock) {
    // At 0.1 Hz and 100 blocks a second, draws come 1000 blocks apart. restartRandom forces a draw
    // at the next advance, and the countdown then stands at 999 because that block already counts
    // as one.
    settings.randomHz = 0.1f;  // a draw every 1000 blocks
    settings.randomAmount = 1.0f;
    advance();
    const float first = modulation.random(0).value;
    advance();
    EXPECT_EQ(modulation.random(0).value, first);
    modulation.restartRandom();
    advance();
    EXPECT_NE(modulation.random(0).value, first);
    EXPECT_EQ(modulation.random(0).countdown, 999);
}

}  // namespace
