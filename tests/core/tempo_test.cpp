// The effect base follows the host's tempo and time signature: read at construction
// and before every block, with exactly one tempoChanged() per change.
#include <gtest/gtest.h>

#include <cstring>

#include "core/myEffectVST.h"

namespace {

using orv::int32;
using orv::intptr;

// A scripted host: what it answers to the time query, and how often it was asked.
struct FakeHost {
    bool giveTime = true;
    vst2::VstTimeInfo info{};
    int32 lastMask = 0;
};
// The callback is a plain function with no room for user data, so it reaches the fake host through
// this pointer, set in SetUp and cleared in TearDown.
FakeHost* gHost = nullptr;

intptr VST2_CALL hostCallback(vst2::AEffect*, int32 opcode, int32, intptr value, void*, float) {
    // Answers the version query with 2400 and the time query with the scripted info, or with null
    // when the host is to give no time.
    if (opcode == vst2::audioMasterVersion) return 2400;
    if (opcode == vst2::audioMasterGetTime && gHost) {
        // For audioMasterGetTime the value argument carries the mask of the fields asked for; it
        // is kept for the checks on construction.
        gHost->lastMask = static_cast<int32>(value);
        return gHost->giveTime ? reinterpret_cast<intptr>(&gHost->info) : 0;
    }
    return 0;
}

class TempoProbe : public orv::myEffectVST {
public:
    TempoProbe() : myEffectVST(hostCallback, 5, 4) {
        setNumInputs(2);
        markReady();
    }
    void tempoChanged() override { ++tempoChanges; }
    int tempoChanges = 0;

protected:
    // Counts only the blocks that reach processing, so a skipped call shows as a lower count.
    void processBlock(float**, float**, int32, bool) override { ++blocks; }

public:
    int blocks = 0;
};

class HostTempo : public testing::Test {
protected:
    void SetUp() override {
        // 120 beats a minute in 3/8: a quarter lasts 500 ms and a whole note 2000 ms, whatever the
        // signature.
        host.info.tempo = 120.0;
        host.info.timeSigNumerator = 3;
        host.info.timeSigDenominator = 8;
        host.info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
        gHost = &host;
    }
    void TearDown() override { gHost = nullptr; }
    void runBlock(TempoProbe& fx) {
        float* in[2] = {samples, samples};
        float* out[2] = {output[0], output[1]};
        fx.processReplacing(in, out, 16);
    }
    FakeHost host;
    float samples[16] = {};
    float output[2][16] = {};
};

TEST_F(HostTempo, ConstructionReadsTempoAndSignatureWithoutANotification) {
    TempoProbe fx;
    // 60000 / 120 * 4 = 2000 ms, read in the constructor; that first reading does not count as a
    // change.
    EXPECT_FLOAT_EQ(fx.getWholeNoteMs(), 2000.0f);
    EXPECT_EQ(fx.getTimeSigUpper(), 3);
    EXPECT_EQ(fx.getTimeSigLower(), 8.0f);
    EXPECT_EQ(fx.tempoChanges, 0);
    // The effect asks for both tempo and signature in its mask.
    EXPECT_TRUE(host.lastMask & vst2::kVstTempoValid);
    EXPECT_TRUE(host.lastMask & vst2::kVstTimeSigValid);
}

TEST_F(HostTempo, OneNotificationPerChangeNoneWhileUnchanged) {
    TempoProbe fx;
    runBlock(fx);
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 0);
    host.info.tempo = 90.0;
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 1);
    // 60000 / 90 * 4 = 2666.67 ms.
    EXPECT_NEAR(fx.getWholeNoteMs(), 2666.6667f, 0.001f);
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 1);
    // A change of the upper figure alone notifies as well, and so does a change of the lower
    // figure next.
    host.info.timeSigNumerator = 7;
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 2);
    host.info.timeSigDenominator = 16;
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 3);
    // Every call ran its block, with or without a notification.
    EXPECT_EQ(fx.blocks, 6);
}

TEST_F(HostTempo, WithoutTimeInformationAWholeNoteLastsFourSecondsIn44) {
    host.giveTime = false;
    TempoProbe fx;
    runBlock(fx);
    // With no time info the defaults stand: a whole note of 4000 ms, and since a 4/4 bar is one
    // whole note, the bar is also 4000 ms.
    EXPECT_EQ(fx.getWholeNoteMs(), 4000.0f);
    EXPECT_EQ(fx.getTimeSigUpper(), 4);
    EXPECT_EQ(fx.getTimeSigLower(), 4.0f);
    EXPECT_FLOAT_EQ(fx.barLengthMs(), 4000.0f);
    EXPECT_EQ(fx.tempoChanges, 0);
}

TEST_F(HostTempo, InvalidOrZeroFieldsKeepTheStoredValues) {
    TempoProbe fx;
    // A host that leaves fields it was not asked for at zero and says so in its flags.
    host.info.flags = 0;
    host.info.tempo = 0.0;
    host.info.timeSigNumerator = 0;
    host.info.timeSigDenominator = 0;
    runBlock(fx);
    EXPECT_FLOAT_EQ(fx.getWholeNoteMs(), 2000.0f);
    EXPECT_EQ(fx.getTimeSigUpper(), 3);
    EXPECT_EQ(fx.tempoChanges, 0);
    // Flags claim validity but the figures are not positive: still kept.
    host.info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
    host.info.tempo = -120.0;
    runBlock(fx);
    EXPECT_FLOAT_EQ(fx.getWholeNoteMs(), 2000.0f);
    EXPECT_EQ(fx.getTimeSigLower(), 8.0f);
    EXPECT_EQ(fx.tempoChanges, 0);
    // Tempo valid, signature invalid: only the tempo follows.
    host.info.flags = vst2::kVstTempoValid;
    host.info.tempo = 60.0;
    host.info.timeSigNumerator = 5;
    host.info.timeSigDenominator = 4;
    runBlock(fx);
    // At 60 beats a minute the whole note is 60000 / 60 * 4 = 4000 ms, while the 5/4 signature is
    // ignored and the upper figure stays 3.
    EXPECT_FLOAT_EQ(fx.getWholeNoteMs(), 4000.0f);
    EXPECT_EQ(fx.getTimeSigUpper(), 3);
    EXPECT_EQ(fx.tempoChanges, 1);
}

TEST_F(HostTempo, BusyObjectSkipsTheWholeBlock) {
    TempoProbe fx;
    host.info.tempo = 100.0;
    fx.setNumInputs(2);
    float* in[2] = {samples, samples};
    float* out[2] = {output[0], output[1]};
    // This call runs no block and leaves the stored tempo at 120, so the 100 set above is still a
    // change for the next block.
    fx.process(in, out, 0);
    EXPECT_EQ(fx.blocks, 0);
    EXPECT_EQ(fx.tempoChanges, 0) << "a refused block does not consume the tempo change";
    runBlock(fx);
    EXPECT_EQ(fx.tempoChanges, 1);
}

}  // namespace
