/*
 * Names the 15 host parameters and maps between parameter indexes and ValueId. It also picks each
 * parameter's text family, which formats, parses and steps that parameter's text. Preset, slider,
 * speed and load speed have no family, so the display, parse and step helpers receive null for
 * them.
 */
#include "effects/scatra/ScatraParameters.h"

#include <cmath>
#include <cstring>

#include "presets/ValueKinds.h"

namespace orv::scatra {

namespace {

const char* const kNames[kParamCount] = {
    "preset",   "intslide", "speedint", "wet/dry",  "gain    ", "fragment", "envelope",   "delay   ",
    "inipitch", "finpitch", "ranpitch", "feedback", "density ", "stereo  ", "load speed",
};

// Indexed by ValueId, so the order must match the enum, for example kParamOfValue[Gain] == kGain.
constexpr int32 kParamOfValue[kValueCount] = {kFragment, kEnvelope, kDelay,    kIniPitch, kFinPitch, kRanPitch,
                                              kFeedback, kDensity,  kStereo,   kGain,     kWetDry};

}  // namespace

int32 paramOfValue(int id) {
    return id >= 0 && id < kValueCount ? kParamOfValue[id] : -1;
}

int valueOfParam(int32 param) {
    // Searches the 11 entries in order; any parameter not in the table gives -1.
    for (int id = 0; id < kValueCount; ++id)
        if (kParamOfValue[id] == param) return id;
    return -1;
}

const char* parameterName(int32 index) {
    // An unknown index gives an empty string, so getParameterName never formats a null pointer.
    return index >= 0 && index < kParamCount ? kNames[index] : "";
}

double pitchSemitones(float v) {
    // A value of 0.5 gives about -5e-9, which is shown as 0.0; 0 gives -12 and 1 gives +12.
    const double s = -12.00000001 + 24.00000001 * static_cast<double>(usable(v));
    // The offsets put "0" a hair off zero; show it as 0.0 rather than -0.0.
    return std::fabs(s) < 0.05 ? 0.0 : s;
}

namespace {

constexpr DecibelKind kGainKind{-96.0, 0.0};

// Fragment, delay and pitch: a text without a number is 1 ms, no delay, no pitch change.
constexpr UnitText kFragmentText{[](double v) { return fragmentMs(static_cast<float>(v)); }, "%4.0f ms",
                                 fragmentValueForMs, 0.0f, {1.0, kBufferMs + 1.0, 1.0, 100.0, "%4.0f ms"}};
// Shows usable(v) times the buffer length, 0 to about 2972 ms; delayValueForMs reads it back.
constexpr UnitText kDelayText{[](double v) { return static_cast<double>(usable(static_cast<float>(v))) * kBufferMs; },
                              "%4.0f ms", delayValueForMs, 0.0f, {0.0, kBufferMs, 1.0, 100.0, "%4.0f ms"}};
// This is const rather than constexpr because its default comes from pitchValueForSemitones, which
// is not constexpr.
const UnitText kPitchText{[](double v) { return pitchSemitones(static_cast<float>(v)); }, "%4.1f  ",
                          pitchValueForSemitones, pitchValueForSemitones(0.0), {-12.0, 12.0, 0.1, 1.0, "%4.1f  "}};
// The mix and the percentages show the value the processing uses.
constexpr KindText<PercentKind> kPercentText{{}, usable};

// Any "-9..." text is the bottom: -96 dB and the minus-infinity cell alike.
class GainText final : public KindText<DecibelKind> {
public:
    constexpr GainText() : KindText(kGainKind, usable) {}
    float parse(const char* text) const override {
        // Any text starting with "-9" reads as the bottom, so "-90" also gives 0.
        if (text && std::strncmp(text, "-9", 2) == 0) return 0.0f;
        double x = 0.0;
        // A text without a number also gives 0, that is -96 dB.
        return scanNumber(text, x) ? gainValueForDb(x) : 0.0f;
    }
};
constexpr GainText kGainText;

// Both pitches share one family; every percentage-style parameter, including the mix, shares
// kPercentText.
const ValueText* familyOf(int32 index) {
    switch (index) {
    case kFragment:
        return &kFragmentText;
    case kDelay:
        return &kDelayText;
    case kIniPitch:
    case kFinPitch:
        return &kPitchText;
    case kGain:
        return &kGainText;
    case kWetDry:
    case kEnvelope:
    case kRanPitch:
    case kFeedback:
    case kDensity:
    case kStereo:
        return &kPercentText;
    default:
        return nullptr;
    }
}

}  // namespace

float parseFragment(const char* text) { return kFragmentText.parse(text); }
float parseDelay(const char* text) { return kDelayText.parse(text); }
float parsePitch(const char* text) { return kPitchText.parse(text); }
float parseGain(const char* text) { return kGainText.parse(text); }

// For parameters without a family, these three helpers receive a null family.
void displayValue(int32 index, float v, char* text) { displayWith(familyOf(index), v, text); }
float parseValueText(int32 index, const char* text) { return parseWith(familyOf(index), text); }
void stepValueText(int32 index, char* text, bool up) { stepWith(familyOf(index), text, up); }

}  // namespace orv::scatra
