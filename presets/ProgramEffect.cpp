/*
 * Keeps every program as a fixed-size record in one contiguous buffer and works on the current one
 * through copies: its slots, the live parameter values, the slider assignments and the
 * synchronisation table. storeValue writes each value to the live array and the current record
 * together, so records stay current without an explicit save. Loading a slot starts a morph that
 * morphStep advances from captured start values toward a copy of the slot, while the slider blends
 * two assigned slots at once. Assignments and synchronisation entries go back into the record
 * through storeLiveState before a program switch, a copy, a chunk or a preset file. A derived
 * constructor must end with finishConstruction.
 */
#include "presets/ProgramEffect.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/construction.h"
#include "platform/tick.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"

namespace orv {

static_assert(kValueTextSize == kTextCapacity, "value texts are written into the effect's text buffers");

namespace {

// Nothrow, value-initialised allocation: every byte starts at zero, and a failure yields an empty
// pointer the constructor can test instead of an exception.
std::unique_ptr<unsigned char[]> zeroedBytes(std::size_t size) {
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size]());
}

}  // namespace

myProgramEffect::myProgramEffect(vst2::audioMasterCallback master, int32 programCount,
                                 const EffectDescription& description)
    : myEffectVST(master, programCount, description.numParams), desc(description) {
    if (programCount < 1 || !descriptionIsSound(desc)) {
        markConstructionFailed();
        return;
    }
    const std::size_t recordBytes = desc.layout.recordSize;
    const std::size_t slotBytes = desc.layout.slotSize;
    programs = zeroedBytes(recordBytes * static_cast<std::size_t>(programCount));
    workSlots = zeroedBytes(slotBytes * kSlotCount);
    morphTo = zeroedBytes(slotBytes);
    initialRecord = zeroedBytes(recordBytes);
    scratchRecord = zeroedBytes(recordBytes);
    if (!programs || !workSlots || !morphTo || !initialRecord || !scratchRecord) {
        // Releasing programs is enough to disable the instance: buffersReady reports false, and
        // each method that tests programs does nothing.
        programs.reset();
        markConstructionFailed();
        return;
    }
    for (int p = 0; p < kSyncEntryCount; ++p) syncTable[p] = defaultSyncEntry(desc, p);
    // tempoSync now points at this instance's own table, so the synchronisation reads and writes
    // in this file go to syncTable; the destructor clears the pointer again.
    tempoSync = syncTable;
    buildInitialRecord(desc, initialRecord.get());
    // Every program starts as a byte-for-byte copy of the factory-built record, which later also
    // supplies parameter defaults and the words a short preset file does not reach.
    for (int32 i = 0; i < programCount; ++i) std::memcpy(programs.get() + i * recordBytes, initialRecord.get(), recordBytes);
    // Working slot k takes factory row k, the same row buildInitialRecord used for slot k of the
    // record.
    for (int k = 0; k < kSlotCount; ++k) resetSlot(workSlots.get() + k * slotBytes, k);
    for (int i = 0; i < kSliderPositions; ++i) superPresetCells[i] = i;
    // Progress 1 means no morph is running; an armed slider interpolates on its next change.
    morphProgress = 1.0;
    slideArmed = 1;
}

myProgramEffect::~myProgramEffect() {
    markBusy();
    tempoSync = nullptr;
}

unsigned char* myProgramEffect::currentRecord() {
    // No bounds check: callers test programs first, and this file sets curProgram only in
    // loadProgram, after setProgram or a reload has checked it.
    return programs.get() + static_cast<std::size_t>(curProgram) * desc.layout.recordSize;
}

const unsigned char* myProgramEffect::programRecord(int32 program) const {
    if (!programs || program < 0 || program >= numPrograms) return nullptr;
    return programs.get() + static_cast<std::size_t>(program) * desc.layout.recordSize;
}

const unsigned char* myProgramEffect::workSlot(int32 k) const {
    if (!workSlots || k < 0 || k >= kSlotCount) return nullptr;
    return workSlots.get() + static_cast<std::size_t>(k) * desc.layout.slotSize;
}

void myProgramEffect::finishConstruction() {
    if (!programs || constructionFailed()) return;
    // Stores the live assignments and synchronisation entries into the current program, then loads
    // program 0, which sets every live value and derives all processing quantities.
    setProgram(0);
    suspend();
    morphRate = speedToRate(live[desc.speedIndex]);
    markReady();
}

