// The record layouts of the other builds of the family, checked against their published
// sizes and offsets, and carried through the engine: the engine must hold their 16-bit
// flags, their fields after the load-speed switch and the stereo Stratel slot's padding.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/presets/TestEffect.h"

namespace {

using orv::TempoSyncEntry;
using orv::floatAt;
using orv::flagAt;
using std::int16_t;
using std::int32_t;

#pragma pack(push, 1)
// The stereo slot ends its flags at 40 and needs four zero bytes so its sync entries start at 44;
// (332 - 44) / 24 shows each TempoSyncEntry takes 12 bytes.
struct StratelStereoSlot {
    int32_t state;
    float lHigh, lLow, lGain, rHigh, rLow, rGain, wetDry, speed;
    int16_t lReject, rReject;
    int32_t padding;  // four bytes of zero after the reject flags; the entries start at 44
    TempoSyncEntry sync[24];
};
// The 16-bit flags each carry a 16-bit pad, so every float after them stays on a four-byte
// boundary.
struct StratelStereoRecord {
    float lHigh, lLow, lCenter, lBw;
    int16_t lReject, lRejectPad;
    float lGain, rHigh, rLow, rCenter, rBw;
    int16_t rReject, rRejectPad;
    float rGain;
    int16_t link, linkPad;
    float slider, speed;
    int16_t loadSpeed, loadSpeedPad;
    float wetDry;
    int32_t assignment[8];
    TempoSyncEntry sync[24];
    StratelStereoSlot slots[16];
    char name[24];
};
// Unlike the stereo slot, the mono slot puts its reject flag between the float fields.
struct StratelMonoSlot {
    int32_t state;
    float high, low;
    int16_t reject, rejectPad;
    float gain, wetDry, speed;
    TempoSyncEntry sync[24];
};
struct StratelMonoRecord {
    float high, low, center, bw;
    int16_t reject, rejectPad;
    float gain, slider, speed;
    int16_t loadSpeed, loadSpeedPad;
    float wetDry;
    int32_t assignment[8];
    TempoSyncEntry sync[24];
    StratelMonoSlot slots[16];
    char name[24];
};
// The slot keeps eleven values where the record keeps ten, because wet/dry is the eleventh value
// in the slot but a separate field in the record.
struct ScatraSlot {
    int32_t state;
    float values[11];  // fragment .. gain, wet/dry
    float speed;
    TempoSyncEntry sync[24];
};
struct ScatraRecord {
    float values[10];  // fragment .. stereo, gain
    float slider, speed;
    int16_t loadSpeed, loadSpeedPad;
    float wetDry;
    int32_t assignment[8];
    TempoSyncEntry sync[24];
    ScatraSlot slots[16];
    char name[24];
};
struct KamoraSlot {
    int32_t state;
    float values[18];
    float volume, wetDry, speed;
    TempoSyncEntry sync[24];
};
// The record has slider and speed after volume, while the slot has wet/dry and speed, so record
// and slot offsets differ after volume.
struct KamoraRecord {
    float values[18];
    float volume, slider, speed;
    int16_t loadSpeed, loadSpeedPad;
    float wetDry;  // after the load-speed switch in this record
    int32_t assignment[8];
    TempoSyncEntry sync[24];
    KamoraSlot slots[16];
    char name[24];
};
#pragma pack(pop)

// The packed structs must match these sizes and offsets exactly; any drift stops the build before
// the engine is handed a wrong layout.
static_assert(sizeof(StratelStereoSlot) == 332 && offsetof(StratelStereoSlot, lReject) == 36 &&
              offsetof(StratelStereoSlot, rReject) == 38 && offsetof(StratelStereoSlot, sync) == 44 &&
              offsetof(StratelStereoSlot, speed) == 32 && offsetof(StratelStereoSlot, wetDry) == 28);
// Worked sum: 68 bytes of header fields, 32 of assignments, 288 of sync entries, 16 × 332 of slots
// and 24 of name give 5724.
static_assert(sizeof(StratelStereoRecord) == 5724 && offsetof(StratelStereoRecord, lReject) == 16 &&
              offsetof(StratelStereoRecord, rReject) == 40 && offsetof(StratelStereoRecord, link) == 48 &&
              offsetof(StratelStereoRecord, slider) == 52 && offsetof(StratelStereoRecord, loadSpeed) == 60 &&
              offsetof(StratelStereoRecord, wetDry) == 64 && offsetof(StratelStereoRecord, assignment) == 68);
static_assert(sizeof(StratelMonoSlot) == 316 && offsetof(StratelMonoSlot, reject) == 12 &&
              offsetof(StratelMonoSlot, gain) == 16 && offsetof(StratelMonoSlot, speed) == 24 &&
              offsetof(StratelMonoSlot, sync) == 28);
static_assert(sizeof(StratelMonoRecord) == 5440 && offsetof(StratelMonoRecord, slider) == 24 &&
              offsetof(StratelMonoRecord, loadSpeed) == 32 && offsetof(StratelMonoRecord, wetDry) == 36 &&
              offsetof(StratelMonoRecord, assignment) == 40);
static_assert(sizeof(ScatraSlot) == 340 && offsetof(ScatraSlot, speed) == 48 && offsetof(ScatraSlot, sync) == 52);
static_assert(sizeof(ScatraRecord) == 5840 && offsetof(ScatraRecord, slider) == 40 &&
              offsetof(ScatraRecord, loadSpeed) == 48 && offsetof(ScatraRecord, wetDry) == 52 &&
              offsetof(ScatraRecord, assignment) == 56);
static_assert(sizeof(KamoraSlot) == 376 && offsetof(KamoraSlot, volume) == 76 && offsetof(KamoraSlot, speed) == 84 &&
              offsetof(KamoraSlot, sync) == 88);
static_assert(sizeof(KamoraRecord) == 6452 && offsetof(KamoraRecord, volume) == 72 &&
              offsetof(KamoraRecord, loadSpeed) == 84 && offsetof(KamoraRecord, wetDry) == 88 &&
              offsetof(KamoraRecord, assignment) == 92 && offsetof(KamoraRecord, name) == 6428);

// Fields common to every build; only parameter 2, the speed, may follow the tempo.
orv::EffectDescription base(int32_t params, int32_t loadSpeed) {
    orv::EffectDescription d;
    d.defaultProgramName = "Init Family";
    d.numParams = params;
    d.loadSpeedIndex = loadSpeed;
    d.syncableMask = 1u << 2;
    return d;
}

// Morph entries are appended in call order, so the order of addMorph calls fixes the morph index
// of each parameter.
void addMorph(orv::EffectDescription& d, int32_t param, orv::Field record, orv::Field slot) {
    d.recordField[param] = record;
    d.morph[d.morphCount++] = {param, slot};
}

orv::EffectDescription stratelStereo() {
    using R = StratelStereoRecord;
    using S = StratelStereoSlot;
    orv::EffectDescription d = base(21, 20);
    d.layout = orv::standardLayout<R, S>();
    // Slider, speed, center and link are mapped to the record only, so presets store them but a
    // slot load does not change them.
    d.recordField[1] = floatAt(offsetof(R, slider));
    d.recordField[2] = floatAt(offsetof(R, speed));
    // flagAt marks a 16-bit flag, which the engine must read and write as two bytes, not four.
    d.recordField[20] = flagAt(offsetof(R, loadSpeed));
    d.recordField[7] = floatAt(offsetof(R, lCenter));
    d.recordField[16] = flagAt(offsetof(R, link));
    addMorph(d, 5, floatAt(offsetof(R, lHigh)), floatAt(offsetof(S, lHigh)));
    addMorph(d, 6, floatAt(offsetof(R, lLow)), floatAt(offsetof(S, lLow)));
    addMorph(d, 9, flagAt(offsetof(R, lReject)), flagAt(offsetof(S, lReject)));
    addMorph(d, 4, floatAt(offsetof(R, lGain)), floatAt(offsetof(S, lGain)));
    addMorph(d, 11, floatAt(offsetof(R, rHigh)), floatAt(offsetof(S, rHigh)));
    addMorph(d, 12, floatAt(offsetof(R, rLow)), floatAt(offsetof(S, rLow)));
    addMorph(d, 15, flagAt(offsetof(R, rReject)), flagAt(offsetof(S, rReject)));
    addMorph(d, 10, floatAt(offsetof(R, rGain)), floatAt(offsetof(S, rGain)));
    addMorph(d, 3, floatAt(offsetof(R, wetDry)), floatAt(offsetof(S, wetDry)));
    return d;
}

orv::EffectDescription stratelMono() {
    using R = StratelMonoRecord;
    using S = StratelMonoSlot;
    orv::EffectDescription d = base(11, 10);
    d.layout = orv::standardLayout<R, S>();
    d.recordField[1] = floatAt(offsetof(R, slider));
    d.recordField[2] = floatAt(offsetof(R, speed));
    d.recordField[10] = flagAt(offsetof(R, loadSpeed));
    addMorph(d, 5, floatAt(offsetof(R, high)), floatAt(offsetof(S, high)));
    addMorph(d, 6, floatAt(offsetof(R, low)), floatAt(offsetof(S, low)));
    addMorph(d, 9, flagAt(offsetof(R, reject)), flagAt(offsetof(S, reject)));
    addMorph(d, 4, floatAt(offsetof(R, gain)), floatAt(offsetof(S, gain)));
    addMorph(d, 3, floatAt(offsetof(R, wetDry)), floatAt(offsetof(S, wetDry)));
    return d;
}

orv::EffectDescription scatra() {
    using R = ScatraRecord;
    using S = ScatraSlot;
    orv::EffectDescription d = base(15, 14);
    d.layout = orv::standardLayout<R, S>();
    d.recordField[1] = floatAt(offsetof(R, slider));
    d.recordField[2] = floatAt(offsetof(R, speed));
    d.recordField[14] = flagAt(offsetof(R, loadSpeed));
    // Parameters 5 to 13 and then 4 take the ten record values in record order.
    const int32_t order[10] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 4};  // fragment .. stereo, gain
    for (int i = 0; i < 10; ++i)
        addMorph(d, order[i], floatAt(offsetof(R, values) + 4 * i), floatAt(offsetof(S, values) + 4 * i));
    // Wet/dry comes from the record's own field but from the eleventh slot value at offset 40.
    addMorph(d, 3, floatAt(offsetof(R, wetDry)), floatAt(offsetof(S, values) + 40));
    return d;
}

