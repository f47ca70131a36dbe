// From normalised values to the bank: which numbers each value moves, and that no value
// can leave one of them unusable.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/kamora/ResonatorControls.h"
#include "tests/kamora/bank_runner.h"

using namespace kamoratest;
using namespace orv::kamora;

namespace {

// Each test starts from the defaults in SetUp and pushes normalised values through `controls.set`
// into the runner's bank, then reads the resulting numbers straight off the bank.
class Controls : public testing::Test {
protected:
    void SetUp() override {
        // The factory defaults: 1000 Hz, 90 %, open filters, full wet, 0 dB.
        set(kWetDry, 1.0f);
        set(kVolume, 1.0f);
        set(kMasterDelay, 0.5f);
        set(kMasterResonance, 0.5f);
        set(kMasterFilter, 0.8333f);
        // 0.5014 maps to about 1000 Hz and 0.595 to a feedback of about 0.90, following the
        // mapping tests; filter 1.0 with the master at 0.8333 leaves damping near 1.
        for (int k = 0; k < kResonatorCount; ++k) {
            set(kFirstDelay + k, 0.5014f);
            set(kFirstResonance + k, 0.595f);
            set(kFirstFilter + k, 1.0f);
        }
    }
    void set(int p, float v) { controls.set(*runner.bank, p, v); }
    ResonatorBank<2>& bank() { return *runner.bank; }

    BankRunner<2> runner;
    ResonatorControls controls;
};

// `value` answers the normalised value last set, unchanged, even outside 0..1; a parameter never
// set reads 0.
TEST_F(Controls, KeepEveryValueTheyAreGiven) {
    set(kFirstFilter + 4, 0.123f);
    set(kMasterDelay, 1.7f);  // a typed value outside the displayed range is kept as it is
    EXPECT_EQ(controls.value(kFirstFilter + 4), 0.123f);
    EXPECT_EQ(controls.value(kMasterDelay), 1.7f);
    EXPECT_EQ(controls.value(kWetDry), 1.0f);
    EXPECT_EQ(controls.value(kLoadSpeed), 0.0f);
    EXPECT_EQ(controls.value(kPreset), 0.0f);
}

// Framework parameters and indices outside the table (-1, 24, 1000) must leave the bank alone; the
// mix stays at the 1.0 set in SetUp.
TEST_F(Controls, IgnoreTheFrameworkParameters) {
    const float before = bank().delayTarget(0);
    for (int p : {kPreset, kSuperSlide, kInterSpeed, kLoadSpeed, -1, 24, 1000}) set(p, 0.0f);
    EXPECT_EQ(bank().delayTarget(0), before);
    EXPECT_EQ(bank().mixTarget(), 1.0f);
}

// Each delay target is `delayTargetSamples(master, own)`, so a master change recomputes every
// resonator from its own stored value.
TEST_F(Controls, MasterDelayMovesAllFiveAndADelayOnlyItsOwn) {
    set(kFirstDelay + 2, 0.2f);
    set(kMasterDelay, 0.25f);
    for (int k = 0; k < kResonatorCount; ++k)
        EXPECT_EQ(bank().delayTarget(k), delayTargetSamples(0.25f, k == 2 ? 0.2f : 0.5014f)) << k;
    set(kFirstDelay + 3, 0.9f);
    EXPECT_EQ(bank().delayTarget(3), delayTargetSamples(0.25f, 0.9f));
    EXPECT_EQ(bank().delayTarget(4), delayTargetSamples(0.25f, 0.5014f));
}

// Master 1 with own 1 is factor 1.2 on the curve, which is limited to exactly 1.
TEST_F(Controls, MasterResonanceMovesAllFiveAndAFeedbackOnlyItsOwn) {
    set(kFirstResonance + 1, 1.0f);
    set(kMasterResonance, 1.0f);
    EXPECT_EQ(bank().feedback(1), 1.0f);
    for (int k : {0, 2, 3, 4}) EXPECT_EQ(bank().feedback(k), feedbackCoefficient(1.0f, 0.595f)) << k;
    set(kFirstResonance + 4, 0.1f);
    EXPECT_EQ(bank().feedback(4), feedbackCoefficient(1.0f, 0.1f));
    EXPECT_EQ(bank().feedback(3), feedbackCoefficient(1.0f, 0.595f));
}

// A master filter of 0 zeroes every damping whatever each resonator's own filter holds, because
// the coefficient is the product.
TEST_F(Controls, MasterFilterMovesAllFiveAndAFilterOnlyItsOwn) {
    set(kFirstFilter, 0.5f);
    set(kMasterFilter, 0.0f);
    for (int k = 0; k < kResonatorCount; ++k) EXPECT_EQ(bank().damping(k), 0.0f) << k;
    set(kMasterFilter, 0.5f);
    EXPECT_EQ(bank().damping(0), dampingCoefficient(0.5f, 0.5f));
    EXPECT_EQ(bank().damping(1), dampingCoefficient(0.5f, 1.0f));
}

TEST_F(Controls, VolumeSetsTheInputGainAndWetDryTheMixAtOnce) {
    set(kVolume, 0.0f);
    EXPECT_EQ(bank().inputGain(), inputGain(0.0f));
    EXPECT_GT(bank().inputGain(), 0.0f);
    set(kWetDry, 0.4f);
    EXPECT_EQ(bank().mixTarget(), 0.4f);
    // `mix()` already equals the target right after the set, so there is no ramp here.
    EXPECT_EQ(bank().mix(), 0.4f);
}

// Every odd value goes to every parameter from kWetDry to the last filter. After each set, every
// resonator must still have a delay within 1..32768 samples and feedback and damping within 0..1.
TEST_F(Controls, BadValuesLeaveEveryNumberUsable) {
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -1.0f, 3.0f};
    for (float v : odd)
        for (int p = kWetDry; p < kFirstFilter + kResonatorCount; ++p) {
            set(p, v);
            for (int k = 0; k < kResonatorCount; ++k) {
                ASSERT_TRUE(bank().delayTarget(k) >= 1.0f && bank().delayTarget(k) <= 32768.0f);
                ASSERT_TRUE(bank().feedback(k) >= 0.0f && bank().feedback(k) <= 1.0f);
                ASSERT_TRUE(bank().damping(k) >= 0.0f && bank().damping(k) <= 1.0f);
            }
            ASSERT_TRUE(std::isfinite(bank().inputGain()));
            ASSERT_TRUE(std::isfinite(bank().mix()));
        }
    // A second of noise through the bank left at the last odd settings must give only finite
    // samples.
    const auto out = runner.run(noise(44100));
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
}

}  // namespace
