// The Kamora records as the program engine builds them: layout, factory rows of both
// builds, the morph order and the earlier record format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/kamora/KamoraDescription.h"
#include "effects/kamora/KamoraParameters.h"
#include "effects/kamora/KamoraRecord.h"
#include "effects/kamora/ResonatorMapping.h"
#include "presets/ProgramRecords.h"

using namespace orv::kamora;
using orv::EffectDescription;

namespace {

// The engine writes the description's initial bytes straight over the struct. The field reads in
// these tests only hold if KamoraRecord's layout matches the description's layout, which the size
// and offset tests below pin down.
KamoraRecord initialRecord(const EffectDescription& d) {
    KamoraRecord r;
    orv::buildInitialRecord(d, reinterpret_cast<unsigned char*>(&r));
    return r;
}

// Decibels map linearly from -96..0 dB onto 0..1. For example, 0 dB gives 1 and -6 dB gives 90/96
// = 0.9375.
float dbValue(double db) { return static_cast<float>((db + 96.0) / 96.0); }
// Delay cells are checked against the mapping's own Hz conversion rather than a fixed number.
float hzValue(double hz) { return static_cast<float>(delayValueForHz(hz)); }
// Percent is divided by 100 and then passed through the inverse feedback curve, so 90 % enters as
// 0.9.
float percentValue(double pct) { return static_cast<float>(feedbackCurveInverse(pct / 100.0)); }

// One factory row in the units of the panel, as the builds' tables hold it.
struct Row {
    // The fields are in the order of the brace initializers below: volume in dB, master delay,
    // five delays in Hz, master resonance, five resonances in percent, master filter, and five
    // filter cutoffs in Hz.
    double volumeDb, masterDelay, delayHz[5], masterRes, resPct[5], masterFil, filterHz[5];
};

// Checks a slot against the record's encodings of a row. Master delay is halved (1.2 becomes 0.6).
// Master resonance is moved from 0.8..1.2 onto 0..1 (0.98 becomes 0.45). Master filter is divided
// by 1.2 (1 becomes 0.8333). Cutoffs are divided by 20000 Hz. Values sit at 0 (master delay), 1-5,
// 6 (master resonance), 7-11, 12 (master filter) and 13-17.
void expectSlotHolds(const KamoraSlot& s, const Row& row, const std::string& where) {
    SCOPED_TRACE(where);
    // Factory slots are expected in state 2, unlike the 1 that a save writes in the effect tests.
    EXPECT_EQ(s.state, 2);
    EXPECT_FLOAT_EQ(s.volume, dbValue(row.volumeDb));
    EXPECT_FLOAT_EQ(s.values[0], static_cast<float>(row.masterDelay / 2.0));
    EXPECT_FLOAT_EQ(s.values[6], static_cast<float>((row.masterRes - 0.8) / 0.4));
    EXPECT_FLOAT_EQ(s.values[12], static_cast<float>(row.masterFil / 1.2));
    for (int k = 0; k < 5; ++k) {
        // Delay and resonance cells pass through curves, so they are compared within 1e-6 rather
        // than as exact floats.
        EXPECT_NEAR(s.values[1 + k], hzValue(row.delayHz[k]), 1e-6f) << k;
        EXPECT_NEAR(s.values[7 + k], percentValue(row.resPct[k]), 1e-6f) << k;
        EXPECT_FLOAT_EQ(s.values[13 + k], static_cast<float>(row.filterHz[k] / 20000.0)) << k;
    }
    EXPECT_EQ(s.wetDry, 1.0f);
    EXPECT_FLOAT_EQ(s.speed, 1.0f / 30.0f);
}

TEST(KamoraDescription, IsAcceptedByTheEngineForBothBuilds) {
    EXPECT_TRUE(orv::descriptionIsSound(kamoraStereoDescription()));
    EXPECT_TRUE(orv::descriptionIsSound(kamoraMonoDescription()));
    // The lookup by channel count must return the very same static objects, so 2 selects the
    // stereo build and 1 selects the mono build.
    EXPECT_EQ(&kamoraDescription(2), &kamoraStereoDescription());
    EXPECT_EQ(&kamoraDescription(1), &kamoraMonoDescription());
    EXPECT_EQ(kamoraStereoDescription().layout.recordSize, 6452u);
    EXPECT_EQ(kamoraStereoDescription().layout.slotSize, 376u);
}

TEST(KamoraDescription, MorphsTwentyValuesInTheOrderTheyAreApplied) {
    const EffectDescription& d = kamoraStereoDescription();
    std::vector<int> order;
    for (int j = 0; j < d.morphCount; ++j) order.push_back(d.morph[j].param);
    // The whole sequence is compared, so swapping any two morph entries fails, as well as changing
    // the count of 20.
    const std::vector<int> expected = {5, 11, 17, 4, 6, 12, 18, 7, 13, 19, 8, 14, 20, 9, 15, 21, 10, 16, 22, 3};
    EXPECT_EQ(order, expected);
}

TEST(KamoraDescription, PlacesEveryValueInTheRecordAndSlot) {
    const EffectDescription& d = kamoraStereoDescription();
    // The 18 resonator values fill the record from offset 0 as 4-byte floats in parameter order,
    // so they end at 18 × 4 = 72, where the volume begins.
    for (int p = kMasterDelay; p <= kFirstFilter + 4; ++p) EXPECT_EQ(d.recordField[p].offset, 4 * (p - kMasterDelay)) << p;
    EXPECT_EQ(d.recordField[kVolume].offset, 72);
    EXPECT_EQ(d.recordField[kSuperSlide].offset, 76);
    EXPECT_EQ(d.recordField[kInterSpeed].offset, 80);
    EXPECT_EQ(d.recordField[kLoadSpeed].offset, 84);
    // Load speed is stored as a 16-bit flag, which is why the record carries loadSpeedPadding
    // beside it.
    EXPECT_EQ(d.recordField[kLoadSpeed].type, orv::FieldType::Flag16);
    EXPECT_EQ(d.recordField[kWetDry].offset, 88);
    // The preset parameter has no place in the record.
    EXPECT_EQ(d.recordField[kPreset].type, orv::FieldType::None);
    for (int j = 0; j < d.morphCount; ++j) {
        const int p = d.morph[j].param;
        // Inside a slot, values sit 4 bytes later than in the record, so master delay moves from 0
        // to 4. Volume sits at 76 and wet/dry at 80, which differ from their record offsets.
        const int expected = p == kVolume ? 76 : p == kWetDry ? 80 : 4 + 4 * (p - kMasterDelay);
        EXPECT_EQ(d.morph[j].slot.offset, expected) << p;
    }
    // The per-slot sync table starts at 88 and runs to the slot size: 376 - 88 = 288 bytes, the
    // same span as the record's table from 124 to 412.
    EXPECT_EQ(d.layout.slotSpeed.offset, 84);
    EXPECT_EQ(d.layout.slotSyncOffset, 88u);
    // The assignment runs from 92 to 124, which is 32 bytes for the 8 entries checked in the next
    // test.
    EXPECT_EQ(d.layout.assignmentOffset, 92u);
    EXPECT_EQ(d.layout.syncOffset, 124u);
    EXPECT_EQ(d.layout.slotsOffset, 412u);
    // 412 + 16 × 376 = 6428, so the name directly follows the sixteenth slot and takes the last 24
    // bytes up to 6452.
    EXPECT_EQ(d.layout.nameOffset, 6428u);
}

TEST(KamoraDescription, FreshProgramTakesFactoryRowOne) {
    // The live values equal row 1: master delay 1 becomes 0.5, 1000 Hz about 0.5014, 90 % about
    // 0.595, 20000 Hz gives 1, and master filter 1 becomes 0.8333. Slider and speed stay 0,
    // whereas the slot holds a speed of 1/30.
    const KamoraRecord r = initialRecord(kamoraStereoDescription());
    EXPECT_EQ(r.volume, 1.0f);
    EXPECT_EQ(r.values[0], 0.5f);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(r.values[1 + k], 0.5014f, 1e-4f);
        EXPECT_NEAR(r.values[7 + k], 0.595f, 1e-3f);
        EXPECT_EQ(r.values[13 + k], 1.0f);
    }
    EXPECT_EQ(r.values[6], 0.5f);
    EXPECT_NEAR(r.values[12], 0.8333f, 1e-4f);
    EXPECT_EQ(r.wetDry, 1.0f);
    EXPECT_EQ(r.slider, 0.0f);
    EXPECT_EQ(r.speed, 0.0f);
    EXPECT_EQ(r.loadSpeed, 0);
    EXPECT_EQ(r.loadSpeedPadding, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.assignment[i], i);
    for (int p = 0; p < 24; ++p) {
        // Only inter speed is syncable. Count 1 and note index 4 are checked for all 24 entries,
        // both in the record and in slot 9's table.
        EXPECT_EQ(r.sync[p].syncable, p == kInterSpeed ? 1 : 0) << p;
        EXPECT_EQ(r.sync[p].syncOn, 0);
        EXPECT_EQ(r.sync[p].count, 1);
        EXPECT_EQ(r.sync[p].noteIndex, 4);
        EXPECT_EQ(r.slots[9].sync[p].syncable, p == kInterSpeed ? 1 : 0) << p;
    }
    EXPECT_STREQ(r.name, "Init KamoraStereo");
    EXPECT_STREQ(initialRecord(kamoraMonoDescription()).name, "Init Kamora");
}

