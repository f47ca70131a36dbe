// The numbers the resonators run on, from the normalised values, for good and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/kamora/KamoraParameters.h"
#include "effects/kamora/ResonatorMapping.h"

using namespace orv::kamora;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kOddValues[] = {kNaN, kInf, -kInf, -1.0f, -1e-30f, -0.0f, 0.0f, 1e-30f, 0.5f, 1.0f, 1.5f, 1e30f, -1e30f};

TEST(ResonanceFrequency, SpansFortyFiveHertzToTwentyKilohertz) {
    EXPECT_DOUBLE_EQ(resonanceHz(0.0), 45.0);
    EXPECT_NEAR(resonanceHz(1.0), 20000.0, 1e-9);
    EXPECT_NEAR(resonanceHz(0.5014), 1000.0, 1.0);
    for (double hz : {45.0, 100.0, 1000.0, 4560.0, 20000.0}) EXPECT_NEAR(resonanceHz(delayValueForHz(hz)), hz, 1e-9 * hz);
}

TEST(DelayTarget, IsOnePeriodAtTheResonanceScaledByTheMaster) {
    // Master 0.5 is the factor 1: 1000 Hz lasts 44.1 samples.
    EXPECT_NEAR(delayTargetSamples(0.5f, static_cast<float>(delayValueForHz(1000.0))), 44.1f, 1e-3f);
    // Master 1 is the factor 2: half the period.
    EXPECT_NEAR(delayTargetSamples(1.0f, static_cast<float>(delayValueForHz(1000.0))), 22.05f, 1e-3f);
    // 20000 Hz at factor 2: just over one sample.
    EXPECT_NEAR(delayTargetSamples(1.0f, 1.0f), 1.1025f, 1e-5f);
}

TEST(DelayTarget, MasterAtZeroGivesTheLongestDelay) {
    for (float v : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(delayTargetSamples(0.0f, v), 32768.0f) << v;
    // 45 Hz at the smallest master factors also runs into the end of the line.
    EXPECT_EQ(delayTargetSamples(0.01f, 0.0f), 32768.0f);
}

TEST(DelayTarget, StaysWithinTheLineForAnyProduct) {
    for (float master : kOddValues)
        for (float delay : kOddValues) {
            const float d = delayTargetSamples(master, delay);
            EXPECT_TRUE(d >= 1.0f && d <= 32768.0f) << master << " " << delay << " gave " << d;
        }
    // A negative or missing product behaves as the master at 0 does.
    EXPECT_EQ(delayTargetSamples(-0.5f, 0.5f), 32768.0f);
    EXPECT_EQ(delayTargetSamples(kNaN, 0.5f), 32768.0f);
    EXPECT_EQ(delayTargetSamples(0.5f, -kInf), 32768.0f);
    // An endless product is the shortest delay.
    EXPECT_EQ(delayTargetSamples(kInf, 0.5f), 1.0f);
}

TEST(FeedbackCurve, RunsFromZeroToExactlyOne) {
    EXPECT_EQ(feedbackCurve(0.0), 0.0);
    EXPECT_EQ(feedbackCurve(1.0), 1.0);
    EXPECT_NEAR(feedbackCurve(0.595), 0.90, 1e-3);  // the factory default shows 90 %
    for (double y : {0.0, 0.25, 0.9, 0.999, 1.0}) EXPECT_NEAR(feedbackCurve(feedbackCurveInverse(y)), y, 1e-12);
    double previous = -1.0;
    for (int i = 0; i <= 100; ++i) {
        const double y = feedbackCurve(i / 100.0);
        EXPECT_GT(y, previous);
        previous = y;
    }
}

TEST(FeedbackCoefficient, MasterFactorIsLimitedToAFeedbackOfExactlyOne) {
    EXPECT_EQ(feedbackCoefficient(1.0f, 1.0f), 1.0f);  // factor 1.2 runs into the limit
    EXPECT_EQ(feedbackCoefficient(1.0f, 0.9f), 1.0f);  // 1.08 as well
    EXPECT_NEAR(feedbackCoefficient(0.5f, 0.595f), 0.90f, 1e-3f);
    // Factor 0.8 at the bottom of "mast res".
    EXPECT_NEAR(feedbackCoefficient(0.0f, 1.0f), feedbackCurve(0.8), 1e-6);
}

TEST(FeedbackCoefficient, ValuesBelowZeroNeverReachTheLogarithm) {
    for (float master : kOddValues)
        for (float v : kOddValues) {
            const float fb = feedbackCoefficient(master, v);
            EXPECT_TRUE(fb >= 0.0f && fb <= 1.0f) << master << " " << v << " gave " << fb;
        }
    EXPECT_EQ(feedbackCoefficient(0.5f, -0.2f), 0.0f);
    EXPECT_EQ(feedbackCoefficient(-5.0f, 1.0f), 0.0f);
}

TEST(DampingCoefficient, IsTheProductLimitedToZeroToOne) {
    EXPECT_NEAR(dampingCoefficient(0.8333f, 1.0f), 0.99996f, 1e-5f);
    EXPECT_EQ(dampingCoefficient(1.0f, 1.0f), 1.0f);
    EXPECT_NEAR(dampingCoefficient(0.5f, 0.5f), 0.3f, 1e-7f);
    for (float v : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(dampingCoefficient(0.0f, v), 0.0f);
    for (float master : kOddValues)
        for (float v : kOddValues) {
            const float d = dampingCoefficient(master, v);
            EXPECT_TRUE(d >= 0.0f && d <= 1.0f) << master << " " << v << " gave " << d;
        }
}

TEST(InputGain, IsMinus14DecibelsAtTheTopAndNeverSilent) {
    EXPECT_FLOAT_EQ(inputGain(1.0f), 0.2f);
    EXPECT_FLOAT_EQ(inputGain(0.0f), static_cast<float>(std::pow(10.0, -4.8) / 5.0));
    EXPECT_FLOAT_EQ(inputGain(0.75f), static_cast<float>(std::pow(10.0, -1.2) / 5.0));
    for (float v : kOddValues) {
        const float g = inputGain(v);
        EXPECT_TRUE(g >= inputGain(0.0f) && g <= 0.2f) << v << " gave " << g;
    }
}

TEST(MixTarget, IsTheWetShareHeldToZeroToOne) {
    EXPECT_EQ(mixTarget(0.3f), 0.3f);
    EXPECT_EQ(mixTarget(2.0f), 1.0f);
    EXPECT_EQ(mixTarget(-2.0f), 0.0f);
    EXPECT_EQ(mixTarget(kNaN), 0.0f);
}

}  // namespace
