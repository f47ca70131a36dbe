// Stratel's program records and preset slots, the chunk and preset-file payload of each
// build, little-endian and without gaps. The effect's own head (edges, centres, widths,
// modes and gains of each channel, the stereo link, slider, speed, load-speed switch and
// the mix) comes first; the 16-bit flags are each followed by two bytes of zero. A stereo
// slot keeps four bytes of zero after its two reject flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "presets/RecordFields.h"

namespace orv::stratel {

#pragma pack(push, 1)
struct StereoSlot {
    std::int32_t state;
    float lHigh, lLow, lGain, rHigh, rLow, rGain, wetDry;
    float speed;  // slide time in seconds / 30
    std::int16_t lReject, rReject;
    std::int32_t padding;
    TempoSyncEntry sync[kSyncEntryCount];
};

struct StereoRecord {
    float lHigh, lLow, lCenter, lBw;
    std::int16_t lReject, lRejectPadding;
    float lGain;
    float rHigh, rLow, rCenter, rBw;
    std::int16_t rReject, rRejectPadding;
    float rGain;
    std::int16_t link, linkPadding;
    float slider, speed;
    std::int16_t loadSpeed, loadSpeedPadding;
    float wetDry;
    std::int32_t assignment[kSliderPositions];
    TempoSyncEntry sync[kSyncEntryCount];
    StereoSlot slots[kSlotCount];
    char name[kProgramNameSize];
};

struct MonoSlot {
    std::int32_t state;
    float high, low;
    std::int16_t reject, rejectPadding;
    float gain, wetDry;
    float speed;  // slide time in seconds / 30
    TempoSyncEntry sync[kSyncEntryCount];
};

struct MonoRecord {
    float high, low, center, bw;
    std::int16_t reject, rejectPadding;
    float gain, slider, speed;
    std::int16_t loadSpeed, loadSpeedPadding;
    float wetDry;
    std::int32_t assignment[kSliderPositions];
    TempoSyncEntry sync[kSyncEntryCount];
    MonoSlot slots[kSlotCount];
    char name[kProgramNameSize];
};
#pragma pack(pop)

static_assert(sizeof(StereoSlot) == 332, "a stereo slot is 83 words");
static_assert(offsetof(StereoSlot, lHigh) == 4 && offsetof(StereoSlot, lLow) == 8 && offsetof(StereoSlot, lGain) == 12);
static_assert(offsetof(StereoSlot, rHigh) == 16 && offsetof(StereoSlot, rLow) == 20 && offsetof(StereoSlot, rGain) == 24);
static_assert(offsetof(StereoSlot, wetDry) == 28 && offsetof(StereoSlot, speed) == 32);
static_assert(offsetof(StereoSlot, lReject) == 36 && offsetof(StereoSlot, rReject) == 38);
static_assert(offsetof(StereoSlot, sync) == 44);

static_assert(sizeof(StereoRecord) == 5724, "a stereo record is 1431 words");
static_assert(offsetof(StereoRecord, lHigh) == 0 && offsetof(StereoRecord, lLow) == 4);
static_assert(offsetof(StereoRecord, lCenter) == 8 && offsetof(StereoRecord, lBw) == 12);
static_assert(offsetof(StereoRecord, lReject) == 16 && offsetof(StereoRecord, lGain) == 20);
static_assert(offsetof(StereoRecord, rHigh) == 24 && offsetof(StereoRecord, rLow) == 28);
static_assert(offsetof(StereoRecord, rCenter) == 32 && offsetof(StereoRecord, rBw) == 36);
static_assert(offsetof(StereoRecord, rReject) == 40 && offsetof(StereoRecord, rGain) == 44);
static_assert(offsetof(StereoRecord, link) == 48 && offsetof(StereoRecord, slider) == 52);
static_assert(offsetof(StereoRecord, speed) == 56 && offsetof(StereoRecord, loadSpeed) == 60);
static_assert(offsetof(StereoRecord, wetDry) == 64 && offsetof(StereoRecord, assignment) == 68);
static_assert(offsetof(StereoRecord, sync) == 100 && offsetof(StereoRecord, slots) == 388);
static_assert(offsetof(StereoRecord, name) == 5700);

static_assert(sizeof(MonoSlot) == 316, "a mono slot is 79 words");
static_assert(offsetof(MonoSlot, high) == 4 && offsetof(MonoSlot, low) == 8 && offsetof(MonoSlot, reject) == 12);
static_assert(offsetof(MonoSlot, gain) == 16 && offsetof(MonoSlot, wetDry) == 20 && offsetof(MonoSlot, speed) == 24);
static_assert(offsetof(MonoSlot, sync) == 28);

static_assert(sizeof(MonoRecord) == 5440, "a mono record is 1360 words");
static_assert(offsetof(MonoRecord, high) == 0 && offsetof(MonoRecord, low) == 4);
static_assert(offsetof(MonoRecord, center) == 8 && offsetof(MonoRecord, bw) == 12);
static_assert(offsetof(MonoRecord, reject) == 16 && offsetof(MonoRecord, gain) == 20);
static_assert(offsetof(MonoRecord, slider) == 24 && offsetof(MonoRecord, speed) == 28);
static_assert(offsetof(MonoRecord, loadSpeed) == 32 && offsetof(MonoRecord, wetDry) == 36);
static_assert(offsetof(MonoRecord, assignment) == 40 && offsetof(MonoRecord, sync) == 72);
static_assert(offsetof(MonoRecord, slots) == 360 && offsetof(MonoRecord, name) == 5416);

// The earlier formats carry no synchronisation tables: the same head and assignments,
// sixteen shorter slots and the name. An earlier mono slot is a slot without its
// entries; an earlier stereo slot is twelve words, of which the first eleven are a
// slot's words before its entries.
constexpr std::uint32_t kEarlierStereoRecordSize = 892;
constexpr std::uint32_t kEarlierStereoSlotSize = 48;
constexpr std::uint32_t kEarlierMonoRecordSize = 544;
constexpr std::uint32_t kEarlierMonoSlotSize = 28;
static_assert(offsetof(StereoRecord, sync) + kSlotCount * kEarlierStereoSlotSize + kProgramNameSize ==
              kEarlierStereoRecordSize);
static_assert(offsetof(MonoRecord, sync) + kSlotCount * kEarlierMonoSlotSize + kProgramNameSize ==
              kEarlierMonoRecordSize);
static_assert(offsetof(StereoSlot, sync) <= kEarlierStereoSlotSize);
static_assert(offsetof(MonoSlot, sync) == kEarlierMonoSlotSize);

}  // namespace orv::stratel
