// Both Stratel effect classes as the host, the programs and morphs drive them: the edge
// rules, the link, the parameters without effect, slot loads that change the mode, the
// synchronised slide time and values from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "effects/stratel/BandMapping.h"
#include "effects/stratel/StratelParameters.h"
#include "effects/stratel/StratelRecord.h"
#include "presets/ValueKinds.h"
#include "tests/stratel/effect_rig.h"

using namespace stratel_test;
using namespace orv::stratel;

namespace {

// The typed fixture runs every test once on each build. kChannels is derived from the type, so
// loops and expected strings adapt to stereo or mono.
template <class Effect>
class StratelEffectTest : public testing::Test {
protected:
    static constexpr int kChannels = std::is_same_v<Effect, orv::StratelStereoVST> ? 2 : 1;

    // The host log is a static shared by all tests. Resetting it here keeps automation counts and
    // tempo from leaking between tests.
    void SetUp() override {
        hostLog() = HostLog{};
        fx = std::make_unique<Effect>(testHost);
    }

    // Maps a channel and a per-channel offset to the host parameter index through channelParam.
    int param(int channel, int offset) const { return channelParam(channel, offset); }
    float value(int index) { return fx->getParameter(index); }
    // Loads slot k with a morph of `seconds` (slide time) through the preset parameter.
    void loadSlot(int k, float seconds) {
        fx->setParameter(kSpeed, seconds / 30.0f);
        fx->setParameter(kPreset, static_cast<float>(k) / 15.0f);
    }

    // Members are initialised in declaration order, so the hand clock is in place before SetUp
    // builds the effect. It is destroyed after the effect and then clears the tick source.
    HandClock clock;
    std::unique_ptr<Effect> fx;
};

using Builds = testing::Types<orv::StratelStereoVST, orv::StratelVST>;
// Gives the two instantiations readable names in test output.
struct BuildName {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, orv::StratelStereoVST> ? "Stereo" : "Mono";
    }
};
TYPED_TEST_SUITE(StratelEffectTest, Builds, BuildName);

// A fresh effect must match factory row zero at 0 dB gain (96/108). Its filter targets must follow
// the edges, its smoothed indices must start at 100, and its noise seed must be 1. The program
// chunk must be exactly the record size of the build.
TYPED_TEST(StratelEffectTest, StartsOnFactoryRowZeroWithCentreAndWidthDerived) {
    auto& fx = *this->fx;
    for (int c = 0; c < this->kChannels; ++c) {
        EXPECT_FLOAT_EQ(this->value(this->param(c, kHighOffset)), hzToEdgeValue(4000.0));
        EXPECT_FLOAT_EQ(this->value(this->param(c, kLowOffset)), hzToEdgeValue(300.0));
        const BandEdges band = fx.band(c);
        EXPECT_EQ(band.center, BandEdges::fromEdges(band.high, band.low).center);
        EXPECT_EQ(band.bw, BandEdges::fromEdges(band.high, band.low).bw);
        EXPECT_EQ(this->value(this->param(c, kRejectOffset)), 0.0f);
        EXPECT_FLOAT_EQ(this->value(this->param(c, kGainOffset)), 96.0f / 108.0f);
        EXPECT_EQ(fx.processing().targets(c).highIndex, edgeIndex(band.high));
        // The smoothed indices start their glide at 100.
        EXPECT_EQ(fx.processing().state(c).lowPassIndex, 100.0f);
    }
    EXPECT_EQ(this->value(kWetDry), 1.0f);
    EXPECT_EQ(fx.processing().mix(), 1.0f);
    EXPECT_EQ(fx.processing().noiseSeed(), 1);
    EXPECT_EQ(this->value(kSpeed), 0.0f);
    char name[64];
    fx.getProgramName(name);
    EXPECT_STREQ(name, this->kChannels == 2 ? "Init Stratel Stereo" : "Init Stratel");
    void* chunk = nullptr;
    EXPECT_EQ(fx.getChunk(&chunk, true), this->kChannels == 2 ? 5724 : 5440);
}

// Every index must agree with the parameterDefault table. An index outside the range, here -1,
// yields 0.
TYPED_TEST(StratelEffectTest, DefaultsAreThoseOfThePanelsReset) {
    auto& fx = *this->fx;
    for (int i = 0; i < paramCount(this->kChannels); ++i)
        EXPECT_EQ(fx.getParameterDefault(i), parameterDefault(this->kChannels, i)) << i;
    EXPECT_EQ(fx.getParameterDefault(this->param(0, kHighOffset)), 0.9f);
    EXPECT_EQ(fx.getParameterDefault(-1), 0.0f);
}

