// One LV2 instance: the deliverable's effect object driven through its C++ interface.
// The adapter plays the VST 2 host's part towards the effect: it answers the effect's
// time query with a record built from the last time:Position, applies control ports as
// parameters, and keeps the bank chunk as the plug-in's state. It is also the editor link
// the bundle's UI library reaches through instance access (see EditorLink.h).
#pragma once

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <atomic>

#include "formats/lv2/EditorLink.h"
#include "formats/lv2/PortLayout.h"
#include "presets/ProgramEffect.h"

namespace orv::lv2 {

class Lv2Instance : public EditorLink {
public:
    // [instantiation] Null for a rate that is not positive and finite, or when the effect
    // cannot be built.
    static Lv2Instance* create(double sampleRate, const LV2_Feature* const* features);
    ~Lv2Instance();

    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    void connectPort(std::uint32_t port, void* data);
    // [instantiation] Resumes / suspends the effect, as a VST 2 host's mains switch does.
    void activate();
    void deactivate();
    // [audio thread] One block; nothing is touched for 0 frames or a missing audio buffer.
    void run(std::uint32_t frames);

    // [main thread] The whole bank as one chunk property; refused without a URID map.
    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    // A wrong type, a missing property or a size that is no bank leaves the instance as it was.
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // The effect's time query, answered from the last valid tempo and signature; null
    // while the host has sent none.
    const vst2::VstTimeInfo* timeInfo() const { return timeKnown ? &time : nullptr; }
    // [UI thread] The effect's report of a parameter the user set on its panel: written to
    // the UI's control port, which the host then plays back into the port. That echo is
    // already in effect and is not applied again (a preset cell would load its slot anew).
    void parameterAutomated(int param, float value);

private:
    Lv2Instance() = default;
    void mapUris(LV2_URID_Map* map);
    void readTimePort();
    void readPosition(const LV2_Atom_Object* position);
    // A numeric atom of any of the four number types.
    bool readNumber(const LV2_Atom* atom, double& value) const;
    void applyControls();
    // After a restore the state is the whole truth: the control values the host holds then
    // are taken as seen, so its saved port values do not undo what changed inside the plug-in.
    void adoptControlsAsSeen();
    bool acceptedBankSize(std::size_t size) const;
    void fillEditorLink();

    // The UI bound to the editor; set, used and cleared on the UI thread only.
    PortWrite uiWrite = nullptr;
    void* uiWriteContext = nullptr;

    myProgramEffect* effect = nullptr;
    PortLayout layout;
    const float* audioIn[2] = {};
    float* audioOut[2] = {};
    const LV2_Atom_Sequence* timeSequence = nullptr;
    float* level = nullptr;
    const float* control[kMaxControls] = {};
    float lastSeen[kMaxControls] = {};
    // The value the panel last wrote to each control and the host has not yet played back
    // (NaN: none); written on the UI thread, taken on the audio thread.
    std::atomic<float> panelWrote[kMaxControls];
    bool controlsRestored = false;

    bool hasMap = false;
    struct {
        LV2_URID atomBlank, atomObject, atomFloat, atomDouble, atomInt, atomLong, atomChunk;
        LV2_URID timePosition, beatsPerMinute, beatsPerBar, beatUnit;
        LV2_URID bankProperty;
    } uri = {};

    vst2::VstTimeInfo time = {};
    bool timeKnown = false;
};

}  // namespace orv::lv2
