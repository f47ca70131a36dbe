// The program engine shared by every effect of the family: five programs of sixteen
// preset slots, loading a slot with a timed morph, saving and resetting slots, the
// interpolation slider, host chunks and preset files. The effect classes derive from it,
// hand it their description, and turn stored values into processing quantities.
#pragma once

#include <cstdio>
#include <memory>

#include "core/myEffectVST.h"
#include "presets/EffectDescription.h"
#include "presets/PresetBarView.h"

namespace orv {

constexpr int32 kActionLoad = 0;
constexpr int32 kActionSave = 1;
constexpr int32 kActionReset = 2;

class myProgramEffect : public myEffectVST {
public:
    myProgramEffect(vst2::audioMasterCallback audioMaster, int32 numPrograms, const EffectDescription& description);
    ~myProgramEffect() override;

    // [any thread] A value that is not finite, or an index outside the list, is ignored.
    void setParameter(int32 index, float value) override;
    float getParameter(int32 index) override;
    float getParameterDefault(int32 index) override;

    // [UI thread]
    void setProgram(int32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32 category, int32 index, char* text) override;
    bool copyProgram(int32 destination) override;
    int32 getChunk(void** data, bool isPreset) override;
    int32 setChunk(void* data, int32 byteSize, bool isPreset) override;
    void writePreset(std::FILE* file) override;
    void readPreset(std::FILE* file) override;

    // [any thread] Switching synchronisation on applies the synchronised time at once.
    void setSyncOn(int32 p, int32 on) override;
    // [audio or UI thread] Re-applies every synchronised time.
    void tempoChanged() override;

    // [UI thread] Action 0 loads slot k with a morph, 1 saves the current sound into it,
    // 2 resets it to its factory row.
    virtual void presetAction(int32 slot, int32 action);
    // Fills a slot from factory row `row`.
    virtual void resetSlot(unsigned char* slot, int32 row);
    // [any thread] Sets the morphable values from the slider value and its assigned slots.
    virtual void slideInterpolate();
    // [any thread] Sets all morphable values at once (in the description's morph order).
    virtual void applyValues(const float* values);

    // The eight slider assignments: the slot held by each position, or -1. They live here
    // for the instance's whole life; the super-preset bar reads and writes them.
    int32 getSuperPresetCell(int32 position) const;
    void setSuperPresetCell(int32 position, int32 slot);
    void setPresetBarView(PresetBarView* view) { presetBar = view; }

    const EffectDescription& description() const { return desc; }
    int32 recordSize() const { return static_cast<int32>(desc.layout.recordSize); }
    const unsigned char* programRecord(int32 program) const;
    const unsigned char* workSlot(int32 k) const;
    double getMorphRate() const { return morphRate; }
    bool isSlideArmed() const { return slideArmed != 0; }

protected:
    bool buffersReady() const override { return programs != nullptr; }
    // A complete editor that shows a preset bar becomes the engine's view of it. Only a
    // finished editor is taken: one that failed half-way must leave nothing behind.
    void editorAdopted(AEffEditor* adopted) override { presetBar = dynamic_cast<PresetBarView*>(adopted); }
    // [audio thread] One step of a running morph.
    void morphStep() override;

    // A parameter that is neither a framework parameter nor the preset selector. The
    // default stores the value and derives; a synchronised value arrives already converted.
    virtual void setEffectParameter(int32 index, float value);
    // Recompute the processing quantities that follow from parameter `index` / from all.
    virtual void deriveParameter(int32 /*index*/) {}
    virtual void deriveAllParameters() {}
    // The normalised value of parameter `index` for a synchronised duration in ms. The
    // default knows the morph speed (seconds / 30) and keeps other values as they are.
    virtual float syncedValue(int32 index, float durationMs);
    // What a value from outside becomes before it is used; the default replaces a value
    // that is not finite by the parameter's default.
    virtual float sanitizedValue(int32 index, float value);

    // Stores a value in the live copy and, when the parameter has a record field, in the
    // current program.
    void storeValue(int32 index, float value);
    float liveValue(int32 index) const { return index >= 0 && index < numParams ? live[index] : 0.0f; }
    void setLiveValue(int32 index, float value) {
        if (index >= 0 && index < numParams) live[index] = value;
    }
    // Writes the text of the framework parameters (preset, slider, speed, load speed);
    // false for any other index.
    bool frameworkDisplay(int32 index, char* text);
    // The last steps of a concrete constructor, to be called from the most derived one (it
    // calls suspend): select program 0, set the morph rate and open the instance for processing.
    void finishConstruction();
    unsigned char* currentRecord();

private:
    // Makes `program` current from its record as it stands (after a chunk or a file).
    void loadProgram(int32 program);
    void setSpeed(float value);
    void applySynced(int32 p);
    void selectSlotFromParameter(float value);
    void placeSlider(float value);
    // The slider assignments and the synchronisation entries live outside the record while
    // a program is current; this writes them back (on leaving it, for chunks and files).
    void storeLiveState(int32 program);
    bool copyChunkInto(const unsigned char* data, int32 byteSize, bool isPreset);
    void notifyEditor();

    const EffectDescription& desc;
    std::unique_ptr<unsigned char[]> programs;   // numPrograms records, contiguous (the bank chunk)
    std::unique_ptr<unsigned char[]> workSlots;  // 16 slots of the current program
    std::unique_ptr<unsigned char[]> morphTo;    // the slot being morphed to
    std::unique_ptr<unsigned char[]> initialRecord;
    std::unique_ptr<unsigned char[]> scratchRecord;
    float live[kMaxParams] = {};
    float morphFrom[kMaxMorphValues] = {};
    // Separate scratch arrays: a morph step (audio thread) and a slider move or program
    // change (UI thread) may run at the same time.
    float morphValues[kMaxMorphValues] = {};
    float slideValues[kMaxMorphValues] = {};
    float programValues[kMaxMorphValues] = {};
    int32 superPresetCells[kSliderPositions] = {};
    TempoSyncEntry syncTable[kSyncEntryCount] = {};
    PresetBarView* presetBar = nullptr;
};

}  // namespace orv
