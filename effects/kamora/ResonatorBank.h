// The signal path of Kamora: five feedback resonators per channel, each a delay line whose
// output returns to its input through a damping low-pass, with a DC state in the loop; the
// sum of the five is mixed with the dry input. Written once over the channel count: the
// stereo build runs two channels with shared settings, the mono build one channel whose
// sum goes to both outputs.
#pragma once

#include <cstdint>

#include "dsp/DenormalNoise.h"
#include "effects/kamora/KamoraParameters.h"

namespace orv::kamora {

template <int Channels>
class ResonatorBank {
    static_assert(Channels == 1 || Channels == 2, "one or two channels");

public:
    // Allocates the delay lines (cleared); `ready()` is false when that failed.
    ResonatorBank();
    ~ResonatorBank();
    ResonatorBank(const ResonatorBank&) = delete;
    ResonatorBank& operator=(const ResonatorBank&) = delete;

    bool ready() const { return lines_ != nullptr; }

    // [any thread] Single float stores that the processing reads per sample (the input
    // gain per block). Each value is held to the range the loop stays sound in.
    void setDelayTarget(int k, float samples);
    void setFeedback(int k, float coefficient);
    void setDamping(int k, float coefficient);
    void setInputGain(float gain);
    // Sets the mix target and the smoothed mix at once, so a change takes effect without a glide.
    void setMix(float wet);

    // [audio thread] Reads inputs[0] (and inputs[1] in stereo), writes outputs[0] and
    // outputs[1]; `replacing` overwrites them, otherwise the result is added.
    void process(const float* const* inputs, float* const* outputs, std::int32_t frames, bool replacing);
    // Clears every delay line and loop state; the settings and the smoothed delays stay.
    void suspend();
    // The highest left resonator sum since the last call; the next call starts from -1.
    float takePeak();

    float delayTarget(int k) const { return delayTarget_[k]; }
    float smoothedDelay(int k) const { return resonators_[k].smoothedDelay; }
    float feedback(int k) const { return feedback_[k]; }
    float damping(int k) const { return damping_[k]; }
    float inputGain() const { return inputGain_; }
    float mixTarget() const { return mixTarget_; }
    float mix() const { return mix_; }
    // How far behind the write position resonator k reads now, in samples.
    std::int32_t readDistance(int k) const;

private:
    struct Resonator {
        float* line = nullptr;  // kLineLength frames of Channels interleaved samples
        float smoothedDelay = 0.0f;
        std::int32_t write = 0;
        float lowpass[Channels] = {};
        float dcState[Channels] = {};
    };

    float* lines_ = nullptr;
    Resonator resonators_[kResonatorCount];
    float delayTarget_[kResonatorCount] = {};
    float feedback_[kResonatorCount] = {};
    float damping_[kResonatorCount] = {};
    float inputGain_ = 0.0f;
    float mixTarget_ = 0.0f;
    float mix_ = 0.0f;
    float peak_ = 0.0f;
    DenormalNoise noise_;
};

extern template class ResonatorBank<1>;
extern template class ResonatorBank<2>;

}  // namespace orv::kamora
