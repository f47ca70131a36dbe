// Operations on single records and slots, independent of any effect instance: fresh
// programs, factory slots, names, and the sanitising of what a record from outside holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "presets/EffectDescription.h"

namespace orv {

// Fills a slot from row `row` of the factory table and marks it as factory content.
void fillFactorySlot(const EffectDescription& d, unsigned char* slot, int row);

// A fresh program: row 0 values, the description's constants, assignments 0..7, default
// sync entries, slots from rows 0..15 and the name "Init <effect>".
void buildInitialRecord(const EffectDescription& d, unsigned char* record);

// The default entry of parameter p: synchronisable as the description says, off, 1, "T/1".
TempoSyncEntry defaultSyncEntry(const EffectDescription& d, int p);

// An entry as it may be used: the synchronisable flag comes from the description, never
// from the record; the on flag is 0 or 1; a note row outside the table gives the default
// entry and the count is held within 0..19.
TempoSyncEntry sanitizedSyncEntry(const EffectDescription& d, int p, const TempoSyncEntry& entry);

void readSyncEntries(const unsigned char* source, TempoSyncEntry* entries);
void writeSyncEntries(unsigned char* dest, const TempoSyncEntry* entries);

// A slider assignment as it may be used: a slot 0..15, or -1 for none.
std::int32_t sanitizedAssignment(std::int32_t slot);

// Program names: at most 23 characters and a closing zero; the rest of the field is zero.
void writeProgramName(const EffectDescription& d, unsigned char* record, const char* name);
// Reads the name into `out` (capacity outSize), stopping at 23 characters even when the
// record's field has no closing zero.
void readProgramName(const EffectDescription& d, const unsigned char* record, char* out, std::size_t outSize);

inline unsigned char* slotOf(const EffectDescription& d, unsigned char* record, int k) {
    return record + d.layout.slotsOffset + static_cast<std::size_t>(k) * d.layout.slotSize;
}
inline const unsigned char* slotOf(const EffectDescription& d, const unsigned char* record, int k) {
    return record + d.layout.slotsOffset + static_cast<std::size_t>(k) * d.layout.slotSize;
}

// Copies `count` 32-bit words from an earlier record into the same places of a record:
// the common part of the converters of earlier formats.
void copyWords(const unsigned char* earlier, unsigned char* record, int firstWord, int count);

// An earlier format that is this record without its synchronisation tables: the head up
// to the tables, sixteen slots without their entries, and the name. Converting it keeps
// the tables the record already holds.
template <class Record, class Slot>
constexpr std::uint32_t recordSizeWithoutTables() {
    return offsetof(Record, sync) + kSlotCount * offsetof(Slot, sync) + kProgramNameSize;
}

template <class Record, class Slot>
void convertRecordWithoutTables(const unsigned char* earlier, unsigned char* record) {
    constexpr std::size_t head = offsetof(Record, sync);
    constexpr std::size_t earlierSlot = offsetof(Slot, sync);
    std::memcpy(record, earlier, head);
    for (int k = 0; k < kSlotCount; ++k)
        std::memcpy(record + offsetof(Record, slots) + k * sizeof(Slot), earlier + head + k * earlierSlot, earlierSlot);
    std::memcpy(record + offsetof(Record, name), earlier + head + kSlotCount * earlierSlot, kProgramNameSize);
}

}  // namespace orv
