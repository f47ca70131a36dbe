/*
 * Implements the shared base of the effect family. The constructor clears the thread's failure
 * mark, spreads the eight slide anchors and reads the host tempo; concrete constructors then
 * declare their identity, adopt an editor and finally clear busy. The dispatcher answers the
 * private opcodes and keeps exceptions from drawing or opening the editor away from the host,
 * passing all else to AudioEffectX. Both process entries go through beginBlock, which refuses a
 * block while busy is set or any buffer pointer is null, before processBlock runs. The tempo-sync
 * methods read and step the per-parameter TempoSyncEntry table, exposing only entries marked
 * syncable.
 */
#include "core/myEffectVST.h"

#include <cmath>
#include <cstring>

#include "core/construction.h"

namespace orv {

myEffectVST::myEffectVST(vst2::audioMasterCallback master, int32 programs, int32 params)
    : AudioEffectX(master, programs, params) {
    clearConstructionFailed();
    // Anchor i is i / 7, so the eight anchors run evenly from 0 to 1.
    for (int i = 0; i < 8; ++i) slideAnchor[i] = static_cast<float>(i) / 7.0f;
    hostVersion = getMasterVersion();
    // With no time record from the host, the defaults stay: 4000 ms per whole note (60 bpm) and
    // 4/4.
    readHostTempo();
}

myEffectVST::~myEffectVST() {
    // Set first, so a block arriving during destruction is refused by beginBlock.
    markBusy();
}

void myEffectVST::setEditor(AEffEditor* newEditor) {
    // Only the flag bit changes; the pointer the effect draws with is set through adoptEditor.
    setFlag(vst2::effFlagsHasEditor, newEditor != nullptr);
}

intptr myEffectVST::dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt) {
    switch (opCode) {
    case effOrvIdentify:
        return kOrvIdentifyAnswer;
    case effOrvWritePreset:
        // A null file is ignored; the answer is 0 either way.
        if (ptr) writePreset(static_cast<std::FILE*>(ptr));
        return 0;
    case effOrvReadPreset:
        if (ptr) readPreset(static_cast<std::FILE*>(ptr));
        return 0;
    case effOrvDrawEditor: {
        auto* target = static_cast<OrvEditorPixels*>(ptr);
        if (!editor || !target || !target->pixels) return 0;
        try {
            return editor->drawInto(target->pixels, target->width, target->height);
        } catch (...) {
            return 0;
        }
    }
    case vst2::effEditOpen:
        // A failure while the window opens must not reach the host.
        try {
            return AudioEffectX::dispatcher(opCode, index, value, ptr, opt);
        } catch (...) {
            return 0;
        }
    default:
        return AudioEffectX::dispatcher(opCode, index, value, ptr, opt);
    }
}

void myEffectVST::declareIdentity(const EffectIdentity& id) {
    // Only the pointers are kept, so the identity's strings must stay valid for the effect's whole
    // life.
    effectName = id.effectName;
    productString = id.productString;
    programsAreChunks(true);
    setNumInputs(id.inputs);
    // Two outputs, matching getOutputProperties, which describes pins 0 and 1.
    setNumOutputs(2);
    hasVu(true);
    canProcessReplacing(true);
    canMono(id.canMono);
    setUniqueID(id.uniqueID);
}

bool myEffectVST::adoptEditor(AEffEditor* made) {
    // A null editor marks the construction failed; the caller should then return so that main
    // destroys the object.
    if (!made) {
        markConstructionFailed();
        return false;
    }
    editor = made;
    editorAdopted(made);
    return true;
}

bool myEffectVST::readHostTempo() {
    const vst2::VstTimeInfo* info = getTimeInfo(kTimeInfoRequest);
    if (!info) return false;
    // Starting from the held values lets any field the host marks invalid keep its previous
    // figure.
    float whole = wholeNoteMs;
    int32 upper = timeSigUpper;
    float lower = timeSigLower;
    // Some hosts leave fields at zero when they are not valid; only valid, positive
    // figures replace what we hold.
    if ((info->flags & vst2::kVstTempoValid) && info->tempo > 0.0) {
        // A whole note is four beats: at 120 bpm, 240000 / 120 = 2000 ms.
        const float candidate = static_cast<float>(240000.0 / info->tempo);
        if (std::isfinite(candidate) && candidate > 0.0f) whole = candidate;
    }
    if (info->flags & vst2::kVstTimeSigValid) {
        if (info->timeSigNumerator > 0) upper = info->timeSigNumerator;
        if (info->timeSigDenominator > 0) lower = static_cast<float>(info->timeSigDenominator);
    }
    // An exact comparison; false means nothing differs, so beginBlock calls tempoChanged only on a
    // real change.
    if (whole == wholeNoteMs && upper == timeSigUpper && lower == timeSigLower) return false;
    wholeNoteMs = whole;
    timeSigUpper = upper;
    timeSigLower = lower;
    return true;
}

