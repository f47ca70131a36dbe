// Program records and preset slots are kept as raw bytes in their published little-endian
// layout (they are also the chunk and preset-file payload). The engine reaches their
// fields through byte offsets that each effect takes from its packed record structs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/TempoSync.h"

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "Program records are stored as they lie in memory and are little-endian."
#endif

namespace orv {

constexpr int kSlotCount = 16;       // preset slots per program
constexpr int kSliderPositions = 8;  // positions i/7 of the interpolation slider
constexpr int kSyncEntryCount = 24;  // every record and slot holds 24 entries, whatever the parameter count
constexpr int kProgramNameSize = 24;
constexpr int kMaxParams = kSyncEntryCount;
constexpr int kMaxMorphValues = kSyncEntryCount;
constexpr std::int32_t kSlotFactory = 2;
constexpr std::int32_t kSlotSaved = 1;
constexpr std::int32_t kNoSlot = -1;

enum class FieldType : std::uint8_t {
    None,
    Float,   // 32-bit float, a normalised value
    Flag16,  // 16-bit switch: 1 for a value of at least 0.5, else 0
};

// One value inside a record or a slot.
struct Field {
    std::uint16_t offset = 0;
    FieldType type = FieldType::None;
};

constexpr Field floatAt(std::size_t offset) {
    return {static_cast<std::uint16_t>(offset), FieldType::Float};
}
constexpr Field flagAt(std::size_t offset) {
    return {static_cast<std::uint16_t>(offset), FieldType::Flag16};
}

inline std::size_t fieldSize(Field f) {
    return f.type == FieldType::Float ? 4 : f.type == FieldType::Flag16 ? 2 : 0;
}

inline float readField(const unsigned char* base, Field f) {
    if (f.type == FieldType::Float) {
        float v;
        std::memcpy(&v, base + f.offset, sizeof v);
        return v;
    }
    if (f.type == FieldType::Flag16) {
        std::int16_t flag;
        std::memcpy(&flag, base + f.offset, sizeof flag);
        return flag != 0 ? 1.0f : 0.0f;
    }
    return 0.0f;
}

inline void writeField(unsigned char* base, Field f, float v) {
    if (f.type == FieldType::Float) {
        std::memcpy(base + f.offset, &v, sizeof v);
    } else if (f.type == FieldType::Flag16) {
        const std::int16_t flag = v >= 0.5f ? 1 : 0;
        std::memcpy(base + f.offset, &flag, sizeof flag);
    }
}

inline std::int32_t readInt32(const unsigned char* base, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}

inline void writeInt32(unsigned char* base, std::size_t offset, std::int32_t v) {
    std::memcpy(base + offset, &v, sizeof v);
}

// Where the framework's parts of a record and of a slot lie (byte offsets and sizes).
struct ProgramLayout {
    std::uint32_t recordSize = 0;
    std::uint32_t slotSize = 0;
    std::uint32_t assignmentOffset = 0;  // 8 x int32
    std::uint32_t syncOffset = 0;        // 24 x TempoSyncEntry
    std::uint32_t slotsOffset = 0;       // 16 slots
    std::uint32_t nameOffset = 0;        // 24 bytes
    std::uint32_t slotStateOffset = 0;   // int32
    std::uint32_t slotSyncOffset = 0;    // 24 x TempoSyncEntry
    Field slotSpeed;                     // morph speed saved with the slot
};

// The record and slot of the common layout: M morphable values first, then the framework
// part. Effects whose records differ define their own structs the same way.
#pragma pack(push, 1)
template <int M>
struct StandardSlot {
    std::int32_t state;
    float values[M];
    float speed;
    TempoSyncEntry sync[kSyncEntryCount];
};

// The record of the effects whose own values end in an output level and that keep their
// mix after the load-speed switch: V values, the level, the framework's slider, speed and
// switch, the mix, then the common tail.
template <int V, class Slot>
struct LevelAndMixRecord {
    float values[V];
    float volume;
    float slider;
    float speed;
    std::int16_t loadSpeed;
    std::int16_t loadSpeedPadding;
    float wetDry;
    std::int32_t assignment[kSliderPositions];
    TempoSyncEntry sync[kSyncEntryCount];
    Slot slots[kSlotCount];
    char name[kProgramNameSize];
};

template <int M>
struct StandardRecord {
    float values[M];
    float slider;
    float speed;
    std::int16_t loadSpeed;
    std::int16_t loadSpeedPadding;
    std::int32_t assignment[kSliderPositions];
    TempoSyncEntry sync[kSyncEntryCount];
    StandardSlot<M> slots[kSlotCount];
    char name[kProgramNameSize];
};
#pragma pack(pop)

template <class Record, class Slot>
constexpr ProgramLayout standardLayout() {
    ProgramLayout l;
    l.recordSize = sizeof(Record);
    l.slotSize = sizeof(Slot);
    l.assignmentOffset = offsetof(Record, assignment);
    l.syncOffset = offsetof(Record, sync);
    l.slotsOffset = offsetof(Record, slots);
    l.nameOffset = offsetof(Record, name);
    l.slotStateOffset = offsetof(Slot, state);
    l.slotSyncOffset = offsetof(Slot, sync);
    l.slotSpeed = floatAt(offsetof(Slot, speed));
    return l;
}

}  // namespace orv
