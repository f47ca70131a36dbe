// Stratel's host parameters in both builds: their indexes, what each one is (its role and
// channel), their names, the value texts of the host and of the panel, reading typed and
// factory texts back, and stepping a text in its unit.
#pragma once

#include <cstdint>

namespace orv::stratel {

constexpr std::int32_t kPreset = 0;
constexpr std::int32_t kSlider = 1;
constexpr std::int32_t kSpeed = 2;
constexpr std::int32_t kWetDry = 3;

// The six parameters of a channel, in host order from its first index.
constexpr std::int32_t kGainOffset = 0;
constexpr std::int32_t kHighOffset = 1;
constexpr std::int32_t kLowOffset = 2;
constexpr std::int32_t kCenterOffset = 3;
constexpr std::int32_t kBandwidthOffset = 4;
constexpr std::int32_t kRejectOffset = 5;
constexpr std::int32_t kChannelParams = 6;

// Stereo: L from 4, R from 10, then link, three unused indexes and load speed.
constexpr std::int32_t kLeftFirst = 4;
constexpr std::int32_t kRightFirst = 10;
constexpr std::int32_t kLink = 16;
constexpr std::int32_t kFirstUnused = 17;
constexpr std::int32_t kLastUnused = 19;
constexpr std::int32_t kStereoLoadSpeed = 20;
constexpr std::int32_t kStereoParamCount = 21;
// Mono: one channel from 4, then load speed.
constexpr std::int32_t kMonoLoadSpeed = 10;
constexpr std::int32_t kMonoParamCount = 11;

constexpr std::int32_t paramCount(int channels) { return channels == 2 ? kStereoParamCount : kMonoParamCount; }
constexpr std::int32_t loadSpeedIndex(int channels) { return channels == 2 ? kStereoLoadSpeed : kMonoLoadSpeed; }
constexpr std::int32_t channelParam(int channel, std::int32_t offset) {
    return (channel == 0 ? kLeftFirst : kRightFirst) + offset;
}

enum class Role { None, Preset, Slider, Speed, WetDry, Gain, High, Low, Center, Bandwidth, Reject, Link, LoadSpeed };

// What parameter `index` of the build with `channels` channels is; None for an unused
// index and outside the list.
Role roleOf(int channels, std::int32_t index);
// The channel (0 or 1) of a channel parameter; -1 for the others.
int channelOf(int channels, std::int32_t index);

// The host name ("gain    " in mono keeps its four blanks); empty for an unused index.
const char* parameterName(int channels, std::int32_t index);

// The host's text of an unsynchronised value: empty where the host is shown none (the
// preset, p/r, link, the unused indexes and, in stereo, load speed).
void displayValue(int channels, std::int32_t index, float v, char* text);
// The panel's text of a value: as the host's, with the preset number 1..16, "pass" or
// "reject", "no" or "linked" and "off" or "on" where the host is shown none.
void panelText(int channels, std::int32_t index, float v, char* text);
// A typed text back to a normalised value within 0..1.
float parseValueText(int channels, std::int32_t index, const char* text);
// One step of a value text in the parameter's unit; coarse when Shift alone was held.
void stepValueText(int channels, std::int32_t index, char* text, bool up);

// The text rules shared by typed texts and factory cells.
float parseFrequency(const char* text);
float parseGain(const char* text);
float parseBandwidth(const char* text);
// A factory mode cell: 1 (reject) unless its first six bytes are " pass" and its zero.
float parseMode(const char* text);

// The normalised default of each parameter (the panel's reset).
float parameterDefault(int channels, std::int32_t index);

}  // namespace orv::stratel