bool myEffectVST::beginBlock(float** inputs, float** outputs, int32 sampleFrames) {
    // The acquire load pairs with markReady's release store, so everything the constructor wrote
    // is visible before the first block.
    if (busy.load(std::memory_order_acquire) || !buffersReady()) return false;
    if (!inputs || !outputs || sampleFrames <= 0) return false;
    for (int32 i = 0; i < cEffect.numInputs; ++i)
        if (!inputs[i]) return false;
    for (int32 i = 0; i < cEffect.numOutputs; ++i)
        if (!outputs[i]) return false;
    // The order means an effect's tempoChanged and morph step both run before its processBlock for
    // the same block.
    if (readHostTempo()) tempoChanged();
    if (morphProgress < 1.0) morphStep();
    if (editor) editor->postUpdate();
    return true;
}

void myEffectVST::process(float** inputs, float** outputs, int32 sampleFrames) {
    // false makes processBlock add into the outputs; processReplacing passes true to overwrite
    // them.
    if (beginBlock(inputs, outputs, sampleFrames)) processBlock(inputs, outputs, sampleFrames, false);
}

void myEffectVST::processReplacing(float** inputs, float** outputs, int32 sampleFrames) {
    if (beginBlock(inputs, outputs, sampleFrames)) processBlock(inputs, outputs, sampleFrames, true);
}

namespace {
bool fillPin(vst2::VstPinProperties* properties, const char* format, int32 index) {
    if (!properties) return false;
    // Zeroing first leaves the short label, arrangement type and reserved bytes empty.
    std::memset(properties, 0, sizeof *properties);
    // Labels count from 1: index 0 gives "My 1 In". The cast to long matches %ld.
    std::snprintf(properties->label, sizeof properties->label, format, static_cast<long>(index + 1));
    properties->flags = vst2::kVstPinIsActive;
    return true;
}
}  // namespace

bool myEffectVST::getInputProperties(int32 index, vst2::VstPinProperties* properties) {
    // Only pin 0 is described, whatever the input count; any other index answers false and leaves
    // properties untouched.
    return index == 0 && fillPin(properties, "My %ld In", index);
}

bool myEffectVST::getOutputProperties(int32 index, vst2::VstPinProperties* properties) {
    return (index == 0 || index == 1) && fillPin(properties, "My %ld Out", index);
}

bool myEffectVST::getEffectName(char* name) {
    // snprintf truncates to kTextCapacity bytes including the closing zero.
    std::snprintf(name, kTextCapacity, "%s", effectName);
    return true;
}

bool myEffectVST::getVendorString(char* text) {
    std::snprintf(text, kTextCapacity, "%s", "Sel-Orv");
    return true;
}

bool myEffectVST::getProductString(char* text) {
    std::snprintf(text, kTextCapacity, "%s", productString);
    return true;
}

int32 myEffectVST::canDo(const char* text) {
    if (!text) return 0;
    // These two texts answer 1, any other -1, and a null text 0.
    if (!std::strcmp(text, "receiveVstEvents") || !std::strcmp(text, "receiveVstMidiEvent")) return 1;
    return -1;
}

void myEffectVST::setSyncMode(int32 mode) {
    syncMode = mode;
    // canSync answers false while syncDisabled is non-zero, though entries can still be read and
    // edited.
    syncDisabled = 1;
}

TempoSyncEntry* myEffectVST::syncEntry(int32 p) {
    // Null for a null table, an out-of-range p or a parameter not marked syncable; every accessor
    // below falls back on this.
    if (!tempoSync || p < 0 || p >= numParams || !tempoSync[p].syncable) return nullptr;
    return &tempoSync[p];
}

int32 myEffectVST::getSyncCount(int32 p) {
    const TempoSyncEntry* e = syncEntry(p);
    // Without an entry the answers match kDefaultSyncEntry: count 1, note row 4, off.
    return e ? e->count : 1;
}

int32 myEffectVST::getSyncNote(int32 p) {
    const TempoSyncEntry* e = syncEntry(p);
    return e ? e->noteIndex : 4;
}

int32 myEffectVST::getSyncOn(int32 p) {
    const TempoSyncEntry* e = syncEntry(p);
    return e ? e->syncOn : 0;
}

bool myEffectVST::canSync(int32 p) {
    return syncDisabled == 0 && syncEntry(p) != nullptr;
}

void myEffectVST::setSyncCount(int32 p, int32 n) {
    if (TempoSyncEntry* e = syncEntry(p)) e->count = n;
}

