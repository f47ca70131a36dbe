// Host parameters of both Kamora builds (indexes, names, value texts) and the sizes of
// the resonator bank.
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

// The host name of a parameter; an empty text outside the list.
void parameterName(std::int32_t index, char* text);
// The text of a value (not synchronised); empty for the preset selector and outside the list.
void displayValue(std::int32_t index, float v, char* text);
// A typed text back to a normalised value by the parameter's family. "mast del", "mast res",
// "mast fil" and the damping values are not limited, so a typed value outside the displayed
// range gives a value outside 0..1; the others are held to 0..1.
float parseValueText(std::int32_t index, const char* text);
// One step of a value text in the parameter's unit; coarse when Shift alone was held.
void stepValueText(std::int32_t index, char* text, bool up);

// The parse rules of the factory cells, one per family.
float parseVolume(const char* text);
float parseMasterDelay(const char* text);
float parseDelay(const char* text);
float parseMasterResonance(const char* text);
float parseResonance(const char* text);
float parseMasterFilter(const char* text);
float parseFilter(const char* text);

}  // namespace orv::kamora
