/*
 * Maps Stratel's host indexes to roles and channels, and builds the texts around each value from
 * them. roleOf is the hub, and most functions here switch on its result, so moving an index means
 * changing the constants and roleOf together. Values go out as text through displayValue for the
 * host and panelText for the panel. They come back through parseValueText and are stepped through
 * stepValueText. Frequencies travel as edge indexes from BandMapping, and gains as a linear span
 * of 108 dB.
 */
#include "effects/stratel/StratelParameters.h"

#include <cstdio>
#include <cstring>

#include "effects/stratel/BandMapping.h"
#include "presets/ValueKinds.h"

namespace orv::stratel {

namespace {

// A normalised value v means -96 + 108 v dB, so 0 is -96 dB and 1 is +12 dB.
constexpr DecibelKind kGainKind{-96.0, 12.0};
// (0 + 96) / 108 ≈ 0.889.
constexpr float kDefaultGain = 96.0f / 108.0f;  // 0 dB
// Steps are counted in edge indexes, not hertz, so one step covers a different number of hertz at
// each end of the range.
constexpr double kFineIndexStep = 1.0;
constexpr double kCoarseIndexStep = 5.0;
constexpr TextStepper kBandwidthStepper{1.0, 31.0, 0.02, 0.1, "%4.2f"};

// Indexed by parameter; the three unused stereo indexes have empty names.
const char* const kStereoNames[kStereoParamCount] = {
    "preset", "intslide", "speedint", "wet/dry", "L gain", "L High", "L Low",  "L Center", "L BW", "L p/r", "R gain",
    "R High", "R Low",    "R Center", "R BW",    "R p/r",  "link",   "",       "",         "",     "load speed"};
const char* const kMonoNames[kMonoParamCount] = {"preset",    "intslide", "speedint",    "wet/dry",
                                                 "gain    ",  "High Pass", "Low Pass",   "Center Freq",
                                                 "Bandwidth", "pass/reject", "load speed"};

// Offsets follow the channel's host order, gain first, and the caller must pass 0..5.
Role channelRole(std::int32_t offset) {
    static const Role roles[kChannelParams] = {Role::Gain,   Role::High,      Role::Low,
                                               Role::Center, Role::Bandwidth, Role::Reject};
    return roles[offset];
}

void writeText(char* text, const char* s) {
    std::snprintf(text, kValueTextSize, "%s", s);
}

// A null text never matches, and only the prefix length is compared, so "reject" matches "rej".
bool startsWith(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// On or off from a text: the word for on, or a number of at least 0.5.
float parseSwitch(const char* text, const char* onWord) {
    if (startsWith(text, onWord)) return 1.0f;
    double x = 0.0;
    return scanNumber(text, x) && x >= 0.5 ? 1.0f : 0.0f;
}

// A frequency text moves by whole edge-index steps within 3..511. Where one step is
// smaller than the text shows (low frequencies), it keeps stepping until the text changes.
void stepFrequency(char* text, bool up) {
    double hz = 0.0;
    // A text that does not read, or reads as 0 Hz or below, starts from the lowest index.
    double index = scanNumber(text, hz) && hz > 0.0 ? hzIndex(hz) : kLowestEdgeIndex;
    // The negated test also catches a NaN index, which fails every comparison.
    if (!(index >= kLowestEdgeIndex)) index = kLowestEdgeIndex;
    if (index > kHighestEdgeIndex) index = kHighestEdgeIndex;
    const double step = coarseStepHeld() ? kCoarseIndexStep : kFineIndexStep;
    const char* format = up ? "%4.0fHz" : "%4.0f Hz";
    char before[kValueTextSize];
    writeNumber(before, format, indexHz(index));
    char after[kValueTextSize];
    // The loop ends when the text changes or an end of the range is reached; at either end an
    // unchanged text is written back.
    do {
        index += up ? step : -step;
        if (index < kLowestEdgeIndex) index = kLowestEdgeIndex;
        if (index > kHighestEdgeIndex) index = kHighestEdgeIndex;
        writeNumber(after, format, indexHz(index));
    } while (std::strcmp(after, before) == 0 && index > kLowestEdgeIndex && index < kHighestEdgeIndex);
    writeText(text, after);
}

}  // namespace

Role roleOf(int channels, std::int32_t p) {
    // Negative and out-of-range indexes are None, like the unused ones.
    if (p < 0 || p >= paramCount(channels)) return Role::None;
    switch (p) {
    case kPreset:
        return Role::Preset;
    case kSlider:
        return Role::Slider;
    case kSpeed:
        return Role::Speed;
    case kWetDry:
        return Role::WetDry;
    default:
        break;
    }
    // Load speed and link are tested before the channel arithmetic: mono load speed 10 would
    // otherwise give (10 - 4) % 6 = 0, gain.
    if (p == loadSpeedIndex(channels)) return Role::LoadSpeed;
    if (channels == 2 && p == kLink) return Role::Link;
    if (channels == 2 && p >= kFirstUnused && p <= kLastUnused) return Role::None;
    // For example, 11 gives (11 - 4) % 6 = 1, High, and 15 gives 5, Reject.
    return channelRole((p - kLeftFirst) % kChannelParams);
}

int channelOf(int channels, std::int32_t p) {
    switch (roleOf(channels, p)) {
    case Role::Gain:
    case Role::High:
    case Role::Low:
    case Role::Center:
    case Role::Bandwidth:
    case Role::Reject:
        // Mono channel parameters lie in 4..9, so their channel is always 0.
        return p >= kRightFirst ? 1 : 0;
    default:
        return -1;
    }
}

const char* parameterName(int channels, std::int32_t p) {
    if (p < 0 || p >= paramCount(channels)) return "";
    return channels == 2 ? kStereoNames[p] : kMonoNames[p];
}

void displayValue(int channels, std::int32_t p, float v, char* text) {
    const double x = v;
    switch (roleOf(channels, p)) {
    case Role::Slider:
        SliderKind::display(v, text);
        return;
    case Role::Speed:
        SecondsKind::display(v, text);
        return;
    case Role::WetDry:
        PercentKind::display(v, text);
        return;
    case Role::Gain:
        kGainKind.display(v, text);
        return;
    case Role::High:
    case Role::Low:
    case Role::Center:
        // High, low and centre share one edge scale, so all three read in Hz.
        writeNumber(text, "%4.0f Hz", edgeHz(v));
        return;
    case Role::Bandwidth:
        writeNumber(text, "%4.2f", bandwidthNumber(x));
        return;
    case Role::LoadSpeed:
        // Only the mono build shows its load-speed switch to the host.
        if (channels == 1) {
            SwitchKind::display(v, text);
            return;
        }
        break;
    default:
        break;
    }
    // Preset, reject, link, the unused indexes and stereo load speed end here with an empty text.
    text[0] = '\0';
}

void panelText(int channels, std::int32_t p, float v, char* text) {
    switch (roleOf(channels, p)) {
    case Role::Preset:
        // Preset 0..1 is shown as 1..16: 0 gives 1, 0.2 gives 4 and 1 gives 16.
        writeNumber(text, "%2.0f", 15.0 * static_cast<double>(v) + 1.0);
        return;
    case Role::Reject:
        writeText(text, v < 0.5f ? "pass" : "reject");
        return;
    case Role::Link:
        writeText(text, v < 0.5f ? "no" : "linked");
        return;
    case Role::LoadSpeed:
        SwitchKind::display(v, text);
        return;
    default:
        displayValue(channels, p, v, text);
        return;
    }
}

float parseFrequency(const char* text) {
    double hz = 0.0;
    // An unreadable text gives 0.
    return scanNumber(text, hz) ? hzToEdgeValue(hz) : 0.0f;
}

float parseGain(const char* text) {
    // Any text starting with "-9", such as "-96 dB", reads as 0 without its number being parsed.
    if (startsWith(text, "-9")) return 0.0f;
    double db = 0.0;
    // For example, "0 dB" gives 96 / 108 ≈ 0.889 and "12" gives 1, and values outside the span are
    // clamped.
    return scanNumber(text, db) ? clamp01((db + 96.0) / 108.0) : 0.0f;
}

float parseBandwidth(const char* text) {
    double number = 0.0;
    return scanNumber(text, number) ? bandwidthToValue(number) : 0.0f;
}

float parseMode(const char* text) {
    static const char kPass[6] = {' ', 'p', 'a', 's', 's', '\0'};
    // The comparison covers the terminator, so " pass" followed by more text, or "pass" without
    // the leading blank, reads as reject.
    return text && std::memcmp(text, kPass, sizeof kPass) == 0 ? 0.0f : 1.0f;
}

float parseValueText(int channels, std::int32_t p, const char* text) {
    switch (roleOf(channels, p)) {
    case Role::Preset: {
        double number = 0.0;
        // For example, "16" gives 1 and "4" gives 0.2, and numbers outside 1..16 are clamped.
        return scanNumber(text, number) ? clamp01((number - 1.0) / 15.0) : 0.0f;
    }
    case Role::Slider:
        return SliderKind::parse(text);
    case Role::Speed:
        return SecondsKind::parse(text);
    case Role::WetDry:
        return PercentKind::parse(text);
    case Role::Gain:
        return parseGain(text);
    case Role::High:
    case Role::Low:
    case Role::Center:
        return parseFrequency(text);
    case Role::Bandwidth:
        return parseBandwidth(text);
    case Role::Reject:
        // Reject accepts a text starting with "rej" or a number of at least 0.5.
        return parseSwitch(text, "rej");
    case Role::Link:
        return parseSwitch(text, "link");
    case Role::LoadSpeed:
        return SwitchKind::parse(text);
    case Role::None:
        break;
    }
    // Only None reaches this line and reads as 0.
    return 0.0f;
}

void stepValueText(int channels, std::int32_t p, char* text, bool up) {
    if (!text) return;
    switch (roleOf(channels, p)) {
    case Role::Speed:
        up ? SecondsKind::stepUp(text) : SecondsKind::stepDown(text);
        return;
    case Role::WetDry:
        up ? PercentKind::stepUp(text) : PercentKind::stepDown(text);
        return;
    case Role::Gain:
        up ? kGainKind.stepUp(text) : kGainKind.stepDown(text);
        return;
    case Role::High:
    case Role::Low:
    case Role::Center:
        stepFrequency(text, up);
        return;
    case Role::Bandwidth:
        stepText(kBandwidthStepper, text, up);
        return;
    // Preset, slider, reject, link and load-speed texts are left as they are.
    default:
        return;
    }
}

float parameterDefault(int channels, std::int32_t p) {
    switch (roleOf(channels, p)) {
    case Role::WetDry:
        return 1.0f;
    case Role::Gain:
        return kDefaultGain;
    case Role::High:
        return 0.9f;
    case Role::Low:
        return 0.1f;
    case Role::Center:
        return 0.5f;
    case Role::Bandwidth:
        return 0.8f;
    default:
        // Everything else defaults to 0, including the slider, the speed, reject (pass) and link
        // (off).
        return 0.0f;
    }
}

}  // namespace orv::stratel