orv::EffectDescription kamora() {
    using R = KamoraRecord;
    using S = KamoraSlot;
    orv::EffectDescription d = base(24, 23);
    d.layout = orv::standardLayout<R, S>();
    d.recordField[1] = floatAt(offsetof(R, slider));
    d.recordField[2] = floatAt(offsetof(R, speed));
    d.recordField[23] = flagAt(offsetof(R, loadSpeed));
    // Parameter p sits at values[p - 5], so parameters 5 to 22 cover all 18 values.
    auto value = [&](int32_t p) {
        addMorph(d, p, floatAt(offsetof(R, values) + 4 * (p - 5)), floatAt(offsetof(S, values) + 4 * (p - 5)));
    };
    // The calls interleave three groups of six (5, 11, 17, then 4, then 6, 12, 18 and so on), so
    // morph order differs from record order; 20 morph entries result.
    value(5);
    value(11);
    value(17);
    addMorph(d, 4, floatAt(offsetof(R, volume)), floatAt(offsetof(S, volume)));
    for (int k = 1; k <= 5; ++k) {
        value(5 + k);
        value(11 + k);
        value(17 + k);
    }
    addMorph(d, 3, floatAt(offsetof(R, wetDry)), floatAt(offsetof(S, wetDry)));
    return d;
}

