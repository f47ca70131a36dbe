// Drives a fragment replayer frame by frame in the tests, with chosen settings and
// signals, so that the voices can be observed between frames.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "effects/scatra/ScatraDsp.h"

namespace scatratest {

using orv::scatra::ScatraDsp;
using orv::scatra::ValueId;
namespace sc = orv::scatra;

constexpr double kPi = 3.14159265358979323846;

// A full set of values: the fresh-instance sound with the changes given.
inline std::vector<float> soundWith(std::initializer_list<std::pair<ValueId, float>> changes) {
    std::vector<float> values(sc::kValueCount);
    sc::defaultValues(values.data());
    for (const auto& change : changes) values[change.first] = change.second;
    return values;
}

// A replayer with the given values, reset with a fixed seed and its mix fully wet at once.
template <int Inputs>
std::unique_ptr<ScatraDsp<Inputs>> makeDsp(const std::vector<float>& values, std::uint32_t seed = 12345) {
    auto dsp = std::make_unique<ScatraDsp<Inputs>>();
    dsp->applyValues(values.data());
    dsp->reset(seed);
    dsp->setValue(sc::WetDry, values[sc::WetDry]);
    return dsp;
}

// A signal: the sample of channel c at frame n.
using Signal = std::function<float(int c, long n)>;

inline Signal constant(float level) {
    return [level](int, long) { return level; };
}

inline Signal sine(double hz, float level = 0.5f) {
    return [=](int, long n) { return level * static_cast<float>(std::sin(2.0 * kPi * hz * n / 44100.0)); };
}

// Full-scale white noise, a different stream per channel.
inline Signal noise(std::uint32_t seed = 7) {
    auto state = std::make_shared<std::uint64_t>(seed);
    return [state](int c, long) {
        *state = *state * 6364136223846793005ull + 1442695040888963407ull + static_cast<std::uint64_t>(c);
        return static_cast<float>(static_cast<double>(*state >> 11) / 9007199254740992.0 * 2.0 - 1.0);
    };
}

// Runs `frames` frames one at a time (replacing), calling `observe(frame, out1, out2)`
// after each. `start` is the frame number the signal continues from.
template <int Inputs>
void runFrames(ScatraDsp<Inputs>& dsp, const Signal& signal, long frames,
               const std::function<void(long, float, float)>& observe = {}, long start = 0) {
    float in[2];
    float out[2];
    const float* inputs[2] = {&in[0], &in[1]};
    float* outputs[2] = {&out[0], &out[1]};
    for (long n = start; n < start + frames; ++n) {
        in[0] = signal(0, n);
        in[1] = signal(1, n);
        dsp.process(inputs, outputs, 1, true);
        if (observe) observe(n, out[0], out[1]);
    }
}

// Runs in blocks of `block` frames and collects both outputs.
template <int Inputs>
void runBlocks(ScatraDsp<Inputs>& dsp, const Signal& signal, long frames, int block, std::vector<float>& out1,
               std::vector<float>& out2) {
    std::vector<float> in1(block), in2(block), o1(block), o2(block);
    out1.clear();
    out2.clear();
    for (long done = 0; done < frames; done += block) {
        const int n = static_cast<int>(std::min<long>(block, frames - done));
        for (int i = 0; i < n; ++i) {
            in1[i] = signal(0, done + i);
            in2[i] = signal(1, done + i);
        }
        const float* inputs[2] = {in1.data(), in2.data()};
        float* outputs[2] = {o1.data(), o2.data()};
        dsp.process(inputs, outputs, n, true);
        out1.insert(out1.end(), o1.begin(), o1.begin() + n);
        out2.insert(out2.end(), o2.begin(), o2.begin() + n);
    }
}

}  // namespace scatratest