// Worked example: with Low 0.4 and High 0.6 the width is 0.2. Setting the centre to 0.95 gives
// 0.85 and 1.05, and the High clips to 1.0 while the Low stays at 0.85. A width of 0.1 then gives
// 0.9 and 1.0 around the same centre.
TYPED_TEST(StratelEffectTest, EdgesNeverCrossAndCentreAndWidthFollow) {
    auto& fx = *this->fx;
    const int high = this->param(0, kHighOffset), low = this->param(0, kLowOffset);
    fx.setParameter(high, 0.6f);
    fx.setParameter(low, 0.4f);
    fx.setParameter(high, 0.3f);  // below Low: stores Low
    EXPECT_EQ(this->value(high), 0.4f);
    EXPECT_EQ(this->value(this->param(0, kBandwidthOffset)), 0.0f);
    fx.setParameter(high, 0.6f);
    fx.setParameter(low, 0.8f);  // above High: stores High
    EXPECT_EQ(this->value(low), 0.6f);
    fx.setParameter(low, 0.4f);
    fx.setParameter(this->param(0, kCenterOffset), 0.95f);
    EXPECT_EQ(this->value(high), 1.0f);
    EXPECT_FLOAT_EQ(this->value(low), 0.85f);
    EXPECT_EQ(this->value(this->param(0, kCenterOffset)), 0.95f);
    // A High of 1.0 selects the top table row, 511.
    EXPECT_EQ(fx.processing().targets(0).highIndex, 511.0f);
    EXPECT_EQ(fx.processing().targets(0).lowIndex, edgeIndex(this->value(low)));
    fx.setParameter(this->param(0, kBandwidthOffset), 0.1f);
    EXPECT_FLOAT_EQ(this->value(high), 1.0f);
    EXPECT_FLOAT_EQ(this->value(low), 0.9f);
    // The program keeps what the parameters hold.
    void* chunk = nullptr;
    fx.getChunk(&chunk, true);
    float head[4];
    std::memcpy(head, chunk, sizeof head);  // High, Low, Center, BW of the first channel
    EXPECT_EQ(head[0], this->value(high));
    EXPECT_EQ(head[1], this->value(low));
    EXPECT_EQ(head[2], 0.95f);
    EXPECT_EQ(head[3], 0.1f);
}

// The reject flag switches at 0.5: 0.49 reads 0 and 0.5 reads 1. A wet/dry of 0 leaves the target
// at 0 but sets the live mix to kSilentWetMix, whose wet part the filter tests show to be
// noise-sized.
TYPED_TEST(StratelEffectTest, ModeGainAndMixReachTheFilter) {
    auto& fx = *this->fx;
    const int reject = this->param(0, kRejectOffset);
    fx.setParameter(reject, 0.49f);
    EXPECT_EQ(this->value(reject), 0.0f);
    EXPECT_EQ(fx.processing().targets(0).reject, 0);
    fx.setParameter(reject, 0.5f);
    EXPECT_EQ(this->value(reject), 1.0f);
    EXPECT_EQ(fx.processing().targets(0).reject, 1);
    fx.setParameter(this->param(0, kGainOffset), 1.0f);
    EXPECT_FLOAT_EQ(fx.processing().targets(0).gain, gainFactor(1.0f));
    fx.setParameter(kWetDry, 0.0f);
    EXPECT_EQ(fx.processing().mix(), kSilentWetMix);
    EXPECT_EQ(fx.processing().mixTarget(), 0.0f);
    fx.setParameter(kWetDry, 0.3f);
    EXPECT_EQ(fx.processing().mix(), 0.3f);
}

