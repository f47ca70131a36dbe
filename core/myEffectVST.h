// The base of every effect in the family: identity answers, pins, the private
// opcodes, the host tempo, the tempo-synchronisation table, the morph state and the
// processing prologue shared by all effects.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "core/AudioEffectX.h"
#include "core/EffectIdentity.h"
#include "core/TempoSync.h"

namespace orv {

// Private dispatcher opcodes of the family.
constexpr int32 effOrvIdentify = 42302988;
constexpr int32 effOrvWritePreset = 42302989;
constexpr int32 effOrvReadPreset = 42302990;
constexpr intptr kOrvIdentifyAnswer = 42303209;
// Draws the editor's panel into the caller's pixels (ptr: OrvEditorPixels); answers 1 when drawn.
constexpr int32 effOrvDrawEditor = 42302991;

struct OrvEditorPixels {
    int32 width;
    int32 height;
    std::uint32_t* pixels;  // width x height words, 0x00RRGGBB, top row first
};

// What we ask of the host's time record: the tempo and the time signature.
constexpr int32 kTimeInfoRequest = 1 | vst2::kVstTempoValid | vst2::kVstTimeSigValid;

class myEffectVST : public AudioEffectX {
public:
    myEffectVST(vst2::audioMasterCallback audioMaster, int32 numPrograms, int32 numParams);
    ~myEffectVST() override;

    // Registers the editor's existence in the flags only; the effect keeps the pointer itself.
    void setEditor(AEffEditor* newEditor) override;
    // [UI thread]
    intptr dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt) override;
    // [audio thread] Run the shared prologue, then the effect's own block.
    void process(float** inputs, float** outputs, int32 sampleFrames) final;
    void processReplacing(float** inputs, float** outputs, int32 sampleFrames) final;

    bool getInputProperties(int32 index, vst2::VstPinProperties* properties) override;
    bool getOutputProperties(int32 index, vst2::VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32 getVendorVersion() override { return 2; }
    int32 canDo(const char* text) override;

    // [UI thread] Preset files, given an open file positioned at its start.
    virtual void writePreset(std::FILE* /*file*/) {}
    virtual void readPreset(std::FILE* /*file*/) {}
    virtual float getParameterDefault(int32 /*index*/) { return 0.5f; }
    virtual float getMorphProgress() { return static_cast<float>(morphProgress); }
    virtual void setSyncMode(int32 mode);
    virtual int32 getSyncMode() { return syncMode; }
    virtual int32 getNumParams() { return numParams; }
    virtual int32 effectQuery() { return 1; }

    // Tempo synchronisation of parameter p (any thread; out-of-range p answers the defaults).
    virtual int32 getSyncCount(int32 p);
    virtual int32 getSyncNote(int32 p);
    virtual int32 getSyncOn(int32 p);
    virtual bool canSync(int32 p);
    virtual void setSyncCount(int32 p, int32 n);
    virtual void setSyncNote(int32 p, int32 k);
    virtual void setSyncOn(int32 p, int32 on);
    virtual int32 toggleSync(int32 p);
    virtual void getSyncDisplay(int32 p, char* text);
    // Called when the host tempo or signature changed; effects recompute synchronised times.
    virtual void tempoChanged() {}
    virtual void syncLonger(int32 p);
    virtual void syncShorter(int32 p);
    virtual void syncFitBelowBar(int32 p);
    virtual bool syncIsBarOrLonger(int32 p);

    // Duration of a synchronised parameter in milliseconds at the current tempo.
    float syncDurationMs(int32 p);
    float barLengthMs() const { return static_cast<float>(timeSigUpper) * wholeNoteMs / timeSigLower; }
    float getWholeNoteMs() const { return wholeNoteMs; }
    int32 getTimeSigUpper() const { return timeSigUpper; }
    float getTimeSigLower() const { return timeSigLower; }
    int32 getHostVersion() const { return hostVersion; }

protected:
    // [audio thread] The effect's own processing of one block, after the prologue. The
    // pointers and the frame count have been checked; `replacing` overwrites the outputs,
    // otherwise the result is added to them.
    virtual void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) = 0;
    // False while the effect's signal buffers are missing.
    virtual bool buffersReady() const { return true; }
    // [audio thread] Advances a running morph; the program engine fills it in.
    virtual void morphStep() {}

    // Reads the host's tempo and signature into the members; true when anything changed.
    bool readHostTempo();
    TempoSyncEntry* syncEntry(int32 p);
    // The last step of a concrete constructor; the first of a concrete destructor.
    void markReady() { busy.store(0, std::memory_order_release); }
    void markBusy() { busy.store(1, std::memory_order_release); }
    // Takes the editor made in the constructor; a missing editor fails the construction.
    bool adoptEditor(AEffEditor* made);
    // Called once the editor is complete and owned by the effect.
    virtual void editorAdopted(AEffEditor* /*adopted*/) {}
    // The build's names, pins, identifier and capabilities, all declared at once.
    void declareIdentity(const EffectIdentity& identity);

    int32 morphTarget = 0;
    double morphProgress = 1.0;
    double morphRate = 1.0;
    std::uint32_t morphLastTick = 0;
    float slideAnchor[8];
    std::int16_t slideArmed = 1;
    int32 syncMode = 0;
    int32 hostVersion = 0;
    TempoSyncEntry* tempoSync = nullptr;  // one per parameter; allocated by the effect
    float wholeNoteMs = 4000.0f;
    int32 timeSigUpper = 4;
    float timeSigLower = 4.0f;
    std::int16_t syncDisabled = 0;
    std::atomic<std::uint16_t> busy{1};  // 1 while the object is being built or destroyed

private:
    bool beginBlock(float** inputs, float** outputs, int32 sampleFrames);

    const char* effectName = "PlugIn Orv";
    const char* productString = "Orv PlugIn";
};

}  // namespace orv
