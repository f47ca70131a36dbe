// What both Scatra builds share: the parameter side on the program engine and the
// fragment replayer behind it, written once over the number of input channels.
#pragma once

#include <cstdint>

#include "core/EffectIdentity.h"
#include "effects/scatra/ScatraDsp.h"
#include "presets/ProgramEffect.h"

namespace orv::scatra {

template <int Inputs>
class ScatraEffect : public myProgramEffect {
public:
    ScatraEffect(vst2::audioMasterCallback audioMaster, const EffectIdentity& identity);
    ~ScatraEffect() override;

    void getParameterName(int32 index, char* text) override;
    void getParameterDisplay(int32 index, char* text) override;

    // [UI thread] Voices to their start state, the random generator seeded from the clock
    // in seconds (or from `seed`), the slide time back to two seconds, load speed off.
    void resetDsp();
    void resetDsp(std::uint32_t seed);
    // [any thread] Start speed, glide and head start from fragment and pitches.
    void recomputePitch() { dsp.recomputePitch(); }
    // [UI thread] The fragment of output channel 0 or 1 for the fragment view; answers
    // whether that fragment sounds.
    bool reportGrain(int32 channel, float* start, float* end, float* fade) const;

    const ScatraDsp<Inputs>& processing() const { return dsp; }

protected:
    // The last steps of a build's constructor: program 0, then the voices' start state.
    void completeConstruction();

    bool buffersReady() const override { return myProgramEffect::buffersReady() && dsp.ready(); }
    void setEffectParameter(int32 index, float value) override;
    void deriveParameter(int32 index) override;
    void deriveAllParameters() override;
    float syncedValue(int32 index, float durationMs) override;
    float sanitizedValue(int32 index, float value) override;
    void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) override;

private:
    ScatraDsp<Inputs> dsp;
};

extern template class ScatraEffect<1>;
extern template class ScatraEffect<2>;

}  // namespace orv::scatra