// Out-of-range edges are clamped to 0..1, so the filter targets stay between rows 3 and 511. An
// oversized gain is treated as 1.0. The constant 0.9 input over 20000 frames checks that the
// output stays finite.
TYPED_TEST(StratelEffectTest, ValuesFromOutsideKeepTheEdgesInsideTheTables) {
    auto& fx = *this->fx;
    const int high = this->param(0, kHighOffset), low = this->param(0, kLowOffset);
    fx.setParameter(high, 1e6f);
    EXPECT_EQ(this->value(high), 1.0f);
    EXPECT_EQ(fx.processing().targets(0).highIndex, 511.0f);
    fx.setParameter(low, -1e6f);
    EXPECT_EQ(this->value(low), 0.0f);
    EXPECT_EQ(fx.processing().targets(0).lowIndex, 3.0f);
    fx.setParameter(high, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(this->value(high), 1.0f);
    fx.setParameter(this->param(0, kGainOffset), 1e30f);
    EXPECT_FLOAT_EQ(fx.processing().targets(0).gain, gainFactor(1.0f));
    // The render must stay finite for every frame after these extreme writes.
    const auto y = renderEffect(fx, 20000, 0.9f);
    for (float v : y) ASSERT_TRUE(std::isfinite(v));
}

// The synchronised time is applied while processing, so a block is rendered after each tempo
// change. At 97 BPM the note chosen here lasts 618.56 ms, which becomes 0.62 s through its
// two-decimal text and is stored as 0.62/30. The morph rate is built from that rounded value. At
// 60 BPM the time is 1 s, stored as 1/30.
TYPED_TEST(StratelEffectTest, TheSynchronisedSlideTimeGoesThroughItsTwoDecimalText) {
    auto& fx = *this->fx;
    hostLog().tempo = 97.0;  // a quarter note lasts 618.56 ms
    fx.setSyncNote(kSpeed, 8);
    fx.setSyncOn(kSpeed, 1);
    renderEffect(fx, 64);
    EXPECT_FLOAT_EQ(this->value(kSpeed), 0.62f / 30.0f);
    EXPECT_DOUBLE_EQ(fx.getMorphRate(), orv::speedToRate(0.62f / 30.0f));
    hostLog().tempo = 60.0;  // one second
    renderEffect(fx, 64);
    EXPECT_FLOAT_EQ(this->value(kSpeed), 1.0f / 30.0f);
    // Of all the parameters, only kSpeed may follow the tempo.
    EXPECT_TRUE(fx.canSync(kSpeed));
    for (int i = 0; i < paramCount(this->kChannels); ++i)
        if (i != kSpeed) {
            EXPECT_FALSE(fx.canSync(i)) << i;
        }
}

// After 500 ms of a 1 s slide, the Low lies strictly between its 300 Hz and 400 Hz values and pass
// mode remains. After 1100 ms the morph has arrived: the Low sits at 400 Hz and reject is set in
// both the parameter and the filter target.
TYPED_TEST(StratelEffectTest, ALoadedSlotSwitchesToRejectOnlyWhenTheMorphArrives) {
    auto& fx = *this->fx;
    this->loadSlot(5, 1.0f);  // factory row 5: 4000 Hz / 400 Hz in reject mode
    this->clock.advance(500);
    renderEffect(fx, 64);
    const int reject = this->param(0, kRejectOffset);
    EXPECT_EQ(this->value(reject), 0.0f);
    EXPECT_EQ(fx.processing().targets(0).reject, 0);
    const float low = this->value(this->param(0, kLowOffset));
    EXPECT_GT(low, hzToEdgeValue(300.0));
    EXPECT_LT(low, hzToEdgeValue(400.0));
    this->clock.advance(600);
    renderEffect(fx, 64);
    EXPECT_EQ(this->value(reject), 1.0f);
    EXPECT_EQ(fx.processing().targets(0).reject, 1);
    EXPECT_FLOAT_EQ(this->value(this->param(0, kLowOffset)), hzToEdgeValue(400.0));
    // On the way back to pass mode the mode changes at the first step.
    this->loadSlot(0, 1.0f);
    this->clock.advance(10);
    renderEffect(fx, 64);
    EXPECT_EQ(this->value(reject), 0.0f);
}

// With a slide time of 0, each load arrives on the first processed block after the clock moves.
// Every slot must leave the centre and width consistent with its edges and the filter's Low target
// matched to the Low edge.
TYPED_TEST(StratelEffectTest, EverySlotKeepsTheCentreAndWidthOfItsEdges) {
    auto& fx = *this->fx;
    for (int k = 0; k < 16; ++k) {
        this->loadSlot(k, 0.0f);
        this->clock.advance(1);
        renderEffect(fx, 16);
        for (int c = 0; c < this->kChannels; ++c) {
            const BandEdges band = fx.band(c);
            EXPECT_EQ(band.center, BandEdges::fromEdges(band.high, band.low).center) << k;
            EXPECT_EQ(band.bw, BandEdges::fromEdges(band.high, band.low).bw) << k;
            EXPECT_EQ(fx.processing().targets(c).lowIndex, edgeIndex(band.low)) << k;
        }
        EXPECT_EQ(this->value(kWetDry), 1.0f) << k;
    }
}

// The mono gain name is padded with spaces to eight characters. The stereo build shows an empty
// load-speed display where the mono build shows "off". Turning sync on changes the speed display
// from seconds to note text.
TYPED_TEST(StratelEffectTest, DisplaysAndNames) {
    auto& fx = *this->fx;
    char text[64];
    fx.getParameterName(this->param(0, kGainOffset), text);
    EXPECT_STREQ(text, this->kChannels == 2 ? "L gain" : "gain    ");
    const int loadSpeed = loadSpeedIndex(this->kChannels);
    fx.getParameterDisplay(loadSpeed, text);
    EXPECT_STREQ(text, this->kChannels == 2 ? "" : "off");
    fx.getParameterDisplay(this->param(0, kHighOffset), text);
    EXPECT_STREQ(text, "4000 Hz");
    fx.getParameterDisplay(kSpeed, text);
    EXPECT_STREQ(text, "0.0 s");
    fx.setSyncOn(kSpeed, 1);
    fx.getParameterDisplay(kSpeed, text);
    EXPECT_STREQ(text, "T/1");
}

// The earlier record is a zeroed buffer of the earlier size. Its first four floats are the first
// channel's High, Low, Center and BW. Its slots begin at the offset where the current record's
// sync entries start, and the name occupies eight bytes at 24 bytes before the end.
TYPED_TEST(StratelEffectTest, EarlierRecordsAreReadIntoTheCurrentFormat) {
    auto& fx = *this->fx;
    const bool stereo = this->kChannels == 2;
    const std::size_t size = stereo ? kEarlierStereoRecordSize : kEarlierMonoRecordSize;
    const std::size_t slotSize = stereo ? kEarlierStereoSlotSize : kEarlierMonoSlotSize;
    const std::size_t slots = stereo ? offsetof(StereoRecord, sync) : offsetof(MonoRecord, sync);
    std::vector<unsigned char> earlier(size, 0);
    const float head[4] = {0.7f, 0.2f, 0.45f, 0.5f};
    std::memcpy(earlier.data(), head, sizeof head);
    // Slot 3: state 1 and a High of 0.25.
    const std::int32_t saved = 1;
    const float slotHigh = 0.25f;
    // Slot 3 holds a 32-bit state followed by its High float. Both must land at the same offsets
    // of work slot 3 after conversion.
    std::memcpy(earlier.data() + slots + 3 * slotSize, &saved, 4);
    std::memcpy(earlier.data() + slots + 3 * slotSize + 4, &slotHigh, 4);
    std::memcpy(earlier.data() + size - 24, "Old one", 8);
    fx.setChunk(earlier.data(), static_cast<vst2::int32>(size), true);
    EXPECT_EQ(this->value(this->param(0, kHighOffset)), 0.7f);
    EXPECT_EQ(this->value(this->param(0, kLowOffset)), 0.2f);
    char name[64];
    fx.getProgramName(name);
    EXPECT_STREQ(name, "Old one");
    const unsigned char* slot = fx.workSlot(3);
    std::int32_t state = 0;
    float high = 0.0f;
    std::memcpy(&state, slot, 4);
    std::memcpy(&high, slot + 4, 4);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(high, 0.25f);
    // The synchronisation entries keep their defaults: only "speedint" may follow the tempo.
    EXPECT_TRUE(fx.canSync(kSpeed));
    // Any other size is refused and changes nothing.
    fx.setChunk(earlier.data(), static_cast<vst2::int32>(size - 4), true);
    EXPECT_EQ(this->value(this->param(0, kHighOffset)), 0.7f);
}

// The stereo build alone: the link and the parameters without effect.
class StratelStereoTest : public testing::Test {
protected:
    // Same setup as the typed fixture, for the stereo build alone.
    void SetUp() override {
        hostLog() = HostLog{};
        fx = std::make_unique<orv::StratelStereoVST>(testHost);
    }
    HandClock clock;
    std::unique_ptr<orv::StratelStereoVST> fx;
};

// With the link on, an automated write to one channel is mirrored to the other. The host still
// receives one report, for the index that was written. The loop then covers the remaining offsets
// from channel 1 to channel 0. Its reject value of 0.55 sets channel 0's reject target.
TEST_F(StratelStereoTest, LinkMirrorsEveryChannelParameterBothWaysWithOneHostReport) {
    fx->setParameter(kLink, 1.0f);
    EXPECT_TRUE(fx->linked());
    fx->setParameterAutomated(channelParam(0, kGainOffset), 0.3f);
    EXPECT_EQ(fx->getParameter(channelParam(1, kGainOffset)), 0.3f);
    EXPECT_EQ(hostLog().automations, 1);
    EXPECT_EQ(hostLog().lastAutomatedIndex, channelParam(0, kGainOffset));
    fx->setParameterAutomated(channelParam(1, kGainOffset), 0.7f);
    EXPECT_EQ(fx->getParameter(channelParam(0, kGainOffset)), 0.7f);
    EXPECT_EQ(hostLog().automations, 2);
    for (int offset : {kHighOffset, kLowOffset, kCenterOffset, kBandwidthOffset, kRejectOffset}) {
        fx->setParameter(channelParam(1, offset), 0.55f);
        EXPECT_EQ(fx->getParameter(channelParam(0, offset)), fx->getParameter(channelParam(1, offset))) << offset;
    }
    EXPECT_EQ(fx->processing().targets(0).reject, 1);
    // The mirror follows the other channel's own edge rule.
    fx->setParameter(channelParam(0, kLowOffset), 0.2f);
    fx->setParameter(channelParam(0, kHighOffset), 0.9f);
    fx->setParameter(channelParam(1, kLowOffset), 0.95f);
    EXPECT_EQ(fx->getParameter(channelParam(1, kLowOffset)), 0.9f);
    EXPECT_EQ(fx->getParameter(channelParam(0, kLowOffset)), 0.9f);
}

// A link value of 0.99 reads back as 0, and the link only turns on at 1.0. Turning it on leaves
// channel 1's gain at its 0 dB default instead of copying channel 0's gain.
TEST_F(StratelStereoTest, LinkIsOnOnlyAtOneAndCopiesNothingWhenSwitchedOn) {
    fx->setParameter(channelParam(0, kGainOffset), 0.2f);
    fx->setParameter(kLink, 0.99f);
    EXPECT_EQ(fx->getParameter(kLink), 0.0f);
    fx->setParameter(channelParam(0, kGainOffset), 0.4f);
    EXPECT_EQ(fx->getParameter(channelParam(1, kGainOffset)), 96.0f / 108.0f);
    fx->setParameter(kLink, 1.0f);
    EXPECT_EQ(fx->getParameter(kLink), 1.0f);
    EXPECT_EQ(fx->getParameter(channelParam(1, kGainOffset)), 96.0f / 108.0f);
    // The morph and the slider do not apply the link either.
    fx->setParameter(kSpeed, 0.0f);
    // Row 2 gives the channels different Highs. With a zero slide time the load arrives at once,
    // and the channels must still differ while linked.
    fx->setParameter(kPreset, 2.0f / 15.0f);  // row 2: the channels differ
    clock.advance(1);
    renderEffect(*fx, 16);
    EXPECT_NE(fx->getParameter(channelParam(0, kHighOffset)), fx->getParameter(channelParam(1, kHighOffset)));
}

// A bank chunk (false) carries the link into another instance. Switching to program 1 starts a
// fresh program, whose link is off, so the link belongs to the program.
TEST_F(StratelStereoTest, TheLinkTravelsWithTheProgram) {
    fx->setParameter(kLink, 1.0f);
    void* data = nullptr;
    const auto size = fx->getChunk(&data, false);
    std::vector<unsigned char> bank(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    auto other = std::make_unique<orv::StratelStereoVST>(testHost);
    EXPECT_EQ(other->getParameter(kLink), 0.0f);
    other->setChunk(bank.data(), size, false);
    EXPECT_EQ(other->getParameter(kLink), 1.0f);
    other->setProgram(1);  // a fresh program: link off
    EXPECT_EQ(other->getParameter(kLink), 0.0f);
}

// The program chunk is copied first because later getChunk calls may reuse its buffer. Writes to
// indices 17..19 must read back as 0 and leave every chunk byte unchanged.
TEST_F(StratelStereoTest, IndexesSeventeenToNineteenHaveNoEffect) {
    void* data = nullptr;
    const auto size = fx->getChunk(&data, true);
    const std::vector<unsigned char> before(static_cast<unsigned char*>(data),
                                            static_cast<unsigned char*>(data) + size);
    for (int i = 17; i <= 19; ++i) {
        fx->setParameter(i, 0.8f);
        EXPECT_EQ(fx->getParameter(i), 0.0f) << i;
    }
    fx->getChunk(&data, true);
    EXPECT_EQ(std::memcmp(before.data(), data, static_cast<std::size_t>(size)), 0);
}

TEST_F(StratelStereoTest, FlagParametersReadBackAsZeroOrOne) {
    fx->setParameter(9, 0.7f);
    fx->setParameter(15, 0.2f);
    fx->setParameter(16, 1.0f);
    fx->setParameter(20, 0.6f);
    EXPECT_EQ(fx->getParameter(9), 1.0f);
    EXPECT_EQ(fx->getParameter(15), 0.0f);
    EXPECT_EQ(fx->getParameter(16), 1.0f);
    EXPECT_EQ(fx->getParameter(20), 1.0f);
    EXPECT_EQ(fx->getParameter(0), 0.0f);
}

}  // namespace
