// Builds the Kamora effect classes directly, with a host callback that answers only the
// version query, and a millisecond clock the test moves by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vst2.h"
#include "effects/kamora/KamoraVST.h"
#include "platform/tick.h"

namespace kamoratest {

inline vst2::intptr VST2_CALL versionOnlyHost(vst2::AEffect*, vst2::int32 opcode, vst2::int32, vst2::intptr, void*,
                                              float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

inline std::uint32_t& handClock() {
    static std::uint32_t now = 0;
    return now;
}

class HandClock {
public:
    HandClock() {
        handClock() = 5000;
        orv::platform::setTickSource([] { return handClock(); });
    }
    ~HandClock() { orv::platform::setTickSource(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
    void advance(std::uint32_t ms) { handClock() += ms; }
};

// Renders `frames` frames of a constant input through an effect, in blocks of `block`.
template <class Effect>
std::vector<float> render(Effect& fx, std::size_t frames, float input = 0.0f, int block = 64,
                          std::vector<float>* right = nullptr) {
    std::vector<float> in(static_cast<std::size_t>(block), input), outL(frames), outR(frames);
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(block)) {
        const auto n = static_cast<vst2::int32>(std::min<std::size_t>(static_cast<std::size_t>(block), frames - start));
        float* inputs[2] = {in.data(), in.data()};
        float* outputs[2] = {outL.data() + start, outR.data() + start};
        fx.processReplacing(inputs, outputs, n);
    }
    if (right) *right = outR;
    return outL;
}

}  // namespace kamoratest
