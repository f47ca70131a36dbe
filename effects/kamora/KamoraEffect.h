// What both Kamora builds share: the parameter side on the program engine and the
// resonator bank, written once over the channel count (stereo: two channels with shared
// settings; mono: one channel sent to both outputs).
#pragma once

#include "effects/kamora/ResonatorBank.h"
#include "effects/kamora/ResonatorControls.h"
#include "core/EffectIdentity.h"
#include "presets/ProgramEffect.h"

namespace orv::kamora {

template <int Channels>
class KamoraEffect : public myProgramEffect {
public:
    KamoraEffect(vst2::audioMasterCallback audioMaster, const EffectIdentity& identity);
    ~KamoraEffect() override;

    // [UI thread]
    void getParameterName(int32 index, char* text) override;
    void getParameterDisplay(int32 index, char* text) override;
    // [UI thread] The processing is not running while the host has the effect suspended.
    void suspend() override;
    void resume() override {}
    // [UI thread] The highest left resonator sum since the last call; then -1.0.
    float getVu() override;

    // For inspection: the bank the processing runs.
    const ResonatorBank<Channels>& resonators() const { return bank; }

protected:
    void deriveParameter(int32 index) override;
    void deriveAllParameters() override;
    void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) override;
    bool buffersReady() const override { return myProgramEffect::buffersReady() && bank.ready(); }

private:
    ResonatorBank<Channels> bank;
    ResonatorControls controls;
};

extern template class KamoraEffect<1>;
extern template class KamoraEffect<2>;

}  // namespace orv::kamora
