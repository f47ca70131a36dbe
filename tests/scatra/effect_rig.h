// Builds the Scatra effect classes directly, with a host callback of our own whose tempo
// the test sets, and a hand-moved millisecond clock for the preset morphs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/vst2.h"
#include "effects/scatra/ScatraParameters.h"
#include "effects/scatra/ScatraVST.h"
#include "platform/tick.h"

namespace scatratest {

struct HostTempo {
    double bpm = 120.0;
};

inline HostTempo& hostTempo() {
    static HostTempo tempo;
    return tempo;
}

inline vst2::intptr VST2_CALL tempoHost(vst2::AEffect*, vst2::int32 opcode, vst2::int32, vst2::intptr, void*, float) {
    static vst2::VstTimeInfo info;
    if (opcode == vst2::audioMasterVersion) return 2400;
    if (opcode == vst2::audioMasterGetTime) {
        std::memset(&info, 0, sizeof info);
        info.tempo = hostTempo().bpm;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
        return reinterpret_cast<vst2::intptr>(&info);
    }
    return 0;
}

inline std::uint32_t& clockNow() {
    static std::uint32_t now = 0;
    return now;
}

// While it lives, the engine's millisecond counter is ours to move.
class HandClock {
public:
    HandClock() {
        clockNow() = 5000;
        orv::platform::setTickSource([] { return clockNow(); });
    }
    ~HandClock() { orv::platform::setTickSource(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
    void advance(std::uint32_t ms) { clockNow() += ms; }
};

// Processes `frames` frames of a steady level through an effect, in one block.
template <class Effect>
void processLevel(Effect& effect, float level, int frames, std::vector<float>* out1 = nullptr) {
    std::vector<float> in(frames, level), o1(frames), o2(frames);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {o1.data(), o2.data()};
    effect.processReplacing(inputs, outputs, frames);
    if (out1) *out1 = o1;
}

}  // namespace scatratest
