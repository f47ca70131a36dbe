// Builds the Stratel effect classes directly, with a host callback that answers the
// version and time queries (tempo settable) and counts automation reports, and a
// millisecond clock the test moves by hand.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/vst2.h"
#include "effects/stratel/StratelVST.h"
#include "platform/tick.h"

namespace stratel_test {

struct HostLog {
    double tempo = 120.0;
    int automations = 0;
    int lastAutomatedIndex = -1;
};

inline HostLog& hostLog() {
    static HostLog log;
    return log;
}

inline vst2::intptr VST2_CALL testHost(vst2::AEffect*, vst2::int32 opcode, vst2::int32 index, vst2::intptr, void*,
                                       float) {
    static vst2::VstTimeInfo info;
    switch (opcode) {
    case vst2::audioMasterVersion:
        return 2400;
    case vst2::audioMasterGetTime:
        std::memset(&info, 0, sizeof info);
        info.tempo = hostLog().tempo;
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
        return reinterpret_cast<vst2::intptr>(&info);
    case vst2::audioMasterAutomate:
        ++hostLog().automations;
        hostLog().lastAutomatedIndex = index;
        return 0;
    default:
        return 0;
    }
}

inline std::uint32_t& handNow() {
    static std::uint32_t now = 0;
    return now;
}

class HandClock {
public:
    HandClock() {
        handNow() = 10000;
        orv::platform::setTickSource([] { return handNow(); });
    }
    ~HandClock() { orv::platform::setTickSource(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
    void advance(std::uint32_t ms) { handNow() += ms; }
};

// Runs `frames` frames of a constant input through an effect; answers output 0.
template <class Effect>
std::vector<float> renderEffect(Effect& fx, std::size_t frames, float input = 0.0f, int block = 64) {
    std::vector<float> in(static_cast<std::size_t>(block), input), out0(frames), out1(frames);
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(block)) {
        const auto n =
            static_cast<vst2::int32>(std::min<std::size_t>(static_cast<std::size_t>(block), frames - start));
        float* inputs[2] = {in.data(), in.data()};
        float* outputs[2] = {out0.data() + start, out1.data() + start};
        fx.processReplacing(inputs, outputs, n);
    }
    return out0;
}

}  // namespace stratel_test
