// The band filter's per-sample algorithm written out plainly, one frame at a time, as a
// yardstick for the processing (which works through a block stage by stage). Targets
// are given per channel; the state starts as after a reset.
#pragma once

#include <cstdint>

#include "resources/coefficients/loader/band_filter_tables.h"

namespace stratel_test {

struct ReferenceChannel {
    // targets
    float gainTarget = 0.0f, highTarget = 400.0f, lowTarget = 100.0f;
    bool reject = false;
    // state
    float gain = 0.0f, lpIndex = 100.0f, hpIndex = 100.0f;
    float lpW1[4] = {}, lpW2[4] = {};
    double hpW1[4] = {}, hpW2[4] = {};
    float chain[8] = {};
};

template <int Channels>
struct ReferenceFilter {
    ReferenceChannel ch[Channels];
    float mix = 0.0f, mixTarget = 0.0f;
    std::int16_t seed = 1;

    float noise() {
        seed = static_cast<std::int16_t>(static_cast<std::uint16_t>(seed * 3));
        return static_cast<float>(seed) * 1e-15f;
    }

    float step(ReferenceChannel& c, float input) {
        c.gain += (c.gainTarget - c.gain) * 0.005f;
        c.lpIndex += ((c.reject ? c.lowTarget : c.highTarget) - c.lpIndex) * 0.001f;
        const float n = noise();
        const float x = (input + n) * c.gain;
        const float* lp = orv::lowPassTable + static_cast<int>(c.lpIndex) * 16;
        float u = x;
        for (int s = 0; s < 4; ++s) {
            const float w = lp[4 * s] * u - lp[4 * s + 1] * c.lpW2[s] - lp[4 * s + 2] * c.lpW1[s];
            u = w + c.lpW2[s] + lp[4 * s + 3] * c.lpW1[s];
            c.lpW2[s] = c.lpW1[s];
            c.lpW1[s] = w;
        }
        const float l = 256.0f * u;
        c.hpIndex += ((c.reject ? c.highTarget : c.lowTarget) - c.hpIndex) * 0.001f;
        const float* hp = orv::highPassTable + static_cast<int>(c.hpIndex) * 13;
        double v = static_cast<double>(c.reject ? x : l);
        for (int s = 0; s < 4; ++s) {
            const double in = s == 0 ? static_cast<double>(hp[0]) * v : v;
            const double w = in - static_cast<double>(hp[2 + 3 * s]) * c.hpW1[s] -
                             static_cast<double>(hp[3 + 3 * s]) * c.hpW2[s];
            v = w + c.hpW2[s] + static_cast<double>(hp[1 + 3 * s]) * c.hpW1[s];
            c.hpW2[s] = c.hpW1[s];
            c.hpW1[s] = w;
        }
        const float h = static_cast<float>(v);
        const float a = (c.reject ? c.lowTarget : c.highTarget) * (1.0f / 512.0f);
        float previous = c.reject ? l + n : h;
        for (float& s : c.chain) {
            s += (previous - s) * a;
            previous = s;
        }
        const float y = c.reject ? c.chain[7] + h : c.chain[7];
        return mix * y + (1.0f - mix) * (input + n);
    }

    // One frame: the mix moves first, then the channels in turn.
    void frame(const float* in, float* out) {
        mix += (mixTarget - mix) * 0.0005f;
        for (int c = 0; c < Channels; ++c) out[c] = step(ch[c], in[c]);
    }
};

}  // namespace stratel_test