void myProgramEffect::notifyEditor() {
    if (editor) editor->postUpdate();
}

void myProgramEffect::storeValue(int32 index, float value) {
    // A parameter whose record field is None lives only in the live array and is not saved with
    // the program or its chunk.
    if (index < 0 || index >= numParams) return;
    live[index] = value;
    const Field field = desc.recordField[index];
    if (field.type != FieldType::None && programs) writeField(currentRecord(), field, value);
}

float myProgramEffect::sanitizedValue(int32 index, float value) {
    // Only NaN and infinities are replaced; a finite value outside 0..1 passes unchanged, so
    // callers that need a range clamp it themselves.
    return std::isfinite(value) ? value : getParameterDefault(index);
}

float myProgramEffect::syncedValue(int32 index, float durationMs) {
    // Speed: the duration in seconds divided by SecondsKind::hi, clamped to 0..1, so a duration of
    // hi seconds or more gives 1. Any other parameter keeps its live value.
    if (index == desc.speedIndex) return clamp01(static_cast<double>(durationMs) / 1000.0 / SecondsKind::hi);
    return liveValue(index);
}

void myProgramEffect::setParameter(int32 index, float value) {
    // Non-finite values are dropped before anything changes, so a NaN from the host never ends a
    // morph or reaches a record.
    if (index < 0 || index >= numParams || !std::isfinite(value) || !programs) return;
    // Any parameter but the speed ends a running morph where it stands.
    if (index != desc.speedIndex) morphProgress = 1.0;
    if (index == desc.presetIndex) {
        selectSlotFromParameter(value);
    } else if (index == desc.sliderIndex) {
        storeValue(index, clamp01(value));
        // After a morph has finished the slider is disarmed, so the first slider change only
        // stores the value and re-arms; later changes interpolate.
        if (slideArmed) slideInterpolate();
        slideArmed = 1;
    } else if (index == desc.speedIndex) {
        setSpeed(value);
    } else if (index == desc.loadSpeedIndex) {
        storeValue(index, SwitchKind::isOn(value) ? 1.0f : 0.0f);
    } else {
        value = sanitizedValue(index, value);
        // A synchronised parameter discards the incoming value for the one its tempo duration
        // gives, sanitised again because syncedValue is virtual.
        if (getSyncOn(index)) value = sanitizedValue(index, syncedValue(index, syncDurationMs(index)));
        setEffectParameter(index, value);
    }
    notifyEditor();
}

void myProgramEffect::setEffectParameter(int32 index, float value) {
    storeValue(index, value);
    deriveParameter(index);
}

float myProgramEffect::getParameter(int32 index) {
    if (index < 0 || index >= numParams || index == desc.presetIndex) return 0.0f;
    return live[index];
}

float myProgramEffect::getParameterDefault(int32 index) {
    // Defaults come from the factory-built initial record: factory row 0 plus the description's
    // initial slider and speed; a parameter without a record field defaults to 0.
    if (index < 0 || index >= numParams || index == desc.presetIndex || !initialRecord) return 0.0f;
    const Field field = desc.recordField[index];
    return field.type == FieldType::None ? 0.0f : readField(initialRecord.get(), field);
}

void myProgramEffect::setSpeed(float value) {
    float v = clamp01(value);
    // When the speed is synchronised the incoming value is discarded; the morph rate always
    // follows the stored value.
    if (getSyncOn(desc.speedIndex)) v = clamp01(syncedValue(desc.speedIndex, syncDurationMs(desc.speedIndex)));
    storeValue(desc.speedIndex, v);
    morphRate = speedToRate(v);
}

void myProgramEffect::selectSlotFromParameter(float value) {
    // 15.5 / 15 (the last cell of the bar) and anything beyond still mean slot 15.
    int32 k = value > 0.0f ? static_cast<int32>(std::fmin(value * 15.0f, 15.0f)) : 0;
    presetAction(k, kActionLoad);
    if (presetBar) presetBar->showPresetStatus(k);
}

