#include "effects/stratel/BandFilter.h"

#include <cmath>

#include "dsp/OnePole.h"
#include "effects/stratel/BandMapping.h"
#include "resources/coefficients/loader/band_filter_tables.h"

namespace orv::stratel {

namespace {

constexpr float kChainScale = 1.0f / 512.0f;  // edge index to one-pole coefficient

// The row of a smoothed index (truncated); held to the rows that are ever designed for
// use, so that no state can make it read outside the tables.
int tableRow(float index) {
    const int row = static_cast<int>(index);
    return row < 3 ? 3 : (row > kBandTableRows - 1 ? kBandTableRows - 1 : row);
}

const float* lowPassRow(float index) {
    return lowPassTable + tableRow(index) * kLowPassRowLength;
}

const float* highPassRow(float index) {
    return highPassTable + tableRow(index) * kHighPassRowLength;
}

// A non-finite sample from the host would stay in the recursive states for good; a
// channel whose states are no longer finite starts again from silence.
void clearIfNotFinite(BandState& s) {
    double sum = 0.0;
    for (const auto& section : s.lowPass) sum += static_cast<double>(section.w1) + static_cast<double>(section.w2);
    for (const auto& section : s.highPass) sum += section.w1 + section.w2;
    for (float v : s.postChain) sum += static_cast<double>(v);
    if (std::isfinite(sum)) return;
    for (auto& section : s.lowPass) section = {};
    for (auto& section : s.highPass) section = {};
    for (float& v : s.postChain) v = 0.0f;
}

// The processing works through a block in stretches of up to 64 frames, stage by stage:
// first the per-sample controls (smoothing, noise, table rows), then each filter over the
// whole stretch. Short loops with one job let the processor overlap many samples of the
// long section chains; every sample sees exactly the operations of a sample-by-sample run.
constexpr int kChunkFrames = 64;

template <int Channels>
struct Block {
    DenormalNoise noise;
    float mix;
    float mixAt[kChunkFrames];

    struct Lane {
        float noise[kChunkFrames];
        float dry[kChunkFrames];   // input + noise
        float x[kChunkFrames];     // the gained input
        float low[kChunkFrames];   // low-pass output
        float high[kChunkFrames];  // high-pass output
        float out[kChunkFrames];   // wet + dry
        const float* lowPassRow[kChunkFrames];
        const float* highPassRow[kChunkFrames];
    };
    Lane lane[Channels];

    // Smoothing, noise (the channels in turn within a frame), gained input and rows.
    void prepare(const BandTargets* targets, BandState* state, const float* const* in, int n, float mixTarget) {
        for (int i = 0; i < n; ++i) {
            approach(mix, mixTarget, kMixRate);
            mixAt[i] = mix;
            for (int c = 0; c < Channels; ++c) {
                const BandTargets& t = targets[c];
                BandState& s = state[c];
                Lane& l = lane[c];
                const bool reject = t.reject != 0;
                approach(s.gain, t.gain, kGainRate);
                approach(s.lowPassIndex, reject ? t.lowIndex : t.highIndex, kIndexRate);
                l.noise[i] = noise.advance(kNoiseFactor);
                l.dry[i] = in[c][i] + l.noise[i];
                l.x[i] = l.dry[i] * s.gain;
                l.lowPassRow[i] = lowPassRow(s.lowPassIndex);
                approach(s.highPassIndex, reject ? t.highIndex : t.lowIndex, kIndexRate);
                l.highPassRow[i] = highPassRow(s.highPassIndex);
            }
        }
    }

    void lowPass(BandState* state, int n) {
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < Channels; ++c)
                lane[c].low[i] = lowPassCascade(state[c].lowPass, lane[c].lowPassRow[i], lane[c].x[i]);
    }

    // In pass mode the high-pass follows the low-pass; in reject mode it takes the gained input.
    void highPass(const BandTargets* targets, BandState* state, int n) {
        const float* source[Channels];
        for (int c = 0; c < Channels; ++c) source[c] = targets[c].reject ? lane[c].x : lane[c].low;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < Channels; ++c)
                lane[c].high[i] = static_cast<float>(highPassCascade<double>(
                    state[c].highPass, lane[c].highPassRow[i], static_cast<double>(source[c][i])));
    }

