// A host callback for white-box tests that build effect objects directly: it answers
// the version query and, when asked to, a time record with a settable tempo and
// signature. A clock the test moves by hand replaces the millisecond counter.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/vst2.h"
#include "platform/tick.h"

namespace orvtest {

struct FakeTime {
    bool answer = true;
    double tempo = 120.0;
    vst2::int32 numerator = 4;
    vst2::int32 denominator = 4;
};

inline FakeTime& fakeTime() {
    static FakeTime time;
    return time;
}

inline vst2::intptr VST2_CALL fakeHost(vst2::AEffect*, vst2::int32 opcode, vst2::int32, vst2::intptr, void*,
                                       float) {
    static vst2::VstTimeInfo info;
    if (opcode == vst2::audioMasterVersion) return 2400;
    if (opcode == vst2::audioMasterGetTime && fakeTime().answer) {
        std::memset(&info, 0, sizeof info);
        info.tempo = fakeTime().tempo;
        info.timeSigNumerator = fakeTime().numerator;
        info.timeSigDenominator = fakeTime().denominator;
        info.flags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
        return reinterpret_cast<vst2::intptr>(&info);
    }
    return 0;
}

// The millisecond counter seen by the code under test while a ManualClock lives.
inline std::uint32_t& manualNow() {
    static std::uint32_t now = 0;
    return now;
}

class ManualClock {
public:
    explicit ManualClock(std::uint32_t start = 1000) {
        manualNow() = start;
        orv::platform::setTickSource([] { return manualNow(); });
    }
    ~ManualClock() { orv::platform::setTickSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void advance(std::uint32_t ms) { manualNow() += ms; }
    void set(std::uint32_t ms) { manualNow() = ms; }
};

}  // namespace orvtest
