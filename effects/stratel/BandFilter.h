// Stratel's signal path. Each channel runs a steep low-pass and a steep high-pass whose
// coefficients come from the library's tables, one row per sample chosen by a smoothed
// edge index; in pass mode the two run in series and keep the band between the edges,
// in reject mode they run side by side (the low-pass at the lower edge, the high-pass at
// the upper one) and remove it. Eight one-pole stages follow, then one wet/dry mix for
// all channels. Written once over the channel count: the stereo build has two independent
// channels, the mono build one channel sent to both outputs.
//
// Threads: the setters run on the UI thread (or in a morph step on the audio thread) and
// only store targets; `process` runs on the audio thread, reads the targets once per
// block and never allocates.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/BandSections.h"
#include "dsp/DenormalNoise.h"

namespace orv::stratel {

constexpr int kPostChainStages = 8;
constexpr float kGainRate = 0.005f;
constexpr float kIndexRate = 0.001f;
constexpr float kMixRate = 0.0005f;
constexpr std::int32_t kNoiseFactor = 3;
// What a wet/dry of 0 sets the smoothed mix to at once.
constexpr float kSilentWetMix = 1e-15f;

// What the parameters ask of a channel.
struct BandTargets {
    float gain = 0.0f;              // linear input gain
    float highIndex = 400.0f;       // upper edge, as a table index
    float lowIndex = 100.0f;        // lower edge, as a table index
    std::int16_t reject = 0;        // 0: pass the band, 1: remove it
};

// What the processing keeps of a channel from sample to sample.
struct BandState {
    float gain = 0.0f;
    float lowPassIndex = 100.0f;
    float highPassIndex = 100.0f;
    SectionState<float> lowPass[kBandSections];
    // The high-pass sections run in double: at low edges their poles lie so close to
    // z = 1 that single precision loses most of the stop band (about 47 dB instead of
    // 95 dB an octave below a 85 Hz edge).
    SectionState<double> highPass[kBandSections];
    float postChain[kPostChainStages] = {};
};

template <int Channels>
class BandFilter {
    static_assert(Channels == 1 || Channels == 2, "one or two channels");

public:
    // Sets every state to its start values (also the targets): silence in the sections
    // and the chain, gain 0 so that the output fades in, indices gliding from 100.
    void reset();
    // The anti-denormal noise starts again from its seed 1.
    void restartNoise() { noise_.state = 1; }

    // [any thread] Single stores of the targets that the next block reads.
    void setHighEdge(int channel, float x);
    void setLowEdge(int channel, float x);
    void setReject(int channel, bool reject);
    void setGain(int channel, float x);
    // Sets the mix target and, without a glide, the smoothed mix (0 becomes 1e-15).
    void setMix(float x);

    // [audio thread] Reads inputs[0] (and inputs[1] in stereo), writes outputs[0] and
    // outputs[1]; `replacing` overwrites them, otherwise the result is added.
    void process(const float* const* inputs, float* const* outputs, std::int32_t frames, bool replacing);

    // [UI thread] The highest output level of channel 0 since the last call.
    float takePeak() { return peak_.exchange(0.0f, std::memory_order_relaxed); }

    const BandTargets& targets(int channel) const { return targets_[channel]; }
    const BandState& state(int channel) const { return state_[channel]; }
    float mix() const { return mix_; }
    float mixTarget() const { return mixTarget_; }
    std::int16_t noiseSeed() const { return noise_.state; }

private:
    template <bool Replacing>
    void run(const float* const* inputs, float* const* outputs, std::int32_t frames);
    void notePeak(float level);

    BandTargets targets_[Channels];
    BandState state_[Channels];
    float mix_ = 0.0f;
    float mixTarget_ = 0.0f;
    DenormalNoise noise_;
    std::atomic<float> peak_{0.0f};
};

extern template class BandFilter<1>;
extern template class BandFilter<2>;

}  // namespace orv::stratel
