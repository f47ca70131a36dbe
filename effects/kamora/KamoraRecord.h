// Kamora's program record and preset slot: the chunk and preset-file payload of both
// builds, little-endian and without gaps. Unlike the common layout, the record keeps
// " Volume " after the 18 resonator values and "wet/dry" after the load-speed switch,
// and a slot keeps both after its 18 values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presets/ProgramRecords.h"

namespace orv::kamora {

constexpr int kResonatorValueCount = 18;  // "mast del", delays, "mast res", feedbacks, "mast fil", dampings

#pragma pack(push, 1)
struct KamoraSlot {
    std::int32_t state;
    float values[kResonatorValueCount];
    float volume;
    float wetDry;
    float speed;
    TempoSyncEntry sync[kSyncEntryCount];
};

// The earlier format: the same record and slots without their synchronisation tables.
struct KamoraEarlierSlot {
    std::int32_t state;
    float values[kResonatorValueCount];
    float volume;
    float wetDry;
    float speed;
};

struct KamoraEarlierRecord {
    float values[kResonatorValueCount];
    float volume;
    float slider;
    float speed;
    std::int16_t loadSpeed;
    std::int16_t loadSpeedPadding;
    float wetDry;
    std::int32_t assignment[kSliderPositions];
    KamoraEarlierSlot slots[kSlotCount];
    char name[kProgramNameSize];
};
#pragma pack(pop)

// The resonator values, then " Volume " as the level.
using KamoraRecord = LevelAndMixRecord<kResonatorValueCount, KamoraSlot>;

static_assert(sizeof(KamoraSlot) == 376, "a Kamora slot is 94 words");
static_assert(offsetof(KamoraSlot, values) == 4 && offsetof(KamoraSlot, volume) == 76);
static_assert(offsetof(KamoraSlot, wetDry) == 80 && offsetof(KamoraSlot, speed) == 84 && offsetof(KamoraSlot, sync) == 88);

static_assert(sizeof(KamoraRecord) == 6452, "a Kamora record is 1613 words");
static_assert(offsetof(KamoraRecord, volume) == 72 && offsetof(KamoraRecord, slider) == 76);
static_assert(offsetof(KamoraRecord, loadSpeed) == 84 && offsetof(KamoraRecord, wetDry) == 88);
static_assert(offsetof(KamoraRecord, assignment) == 92 && offsetof(KamoraRecord, sync) == 124);
static_assert(offsetof(KamoraRecord, slots) == 412 && offsetof(KamoraRecord, name) == 6428);

static_assert(sizeof(KamoraEarlierSlot) == offsetof(KamoraSlot, sync));
static_assert(sizeof(KamoraEarlierRecord) == 1556, "the earlier record size chunks may still carry");
static_assert(recordSizeWithoutTables<KamoraRecord, KamoraSlot>() == sizeof(KamoraEarlierRecord));
static_assert(offsetof(KamoraEarlierRecord, slots) == offsetof(KamoraRecord, sync));

}  // namespace orv::kamora
