// Helicor's program record and preset slot: the chunk and preset-file payload of both
// builds, little-endian and without gaps.
#pragma once

#include <cstddef>

#include "presets/RecordFields.h"

namespace orv::helicor {

using HelicorSlot = StandardSlot<18>;
using HelicorRecord = StandardRecord<18>;

// The record size of the earlier format that chunks may still carry.
constexpr std::uint32_t kEarlierRecordSize = 1420;

static_assert(sizeof(HelicorSlot) == 368, "a Helicor slot is 92 words");
static_assert(offsetof(HelicorSlot, state) == 0);
static_assert(offsetof(HelicorSlot, values) == 4);
static_assert(offsetof(HelicorSlot, speed) == 76);
static_assert(offsetof(HelicorSlot, sync) == 80);

static_assert(sizeof(HelicorRecord) == 6316, "a Helicor record is 1579 words");
static_assert(offsetof(HelicorRecord, values) == 0);
static_assert(offsetof(HelicorRecord, slider) == 72);
static_assert(offsetof(HelicorRecord, speed) == 76);
static_assert(offsetof(HelicorRecord, loadSpeed) == 80);
static_assert(offsetof(HelicorRecord, loadSpeedPadding) == 82);
static_assert(offsetof(HelicorRecord, assignment) == 84);
static_assert(offsetof(HelicorRecord, sync) == 116);
static_assert(offsetof(HelicorRecord, slots) == 404);
static_assert(offsetof(HelicorRecord, name) == 6292);

}  // namespace orv::helicor