// recordSize checks the engine's view of the layout, and slotsOffset and slotSize locate a given
// slot inside a saved chunk.
struct Build {
    const char* name;
    orv::EffectDescription (*describe)();
    std::size_t recordSize;
    std::size_t slotsOffset;
    std::size_t slotSize;
};

// Lets the test output name the build instead of dumping its bytes.
void PrintTo(const Build& build, std::ostream* os) {
    *os << build.name;
}

class FamilyLayouts : public testing::TestWithParam<Build> {};

TEST_P(FamilyLayouts, TheEngineCarriesTheRecordByteForByte) {
    static orv::EffectDescription d;  // the effect keeps a reference for its whole life
    d = GetParam().describe();
    // Checks the description before any effect is built on it.
    ASSERT_TRUE(orv::descriptionIsSound(d));
    orvtest::TestEffect effect(d);
    ASSERT_EQ(static_cast<std::size_t>(effect.recordSize()), GetParam().recordSize);
    for (int j = 0; j < d.morphCount; ++j)
        effect.setParameter(d.morph[j].param, 0.75f - 0.02f * static_cast<float>(j));
    effect.setProgramName("Family");
    // Saves the current sound into slot 6, the slot the checks below read.
    effect.presetAction(6, orv::kActionSave);

    const std::vector<unsigned char> saved = effect.chunk(true);
    // For the stereo Stratel, 388 + 6 × 332 puts slot 6 at byte 2380 of the chunk.
    const unsigned char* slot = saved.data() + GetParam().slotsOffset + 6 * GetParam().slotSize;
    for (int j = 0; j < d.morphCount; ++j) {
        // The flag parameters here get values of 0.63 or more and come back as 1.0; float fields
        // come back exactly.
        const float expected = d.morph[j].slot.type == orv::FieldType::Flag16 ? 1.0f : 0.75f - 0.02f * j;
        EXPECT_EQ(orv::readField(slot, d.morph[j].slot), expected) << j;
    }
    orvtest::TestEffect other(d);
    // A second effect built on the same description must reproduce the chunk byte for byte.
    other.putChunk(saved, true);
    EXPECT_EQ(other.chunk(true), saved);
    EXPECT_EQ(other.name(), "Family");
}

