// The version 1 layer of a VST 2 effect: owns the AEffect record handed to the
// host, answers opcodes 0 to 24 and forwards the record's entry points to the object.
// Threads: the dispatcher runs on the host's UI thread, process/processReplacing on its
// audio thread, setParameter/getParameter on either.
#pragma once

#include "core/AEffEditor.h"
#include "core/vst2.h"

namespace orv {

using vst2::int32;
using vst2::intptr;

// Capacity of the text buffers that the dispatcher hands to the text operations below;
// what reaches the host is then cut to the host's limit.
constexpr int kTextCapacity = 64;

class AudioEffect {
public:
    AudioEffect(vst2::audioMasterCallback audioMaster, int32 numPrograms, int32 numParams);
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    virtual void setParameter(int32 index, float value);
    virtual float getParameter(int32 index);
    // Sets the value and reports it to the host as automation.
    virtual void setParameterAutomated(int32 index, float value);
    virtual void setEditor(AEffEditor* newEditor);
    virtual void process(float** inputs, float** outputs, int32 sampleFrames) = 0;
    virtual void processReplacing(float** inputs, float** outputs, int32 sampleFrames);
    virtual intptr dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt);
    virtual void open() {}
    virtual void close() {}
    virtual int32 getProgram() { return curProgram; }
    virtual void setProgram(int32 program) { curProgram = program; }
    virtual void setProgramName(const char* /*name*/) {}
    virtual void getProgramName(char* name) { name[0] = '\0'; }
    virtual void getParameterLabel(int32 /*index*/, char* label) { label[0] = '\0'; }
    virtual void getParameterDisplay(int32 /*index*/, char* text) { text[0] = '\0'; }
    virtual void getParameterName(int32 /*index*/, char* text) { text[0] = '\0'; }
    virtual float getVu() { return 0.0f; }
    virtual int32 getChunk(void** data, bool isPreset);
    virtual int32 setChunk(void* data, int32 byteSize, bool isPreset);
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32 size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setUniqueID(int32 id) { cEffect.uniqueID = id; }
    virtual void setNumInputs(int32 n) { cEffect.numInputs = n; }
    virtual void setNumOutputs(int32 n) { cEffect.numOutputs = n; }
    virtual void hasVu(bool state) { setFlag(vst2::effFlagsHasVu, state); }
    virtual void hasClip(bool state) { setFlag(vst2::effFlagsHasClip, state); }
    virtual void canMono(bool state) { setFlag(vst2::effFlagsCanMono, state); }
    virtual void canProcessReplacing(bool state) { setFlag(vst2::effFlagsCanReplacing, state); }
    virtual void programsAreChunks(bool state) { setFlag(vst2::effFlagsProgramChunks, state); }
    virtual void setRealtimeQualities(int32 q) { cEffect.realQualities = q; }
    virtual void setOfflineQualities(int32 q) { cEffect.offQualities = q; }
    virtual void setInitialDelay(int32 delay) { cEffect.initialDelay = delay; }
    virtual float getSampleRate() { return sampleRate; }
    virtual int32 getBlockSize() { return blockSize; }
    virtual int32 getMasterVersion();
    virtual int32 getCurrentUniqueId();
    virtual void masterIdle();
    // [UI thread] Asks the host to give the editor's frame a new size; true when it did.
    bool sizeWindow(int32 width, int32 height);
    virtual bool isInputConnected(int32 /*input*/) { return true; }
    virtual bool isOutputConnected(int32 /*output*/) { return true; }

    vst2::AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() const { return editor; }
    int32 getNumPrograms() const { return numPrograms; }

protected:
    void setFlag(int32 bit, bool state);
    intptr callHost(int32 opcode, int32 index, intptr value, void* ptr, float opt);

    float sampleRate = 44100.0f;
    AEffEditor* editor = nullptr;
    vst2::audioMasterCallback audioMaster;
    int32 numPrograms;
    int32 numParams;
    int32 curProgram = 0;
    int32 blockSize = 1024;
    vst2::AEffect cEffect;
};

}  // namespace orv
