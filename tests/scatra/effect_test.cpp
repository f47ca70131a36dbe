// The effect classes on the program engine: how parameters reach the replayer, the
// pitch coupling under Shift, the synchronised slide time, the reset and the report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "effects/scatra/ScatraDescription.h"
#include "effects/scatra/ScatraRecord.h"
#include "presets/ValueKinds.h"
#include "tests/scatra/effect_rig.h"

using namespace scatratest;
namespace sc = orv::scatra;

namespace {

// The host tempo and the modifier code are process-wide. SetUp therefore puts the tempo back to
// 120 bpm and clears the code before building both builds, and TearDown clears the code again.
// Without this, a test that leaves Shift held would couple the pitches in the next test.
class ScatraEffectTest : public testing::Test {
protected:
    void SetUp() override {
        hostTempo().bpm = 120.0;
        orv::setModifierCode(0);
        stereo = std::make_unique<orv::ScatraStereoVST>(tempoHost);
        mono = std::make_unique<orv::ScatraVST>(tempoHost);
    }
    void TearDown() override { orv::setModifierCode(0); }

    std::unique_ptr<orv::ScatraStereoVST> stereo;
    std::unique_ptr<orv::ScatraVST> mono;
};

// Each value id gets a distinct number, 0.1 + 0.07 × id, through its host parameter. The replayer
// must then hold exactly that number, with no scaling on the way, and getParameter must read the
// same number back.
TEST_F(ScatraEffectTest, EverySoundParameterReachesItsValueInTheReplayer) {
    for (int id = 0; id < sc::kValueCount; ++id) {
        const vst2::int32 param = sc::paramOfValue(id);
        const float v = 0.1f + 0.07f * static_cast<float>(id);
        stereo->setParameter(param, v);
        mono->setParameter(param, v);
        EXPECT_EQ(stereo->processing().value(static_cast<sc::ValueId>(id)), v) << "parameter " << param;
        EXPECT_EQ(mono->processing().value(static_cast<sc::ValueId>(id)), v) << "parameter " << param;
        EXPECT_EQ(stereo->getParameter(param), v);
    }
    // Each value lands in its own place: no two parameters share one.
    for (int id = 0; id < sc::kValueCount; ++id)
        EXPECT_EQ(stereo->processing().value(static_cast<sc::ValueId>(id)), 0.1f + 0.07f * static_cast<float>(id));
}

// Walks host indexes 3 to 13 and checks the setting each one drives. A gain of 0.5 must give a
// target of 10^(-48/20), about 0.00398, so the gain scale is linear in decibels.
TEST_F(ScatraEffectTest, HostIndexesDriveTheSettingsTheyName) {
    const auto& dsp = stereo->processing();
    stereo->setParameter(3, 0.25f);  // wet/dry
    EXPECT_EQ(dsp.currentMix(), 0.25f);
    stereo->setParameter(4, 0.5f);  // gain: -48 dB
    EXPECT_NEAR(dsp.gainTarget(), std::pow(10.0f, -48.0f / 20.0f), 1e-7f);
    // The envelope is set to 0 before the fragment, so the fragment's count is computed without an
    // envelope: 1 ms comes out as 44 frames.
    stereo->setParameter(6, 0.0f);  // envelope
    EXPECT_EQ(dsp.settings().envInc, 1.0f);
    stereo->setParameter(5, 0.0f);  // fragment: 1 ms without envelope
    EXPECT_EQ(dsp.settings().grainCount, 44);
    stereo->setParameter(7, 1.0f);  // delay
    EXPECT_EQ(dsp.settings().delayRange, 131071.0f);
    stereo->setParameter(8, 1.0f);  // inipitch
    EXPECT_EQ(dsp.settings().speedIni, 2.0f);
    // With the start pitch already at the top, a finish pitch of 0 slides downward, so the glide
    // turns negative.
    stereo->setParameter(9, 0.0f);  // finpitch
    EXPECT_LT(dsp.settings().glide, 0.0f);
    stereo->setParameter(10, 0.375f);  // ranpitch
    EXPECT_EQ(dsp.settings().ranPitch, 0.375f);
    stereo->setParameter(11, 0.625f);  // feedback
    EXPECT_EQ(dsp.feedbackTarget(), 0.625f);
    stereo->setParameter(12, 0.125f);  // density
    EXPECT_EQ(dsp.settings().density, 0.125f);
    stereo->setParameter(13, 0.0f);  // stereo
    EXPECT_EQ(dsp.stereoBlend(), 0.5f);
}

// Out-of-range host values are clamped: 1e6 reads back as 1 and -3 as 0. A delay of 0 leaves a
// delay range of -1, and the fragment count stays within that of the longest fragment.
TEST_F(ScatraEffectTest, ValuesFromOutsideZeroToOneAreHeldToIt) {
    stereo->setParameter(sc::kFragment, 1e6f);
    EXPECT_EQ(stereo->getParameter(sc::kFragment), 1.0f);
    stereo->setParameter(sc::kDelay, -3.0f);
    EXPECT_EQ(stereo->getParameter(sc::kDelay), 0.0f);
    EXPECT_LE(stereo->processing().settings().grainCount, sc::fragmentSamples(1.0f));
    EXPECT_EQ(stereo->processing().settings().delayRange, -1.0f);
}

// The first check runs with no modifier. Once the code is Shift alone, setting either pitch copies
// its value to the other. The glide then becomes 0 and the start speed follows the value just
// written.
TEST_F(ScatraEffectTest, ShiftAloneMovesStartAndEndPitchTogether) {
    stereo->setParameter(sc::kIniPitch, 0.3f);
    stereo->setParameter(sc::kFinPitch, 0.6f);
    EXPECT_EQ(stereo->getParameter(sc::kIniPitch), 0.3f) << "without Shift the pitches are independent";
    orv::setModifierCode(orv::kModifierShift);
    stereo->setParameter(sc::kIniPitch, 0.8f);
    EXPECT_EQ(stereo->getParameter(sc::kFinPitch), 0.8f);
    EXPECT_FLOAT_EQ(stereo->processing().settings().glide, 0.0f);
    stereo->setParameter(sc::kFinPitch, 0.25f);
    EXPECT_EQ(stereo->getParameter(sc::kIniPitch), 0.25f);
    EXPECT_FLOAT_EQ(stereo->processing().settings().speedIni, sc::pitchSpeed(0.25f));
    // Shift with Control is another gesture.
    orv::setModifierCode(orv::kModifierShiftCtrl);
    // Under Shift with Control, the finish pitch moves alone and the start pitch stays at 0.25.
    stereo->setParameter(sc::kFinPitch, 0.9f);
    EXPECT_EQ(stereo->getParameter(sc::kIniPitch), 0.25f);
    // Other parameters are not coupled to anything.
    orv::setModifierCode(orv::kModifierShift);
    stereo->setParameter(sc::kRanPitch, 0.4f);
    EXPECT_EQ(stereo->getParameter(sc::kIniPitch), 0.25f);
    EXPECT_EQ(stereo->getParameter(sc::kFinPitch), 0.9f);
}

// Setting the random pitch does not recompute the head start; only recomputePitch does. After that
// call, a random pitch of 0.5 gives half of the fragment's samples, within one sample.
TEST_F(ScatraEffectTest, RandomPitchAloneLeavesTheHeadStartAsItWas) {
    const float fragment = sc::fragmentValueForMs(400.0);
    stereo->setParameter(sc::kFragment, fragment);
    const float before = stereo->processing().settings().minDelay;
    stereo->setParameter(sc::kRanPitch, 0.5f);
    EXPECT_EQ(stereo->processing().settings().minDelay, before);
    stereo->recomputePitch();
    EXPECT_NEAR(stereo->processing().settings().minDelay, 0.5f * static_cast<float>(sc::fragmentSamples(fragment)),
                1.0f);
}

TEST_F(ScatraEffectTest, OnlyTheSlideTimeMayFollowTheTempo) {
    for (vst2::int32 p = 0; p < sc::kParamCount; ++p) EXPECT_EQ(stereo->canSync(p), p == sc::kSpeed) << p;
}

// The tempo is picked up while processing, hence the 16-frame block before each check. The stored
// slide time is the rounded seconds text read back over a 30 s span. The morph rate is its
// reciprocal in milliseconds: 30 × 0.17/30 × 1000 = 170 ms, so the rate is 1/170.
TEST_F(ScatraEffectTest, SynchronisedSlideTimeIsReadBackFromItsTwoDecimalText) {
    stereo->setSyncNote(sc::kSpeed, 13);  // "T/8"
    stereo->setSyncCount(sc::kSpeed, 1);
    stereo->setSyncOn(sc::kSpeed, 1);
    // At 120 bpm a whole note lasts 2000 ms, so T/8 is 166.67 ms, shown as " 0.17" s.
    processLevel(*stereo, 0.0f, 16);
    EXPECT_FLOAT_EQ(stereo->getParameter(sc::kSpeed), static_cast<float>(0.17 / 30.0));
    EXPECT_NE(stereo->getParameter(sc::kSpeed), static_cast<float>(0.16666667 / 30.0));
    EXPECT_NEAR(stereo->getMorphRate(), 1.0 / (30.0 * (0.17 / 30.0) * 1000.0), 1e-9);
    // The host slows down: the next block picks it up.
    hostTempo().bpm = 60.0;
    processLevel(*stereo, 0.0f, 16);
    // At 60 bpm T/8 lasts 333.33 ms, which reads back as 0.33 s. While synced, the display shows
    // the note name instead of seconds.
    EXPECT_FLOAT_EQ(stereo->getParameter(sc::kSpeed), static_cast<float>(0.33 / 30.0));
    char text[64];
    stereo->getParameterDisplay(sc::kSpeed, text);
    EXPECT_STREQ(text, "T/8");
}

// The instance first runs with a slide time of 0.5 and load speed at 1. resetDsp must then restore
// the slide time to 1/15 (2 s on the 30 s span) and clear load speed. It must also start only
// voice 0, with a full fragment's countdown, and set the current mix to 0.
TEST_F(ScatraEffectTest, ResetRestartsTheVoicesAndTheSlideTime) {
    stereo->setParameter(sc::kSpeed, 0.5f);
    stereo->setParameter(sc::kLoadSpeed, 1.0f);
    processLevel(*stereo, 0.3f, 5000);
    stereo->resetDsp(17);
    EXPECT_FLOAT_EQ(stereo->getParameter(sc::kSpeed), 1.0f / 15.0f);
    EXPECT_EQ(stereo->getParameter(sc::kLoadSpeed), 0.0f);
    const auto& dsp = stereo->processing();
    EXPECT_EQ(dsp.voice(0).active, 1);
    EXPECT_EQ(dsp.voice(0).countdown, dsp.settings().grainCount);
    EXPECT_EQ(dsp.voice(1).active, 0);
    EXPECT_EQ(dsp.currentMix(), 0.0f);
}

// All three instances share the same delay; two are seeded 1234 and one 4321. They render the same
// 30000 frames, a product of two sines. Equal seeds must give identical first outputs, and a
// different seed must give different ones.
TEST_F(ScatraEffectTest, SeededInstancesPlayAlikeAndDifferentSeedsDoNot) {
    auto other = std::make_unique<orv::ScatraStereoVST>(tempoHost);
    auto third = std::make_unique<orv::ScatraStereoVST>(tempoHost);
    for (auto* fx : {stereo.get(), other.get(), third.get()}) fx->setParameter(sc::kDelay, 0.3f);
    stereo->resetDsp(1234);
    other->resetDsp(1234);
    third->resetDsp(4321);
    std::vector<float> a, b, c;
    const int frames = 30000;
    std::vector<float> in(frames);
    for (int i = 0; i < frames; ++i) in[i] = static_cast<float>(std::sin(0.01 * i) * std::sin(0.0007 * i));
    auto render = [&](orv::ScatraStereoVST& fx, std::vector<float>& out) {
        std::vector<float> o2(frames);
        out.assign(frames, 0.0f);
        float* inputs[2] = {in.data(), in.data()};
        float* outputs[2] = {out.data(), o2.data()};
        fx.processReplacing(inputs, outputs, frames);
    };
    render(*stereo, a);
    render(*other, b);
    render(*third, c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Over 400 blocks, each report must give a start and end within 0 to 1, with the end not before
// the start. Its fade must equal the envelope parameter. At half density, more than 50 of the 800
// reports must be sounding and more than 50 silent.
TEST_F(ScatraEffectTest, GrainReportStaysWithinZeroToOne) {
    stereo->setParameter(sc::kDelay, 0.6f);
    stereo->setParameter(sc::kDensity, 0.5f);
    int audible = 0, silent = 0;
    for (int block = 0; block < 400; ++block) {
        processLevel(*stereo, 0.2f, 256);
        for (int channel = 0; channel < 2; ++channel) {
            float start = -1.0f, end = -1.0f, fade = -1.0f;
            const bool sounding = stereo->reportGrain(channel, &start, &end, &fade);
            ASSERT_TRUE(start >= 0.0f && start <= 1.0f) << start;
            ASSERT_TRUE(end >= start && end <= 1.0f) << end;
            ASSERT_FLOAT_EQ(fade, stereo->getParameter(sc::kEnvelope));
            (sounding ? audible : silent) += 1;
        }
    }
    EXPECT_GT(audible, 50);
    EXPECT_GT(silent, 50) << "at half density some reported fragments are silent";
}

// The hand clock puts the engine's millisecond counter under the test's control. The preset value
// 13/15 selects slot 13. With the slide time at 0, one millisecond and a 64-frame block must leave
// the replayer holding every value stored in that slot.
TEST_F(ScatraEffectTest, LoadingASlotMorphsTheReplayerToItsValues) {
    HandClock clock;
    stereo->setParameter(sc::kSpeed, 0.0f);
    stereo->setParameter(sc::kPreset, 13.0f / 15.0f);
    clock.advance(1);
    processLevel(*stereo, 0.0f, 64);
    const unsigned char* slot = stereo->workSlot(13);
    ASSERT_NE(slot, nullptr);
    for (int id = 0; id < sc::kValueCount; ++id) {
        float expected;
        // Slot values are copied out of the raw bytes, four bytes per value after the values
        // offset.
        std::memcpy(&expected, slot + offsetof(sc::ScatraSlot, values) + 4 * id, 4);
        EXPECT_FLOAT_EQ(stereo->processing().value(static_cast<sc::ValueId>(id)), expected) << id;
    }
    // Slot 13 starts 12 semitones down, a speed of 0.5, and finishes 12 up, the top pitch value.
    EXPECT_FLOAT_EQ(stereo->processing().settings().speedIni, 0.5f) << "-12 semitones";
    EXPECT_FLOAT_EQ(stereo->getParameter(sc::kFinPitch), 1.0f);
}

// Each build names its initial program after itself. Every sound parameter and its default match
// factory row 0, while the slide time, slider and load speed default to 0.
TEST_F(ScatraEffectTest, ConstructionSelectsProgramZeroWithFactoryRowZero) {
    char name[64];
    stereo->getProgramName(name);
    EXPECT_STREQ(name, "Init ScatraStereo");
    mono->getProgramName(name);
    EXPECT_STREQ(name, "Init Scatra");
    float row0[sc::kValueCount];
    sc::defaultValues(row0);
    for (int id = 0; id < sc::kValueCount; ++id) {
        EXPECT_FLOAT_EQ(stereo->getParameter(sc::paramOfValue(id)), row0[id]) << id;
        EXPECT_FLOAT_EQ(stereo->getParameterDefault(sc::paramOfValue(id)), row0[id]) << id;
    }
    EXPECT_EQ(stereo->getParameterDefault(sc::kSpeed), 0.0f);
    EXPECT_EQ(stereo->getParameterDefault(sc::kSlider), 0.0f);
    EXPECT_EQ(stereo->getParameterDefault(sc::kLoadSpeed), 0.0f);
}

// Builds an earlier-format record by hand. Fragment sits at byte 0, wet/dry at byte 52 and the
// first super-preset cell at byte 56. Each slot is a 32-bit state followed by its values, and the
// name takes 14 bytes including its terminator.
TEST_F(ScatraEffectTest, EarlierRecordsLoadTheirHeadSlotsAndName) {
    std::vector<unsigned char> earlier(sc::kEarlierRecordSize, 0);
    const float fragment = 0.42f, wetDry = 0.6f, slotDelay = 0.33f;
    std::memcpy(earlier.data() + 0, &fragment, 4);
    std::memcpy(earlier.data() + 52, &wetDry, 4);
    const std::int32_t assignment = 9;
    std::memcpy(earlier.data() + 56, &assignment, 4);
    // Slot 5: state 1, delay (value 2) 0.33.
    const std::int32_t saved = 1;
    std::memcpy(earlier.data() + sc::kEarlierSlotsOffset + 5 * sc::kEarlierSlotSize, &saved, 4);
    std::memcpy(earlier.data() + sc::kEarlierSlotsOffset + 5 * sc::kEarlierSlotSize + 4 + 4 * 2, &slotDelay, 4);
    std::memcpy(earlier.data() + sc::kEarlierNameOffset, "Old Fragments", 14);
    stereo->setChunk(earlier.data(), static_cast<vst2::int32>(earlier.size()), true);
    EXPECT_EQ(stereo->getParameter(sc::kFragment), fragment);
    EXPECT_EQ(stereo->getParameter(sc::kWetDry), wetDry);
    EXPECT_EQ(stereo->getSuperPresetCell(0), 9);
    char name[64];
    stereo->getProgramName(name);
    EXPECT_STREQ(name, "Old Fragments");
    float delay;
    std::memcpy(&delay, stereo->workSlot(5) + offsetof(sc::ScatraSlot, values) + 4 * 2, 4);
    EXPECT_EQ(delay, slotDelay);
    // The entries the earlier format lacked keep their defaults: the slide time may follow the tempo.
    orv::TempoSyncEntry entry;
    std::memcpy(&entry, stereo->workSlot(5) + offsetof(sc::ScatraSlot, sync) + sc::kSpeed * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.syncable, 1);
    EXPECT_EQ(entry.syncOn, 0);
    // Any other size is refused and changes nothing.
    std::vector<unsigned char> odd(sc::kEarlierRecordSize + 4, 0xff);
    stereo->setChunk(odd.data(), static_cast<vst2::int32>(odd.size()), true);
    EXPECT_EQ(stereo->getParameter(sc::kFragment), fragment);
}

// A program chunk is 5840 bytes in both builds, and a bank chunk holds five of them, 29200 bytes.
TEST_F(ScatraEffectTest, ChunksAreWholeRecords) {
    void* data = nullptr;
    EXPECT_EQ(stereo->getChunk(&data, true), 5840);
    EXPECT_EQ(stereo->getChunk(&data, false), 5 * 5840);
    EXPECT_EQ(mono->getChunk(&data, true), 5840);
}

}  // namespace
