// Stratel's descriptions for the program engine: the factory rows of both builds as the
// slots receive them, a fresh program, and the record layouts the engine accepts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "effects/stratel/BandEdges.h"
#include "effects/stratel/BandMapping.h"
#include "effects/stratel/StratelDescription.h"
#include "effects/stratel/StratelParameters.h"
#include "effects/stratel/StratelRecord.h"
#include "presets/ProgramRecords.h"

using namespace orv::stratel;

namespace {

// One channel of a factory row in natural units: edges in Hz, gain in dB and the reject flag.
// expectChannel converts each value to its stored form before comparing.
struct ChannelRow {
    double high, low, gainDb;
    bool reject;
};
// A factory row as its left and right channel. The mono checks read only `left`.
struct Row {
    ChannelRow left, right;
};

// The sixteen rows in numbers; every slide time is 1 s and every mix fully wet.
const Row kRows[16] = {
    {{4000, 300, 0, false}, {4000, 300, 0, false}},       {{200, 22, 0, false}, {200, 22, 0, false}},
    {{1000, 22, 0, false}, {22050, 1000, 0, false}},      {{22050, 1000, 0, false}, {1000, 22, 0, false}},
    {{22050, 5000, 0, false}, {22050, 5000, 0, false}},   {{4000, 400, 0, true}, {4000, 400, 0, true}},
    {{300, 300, 0, false}, {300, 300, 0, false}},         {{6000, 6000, 0, false}, {6000, 6000, 0, false}},
    {{22050, 6102, 12, false}, {22050, 6102, 12, false}}, {{557, 467, 12, false}, {557, 467, 12, false}},
    {{5626, 77, 12, true}, {5626, 77, 12, true}},         {{9155, 7784, 12, true}, {9155, 7784, 12, true}},
    {{12327, 4982, 12, false}, {12327, 4982, 12, false}}, {{272, 254, 12, false}, {272, 254, 12, false}},
    {{1643, 1536, 12, false}, {1643, 1536, 12, false}},   {{112, 22, 12, false}, {112, 22, 12, false}},
};

// Maps dB onto the 0..1 gain parameter, which spans -96..+12 dB. For example, 0 dB gives 96/108 ≈
// 0.889, +12 dB gives 1.0 and -96 dB gives 0.
float gainValue(double db) {
    return static_cast<float>((db + 96.0) / 108.0);
}

// Each channel's morph entries start at kMorphPerChannel × channel. Every field offset is taken
// from the description's morph slot, so the check follows whatever layout the build declares. The
// reject flag must be exactly 1 or 0, while the converted values use FLOAT_EQ. `k` is streamed so
// that a failure names the row.
void expectChannel(const orv::EffectDescription& d, const unsigned char* slot, int channel, const ChannelRow& row,
                   int k) {
    const int m = kMorphPerChannel * channel;
    EXPECT_FLOAT_EQ(orv::readField(slot, d.morph[m + kMorphHigh].slot), hzToEdgeValue(row.high)) << k;
    EXPECT_FLOAT_EQ(orv::readField(slot, d.morph[m + kMorphLow].slot), hzToEdgeValue(row.low)) << k;
    EXPECT_FLOAT_EQ(orv::readField(slot, d.morph[m + kMorphGain].slot), gainValue(row.gainDb)) << k;
    EXPECT_EQ(orv::readField(slot, d.morph[m + kMorphReject].slot), row.reject ? 1.0f : 0.0f) << k;
}

// Pins the record and slot sizes of both builds and the sizes of the earlier record formats. The
// sync mask must hold exactly one bit, the one for kSpeed.
TEST(StratelDescription, BothBuildsAreSoundForTheEngine) {
    EXPECT_TRUE(orv::descriptionIsSound(stereoDescription()));
    EXPECT_TRUE(orv::descriptionIsSound(monoDescription()));
    EXPECT_EQ(stereoDescription().layout.recordSize, 5724u);
    EXPECT_EQ(stereoDescription().layout.slotSize, 332u);
    EXPECT_EQ(monoDescription().layout.recordSize, 5440u);
    EXPECT_EQ(monoDescription().layout.slotSize, 316u);
    EXPECT_EQ(stereoDescription().syncableMask, 1u << kSpeed);
    EXPECT_EQ(monoDescription().previous.recordSize, 544u);
    EXPECT_EQ(stereoDescription().previous.recordSize, 892u);
    // The morph order: each channel's High, Low, reject and gain, then wet/dry.
    const int stereoOrder[] = {5, 6, 9, 4, 11, 12, 15, 10, 3};
    // The count is asserted before the loop so that the loop never reads past the declared morph
    // entries.
    ASSERT_EQ(stereoDescription().morphCount, 9);
    for (int j = 0; j < 9; ++j) EXPECT_EQ(stereoDescription().morph[j].param, stereoOrder[j]) << j;
    const int monoOrder[] = {5, 6, 9, 4, 3};
    ASSERT_EQ(monoDescription().morphCount, 5);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(monoDescription().morph[j].param, monoOrder[j]) << j;
}

// One buffer per build is reused for all sixteen rows without clearing. Each row's checked values
// must therefore come from that row's own fill.
TEST(StratelDescription, FactoryRowsFillTheSlotsOfBothBuilds) {
    const orv::EffectDescription& stereo = stereoDescription();
    const orv::EffectDescription& mono = monoDescription();
    std::vector<unsigned char> slot(stereo.layout.slotSize);
    for (int k = 0; k < 16; ++k) {
        orv::fillFactorySlot(stereo, slot.data(), k);
        // The slot's leading 32-bit field reads 2 for every factory row.
        EXPECT_EQ(orv::readInt32(slot.data(), 0), 2) << k;
        expectChannel(stereo, slot.data(), 0, kRows[k].left, k);
        expectChannel(stereo, slot.data(), 1, kRows[k].right, k);
        // Entry 8 is the last of the nine stereo morph entries, the wet/dry mix; 1.0 is fully wet.
        EXPECT_EQ(orv::readField(slot.data(), stereo.morph[8].slot), 1.0f) << k;
        // Slide time is stored as seconds / 30 (see loadSlot in the effect tests), so a 1 s slide
        // is 1/30.
        EXPECT_FLOAT_EQ(orv::readField(slot.data(), stereo.layout.slotSpeed), 1.0f / 30.0f) << k;
        // The stereo slot's four bytes after the reject flags stay zero.
        EXPECT_EQ(orv::readInt32(slot.data(), offsetof(StereoSlot, padding)), 0) << k;
    }
    // The mono slot has its own smaller size, so it gets a separately sized buffer.
    std::vector<unsigned char> monoSlot(mono.layout.slotSize);
    for (int k = 0; k < 16; ++k) {
        orv::fillFactorySlot(mono, monoSlot.data(), k);
        // The mono row is the left half of the stereo row.
        expectChannel(mono, monoSlot.data(), 0, kRows[k].left, k);
        // In the mono order, wet/dry is entry 4.
        EXPECT_EQ(orv::readField(monoSlot.data(), mono.morph[4].slot), 1.0f) << k;
        EXPECT_FLOAT_EQ(orv::readField(monoSlot.data(), mono.layout.slotSpeed), 1.0f / 30.0f) << k;
    }
}

// The initial record is copied into a StereoRecord by memcpy so that its fields can be read by
// name. Row zero's band is 4000 Hz over 300 Hz, with centre and width derived through
// BandEdges::fromEdges.
TEST(StratelDescription, AFreshProgramHoldsRowZeroWithCentreAndWidthAndLinkOff) {
    std::vector<unsigned char> bytes(stereoDescription().layout.recordSize);
    orv::buildInitialRecord(stereoDescription(), bytes.data());
    StereoRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    const BandEdges left = BandEdges::fromEdges(hzToEdgeValue(4000.0), hzToEdgeValue(300.0));
    // Left and right fields are mixed on purpose: both channels must hold the same row-zero band.
    EXPECT_FLOAT_EQ(record.lHigh, left.high);
    EXPECT_FLOAT_EQ(record.rLow, left.low);
    EXPECT_FLOAT_EQ(record.lCenter, left.center);
    EXPECT_FLOAT_EQ(record.rBw, left.bw);
    EXPECT_EQ(record.lReject, 0);
    EXPECT_FLOAT_EQ(record.rGain, gainValue(0.0));
    // Link, slider, speed and load speed all start at zero.
    EXPECT_EQ(record.link, 0);
    EXPECT_EQ(record.slider, 0.0f);
    EXPECT_EQ(record.speed, 0.0f);
    EXPECT_EQ(record.loadSpeed, 0);
    EXPECT_EQ(record.wetDry, 1.0f);
    EXPECT_STREQ(record.name, "Init Stratel Stereo");
    // Only the speed entry is marked syncable in a fresh program.
    EXPECT_EQ(record.sync[kSpeed].syncable, 1);
    EXPECT_EQ(record.sync[kWetDry].syncable, 0);

    // The mono record gets the same derived centre and width and its own name.
    std::vector<unsigned char> monoBytes(monoDescription().layout.recordSize);
    orv::buildInitialRecord(monoDescription(), monoBytes.data());
    MonoRecord mono;
    std::memcpy(&mono, monoBytes.data(), sizeof mono);
    EXPECT_FLOAT_EQ(mono.center, left.center);
    EXPECT_FLOAT_EQ(mono.bw, left.bw);
    EXPECT_EQ(mono.wetDry, 1.0f);
    EXPECT_STREQ(mono.name, "Init Stratel");
}

}  // namespace
