// The fragment replayer: every input sample goes into a circular buffer, and two pairs of
// grain voices read enveloped fragments back from random places behind the write
// position. Written once over the number of input channels: the stereo build has a
// buffer per input, the mono build one buffer that both pairs read.
//
// Threads: the setters run on the UI thread (or in a morph step on the audio thread) and
// only store values; `process` runs on the audio thread, never allocates and reads the
// grain settings at each grain start.
#pragma once

#include <cstdint>
#include <memory>

#include "dsp/DenormalNoise.h"
#include "dsp/LinearCongruential.h"
#include "effects/scatra/GrainVoice.h"
#include "effects/scatra/ScatraMapping.h"

namespace orv::scatra {

template <int Inputs>
class ScatraDsp {
    static_assert(Inputs == 1 || Inputs == 2, "one buffer per input channel, one or two");

public:
    static constexpr int kVoices = 4;  // 1a, 1b (channel 1) and 2a, 2b (channel 2)

    // Allocates the buffers, cleared to zero; `ready()` is false when that failed.
    ScatraDsp();
    ScatraDsp(const ScatraDsp&) = delete;
    ScatraDsp& operator=(const ScatraDsp&) = delete;

    bool ready() const { return buffers_[Inputs - 1] != nullptr; }

    // Stores one normalised value and recomputes what depends on it.
    void setValue(ValueId id, float x);
    // Stores all kValueCount values (in ValueId order) and recomputes everything.
    void applyValues(const float* values);
    float value(ValueId id) const { return values_[id]; }
    // Start speed, glide and head start from fragment, pitches and random pitch.
    void recomputePitch();

    // Voices 1a and 2a start a grain at the write position, 1b and 2b wait; the random
    // generator takes `seed`; the mix fades in from 0.
    void reset(std::uint32_t seed);

    // Adds to the outputs, or overwrites them when `replacing`. Output 0 carries channel
    // 1, output 1 channel 2; the mono build reads input 0 only.
    void process(const float* const* inputs, float* const* outputs, std::int32_t frames, bool replacing);

    // The fragment of output channel 0 or 1 for the fragment view.
    GrainReport reportGrain(int channel) const;

    const GrainVoice& voice(int index) const { return voices_[index]; }
    const GrainSettings& settings() const { return settings_; }
    float fedBackSample() const { return fbSample_; }
    float limiterGain() const { return limiter_; }
    float currentMix() const { return mixCurrent_; }
    float currentGain() const { return gainCurrent_; }
    float gainTarget() const { return gainTarget_; }
    float feedbackTarget() const { return feedbackTarget_; }
    float stereoBlend() const { return stereoBlend_; }
    std::int32_t writeIndex() const { return write_; }
    const float* buffer(int index) const { return buffers_[index].get(); }
    LinearCongruential& random() { return random_; }

private:
    template <bool Replacing>
    void run(const float* const* inputs, float* const* outputs, std::int32_t frames);
    void runVoice(int index, const float* buffer, float& sum);
    void startGrain(GrainVoice& voice);
    void recomputeEnvelope();

    std::unique_ptr<float[]> buffers_[Inputs];
    GrainVoice voices_[kVoices];
    GrainSettings settings_;
    float values_[kValueCount] = {};
    float stereoBlend_ = 0.0f;
    float gainTarget_ = 0.0f;
    float gainCurrent_ = 0.0f;
    float feedbackTarget_ = 1e-15f;
    float feedbackCurrent_ = 0.0f;
    float mixTarget_ = 0.0f;
    float mixCurrent_ = 0.0f;
    float fbSample_ = 0.0f;
    float limiter_ = 1.0f;
    std::int32_t write_ = 0;
    DenormalNoise noise_;
    LinearCongruential random_;
};

extern template class ScatraDsp<1>;
extern template class ScatraDsp<2>;

}  // namespace orv::scatra