TEST(KamoraDescription, SlotsHoldTheSixteenFactoryRows) {
    const KamoraRecord r = initialRecord(kamoraStereoDescription());
    // Six rows are checked whole, and two further rows are spot-checked by a single cell each
    // below.
    const Row row1 = {0, 1, {1000, 1000, 1000, 1000, 1000}, 1, {90, 90, 90, 90, 90}, 1,
                      {20000, 20000, 20000, 20000, 20000}};
    const Row row4 = {0, .77, {45, 75, 127, 61, 49}, .8, {92, 92, 94, 91, 89}, 1,
                      {20000, 20000, 20000, 20000, 20000}};
    const Row row7 = {-10, 1.5, {50, 100, 150, 200, 250}, .88, {100, 100, 100, 100, 100}, .39,
                      {20000, 20000, 20000, 20000, 20000}};
    const Row row10 = {0, .38, {100, 195, 480, 2005, 10300}, .98, {100, 100, 100, 99.7, 99.7}, 1.2,
                       {6111, 10350, 14352, 16470, 18117}};
    const Row row12 = {-12, 1, {45, 93, 186, 234, 328}, .98, {98, 99, 100, 100, 100}, 1,
                       {20000, 20000, 20000, 20000, 20000}};
    const Row row16 = {0, 1.2, {200, 320, 440, 560, 680}, .92, {100, 100, 100, 100, 100}, 1,
                       {20000, 20000, 20000, 20000, 20000}};
    expectSlotHolds(r.slots[0], row1, "slot 1");
    expectSlotHolds(r.slots[3], row4, "slot 4");
    expectSlotHolds(r.slots[6], row7, "slot 7");
    expectSlotHolds(r.slots[9], row10, "slot 10");
    expectSlotHolds(r.slots[11], row12, "slot 12");
    expectSlotHolds(r.slots[15], row16, "slot 16");
    EXPECT_FLOAT_EQ(r.slots[8].values[4], hzValue(7696));
    EXPECT_FLOAT_EQ(r.slots[5].volume, dbValue(-20));
}

