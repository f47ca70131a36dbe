// Drives a resonator bank with plain sample vectors, the way a host block would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/kamora/ResonatorBank.h"

namespace kamoratest {

template <int Channels>
struct BankRunner {
    std::unique_ptr<orv::kamora::ResonatorBank<Channels>> bank =
        std::make_unique<orv::kamora::ResonatorBank<Channels>>();

    // Settings under which only resonator 0 is heard early on: the others read the far end
    // of their lines and feed nothing back.
    void isolateFirst(float delay, float feedback, float damping) {
        for (int k = 1; k < orv::kamora::kResonatorCount; ++k) {
            bank->setDelayTarget(k, 32768.0f);
            bank->setFeedback(k, 0.0f);
            bank->setDamping(k, 1.0f);
        }
        bank->setDelayTarget(0, delay);
        bank->setFeedback(0, feedback);
        bank->setDamping(0, damping);
        bank->setInputGain(1.0f);
        bank->setMix(1.0f);
    }

    // Lets the smoothed delays settle on their targets without any signal in the lines.
    void settle() {
        run(std::vector<float>(40000, 0.0f));
        bank->suspend();
    }

    // Processes `left` (and `right`, or `left` again) in blocks of `block`; answers the
    // left output, and the right one through `rightOut`.
    std::vector<float> run(const std::vector<float>& left, int block = 256, std::vector<float>* rightOut = nullptr,
                           const std::vector<float>* right = nullptr, bool replacing = true,
                           float outputStart = 0.0f) {
        const std::size_t n = left.size();
        std::vector<float> outL(n, outputStart), outR(n, outputStart);
        const std::vector<float>& inR = right ? *right : left;
        for (std::size_t start = 0; start < n; start += static_cast<std::size_t>(block)) {
            const auto frames = static_cast<std::int32_t>(std::min<std::size_t>(block, n - start));
            const float* inputs[2] = {left.data() + start, inR.data() + start};
            float* outputs[2] = {outL.data() + start, outR.data() + start};
            bank->process(inputs, outputs, frames, replacing);
        }
        if (rightOut) *rightOut = outR;
        return outL;
    }
};

inline std::vector<float> impulse(std::size_t length, float height = 1.0f) {
    std::vector<float> v(length, 0.0f);
    v[0] = height;
    return v;
}

inline std::vector<float> constant(std::size_t length, float value) { return std::vector<float>(length, value); }

// Reproducible full-scale white noise.
inline std::vector<float> noise(std::size_t length, std::uint32_t seed = 7) {
    std::vector<float> v(length);
    for (float& s : v) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}

inline float peakOf(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) peak = std::max(peak, std::abs(v[i]));
    return peak;
}

// The lag in [minLag, maxLag] at which the signal is most like itself.
inline int strongestPeriod(const std::vector<float>& v, std::size_t from, std::size_t to, int minLag, int maxLag) {
    int best = minLag;
    double bestScore = -1e300;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double score = 0.0;
        for (std::size_t i = from; i + static_cast<std::size_t>(lag) < to; ++i)
            score += static_cast<double>(v[i]) * v[i + static_cast<std::size_t>(lag)];
        score /= static_cast<double>(to - from - static_cast<std::size_t>(lag));
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

}  // namespace kamoratest
