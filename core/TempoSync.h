// Tempo synchronisation of time-like parameters: the per-parameter entry stored in
// programs, slots and chunks, and the note values a synchronised parameter steps through.
#pragma once

#include <cstdint>

namespace orv {

#pragma pack(push, 1)
struct TempoSyncEntry {
    std::int16_t syncable;   // non-zero when the parameter may follow the tempo
    std::int16_t syncOn;     // non-zero while it follows the tempo
    std::int32_t count;      // multiplier: number of bars, or 1; 0 means zero length
    std::int32_t noteIndex;  // row of the note-value table; 0 means whole bars
};
#pragma pack(pop)
static_assert(sizeof(TempoSyncEntry) == 12, "TempoSyncEntry is 12 bytes in every record");

constexpr TempoSyncEntry kDefaultSyncEntry{0, 0, 1, 4};

struct NoteValue {
    const char* name;
    float fraction;  // length as a part of a whole note; row 0 (one bar) depends on the signature
};

constexpr int kNoteValueCount = 22;
constexpr int kBarsRow = 0;
constexpr int kMaxSyncBars = 19;
extern const NoteValue NoteValueTable[kNoteValueCount];

// A note index or count read from a chunk, file or host may be anything: these bring it
// back into the table (an index outside it counts as whole bars).
inline int sanitizedNoteIndex(std::int32_t noteIndex) {
    return noteIndex > 0 && noteIndex < kNoteValueCount ? noteIndex : kBarsRow;
}

}  // namespace orv
