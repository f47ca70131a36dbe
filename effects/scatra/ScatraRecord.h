// Scatra's program record and preset slot: the chunk and preset-file payload of both
// builds, little-endian and without gaps. The effect's own head (ten values, slider,
// speed, load-speed switch and the mix after it) fills the first 56 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presets/RecordFields.h"

namespace orv::scatra {

#pragma pack(push, 1)
struct ScatraSlot {
    std::int32_t state;
    float values[11];  // fragment .. stereo, gain, wet/dry: the morph order
    float speed;       // slide time in seconds / 30
    TempoSyncEntry sync[kSyncEntryCount];
};

struct ScatraRecord {
    float fragment, envelope, delay, iniPitch, finPitch, ranPitch, feedback, density, stereo, gain;
    float slider;
    float speed;
    std::int16_t loadSpeed;
    std::int16_t loadSpeedPadding;
    float wetDry;
    std::int32_t assignment[kSliderPositions];
    TempoSyncEntry sync[kSyncEntryCount];
    ScatraSlot slots[kSlotCount];
    char name[kProgramNameSize];
};
#pragma pack(pop)

static_assert(sizeof(ScatraSlot) == 340, "a Scatra slot is 85 words");
static_assert(offsetof(ScatraSlot, state) == 0);
static_assert(offsetof(ScatraSlot, values) == 4);
static_assert(offsetof(ScatraSlot, speed) == 48);
static_assert(offsetof(ScatraSlot, sync) == 52);

static_assert(sizeof(ScatraRecord) == 5840, "a Scatra record is 1460 words");
static_assert(offsetof(ScatraRecord, fragment) == 0);
static_assert(offsetof(ScatraRecord, envelope) == 4);
static_assert(offsetof(ScatraRecord, delay) == 8);
static_assert(offsetof(ScatraRecord, iniPitch) == 12);
static_assert(offsetof(ScatraRecord, finPitch) == 16);
static_assert(offsetof(ScatraRecord, ranPitch) == 20);
static_assert(offsetof(ScatraRecord, feedback) == 24);
static_assert(offsetof(ScatraRecord, density) == 28);
static_assert(offsetof(ScatraRecord, stereo) == 32);
static_assert(offsetof(ScatraRecord, gain) == 36);
static_assert(offsetof(ScatraRecord, slider) == 40);
static_assert(offsetof(ScatraRecord, speed) == 44);
static_assert(offsetof(ScatraRecord, loadSpeed) == 48);
static_assert(offsetof(ScatraRecord, wetDry) == 52);
static_assert(offsetof(ScatraRecord, assignment) == 56);
static_assert(offsetof(ScatraRecord, sync) == 88);
static_assert(offsetof(ScatraRecord, slots) == 376);
static_assert(offsetof(ScatraRecord, name) == 5816);

// The earlier record, without synchronisation tables: the same 56-byte head and slider
// assignments, sixteen slots of 13 words (state, values, speed) and the name.
constexpr std::uint32_t kEarlierRecordSize = 944;
constexpr std::uint32_t kEarlierHeadWords = 22;  // head and assignments
constexpr std::uint32_t kEarlierSlotsOffset = 88;
constexpr std::uint32_t kEarlierSlotSize = 52;
constexpr std::uint32_t kEarlierNameOffset = kEarlierSlotsOffset + kSlotCount * kEarlierSlotSize;
static_assert(kEarlierNameOffset + kProgramNameSize == kEarlierRecordSize);
static_assert(offsetof(ScatraSlot, sync) == kEarlierSlotSize, "an earlier slot is a slot without its entries");

}  // namespace orv::scatra