    // The eight one-pole stages (on the high-pass output in pass mode, on the low-pass
    // output and the noise in reject mode, where the high-pass output joins after them),
    // then the mix with the dry input.
    void postChainAndMix(const BandTargets* targets, BandState* state, int n) {
        float a[Channels];
        bool reject[Channels];
        for (int c = 0; c < Channels; ++c) {
            reject[c] = targets[c].reject != 0;
            // The chain follows the unsmoothed edge of the branch it filters.
            a[c] = (reject[c] ? targets[c].lowIndex : targets[c].highIndex) * kChainScale;
        }
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < Channels; ++c) {
                Lane& l = lane[c];
                float stage = reject[c] ? l.low[i] + l.noise[i] : l.high[i];
                for (float& s : state[c].postChain) {
                    approach(s, stage, a[c]);
                    stage = s;
                }
                const float y = reject[c] ? stage + l.high[i] : stage;
                l.out[i] = mixAt[i] * y + (1.0f - mixAt[i]) * l.dry[i];
            }
        }
    }

    float result(int c, int i) const { return lane[c].out[i]; }
};

}  // namespace

template <int Channels>
void BandFilter<Channels>::reset() {
    for (int c = 0; c < Channels; ++c) {
        targets_[c] = BandTargets{};
        state_[c] = BandState{};
    }
    mix_ = 0.0f;
}

template <int Channels>
void BandFilter<Channels>::setHighEdge(int channel, float x) {
    if (channel >= 0 && channel < Channels) targets_[channel].highIndex = edgeIndex(x);
}

template <int Channels>
void BandFilter<Channels>::setLowEdge(int channel, float x) {
    if (channel >= 0 && channel < Channels) targets_[channel].lowIndex = edgeIndex(x);
}

template <int Channels>
void BandFilter<Channels>::setReject(int channel, bool reject) {
    if (channel >= 0 && channel < Channels) targets_[channel].reject = reject ? 1 : 0;
}

template <int Channels>
void BandFilter<Channels>::setGain(int channel, float x) {
    if (channel >= 0 && channel < Channels) targets_[channel].gain = gainFactor(x);
}

template <int Channels>
void BandFilter<Channels>::setMix(float x) {
    const float v = std::isfinite(x) ? (x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x)) : 1.0f;
    mixTarget_ = v;
    mix_ = v == 0.0f ? kSilentWetMix : v;
}

template <int Channels>
void BandFilter<Channels>::notePeak(float level) {
    float held = peak_.load(std::memory_order_relaxed);
    while (level > held && !peak_.compare_exchange_weak(held, level, std::memory_order_relaxed)) {
    }
}

template <int Channels>
template <bool Replacing>
void BandFilter<Channels>::run(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    // The targets are read once per block; the state lives in locals, so that the output
    // stores cannot force it through memory at every sample.
    BandTargets targets[Channels];
    BandState state[Channels];
    for (int c = 0; c < Channels; ++c) {
        targets[c] = targets_[c];
        state[c] = state_[c];
    }
    Block<Channels> block;
    block.noise = noise_;
    block.mix = mix_;
    float peak = 0.0f;
    for (std::int32_t start = 0; start < frames; start += kChunkFrames) {
        const int n = static_cast<int>(frames - start < kChunkFrames ? frames - start : kChunkFrames);
        const float* in[Channels];
        for (int c = 0; c < Channels; ++c) in[c] = inputs[c] + start;
        block.prepare(targets, state, in, n, mixTarget_);
        block.lowPass(state, n);
        block.highPass(targets, state, n);
        block.postChainAndMix(targets, state, n);
        float* out0 = outputs[0] + start;
        float* out1 = outputs[1] + start;
        for (int i = 0; i < n; ++i) {
            const float first = block.result(0, i);
            const float second = block.result(Channels - 1, i);
            if (Replacing) {
                out0[i] = first;
                out1[i] = second;
            } else {
                out0[i] += first;
                out1[i] += second;
            }
            const float level = std::fabs(first);
            peak = level > peak ? level : peak;
        }
    }
    for (int c = 0; c < Channels; ++c) {
        clearIfNotFinite(state[c]);
        state_[c] = state[c];
    }
    noise_ = block.noise;
    mix_ = block.mix;
    notePeak(peak);
}

template <int Channels>
void BandFilter<Channels>::process(const float* const* inputs, float* const* outputs, std::int32_t frames,
                                   bool replacing) {
    if (replacing)
        run<true>(inputs, outputs, frames);
    else
        run<false>(inputs, outputs, frames);
}

template class BandFilter<1>;
template class BandFilter<2>;

}  // namespace orv::stratel
