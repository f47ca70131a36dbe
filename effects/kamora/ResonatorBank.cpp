#include "effects/kamora/ResonatorBank.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "dsp/OnePole.h"

namespace orv::kamora {

namespace {

constexpr float kDelayGlide = 0.0005f;  // per-sample smoothing rate of delays and mix
constexpr float kDcRate = 0.0001f;
constexpr std::int32_t kNoiseFactor = 3;
// A loop with feedback 1 loses nothing, and its DC state even lifts its modes a little,
// so sustained input could grow it without end. This bound, 60 dB above full scale, is
// never reached by a loop that loses energy; it keeps a lossless one finite (and turns a
// non-finite input sample into a finite one instead of poisoning the loop).
constexpr float kLoopLimit = 1000.0f;

// One-pole step that lands on the target once a float step can no longer move the value;
// plain smoothing would stall short of large targets (32768 stops near 32764).
inline float glide(float current, float target) {
    float next = current;
    approach(next, target, kDelayGlide);
    return next == current ? target : next;
}

inline float held(float x, float lo, float hi) {
    if (!(x > lo)) return lo;
    return x < hi ? x : hi;
}

inline float boundedLoop(float x) { return std::min(kLoopLimit, std::max(-kLoopLimit, x)); }

}  // namespace

template <int Channels>
ResonatorBank<Channels>::ResonatorBank() {
    const std::size_t perLine = static_cast<std::size_t>(kLineLength) * Channels;
    lines_ = new (std::nothrow) float[perLine * kResonatorCount];
    if (!lines_) return;
    for (int k = 0; k < kResonatorCount; ++k) resonators_[k].line = lines_ + perLine * k;
    suspend();
}

template <int Channels>
ResonatorBank<Channels>::~ResonatorBank() {
    delete[] lines_;
}

template <int Channels>
void ResonatorBank<Channels>::setDelayTarget(int k, float samples) {
    if (k < 0 || k >= kResonatorCount) return;
    delayTarget_[k] = held(samples, 1.0f, static_cast<float>(kLineLength));
}

template <int Channels>
void ResonatorBank<Channels>::setFeedback(int k, float coefficient) {
    if (k >= 0 && k < kResonatorCount) feedback_[k] = held(coefficient, 0.0f, 1.0f);
}

template <int Channels>
void ResonatorBank<Channels>::setDamping(int k, float coefficient) {
    if (k >= 0 && k < kResonatorCount) damping_[k] = held(coefficient, 0.0f, 1.0f);
}

template <int Channels>
void ResonatorBank<Channels>::setInputGain(float gain) {
    inputGain_ = held(gain, 0.0f, 1.0f);
}

template <int Channels>
void ResonatorBank<Channels>::setMix(float wet) {
    const float target = held(wet, 0.0f, 1.0f);
    mixTarget_ = target;
    mix_ = target == 0.0f ? 1e-15f : target;
}

template <int Channels>
std::int32_t ResonatorBank<Channels>::readDistance(int k) const {
    // A truncated delay of 0 or 32768 reads the slot about to be overwritten: the oldest sample.
    const std::int32_t distance = static_cast<std::int32_t>(resonators_[k].smoothedDelay) & kLineMask;
    return distance == 0 ? kLineLength : distance;
}

template <int Channels>
void ResonatorBank<Channels>::suspend() {
    if (!lines_) return;
    std::memset(lines_, 0, sizeof(float) * static_cast<std::size_t>(kLineLength) * Channels * kResonatorCount);
    for (Resonator& r : resonators_)
        for (int c = 0; c < Channels; ++c) {
            r.lowpass[c] = 0.0f;
            r.dcState[c] = 0.0f;
        }
}

template <int Channels>
float ResonatorBank<Channels>::takePeak() {
    const float peak = peak_;
    peak_ = -1.0f;
    return peak;
}

template <int Channels>
void ResonatorBank<Channels>::process(const float* const* inputs, float* const* outputs, std::int32_t frames,
                                      bool replacing) {
    const float gain = inputGain_;
    float* outLeft = outputs[0];
    float* outRight = outputs[1];
    for (std::int32_t n = 0; n < frames; ++n) {
        float in[Channels];
        float x[Channels];
        float dryNoise;
        in[0] = inputs[0][n];
        if constexpr (Channels == 2) {
            in[1] = inputs[1][n];
            const float noiseLeft = noise_.advance(kNoiseFactor);
            dryNoise = noise_.advance(kNoiseFactor);
            x[0] = gain * in[0] + noiseLeft;
            x[1] = gain * in[1] + dryNoise;
        } else {
            dryNoise = noise_.advance(kNoiseFactor);
            x[0] = gain * in[0] + dryNoise;
        }
        mix_ = glide(mix_, mixTarget_);

        float sum[Channels] = {};
        for (int k = 0; k < kResonatorCount; ++k) {
            Resonator& r = resonators_[k];
            r.smoothedDelay = glide(r.smoothedDelay, delayTarget_[k]);
            const std::int32_t read = (r.write - static_cast<std::int32_t>(r.smoothedDelay)) & kLineMask;
            const float fb = feedback_[k];
            const float d = damping_[k];
            float* readFrame = r.line + static_cast<std::size_t>(read) * Channels;
            float* writeFrame = r.line + static_cast<std::size_t>(r.write) * Channels;
            for (int c = 0; c < Channels; ++c) {
                const float y = readFrame[c];
                r.lowpass[c] += (fb * y - r.lowpass[c]) * d;
                const float fed = boundedLoop(x[c] + r.lowpass[c] - r.dcState[c]);
                writeFrame[c] = fed;
                r.dcState[c] += kDcRate * fed;
                sum[c] += y;
            }
            r.write = (r.write + 1) & kLineMask;
        }
        if (sum[0] > peak_) peak_ = sum[0];

        const float dry = 1.0f - mix_;
        const float left = mix_ * sum[0] + dry * (in[0] + dryNoise);
        const float right = mix_ * sum[Channels - 1] + dry * (in[Channels - 1] + dryNoise);
        if (replacing) {
            outLeft[n] = left;
            outRight[n] = right;
        } else {
            outLeft[n] += left;
            outRight[n] += right;
        }
    }
}

template class ResonatorBank<1>;
template class ResonatorBank<2>;

}  // namespace orv::kamora