void myEffectVST::setSyncNote(int32 p, int32 k) {
    // Stored unchecked; readers pass it through sanitizedNoteIndex.
    if (TempoSyncEntry* e = syncEntry(p)) e->noteIndex = k;
}

void myEffectVST::setSyncOn(int32 p, int32 on) {
    if (TempoSyncEntry* e = syncEntry(p)) e->syncOn = static_cast<std::int16_t>(on != 0);
}

int32 myEffectVST::toggleSync(int32 p) {
    TempoSyncEntry* e = syncEntry(p);
    if (!e) return 0;
    e->syncOn = static_cast<std::int16_t>(e->syncOn == 0);
    return e->syncOn;
}

float myEffectVST::syncDurationMs(int32 p) {
    const int32 count = getSyncCount(p);
    const int note = sanitizedNoteIndex(getSyncNote(p));
    // Row 0 counts bars: in 3/4 at 120 bpm, 2 bars give 2 * (3 * 2000 / 4) = 3000 ms.
    if (note == kBarsRow) return static_cast<float>(count) * barLengthMs();
    // Other rows scale the whole note: count 1 on row 8 (1/4) at 120 bpm gives 2000 * 0.25 = 500
    // ms.
    return static_cast<float>(count) * wholeNoteMs * NoteValueTable[note].fraction;
}

void myEffectVST::getSyncDisplay(int32 p, char* text) {
    const int32 count = getSyncCount(p);
    const int note = sanitizedNoteIndex(getSyncNote(p));
    // Bars show their count, as "2 bar"; a note row shows only its name, whatever non-zero count
    // it has; count 0 shows "0".
    if (note == kBarsRow)
        std::snprintf(text, kTextCapacity, "%d bar", static_cast<int>(count));
    else if (count != 0)
        std::snprintf(text, kTextCapacity, "%s", NoteValueTable[note].name);
    else
        std::snprintf(text, kTextCapacity, "0");
}

bool myEffectVST::syncIsBarOrLonger(int32 p) {
    const TempoSyncEntry* e = syncEntry(p);
    if (!e) return false;
    const int note = sanitizedNoteIndex(e->noteIndex);
    if (note == kBarsRow) return true;
    return static_cast<float>(e->count) * wholeNoteMs * NoteValueTable[note].fraction >= barLengthMs();
}

void myEffectVST::syncFitBelowBar(int32 p) {
    TempoSyncEntry* e = syncEntry(p);
    if (!e) return;
    // Takes the longest row strictly shorter than a bar: in 4/4, rows 1 (1.5 bars) and 2 (exactly
    // one bar) are passed and row 3 is chosen. If none qualifies, the entry stays as it was.
    for (int k = 1; k < kNoteValueCount; ++k) {
        if (wholeNoteMs * NoteValueTable[k].fraction < barLengthMs()) {
            e->noteIndex = k;
            e->count = 1;
            return;
        }
    }
}

void myEffectVST::syncLonger(int32 p) {
    TempoSyncEntry* e = syncEntry(p);
    if (!e) return;
    // Written back so the steps below start from a row inside the table.
    e->noteIndex = sanitizedNoteIndex(e->noteIndex);
    if (e->noteIndex != kBarsRow) {
        e->count = 1;
        e->noteIndex -= 1;
        // A note reaching a bar or more becomes 1 bar: in 4/4, stepping from row 3 to row 2 (one
        // whole bar) lands on the bars row with count 1.
        if (syncIsBarOrLonger(p)) e->noteIndex = kBarsRow;
    } else if (e->count < kMaxSyncBars) {
        // Bars step up by one, to at most 19; a count below 1 restarts at 1.
        e->count = e->count < 1 ? 1 : e->count + 1;
    } else {
        e->count = kMaxSyncBars;
    }
    tempoChanged();
}

void myEffectVST::syncShorter(int32 p) {
    TempoSyncEntry* e = syncEntry(p);
    if (!e) return;
    e->noteIndex = sanitizedNoteIndex(e->noteIndex);
    if (e->noteIndex != kBarsRow) {
        // The next row is shorter; past the last row the length becomes zero by keeping that row
        // with count 0.
        int k = e->noteIndex + 1;
        if (k >= kNoteValueCount) {
            k = kNoteValueCount - 1;
            e->count = 0;
        }
        e->noteIndex = k;
    } else {
        // A count from outside may be anything; step from within 1..19 without overflowing.
        e->count = e->count > kMaxSyncBars ? kMaxSyncBars : (e->count > 0 ? e->count - 1 : 0);
        // Dropping below one bar leaves the bars row for the longest note row shorter than a bar,
        // with count 1.
        if (e->count <= 0) {
            e->count = 1;
            syncFitBelowBar(p);
        }
    }
    // Called on every step, even when the entry did not change, such as count 0 on the last row.
    tempoChanged();
}

}  // namespace orv
