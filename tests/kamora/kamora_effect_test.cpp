// Both Kamora effect classes as their parameter setter, programs and morphs drive the
// resonator bank.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effects/kamora/KamoraRecord.h"
#include "effects/kamora/ResonatorMapping.h"
#include "presets/ValueKinds.h"
#include "tests/kamora/bank_runner.h"
#include "tests/kamora/effect_harness.h"

using namespace kamoratest;
using namespace orv::kamora;

namespace {

// Each test gets a fresh clock at 5000 ms and a new effect. The clock is declared first, so its
// tick source is installed before the effect is built and is removed only after the effect is
// destroyed.
template <class Effect>
class KamoraEffectTest : public testing::Test {
protected:
    HandClock clock;
    std::unique_ptr<Effect> fx = std::make_unique<Effect>(versionOnlyHost);

    // Reads the current program's raw bytes as a KamoraRecord.
    const KamoraRecord& program() const {
        return *reinterpret_cast<const KamoraRecord*>(fx->programRecord(fx->getProgram()));
    }
    // Loads slot k with a morph of `speed` and runs it to its end.
    void loadSlot(int k, float speed = 0.0f) {
        // A preset value of k/15 selects slot k of 0..15. The clock then jumps 40 s past the end
        // of the morph, and a short render lets processing apply the finished morph.
        fx->setParameter(kInterSpeed, speed);
        fx->setParameter(kPreset, static_cast<float>(k) / 15.0f);
        clock.advance(40000);
        render(*fx, 64);
    }
};

using Builds = testing::Types<orv::Kamora5StereoVST, orv::Kamora5VST>;
struct BuildName {
    template <class T>
    static std::string GetName(int) {
        // Gives each typed instance a readable suffix instead of a numeric index.
        return std::is_same_v<T, orv::Kamora5StereoVST> ? "Stereo" : "Mono";
    }
};
TYPED_TEST_SUITE(KamoraEffectTest, Builds, BuildName);

TYPED_TEST(KamoraEffectTest, StartsOnRowOneWithATwoSecondMorphInItsLiveState) {
    auto& fx = *this->fx;
    EXPECT_EQ(fx.getParameter(kPreset), 0.0f);
    EXPECT_EQ(fx.getParameter(kSuperSlide), 0.0f);
    // The live speed is 2/30, while the program record (see below) and the default both hold 0.
    EXPECT_EQ(fx.getParameter(kInterSpeed), 0.0666667f);
    EXPECT_DOUBLE_EQ(fx.getMorphRate(), orv::speedToRate(0.0666667f));
    EXPECT_EQ(fx.getParameter(kLoadSpeed), 0.0f);
    EXPECT_EQ(fx.getParameter(kWetDry), 1.0f);
    EXPECT_EQ(fx.getParameter(kVolume), 1.0f);
    EXPECT_EQ(fx.getParameter(kMasterDelay), 0.5f);
    EXPECT_NEAR(fx.getParameter(kFirstDelay + 4), 0.5014f, 1e-4f);
    EXPECT_NEAR(fx.getParameter(kFirstResonance), 0.595f, 1e-3f);
    EXPECT_EQ(fx.getParameter(kFirstFilter + 2), 1.0f);
    // The programs themselves keep a speed of 0.
    EXPECT_EQ(this->program().speed, 0.0f);
    const auto& bank = fx.resonators();
    for (int k = 0; k < kResonatorCount; ++k) {
        // 1000 Hz for every delay puts each target near 44.1 samples, and 90 % resonance gives a
        // feedback of 0.9.
        EXPECT_NEAR(bank.delayTarget(k), 44.1f, 0.01f);
        EXPECT_NEAR(bank.feedback(k), 0.9f, 1e-3f);
        EXPECT_NEAR(bank.damping(k), 1.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(bank.inputGain(), 0.2f);
    EXPECT_EQ(bank.mix(), 1.0f);
}

TYPED_TEST(KamoraEffectTest, DefaultsComeFromRowOne) {
    auto& fx = *this->fx;
    EXPECT_EQ(fx.getParameterDefault(kPreset), 0.0f);
    EXPECT_EQ(fx.getParameterDefault(kSuperSlide), 0.0f);
    EXPECT_EQ(fx.getParameterDefault(kInterSpeed), 0.0f);
    EXPECT_EQ(fx.getParameterDefault(kWetDry), 1.0f);
    EXPECT_EQ(fx.getParameterDefault(kVolume), 1.0f);
    EXPECT_EQ(fx.getParameterDefault(kMasterDelay), 0.5f);
    EXPECT_EQ(fx.getParameterDefault(kMasterResonance), 0.5f);
    EXPECT_NEAR(fx.getParameterDefault(kMasterFilter), 0.8333f, 1e-4f);
    for (int k = 0; k < kResonatorCount; ++k) {
        EXPECT_NEAR(fx.getParameterDefault(kFirstDelay + k), 0.5014f, 1e-4f);
        EXPECT_NEAR(fx.getParameterDefault(kFirstResonance + k), 0.595f, 1e-3f);
        EXPECT_EQ(fx.getParameterDefault(kFirstFilter + k), 1.0f);
    }
    EXPECT_EQ(fx.getParameterDefault(kLoadSpeed), 0.0f);
}

TYPED_TEST(KamoraEffectTest, MastersMoveEveryResonator) {
    auto& fx = *this->fx;
    const auto& bank = fx.resonators();
    fx.setParameter(kMasterDelay, 0.0f);
    // Master delay 0 sends every target to 32768 samples.
    for (int k = 0; k < kResonatorCount; ++k) EXPECT_EQ(bank.delayTarget(k), 32768.0f);
    fx.setParameter(kFirstResonance + 2, 1.0f);
    fx.setParameter(kMasterResonance, 1.0f);
    EXPECT_EQ(bank.feedback(2), 1.0f);
    fx.setParameter(kMasterFilter, 0.0f);
    for (int k = 0; k < kResonatorCount; ++k) EXPECT_EQ(bank.damping(k), 0.0f);
    fx.setParameter(kFirstFilter + 1, 0.5f);
    fx.setParameter(kMasterFilter, 1.0f);
    // 0.5 × 1.2 = 0.6. A filter of 1 with master 1 gives 1.2 and reads back as 1, which is
    // consistent with scaling by the master's 1.2 and clamping at 1.
    EXPECT_FLOAT_EQ(bank.damping(1), 0.6f);
    EXPECT_EQ(bank.damping(0), 1.0f);
}

TYPED_TEST(KamoraEffectTest, EveryStoreReachesTheProgramRecord) {
    auto& fx = *this->fx;
    fx.setParameter(kWetDry, 0.3f);
    fx.setParameter(kVolume, 0.6f);
    fx.setParameter(kFirstDelay + 2, 0.21f);
    fx.setParameter(kFirstFilter + 4, 0.77f);
    // The 0.9 is stored as flag 1 and reads back as 1.0.
    fx.setParameter(kLoadSpeed, 0.9f);
    const KamoraRecord& r = this->program();
    EXPECT_EQ(r.wetDry, 0.3f);
    EXPECT_EQ(r.volume, 0.6f);
    EXPECT_EQ(r.values[3], 0.21f);
    EXPECT_EQ(r.values[17], 0.77f);
    EXPECT_EQ(r.loadSpeed, 1);
    EXPECT_EQ(fx.getParameter(kLoadSpeed), 1.0f);
}

// Negative, oversized and NaN values must leave every bank value in range and the stored parameter
// finite. A 0.9 input then renders 44100 frames without producing a non-finite sample.
TYPED_TEST(KamoraEffectTest, ValuesFromACarelessHostKeepTheLoopsSound) {
    auto& fx = *this->fx;
    const auto& bank = fx.resonators();
    fx.setParameter(kFirstResonance, -0.5f);
    EXPECT_EQ(bank.feedback(0), 0.0f);
    fx.setParameter(kMasterResonance, -3.0f);
    EXPECT_EQ(bank.feedback(1), 0.0f);
    fx.setParameter(kFirstDelay + 1, -2.0f);
    fx.setParameter(kMasterDelay, -1.0f);
    fx.setParameter(kFirstFilter, 5.0f);
    fx.setParameter(kVolume, 40.0f);
    fx.setParameter(kWetDry, -4.0f);
    fx.setParameter(kFirstDelay + 3, std::numeric_limits<float>::quiet_NaN());
    for (int k = 0; k < kResonatorCount; ++k) {
        EXPECT_TRUE(bank.delayTarget(k) >= 1.0f && bank.delayTarget(k) <= 32768.0f) << k;
        EXPECT_TRUE(bank.feedback(k) >= 0.0f && bank.feedback(k) <= 1.0f) << k;
        EXPECT_TRUE(bank.damping(k) >= 0.0f && bank.damping(k) <= 1.0f) << k;
    }
    EXPECT_TRUE(std::isfinite(fx.getParameter(kFirstDelay + 3)));
    const auto out = render(fx, 44100, 0.9f, 512);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
}

TYPED_TEST(KamoraEffectTest, ASlotLoadMorphsOverTheMorphTime) {
    auto& fx = *this->fx;
    const float from = fx.getParameter(kMasterDelay);  // 0.5
    // A speed of 2/30 makes the move last 2000 ms of the hand clock. Morph progress only moves
    // when a render runs.
    fx.setParameter(kInterSpeed, 2.0f / 30.0f);
    fx.setParameter(kPreset, 15.0f / 15.0f);  // slot 16: "mast del" 1.2
    render(fx, 64);
    this->clock.advance(1000);
    render(fx, 64);
    // After 1000 of the 2000 ms, master delay sits halfway between 0.5 and 0.6, at 0.55.
    EXPECT_NEAR(fx.getParameter(kMasterDelay), 0.5f * (from + 0.6f), 1e-4f);
    // Every morph step applies "wet/dry" at once.
    EXPECT_EQ(fx.resonators().mix(), fx.resonators().mixTarget());
    this->clock.advance(1000);
    render(fx, 64);
    EXPECT_FLOAT_EQ(fx.getParameter(kMasterDelay), 0.6f);
    EXPECT_FLOAT_EQ(fx.getParameter(kMasterResonance), (0.92f - 0.8f) / 0.4f);
    // The bank's target is derived from master 0.6 together with slot 16's 680 Hz cell.
    EXPECT_NEAR(fx.resonators().delayTarget(4), delayTargetSamples(0.6f, static_cast<float>(delayValueForHz(680))),
                1e-3f);
}

TYPED_TEST(KamoraEffectTest, SavedSlotKeepsVolumeWetDryAndSpeedInItsOwnPlaces) {
    auto& fx = *this->fx;
    fx.setParameter(kVolume, 0.25f);
    fx.setParameter(kWetDry, 0.75f);
    fx.setParameter(kInterSpeed, 0.5f);
    fx.setParameter(kFirstResonance + 4, 0.125f);
    // Saving writes state 1. Volume, wet/dry and speed go to the slot's own fields, and the fifth
    // resonance goes to values[11] (7 + 4).
    fx.presetAction(6, orv::kActionSave);
    const KamoraSlot& s = this->program().slots[6];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.volume, 0.25f);
    EXPECT_EQ(s.wetDry, 0.75f);
    EXPECT_EQ(s.speed, 0.5f);
    EXPECT_EQ(s.values[11], 0.125f);
    fx.setParameter(kVolume, 1.0f);
    fx.setParameter(kWetDry, 1.0f);
    // Volume and wet/dry were changed before the load, so matching values afterwards can only come
    // from the slot, and the bank's mix follows immediately.
    this->loadSlot(6);
    EXPECT_EQ(fx.getParameter(kVolume), 0.25f);
    EXPECT_EQ(fx.getParameter(kWetDry), 0.75f);
    EXPECT_EQ(fx.resonators().mix(), 0.75f);
}

}  // namespace
