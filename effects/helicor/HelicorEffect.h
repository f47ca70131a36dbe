// What both Helicor builds share: the parameter side on the program engine (names, texts,
// curves, derived processing quantities, tempo synchronisation) and the signal processing,
// written once over the channel count. The builds differ only in identity and channel count.
#pragma once

#include "effects/helicor/HelicorProcessor.h"
#include "effects/helicor/HelicorState.h"
#include "core/EffectIdentity.h"
#include "presets/ProgramEffect.h"

namespace orv::helicor {

class HelicorEffect : public myProgramEffect {
public:
    HelicorEffect(vst2::audioMasterCallback audioMaster, const EffectIdentity& identity);
    ~HelicorEffect() override;

    void getParameterName(int32 index, char* text) override;
    void getParameterDisplay(int32 index, char* text) override;
    // [UI thread, processing suspended] Clears the delay lines and the period buffer.
    void suspend() override;

    // For inspection: the signal path the processing runs.
    const HelicorProcessor& processor() const { return signalPath; }

    // [audio thread] What the processing reads.
    const HelicorState& processingState() const { return state; }
    HelicorState& processingState() { return state; }

protected:
    void setEffectParameter(int32 index, float value) override;
    void deriveParameter(int32 index) override;
    void deriveAllParameters() override;
    float syncedValue(int32 index, float durationMs) override;
    float sanitizedValue(int32 index, float value) override;
    void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) override;
    bool buffersReady() const override { return myProgramEffect::buffersReady() && signalPath.ready(); }

private:
    void deriveVoiceRate(int voice);
    void deriveTransposeMeans();
    void deriveWindow();
    // "transp" and "transpDi" move both voices' transpositions around their mean; both then
    // read back as the mean and difference of what the voices got.
    void spreadTranspositions(float mean, float difference);

    HelicorState state;
    HelicorProcessor signalPath;
};

}  // namespace orv::helicor
