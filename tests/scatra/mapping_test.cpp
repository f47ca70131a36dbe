// The parameter mappings: the curves' ends, the rules between them, the inverse text
// rules, and what survives values from outside 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/scatra/ScatraMapping.h"

namespace sc = orv::scatra;

namespace {

// Inputs outside the 0..1 parameter range: values just past the ends, huge values, both infinities
// and NaN.
const float kHostile[] = {-1.0f,
                          2.0f,
                          1e6f,
                          -1e6f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};

TEST(FragmentLength, RunsFromOneMillisecondToTheWholeBuffer) {
    EXPECT_DOUBLE_EQ(sc::fragmentMs(0.0f), 1.0);
    // The top of the curve is 1 ms plus the whole 131072-sample buffer expressed in milliseconds
    // at 44100 Hz.
    EXPECT_NEAR(sc::fragmentMs(1.0f), 1.0 + 131072.0 * 1000.0 / 44100.0, 1e-9);
    EXPECT_EQ(sc::fragmentSamples(0.0f), 44);  // 1 ms is 44.1 samples
    // The curve is exponential: the middle lies far below half the range.
    EXPECT_LT(sc::fragmentMs(0.5f), 250.0);
    EXPECT_GT(sc::fragmentMs(0.5f), 200.0);
}

// Mapping to milliseconds and back must return the value within 1e-6.
TEST(FragmentLength, TextRuleInvertsTheCurve) {
    for (float x : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(sc::fragmentValueForMs(sc::fragmentMs(x)), x, 1e-6f) << x;
    // 0.5 ms lies below the 1 ms floor, so it clamps to 0.
    EXPECT_EQ(sc::fragmentValueForMs(0.5), 0.0f) << "below 1 ms reads as the bottom";
    EXPECT_EQ(sc::fragmentValueForMs(-5000.0), 0.0f);
    EXPECT_EQ(sc::fragmentValueForMs(1e9), 1.0f);
}

// The grain count is the fragment's samples times (1 - envelope / 2). For 1000 ms (44100 samples)
// an envelope of 0.5 gives 33075.
TEST(GrainCount, IsTheFragmentLessHalfTheEnvelopeShare) {
    const float fragment = sc::fragmentValueForMs(1000.0);
    EXPECT_EQ(sc::grainCountFor(fragment, 0.0f), sc::fragmentSamples(fragment));
    EXPECT_NEAR(sc::grainCountFor(fragment, 1.0f), 0.5 * sc::fragmentMs(fragment) * 44.1, 1.0);
    EXPECT_NEAR(sc::grainCountFor(fragment, 0.5f), 0.75 * sc::fragmentMs(fragment) * 44.1, 1.0);
}

// The attack takes 0.4 of the fragment times the envelope share, and the step is its reciprocal.
// For 1000 ms that is 17640 samples, a step of about 5.67e-5.
TEST(EnvelopeIncrement, IsTheReciprocalOfTheAttackAndNeverSlowerThanOneSample) {
    const float fragment = sc::fragmentValueForMs(1000.0);
    const double attackSamples = 0.4 * sc::fragmentMs(fragment) * 44.1;
    EXPECT_NEAR(sc::envelopeIncrementFor(fragment, 1.0f), 1.0 / attackSamples, 1e-9);
    // With no envelope the grain jumps to full level in one step.
    EXPECT_FLOAT_EQ(sc::envelopeIncrementFor(fragment, 0.0f), 1.0f);
    // The shortest fragment with a short share still ramps in one sample, not faster.
    EXPECT_FLOAT_EQ(sc::envelopeIncrementFor(0.0f, 0.01f), 1.0f);
}

TEST(Pitch, SpansAnOctaveEachWay) {
    EXPECT_FLOAT_EQ(sc::pitchSpeed(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(sc::pitchSpeed(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(sc::pitchSpeed(sc::pitchValueForSemitones(0.0)), 1.0f);
    EXPECT_NEAR(sc::pitchSpeed(sc::pitchValueForSemitones(7.0)), std::pow(2.0, 7.0 / 12.0), 1e-5);
    // Zero semitones sits at about the middle of the range.
    EXPECT_GT(sc::pitchValueForSemitones(0.0), 0.4999999f);
}

// The arguments are fragment, start pitch, end pitch and random pitch.
TEST(Pitch, GlideReachesTheEndSpeedAfterOneFragment) {
    const float fragment = sc::fragmentValueForMs(200.0);
    const sc::PitchSettings s = sc::pitchSettingsFor(fragment, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(s.speedIni, 0.5f);
    // One fragment of glide steps added to the start speed must land on the end speed.
    EXPECT_NEAR(s.speedIni + s.glide * static_cast<float>(sc::fragmentSamples(fragment)), 2.0f, 1e-4f);
}

TEST(Pitch, HeadStartCoversTheFastestGrain) {
    const float fragment = sc::fragmentValueForMs(300.0);
    const auto length = static_cast<float>(sc::fragmentSamples(fragment));
    // Not faster than the writer: one sample behind it is enough.
    EXPECT_FLOAT_EQ(sc::pitchSettingsFor(fragment, 0.2f, 0.5f, 0.0f).minDelay, 1.0f);
    // Up to one octave: the grain gains (speed - 1) samples on the writer per sample.
    EXPECT_NEAR(sc::pitchSettingsFor(fragment, 0.75f, 0.5f, 0.0f).minDelay, (std::sqrt(2.0f) - 1.0f) * length,
                0.01f);
    // Random pitch counts too, and the fastest speed is capped at two.
    EXPECT_NEAR(sc::pitchSettingsFor(fragment, 0.5f, 0.5f, 0.5f).minDelay, 0.5f * length, 0.01f);
    // Everything at its maximum caps the speed at 2, so the head start is one whole fragment.
    EXPECT_FLOAT_EQ(sc::pitchSettingsFor(fragment, 1.0f, 1.0f, 1.0f).minDelay, length);
}

TEST(OtherSettings, DelayBlendAndGain) {
    // Zero delay gives a range of -1; full delay gives a range of one less than the buffer length.
    EXPECT_FLOAT_EQ(sc::delayRangeFor(0.0f), -1.0f);
    EXPECT_FLOAT_EQ(sc::delayRangeFor(1.0f), 131071.0f);
    EXPECT_NEAR(sc::delayValueForMs(680.0), 0.2288, 1e-4);
    EXPECT_FLOAT_EQ(sc::stereoBlendFor(1.0f), 0.0f);
    // The blend is the share taken from the other channel: 0 at full separation and 0.5 when both
    // outputs are equal.
    EXPECT_FLOAT_EQ(sc::stereoBlendFor(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(sc::stereoBlendFor(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(sc::gainTargetFor(1.0f), 1.0f);
    // The gain is linear in decibels over 96 dB: 0 gives -96 dB, 0.75 gives -24 dB, and -48 dB
    // maps back to 0.5.
    EXPECT_NEAR(20.0 * std::log10(sc::gainTargetFor(0.0f)), -96.0, 1e-3);
    EXPECT_NEAR(20.0 * std::log10(sc::gainTargetFor(0.75f)), -24.0, 1e-3);
    EXPECT_FLOAT_EQ(sc::gainValueForDb(-48.0), 0.5f);
    EXPECT_FLOAT_EQ(sc::percentValue(37.0), 0.37f);
}

TEST(OtherSettings, ZeroIsStoredAsATinyValue) {
    // Zero is stored as 1e-15, while nonzero values pass through unchanged.
    EXPECT_FLOAT_EQ(sc::nonZero(0.0f), 1e-15f);
    EXPECT_EQ(sc::nonZero(0.25f), 0.25f);
    EXPECT_EQ(sc::nonZero(1.0f), 1.0f);
}

TEST(FreshSound, IsFactoryRowZero) {
    // defaultValues fills all kValueCount entries of the array.
    float v[sc::kValueCount];
    sc::defaultValues(v);
    EXPECT_NEAR(sc::fragmentMs(v[sc::Fragment]), 100.0, 1e-3);
    EXPECT_FLOAT_EQ(v[sc::Envelope], 0.5f);
    EXPECT_EQ(v[sc::Delay], 0.0f);
    EXPECT_FLOAT_EQ(sc::pitchSpeed(v[sc::IniPitch]), 1.0f);
    EXPECT_FLOAT_EQ(sc::pitchSpeed(v[sc::FinPitch]), 1.0f);
    EXPECT_EQ(v[sc::Density], 1.0f);
    EXPECT_EQ(v[sc::Stereo], 1.0f);
    EXPECT_EQ(v[sc::Gain], 1.0f);
    EXPECT_EQ(v[sc::WetDry], 1.0f);
}

TEST(HostileValues, EveryDerivedSettingStaysFiniteAndWithinTheBuffer) {
    const double longestMs = sc::fragmentMs(1.0f);
    const std::int32_t longest = sc::fragmentSamples(1.0f);
    for (float x : kHostile) {
        SCOPED_TRACE(x);
        // Every hostile value must still give a fragment between 1 ms and the longest.
        EXPECT_GE(sc::fragmentMs(x), 1.0);
        EXPECT_LE(sc::fragmentMs(x), longestMs);
        // The grain count stays at least one sample and at most the longest fragment.
        EXPECT_GE(sc::grainCountFor(x, x), 1);
        EXPECT_LE(sc::grainCountFor(x, x), longest);
        const float inc = sc::envelopeIncrementFor(x, x);
        EXPECT_TRUE(std::isfinite(inc));
        EXPECT_GT(inc, 0.0f);
        EXPECT_LE(inc, 1.0f);
        const sc::PitchSettings p = sc::pitchSettingsFor(x, x, x, x);
        EXPECT_GE(p.speedIni, 0.5f);
        EXPECT_LE(p.speedIni, 2.0f);
        EXPECT_TRUE(std::isfinite(p.glide));
        // The head start stays between one sample and the longest fragment.
        EXPECT_GE(p.minDelay, 1.0f);
        EXPECT_LE(p.minDelay, static_cast<float>(longest));
        EXPECT_GE(sc::delayRangeFor(x), -1.0f);
        EXPECT_LE(sc::delayRangeFor(x), 131071.0f);
        EXPECT_GE(sc::stereoBlendFor(x), 0.0f);
        EXPECT_LE(sc::stereoBlendFor(x), 0.5f);
        EXPECT_GT(sc::gainTargetFor(x), 0.0f);
        EXPECT_LE(sc::gainTargetFor(x), 1.0f);
        // usable brings every hostile value into 0..1.
        EXPECT_GE(sc::usable(x), 0.0f);
        EXPECT_LE(sc::usable(x), 1.0f);
    }
}

TEST(HostileValues, TextRulesAnswerWithinZeroToOne) {
    // Text inputs at both extremes, NaN and infinity, fed to each inverse rule.
    const double texts[] = {-1e300, -96.0, 0.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double t : texts) {
        SCOPED_TRACE(t);
        // Each inverse text rule must return a value within 0..1 for all of these inputs.
        for (float v : {sc::fragmentValueForMs(t), sc::delayValueForMs(t), sc::pitchValueForSemitones(t),
                        sc::gainValueForDb(t), sc::percentValue(t)}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

}  // namespace