INSTANTIATE_TEST_SUITE_P(
    Builds, FamilyLayouts,
    testing::Values(Build{"StratelStereo", stratelStereo, 5724, offsetof(StratelStereoRecord, slots), 332},
                    Build{"Stratel", stratelMono, 5440, offsetof(StratelMonoRecord, slots), 316},
                    Build{"Scatra", scatra, 5840, offsetof(ScatraRecord, slots), 340},
                    Build{"Kamora", kamora, 6452, offsetof(KamoraRecord, slots), 376}),
    [](const testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

TEST(FamilyLayouts, TheStereoStratelSlotKeepsItsPaddingZero) {
    static const orv::EffectDescription d = stratelStereo();
    // 0xEE in every byte shows which bytes fillFactorySlot writes.
    std::vector<unsigned char> slot(sizeof(StratelStereoSlot), 0xEE);
    orv::fillFactorySlot(d, slot.data(), 3);
    const auto* s = reinterpret_cast<const StratelStereoSlot*>(slot.data());
    // The padding between the reject flags and the sync entries is written as zero, not left as
    // the fill.
    EXPECT_EQ(s->padding, 0);
    EXPECT_EQ(s->state, 2);
    // Entry 2 is syncable because base marks only parameter 2; entry 3 is not.
    EXPECT_EQ(s->sync[2].syncable, 1);
    EXPECT_EQ(s->sync[3].syncable, 0);
}

}  // namespace
