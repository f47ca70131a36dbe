// What both Stratel builds share: the parameter side on the program engine (edges that
// never cross, centre and width kept in step with them, the stereo link) and the band
// filter behind it, written once over the channel count.
#pragma once

#include <cstdint>

#include "core/EffectIdentity.h"
#include "effects/stratel/BandEdges.h"
#include "effects/stratel/BandFilter.h"
#include "effects/stratel/StratelParameters.h"
#include "presets/ProgramEffect.h"

namespace orv::stratel {

template <int Channels>
class StratelEffect : public myProgramEffect {
public:
    StratelEffect(vst2::audioMasterCallback audioMaster, const EffectIdentity& identity);
    ~StratelEffect() override;

    // [UI thread]
    void getParameterName(int32 index, char* text) override;
    void getParameterDisplay(int32 index, char* text) override;
    float getParameterDefault(int32 index) override;
    // [UI thread] The highest output level of channel 0 since the last call.
    float getVu() override { return filter.takePeak(); }
    // [any thread] The link is read from the current program, so that it comes back with
    // a chunk, a preset file or a program change.
    float getParameter(int32 index) override;
    // [any thread] The reject entries are truncated: a morph changes the mode only when
    // it reaches a slot in reject mode.
    void applyValues(const float* values) override;

    // The band of channel 0 or 1 as the parameters hold it.
    BandEdges band(int channel) const;
    bool linked() const;
    const BandFilter<Channels>& processing() const { return filter; }

protected:
    void setEffectParameter(int32 index, float value) override;
    void deriveAllParameters() override;
    float syncedValue(int32 index, float durationMs) override;
    float sanitizedValue(int32 index, float value) override;
    void processBlock(float** inputs, float** outputs, int32 sampleFrames, bool replacing) override;

private:
    void setBand(int channel, const BandEdges& edges);
    // With link on, the same value goes to the other channel's parameter of the same
    // name, once, and without a host notification.
    void mirror(int32 index, float value);

    BandFilter<Channels> filter;
    std::int16_t linkGuard = 1;
};

extern template class StratelEffect<1>;
extern template class StratelEffect<2>;

}  // namespace orv::stratel
