// Stand-in processing for an effect whose own signal path is not built yet: the
// input reaches both outputs unchanged, parameters are plain stored values.
#pragma once

#include "core/myEffectVST.h"
#include "effects/scaffold/EffectIdentity.h"

namespace orv {

class PassThroughEffect : public myEffectVST {
public:
    PassThroughEffect(vst2::audioMasterCallback audioMaster, const EffectIdentity& identity);
    ~PassThroughEffect() override;

    void setParameter(int32 index, float value) override;
    float getParameter(int32 index) override;
    void getParameterName(int32 index, char* text) override;
    void getParameterDisplay(int32 index, char* text) override;
    void setProgram(int32 program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32 category, int32 index, char* text) override;

protected:
    void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) override;
    bool buffersReady() const override { return values != nullptr; }

private:
    float* values = nullptr;  // one per parameter
    char programNames[kProgramCount][24] = {};
};

}  // namespace orv
