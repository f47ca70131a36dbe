#include "core/TempoSync.h"

namespace orv {

// Ordered from the longest to the shortest; "./" marks dotted and "T/" triplet values.
const NoteValue NoteValueTable[kNoteValueCount] = {
    {"bar", 1.0f},           {"./1", 3.0f / 2.0f},    {"1/1", 1.0f},          {"./2", 3.0f / 4.0f},
    {"T/1", 2.0f / 3.0f},    {"1/2", 1.0f / 2.0f},    {"./4", 3.0f / 8.0f},   {"T/2", 1.0f / 3.0f},
    {"1/4", 1.0f / 4.0f},    {"./8", 3.0f / 16.0f},   {"T/4", 1.0f / 6.0f},   {"1/8", 1.0f / 8.0f},
    {"./16", 3.0f / 32.0f},  {"T/8", 1.0f / 12.0f},   {"1/16", 1.0f / 16.0f}, {"./32", 3.0f / 64.0f},
    {"T/16", 1.0f / 24.0f},  {"1/32", 1.0f / 32.0f},  {"./64", 3.0f / 128.0f}, {"T/32", 1.0f / 48.0f},
    {"1/64", 1.0f / 64.0f},  {"T/64", 1.0f / 96.0f},
};

}  // namespace orv