void myProgramEffect::applySynced(int32 p) {
    // Applies the value directly rather than through setParameter, so it neither ends a running
    // morph nor notifies the editor; callers that need a refresh ask for it.
    const float v = syncedValue(p, syncDurationMs(p));
    if (p == desc.speedIndex) {
        const float speed = clamp01(v);
        storeValue(p, speed);
        morphRate = speedToRate(speed);
        return;
    }
    storeValue(p, sanitizedValue(p, v));
    deriveParameter(p);
}

void myProgramEffect::setSyncOn(int32 p, int32 on) {
    myEffectVST::setSyncOn(p, on);
    if (programs && getSyncOn(p)) applySynced(p);
}

void myProgramEffect::tempoChanged() {
    if (!programs) return;
    for (int32 p = 0; p < numParams; ++p)
        if (getSyncOn(p)) applySynced(p);
    notifyEditor();
}

void myProgramEffect::applyValues(const float* values) {
    // values[j] belongs to the parameter of morph entry j, so the array must hold morphCount
    // values in description order.
    for (int j = 0; j < desc.morphCount; ++j) {
        const int32 p = desc.morph[j].param;
        // Each syncable value goes through setSyncOn with the flag from tempoSync, which a slot
        // load or slider move may just have replaced.
        if (desc.syncable(p)) {
            // A synchronised value follows the tempo, not the array.
            if (tempoSync[p].syncOn) {
                setSyncOn(p, 1);
                continue;
            }
            setSyncOn(p, 0);
        }
        storeValue(p, sanitizedValue(p, values[j]));
    }
    // The stores above skip derivation; everything is recomputed once here, although synchronised
    // values were already derived by applySynced.
    deriveAllParameters();
    notifyEditor();
}

void myProgramEffect::resetSlot(unsigned char* slot, int32 row) {
    fillFactorySlot(desc, slot, row);
}

void myProgramEffect::presetAction(int32 k, int32 action) {
    if (!programs || k < 0 || k >= kSlotCount) return;
    const ProgramLayout& l = desc.layout;
    unsigned char* slot = workSlots.get() + static_cast<std::size_t>(k) * l.slotSize;
    switch (action) {
    case kActionLoad: {
        morphTarget = k;
        // The target is copied, so a save into the same slot during the morph cannot change where
        // it is heading.
        std::memcpy(morphTo.get(), slot, l.slotSize);
        TempoSyncEntry entries[kSyncEntryCount];
        // The slot's synchronisation entries take effect when the morph starts, not when it ends;
        // the speed's entry is taken only when load speed is on.
        readSyncEntries(morphTo.get() + l.slotSyncOffset, entries);
        const bool loadSpeed = live[desc.loadSpeedIndex] != 0.0f;
        for (int p = 0; p < kSyncEntryCount; ++p)
            if (p != desc.speedIndex || loadSpeed) tempoSync[p] = sanitizedSyncEntry(desc, p, entries[p]);
        // Through setParameter, so a synchronised speed still follows the tempo; the rate set here
        // is the one the new morph runs at.
        if (loadSpeed) setParameter(desc.speedIndex, readField(morphTo.get(), l.slotSpeed));
        // The morph starts from the live values as they are now, which may lie partway through an
        // earlier morph.
        for (int j = 0; j < desc.morphCount; ++j) morphFrom[j] = live[desc.morph[j].param];
        morphLastTick = platform::tickCount();
        // Loading never touches the program record; only save and reset below write it.
        morphProgress = 0.0;
        return;
    }
    case kActionSave:
        writeInt32(slot, l.slotStateOffset, kSlotSaved);
        for (int j = 0; j < desc.morphCount; ++j) writeField(slot, desc.morph[j].slot, live[desc.morph[j].param]);
        writeField(slot, l.slotSpeed, live[desc.speedIndex]);
        writeSyncEntries(slot + l.slotSyncOffset, tempoSync);
        break;
    case kActionReset:
        resetSlot(slot, k);
        break;
    default:
        return;
    }
    // Save and reset are mirrored into the current program's record at once, so the change
    // survives a program switch and reaches the next chunk.
    std::memcpy(slotOf(desc, currentRecord(), k), slot, l.slotSize);
}

void myProgramEffect::placeSlider(float value) {
    storeValue(desc.sliderIndex, value);
}

