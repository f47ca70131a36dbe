// The version 2 layer: answers opcodes 25 to 58 and passes the rest to version 1.
// Only the operations this family calls or answers are declared.
#pragma once

#include "core/AudioEffect.h"

namespace orv {

class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    intptr dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt) override;

    virtual bool wantEvents(int32 /*filter*/) { return false; }
    // [any thread] The host's time record, or null when it gives none.
    virtual const vst2::VstTimeInfo* getTimeInfo(int32 filter);
    virtual int32 processEvents(void* /*events*/) { return 0; }
    virtual bool canParameterBeAutomated(int32 /*index*/) { return true; }
    virtual bool string2parameter(int32 /*index*/, char* /*text*/) { return false; }
    virtual int32 getNumCategories() { return 1; }
    virtual bool getProgramNameIndexed(int32 /*category*/, int32 /*index*/, char* /*text*/) { return false; }
    virtual bool copyProgram(int32 /*destination*/) { return false; }
    virtual bool getInputProperties(int32 /*index*/, vst2::VstPinProperties* /*properties*/) { return false; }
    virtual bool getOutputProperties(int32 /*index*/, vst2::VstPinProperties* /*properties*/) { return false; }
    virtual int32 getPlugCategory() { return 0; }
    virtual bool setBlockSizeAndSampleRate(int32 size, float rate) {
        blockSize = size;
        sampleRate = rate;
        return true;
    }
    virtual bool setBypass(bool /*onOff*/) { return false; }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getErrorText(char* /*text*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual int32 getVendorVersion() { return 0; }
    virtual int32 canDo(const char* /*text*/) { return 0; }
    virtual int32 getGetTailSize() { return 0; }
    virtual int32 keysRequired() { return 1; }
    virtual int32 getVstVersion() { return 2; }
};

}  // namespace orv