// After three volumes and the name are copied from stereo, memcmp over the whole struct requires
// every other byte, padding included, to be identical.
TEST(KamoraDescription, MonoDiffersInThreeVolumeCellsOnly) {
    const KamoraRecord stereo = initialRecord(kamoraStereoDescription());
    const KamoraRecord mono = initialRecord(kamoraMonoDescription());
    EXPECT_FLOAT_EQ(stereo.slots[7].volume, dbValue(-6));
    EXPECT_FLOAT_EQ(mono.slots[7].volume, dbValue(-12));
    EXPECT_FLOAT_EQ(stereo.slots[9].volume, dbValue(0));
    EXPECT_FLOAT_EQ(mono.slots[9].volume, dbValue(-6));
    EXPECT_FLOAT_EQ(stereo.slots[15].volume, dbValue(0));
    EXPECT_FLOAT_EQ(mono.slots[15].volume, dbValue(-12));
    KamoraRecord patched = mono;
    for (int k : {7, 9, 15}) patched.slots[k].volume = stereo.slots[k].volume;
    std::memcpy(patched.name, stereo.name, sizeof patched.name);
    EXPECT_EQ(std::memcmp(&patched, &stereo, sizeof stereo), 0);
}

TEST(KamoraDescription, EarlierRecordsKeepTheirValuesSlotsAndName) {
    const EffectDescription& d = kamoraStereoDescription();
    KamoraEarlierRecord earlier;
    // Zeroing first gives every field not set below a known value, which makes the later
    // comparisons deterministic.
    std::memset(&earlier, 0, sizeof earlier);
    // Each value differs (0.01, 0.02, …), so any shifted or dropped field in the conversion shows
    // up.
    for (int i = 0; i < kResonatorValueCount; ++i) earlier.values[i] = 0.01f * static_cast<float>(i + 1);
    earlier.volume = 0.7f;
    earlier.slider = 0.3f;
    earlier.speed = 0.2f;
    earlier.loadSpeed = 1;
    earlier.wetDry = 0.4f;
    // The assignment is reversed (15, 14, …) so that it cannot pass by matching the initial
    // identity order.
    for (int i = 0; i < 8; ++i) earlier.assignment[i] = 15 - i;
    for (int k = 0; k < 16; ++k) {
        earlier.slots[k].state = 1;
        earlier.slots[k].values[3] = 0.05f * static_cast<float>(k);
        earlier.slots[k].volume = 0.25f;
        earlier.slots[k].wetDry = 0.5f;
        earlier.slots[k].speed = 0.125f;
    }
    std::strcpy(earlier.name, "Old sound");

    // The test stops here on a size mismatch, so convert never reads the struct with the wrong
    // layout.
    ASSERT_EQ(d.previous.recordSize, 1556u);
    // The conversion writes over an initial record, so whatever the earlier format lacks keeps its
    // initial value.
    KamoraRecord r = initialRecord(d);
    d.previous.convert(reinterpret_cast<const unsigned char*>(&earlier), reinterpret_cast<unsigned char*>(&r));
    for (int i = 0; i < kResonatorValueCount; ++i) EXPECT_EQ(r.values[i], earlier.values[i]);
    EXPECT_EQ(r.volume, 0.7f);
    EXPECT_EQ(r.slider, 0.3f);
    EXPECT_EQ(r.speed, 0.2f);
    EXPECT_EQ(r.loadSpeed, 1);
    EXPECT_EQ(r.wetDry, 0.4f);
    EXPECT_EQ(r.assignment[0], 15);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(r.slots[k].state, 1);
        EXPECT_EQ(r.slots[k].values[3], 0.05f * static_cast<float>(k));
        EXPECT_EQ(r.slots[k].volume, 0.25f);
        EXPECT_EQ(r.slots[k].wetDry, 0.5f);
        EXPECT_EQ(r.slots[k].speed, 0.125f);
        // The earlier format had no tables: the defaults stay.
        EXPECT_EQ(r.slots[k].sync[kInterSpeed].syncable, 1);
        EXPECT_EQ(r.slots[k].sync[kInterSpeed].noteIndex, 4);
    }
    EXPECT_EQ(r.sync[kInterSpeed].syncable, 1);
    EXPECT_STREQ(r.name, "Old sound");
}

}  // namespace