void myProgramEffect::morphStep() {
    const std::uint32_t now = platform::tickCount();
    // Calls within one tick do nothing and leave morphLastTick unchanged, so elapsed time
    // accumulates until the next tick.
    if (now == morphLastTick) return;
    if (morphProgress < 1.0) {
        // Signed 32-bit difference: the counter's wrap-around is harmless; a clock that
        // went backwards does not move the morph backwards.
        const std::int32_t elapsed = static_cast<std::int32_t>(now - morphLastTick);
        // Example: at a rate of 0.002 per tick, 100 elapsed ticks add 0.2 to the progress.
        if (elapsed > 0) morphProgress += elapsed * morphRate;
        if (morphProgress >= 1.0) {
            morphProgress = 1.0;
            // The slider moves to the target's position without interpolating, and stays
            // disarmed: the next slider change only re-arms it.
            slideArmed = 0;
            // When several positions hold the target slot, the last one in position order sets the
            // slider.
            for (int i = 0; i < kSliderPositions; ++i)
                if (superPresetCells[i] == morphTarget) placeSlider(slideAnchor[i]);
        }
        const double p = morphProgress;
        for (int j = 0; j < desc.morphCount; ++j) {
            const double to = readField(morphTo.get(), desc.morph[j].slot);
            // Example: progress 0.25, start 0.2, target 0.6 gives 0.25 * 0.6 + 0.75 * 0.2 = 0.3;
            // the final step, capped at 1, applies the target exactly.
            morphValues[j] = static_cast<float>(p * to + (1.0 - p) * morphFrom[j]);
        }
        applyValues(morphValues);
    }
    morphLastTick = now;
}

void myProgramEffect::slideInterpolate() {
    if (!programs) return;
    const double s = live[desc.sliderIndex];
    const int last = kSliderPositions - 1;
    // Example: s = 0.5 gives hi = int(4.5) = 4 and lo = int(3.5) = 3; each then walks outward past
    // positions holding no slot.
    int hi = static_cast<int>(7.0 * s + 1.0);
    hi = hi > last ? last : (hi < 0 ? 0 : hi);
    while (hi < last && superPresetCells[hi] == kNoSlot) ++hi;
    int lo = static_cast<int>(7.0 * s);
    lo = lo > last ? last : (lo < 0 ? 0 : lo);
    while (lo > 0 && superPresetCells[lo] == kNoSlot) --lo;
    const int32 a = sanitizedAssignment(superPresetCells[lo]);
    const int32 b = sanitizedAssignment(superPresetCells[hi]);
    // No slot at or beyond one side of the slider: the sound stays as it is.
    if (a == kNoSlot || b == kNoSlot) return;
    double t = 0.0;
    // t weighs slot a, the lower position: 0 when s reaches hi's anchor, 1 at lo's. With the
    // slider at 1 t stays 0 and slot b alone is used.
    if (s < 1.0 && hi != lo) {
        const double anchorHi = slideAnchor[hi];
        const double anchorLo = slideAnchor[lo];
        t = (anchorHi - s) / (anchorHi - anchorLo);
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }
    const unsigned char* slotA = workSlot(a);
    const unsigned char* slotB = workSlot(b);
    TempoSyncEntry entries[kSyncEntryCount];
    // Synchronisation entries are not blended: they come from the slot with the larger weight, and
    // from a when the weights are equal.
    readSyncEntries((t < 0.5 ? slotB : slotA) + desc.layout.slotSyncOffset, entries);
    for (int j = 0; j < desc.morphCount; ++j) {
        const int32 p = desc.morph[j].param;
        if (desc.syncable(p)) tempoSync[p] = sanitizedSyncEntry(desc, p, entries[p]);
        const double va = readField(slotA, desc.morph[j].slot);
        const double vb = readField(slotB, desc.morph[j].slot);
        slideValues[j] = static_cast<float>(t * va + (1.0 - t) * vb);
    }
    applyValues(slideValues);
}

int32 myProgramEffect::getSuperPresetCell(int32 position) const {
    return position >= 0 && position < kSliderPositions ? superPresetCells[position] : kNoSlot;
}

void myProgramEffect::setSuperPresetCell(int32 position, int32 slot) {
    if (position >= 0 && position < kSliderPositions) superPresetCells[position] = sanitizedAssignment(slot);
}

