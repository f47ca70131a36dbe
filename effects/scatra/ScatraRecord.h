// Scatra's program record and preset slot: the chunk and preset-file payload of both
// builds, little-endian and without gaps. The effect's own head (ten values, slider,
// speed, load-speed switch and the mix after it) fills the first 56 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presets/ProgramRecords.h"

namespace orv::scatra {

#pragma pack(push, 1)
struct ScatraSlot {
    std::int32_t state;
    float values[11];  // fragment .. stereo, gain, wet/dry: the morph order
    float speed;       // slide time in seconds / 30
    TempoSyncEntry sync[kSyncEntryCount];
};
#pragma pack(pop)

// The first nine values in morph order, then the gain as the level.
using ScatraRecord = LevelAndMixRecord<9, ScatraSlot>;

static_assert(sizeof(ScatraSlot) == 340, "a Scatra slot is 85 words");
static_assert(offsetof(ScatraSlot, values) == 4 && offsetof(ScatraSlot, speed) == 48 && offsetof(ScatraSlot, sync) == 52);

static_assert(sizeof(ScatraRecord) == 5840, "a Scatra record is 1460 words");
static_assert(offsetof(ScatraRecord, volume) == 36 && offsetof(ScatraRecord, slider) == 40);
static_assert(offsetof(ScatraRecord, speed) == 44 && offsetof(ScatraRecord, loadSpeed) == 48);
static_assert(offsetof(ScatraRecord, wetDry) == 52 && offsetof(ScatraRecord, assignment) == 56);
static_assert(offsetof(ScatraRecord, sync) == 88 && offsetof(ScatraRecord, slots) == 376);
static_assert(offsetof(ScatraRecord, name) == 5816);

// The earlier record, without synchronisation tables: the same 56-byte head and slider
// assignments, sixteen slots of 13 words (state, values, speed) and the name.
constexpr std::uint32_t kEarlierRecordSize = 944;
constexpr std::uint32_t kEarlierSlotsOffset = 88;
constexpr std::uint32_t kEarlierSlotSize = 52;
constexpr std::uint32_t kEarlierNameOffset = kEarlierSlotsOffset + kSlotCount * kEarlierSlotSize;
static_assert(kEarlierNameOffset + kProgramNameSize == kEarlierRecordSize);
static_assert(recordSizeWithoutTables<ScatraRecord, ScatraSlot>() == kEarlierRecordSize);
static_assert(offsetof(ScatraSlot, sync) == kEarlierSlotSize, "an earlier slot is a slot without its entries");

}  // namespace orv::scatra
