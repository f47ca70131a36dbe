/*
 * Builds and repairs the byte records the program engine keeps: factory slots and the fresh
 * program record are filled from the description's cell rules and constants, and synchronisation
 * entries and slider assignments read back from records are sanitised. Entries are copied as raw
 * blocks, so a reader must sanitise them before use. The program name is kept in a fixed,
 * zero-filled field.
 */
#include "presets/ProgramRecords.h"

#include <cstring>

namespace orv {

namespace {

// The value a factory rule or constant gives to `target` in row `row`; false when neither does.
bool factoryValue(const EffectDescription& d, int row, int target, float& value) {
    // Cell rules are searched before constants and the first match wins; a rule with no parse
    // function is skipped, so a constant for the same target can still apply.
    for (int i = 0; i < d.cellRuleCount; ++i) {
        const CellRule& rule = d.cellRules[i];
        if (rule.target != target || !rule.parse) continue;
        value = rule.parse(factoryCell(d.factory, row, rule.cell).text);
        return true;
    }
    for (int i = 0; i < d.constantCount; ++i) {
        if (d.constants[i].target != target) continue;
        value = d.constants[i].value;
        return true;
    }
    return false;
}

}  // namespace

TempoSyncEntry defaultSyncEntry(const EffectDescription& d, int p) {
    TempoSyncEntry e = kDefaultSyncEntry;
    e.syncable = d.syncable(p) ? 1 : 0;
    return e;
}

TempoSyncEntry sanitizedSyncEntry(const EffectDescription& d, int p, const TempoSyncEntry& entry) {
    TempoSyncEntry e = entry;
    // Whether a parameter is syncable always comes from the description, never the stored entry.
    e.syncable = d.syncable(p) ? 1 : 0;
    e.syncOn = e.syncOn != 0 ? 1 : 0;
    // A note index out of range resets both the note and the count to the defaults; the count is
    // then clamped to 0..kMaxSyncBars.
    if (e.noteIndex < 0 || e.noteIndex >= kNoteValueCount) {
        e.noteIndex = kDefaultSyncEntry.noteIndex;
        e.count = kDefaultSyncEntry.count;
    }
    if (e.count < 0) e.count = 0;
    if (e.count > kMaxSyncBars) e.count = kMaxSyncBars;
    return e;
}

void readSyncEntries(const unsigned char* source, TempoSyncEntry* entries) {
    std::memcpy(entries, source, sizeof(TempoSyncEntry) * kSyncEntryCount);
}

void writeSyncEntries(unsigned char* dest, const TempoSyncEntry* entries) {
    std::memcpy(dest, entries, sizeof(TempoSyncEntry) * kSyncEntryCount);
}

std::int32_t sanitizedAssignment(std::int32_t slot) {
    return slot >= 0 && slot < kSlotCount ? slot : kNoSlot;
}

void fillFactorySlot(const EffectDescription& d, unsigned char* slot, int row) {
    std::memset(slot, 0, d.layout.slotSize);
    writeInt32(slot, d.layout.slotStateOffset, kSlotFactory);
    for (int j = 0; j < d.morphCount; ++j) {
        float v = 0.0f;
        // A morphable value with neither a rule nor a constant stays 0 from the memset.
        if (factoryValue(d, row, j, v)) writeField(slot, d.morph[j].slot, v);
    }
    float speed = d.initialSpeed;
    // The speed keeps the initial speed unless a rule or constant targets kSlotSpeedTarget.
    factoryValue(d, row, kSlotSpeedTarget, speed);
    writeField(slot, d.layout.slotSpeed, speed);
    TempoSyncEntry sync[kSyncEntryCount];
    for (int p = 0; p < kSyncEntryCount; ++p) sync[p] = defaultSyncEntry(d, p);
    writeSyncEntries(slot + d.layout.slotSyncOffset, sync);
}

void buildInitialRecord(const EffectDescription& d, unsigned char* record) {
    std::memset(record, 0, d.layout.recordSize);
    for (int j = 0; j < d.morphCount; ++j) {
        float v = 0.0f;
        if (factoryValue(d, 0, j, v)) writeField(record, d.recordField[d.morph[j].param], v);
    }
    writeField(record, d.recordField[d.sliderIndex], d.initialSlider);
    writeField(record, d.recordField[d.speedIndex], d.initialSpeed);
    writeField(record, d.recordField[d.loadSpeedIndex], 0.0f);
    for (int i = 0; i < kSliderPositions; ++i)
        writeInt32(record, d.layout.assignmentOffset + 4u * static_cast<unsigned>(i), i);
    TempoSyncEntry sync[kSyncEntryCount];
    for (int p = 0; p < kSyncEntryCount; ++p) sync[p] = defaultSyncEntry(d, p);
    writeSyncEntries(record + d.layout.syncOffset, sync);
    // Slot k of the fresh record is filled from factory row k, unlike its own values, which take
    // row 0.
    for (int k = 0; k < kSlotCount; ++k) fillFactorySlot(d, slotOf(d, record, k), k);
    writeProgramName(d, record, d.defaultProgramName);
    // Runs last, so it sees every field written above.
    if (d.completeRecord) d.completeRecord(record);
}

void writeProgramName(const EffectDescription& d, unsigned char* record, const char* name) {
    unsigned char* field = record + d.layout.nameOffset;
    std::memset(field, 0, kProgramNameSize);
    if (!name) return;
    // At most kProgramNameSize - 1 characters are copied, so the field always stays
    // zero-terminated; a null name leaves it empty.
    for (int i = 0; i < kProgramNameSize - 1 && name[i]; ++i) field[i] = static_cast<unsigned char>(name[i]);
}

void readProgramName(const EffectDescription& d, const unsigned char* record, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return;
    const unsigned char* field = record + d.layout.nameOffset;
    std::size_t n = 0;
    // Stops at the field's zero, its size limit or outSize - 1 characters, whichever comes first.
    while (n < static_cast<std::size_t>(kProgramNameSize - 1) && n + 1 < outSize && field[n]) {
        out[n] = static_cast<char>(field[n]);
        ++n;
    }
    out[n] = '\0';
}

void copyWords(const unsigned char* earlier, unsigned char* record, int firstWord, int count) {
    // Offsets count 4-byte words and are the same in both records.
    std::memcpy(record + 4 * firstWord, earlier + 4 * firstWord, 4u * static_cast<unsigned>(count));
}

}  // namespace orv