void myProgramEffect::storeLiveState(int32 program) {
    // Assignments are 4-byte words from assignmentOffset; program is not range-checked, so callers
    // pass curProgram.
    unsigned char* record = programs.get() + static_cast<std::size_t>(program) * desc.layout.recordSize;
    for (int i = 0; i < kSliderPositions; ++i)
        writeInt32(record, desc.layout.assignmentOffset + 4u * static_cast<unsigned>(i), superPresetCells[i]);
    writeSyncEntries(record + desc.layout.syncOffset, tempoSync);
}

void myProgramEffect::setProgram(int32 program) {
    if (!programs || program < 0 || program >= numPrograms) return;
    // Also when the host selects the current program again: its slider assignments and
    // synchronisation state are kept, not reverted to what the record last held.
    storeLiveState(curProgram);
    loadProgram(program);
}

void myProgramEffect::loadProgram(int32 program) {
    const ProgramLayout& l = desc.layout;
    curProgram = program;
    unsigned char* record = currentRecord();
    for (int k = 0; k < kSlotCount; ++k) {
        unsigned char* slot = workSlots.get() + static_cast<std::size_t>(k) * l.slotSize;
        std::memcpy(slot, slotOf(desc, record, k), l.slotSize);
        if (presetBar) presetBar->markPresetCell(k, readInt32(slot, l.slotStateOffset));
    }
    for (int i = 0; i < kSliderPositions; ++i)
        superPresetCells[i] = sanitizedAssignment(readInt32(record, l.assignmentOffset + 4u * static_cast<unsigned>(i)));
    if (presetBar) presetBar->requestPresetBarRedraw();
    TempoSyncEntry entries[kSyncEntryCount];
    readSyncEntries(record + l.syncOffset, entries);
    // The sanitised entries land in syncTable, which tempoSync points at, before applyValues reads
    // them.
    for (int p = 0; p < kSyncEntryCount; ++p) syncTable[p] = sanitizedSyncEntry(desc, p, entries[p]);

    // The slider follows the program without interpolating; only a value that cannot be
    // used is rewritten.
    const Field sliderField = desc.recordField[desc.sliderIndex];
    const float storedSlider = readField(record, sliderField);
    const float slider = std::isfinite(storedSlider) ? clamp01(storedSlider) : desc.initialSlider;
    // Example: a stored 1.3 becomes 1 and is written back; a NaN becomes the initial slider value
    // and is rewritten too, since NaN never compares equal.
    if (!(slider == storedSlider)) writeField(record, sliderField, slider);
    live[desc.sliderIndex] = slider;

    for (int j = 0; j < desc.morphCount; ++j)
        programValues[j] = readField(record, desc.recordField[desc.morph[j].param]);
    applyValues(programValues);
    float speed = readField(record, desc.recordField[desc.speedIndex]);
    if (!std::isfinite(speed)) speed = desc.initialSpeed;
    setParameter(desc.speedIndex, speed);
    // Setting load speed passes an index other than the speed's, so it ends any running morph
    // where it stands.
    setParameter(desc.loadSpeedIndex, readField(record, desc.recordField[desc.loadSpeedIndex]) != 0.0f ? 1.0f : 0.0f);
    // Applied last, so a synchronised speed's tempo duration replaces the speed read from the
    // record.
    setSyncOn(desc.speedIndex, syncTable[desc.speedIndex].syncOn != 0);
    notifyEditor();
}

void myProgramEffect::setProgramName(const char* name) {
    if (programs) writeProgramName(desc, currentRecord(), name);
}

void myProgramEffect::getProgramName(char* name) {
    if (!name) return;
    name[0] = '\0';
    // The output is emptied first, so without buffers the caller gets an empty name; its buffer
    // must hold kTextCapacity bytes.
    if (programs) readProgramName(desc, currentRecord(), name, kTextCapacity);
}

bool myProgramEffect::getProgramNameIndexed(int32, int32 index, char* text) {
    const unsigned char* record = programRecord(index);
    if (!record || !text) return false;
    readProgramName(desc, record, text, kTextCapacity);
    return true;
}

bool myProgramEffect::copyProgram(int32 destination) {
    if (!programs || destination < 0 || destination >= numPrograms) return false;
    // The copy carries the slider assignments shown now.
    storeLiveState(curProgram);
    std::memmove(programs.get() + static_cast<std::size_t>(destination) * desc.layout.recordSize, currentRecord(),
                 desc.layout.recordSize);
    return true;
}

