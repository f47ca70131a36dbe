/*
 * Checks an effect description before it is used: the parameter count, the four framework indices,
 * every field of the program record and of its slots against the layout's sizes, the morph values,
 * the tempo-syncable mask, the cell rules, the constants and the converter for a previous layout.
 * The first failed check returns false; true means every check held.
 */
#include "presets/EffectDescription.h"

namespace orv {

namespace {

// Tests size against total - offset only after offset <= total holds, so offset + size is never
// formed and cannot overflow. Example: offset 8 and size 4 fit a total of 12; offset 10 does not.
bool inside(std::size_t offset, std::size_t size, std::size_t total) {
    return offset <= total && size <= total - offset;
}

// A field of type None never counts as inside.
bool fieldInside(Field f, std::size_t total) {
    return f.type != FieldType::None && inside(f.offset, fieldSize(f), total);
}

bool validIndex(const EffectDescription& d, int p) {
    return p >= 0 && p < d.numParams;
}

}  // namespace

bool descriptionIsSound(const EffectDescription& d) {
    const ProgramLayout& l = d.layout;
    if (d.numParams < 1 || d.numParams > kMaxParams) return false;
    // The four framework indices must each name a parameter and no two may be equal.
    const int framework[] = {d.presetIndex, d.sliderIndex, d.speedIndex, d.loadSpeedIndex};
    for (int a = 0; a < 4; ++a) {
        if (!validIndex(d, framework[a])) return false;
        for (int b = a + 1; b < 4; ++b)
            if (framework[a] == framework[b]) return false;
    }
    if (l.recordSize == 0 || l.recordSize % 4 != 0 || l.slotSize == 0) return false;
    const std::size_t syncBytes = sizeof(TempoSyncEntry) * kSyncEntryCount;
    if (!inside(l.assignmentOffset, 4 * kSliderPositions, l.recordSize) ||
        !inside(l.syncOffset, syncBytes, l.recordSize) ||
        !inside(l.slotsOffset, static_cast<std::size_t>(l.slotSize) * kSlotCount, l.recordSize) ||
        !inside(l.nameOffset, kProgramNameSize, l.recordSize) || !inside(l.slotStateOffset, 4, l.slotSize) ||
        !inside(l.slotSyncOffset, syncBytes, l.slotSize) || !fieldInside(l.slotSpeed, l.slotSize))
        return false;
    for (int p = 0; p < d.numParams; ++p)
        if (d.recordField[p].type != FieldType::None && !fieldInside(d.recordField[p], l.recordSize)) return false;
    // Unlike the loop above, which lets any field be None, these three must have real record
    // fields.
    if (!fieldInside(d.recordField[d.sliderIndex], l.recordSize) ||
        !fieldInside(d.recordField[d.speedIndex], l.recordSize) ||
        !fieldInside(d.recordField[d.loadSpeedIndex], l.recordSize))
        return false;
    if (d.morphCount < 0 || d.morphCount > kMaxMorphValues) return false;
    for (int j = 0; j < d.morphCount; ++j) {
        const MorphValue& m = d.morph[j];
        if (!validIndex(d, m.param) || d.recordField[m.param].type == FieldType::None) return false;
        if (!fieldInside(m.slot, l.slotSize)) return false;
    }
    // No syncable bit may lie at or above numParams. Example: 5 parameters with a mask of 0x20
    // leave 1 after the shift, so the check fails.
    if (d.syncableMask >> d.numParams) return false;
    if (d.syncable(d.presetIndex) || d.syncable(d.sliderIndex) || d.syncable(d.loadSpeedIndex)) return false;
    for (int i = 0; i < d.cellRuleCount; ++i) {
        const CellRule& r = d.cellRules[i];
        // Targets run from kSlotSpeedTarget up to morphCount - 1, and each rule needs a parse
        // function.
        if (r.target < kSlotSpeedTarget || r.target >= d.morphCount || !r.parse) return false;
        if (r.cell < 0 || r.cell >= d.factory.cellsPerRow) return false;
    }
    for (int i = 0; i < d.constantCount; ++i)
        if (d.constants[i].target < kSlotSpeedTarget || d.constants[i].target >= d.morphCount) return false;
    // A previous layout with a non-zero record size needs a converter.
    if (d.previous.recordSize != 0 && !d.previous.convert) return false;
    return true;
}

}  // namespace orv
