// Host parameter indexes of both Kamora builds and the sizes of the resonator bank.
#pragma once

#include <cstdint>

namespace orv::kamora {

constexpr int kResonatorCount = 5;
constexpr std::int32_t kLineLength = 32768;  // samples per resonator delay line and channel
constexpr std::int32_t kLineMask = kLineLength - 1;
constexpr float kReferenceRate = 44100.0f;  // delays are worked out at this rate, whatever the host's

constexpr std::int32_t kParamCount = 24;
constexpr std::int32_t kPreset = 0;
constexpr std::int32_t kSuperSlide = 1;
constexpr std::int32_t kInterSpeed = 2;
constexpr std::int32_t kWetDry = 3;
constexpr std::int32_t kVolume = 4;
constexpr std::int32_t kMasterDelay = 5;
constexpr std::int32_t kFirstDelay = 6;
constexpr std::int32_t kMasterResonance = 11;
constexpr std::int32_t kFirstResonance = 12;
constexpr std::int32_t kMasterFilter = 17;
constexpr std::int32_t kFirstFilter = 18;
constexpr std::int32_t kLoadSpeed = 23;

constexpr bool isDelay(std::int32_t p) { return p >= kFirstDelay && p < kFirstDelay + kResonatorCount; }
constexpr bool isResonance(std::int32_t p) {
    return p >= kFirstResonance && p < kFirstResonance + kResonatorCount;
}
constexpr bool isFilter(std::int32_t p) { return p >= kFirstFilter && p < kFirstFilter + kResonatorCount; }

}  // namespace orv::kamora