int32 myProgramEffect::getChunk(void** data, bool isPreset) {
    if (!data) return 0;
    *data = nullptr;
    if (!programs) return 0;
    storeLiveState(curProgram);
    if (isPreset) {
        *data = currentRecord();
        return recordSize();
    }
    *data = programs.get();
    return recordSize() * numPrograms;
}

bool myProgramEffect::copyChunkInto(const unsigned char* data, int32 byteSize, bool isPreset) {
    const std::size_t size = static_cast<std::size_t>(byteSize);
    const std::size_t recordBytes = desc.layout.recordSize;
    const std::size_t count = isPreset ? 1 : static_cast<std::size_t>(numPrograms);
    unsigned char* target = isPreset ? currentRecord() : programs.get();
    if (size == recordBytes * count) {
        // The host may hand back the very bytes getChunk pointed it at.
        std::memmove(target, data, size);
        return true;
    }
    const std::size_t earlierBytes = desc.previous.recordSize;
    // Otherwise only the earlier record size times the record count is accepted; with five
    // programs, a bank must be exactly five earlier records. Any other size changes nothing.
    if (earlierBytes == 0 || size != earlierBytes * count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Each earlier record is converted on top of fresh factory defaults, so fields the earlier
        // format lacks keep their defaults.
        std::memcpy(scratchRecord.get(), initialRecord.get(), recordBytes);
        desc.previous.convert(data + i * earlierBytes, scratchRecord.get());
        std::memcpy(target + i * recordBytes, scratchRecord.get(), recordBytes);
    }
    return true;
}

int32 myProgramEffect::setChunk(void* data, int32 byteSize, bool isPreset) {
    if (!data || byteSize <= 0 || !programs) return 0;
    if (!copyChunkInto(static_cast<const unsigned char*>(data), byteSize, isPreset)) return 0;
    // Only the current program is reloaded, and the chunk's assignments and synchronisation
    // entries replace the live ones unsaved. The result is 0 either way.
    loadProgram(curProgram);
    if (presetBar) presetBar->requestPresetBarRedraw();
    notifyEditor();
    return 0;
}

void myProgramEffect::writePreset(std::FILE* file) {
    if (!file || !programs) return;
    // Header: two 32-bit words in the machine's byte order, the effect's unique ID and the record
    // size in 4-byte words.
    const std::int32_t header[2] = {cEffect.uniqueID, recordSize() / 4};
    std::fwrite(header, sizeof header[0], 2, file);
    storeLiveState(curProgram);
    std::fwrite(currentRecord(), 1, desc.layout.recordSize, file);
}

void myProgramEffect::readPreset(std::FILE* file) {
    if (!file || !programs) return;
    std::fseek(file, 0, SEEK_SET);
    std::int32_t header[2] = {};
    if (std::fread(header, sizeof header[0], 2, file) != 2) return;
    // A file of another build, or of another record size, is not ours to read.
    if (header[0] != cEffect.uniqueID || static_cast<std::int64_t>(header[1]) * 4 != recordSize()) return;
    // A short file leaves the factory defaults in the words it does not reach.
    std::memcpy(scratchRecord.get(), initialRecord.get(), desc.layout.recordSize);
    (void)std::fread(scratchRecord.get(), 1, desc.layout.recordSize, file);
    std::memcpy(currentRecord(), scratchRecord.get(), desc.layout.recordSize);
    // loadProgram sanitises the assignments, synchronisation entries, slider and speed read from
    // the file.
    loadProgram(curProgram);
    if (presetBar) presetBar->redrawPresetBar();
    if (editor) editor->update();
}

bool myProgramEffect::frameworkDisplay(int32 index, char* text) {
    // text is written without a null check; false leaves it untouched for the effect's own
    // parameters.
    if (index == desc.presetIndex) {
        text[0] = '\0';
    } else if (index == desc.sliderIndex) {
        SliderKind::display(live[index], text);
    } else if (index == desc.speedIndex) {
        if (getSyncOn(index))
            getSyncDisplay(index, text);
        else
            SecondsKind::display(live[index], text);
    } else if (index == desc.loadSpeedIndex) {
        SwitchKind::display(live[index], text);
    } else {
        return false;
    }
    return true;
}

}  // namespace orv
