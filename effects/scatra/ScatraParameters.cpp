#include "effects/scatra/ScatraParameters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "presets/ValueKinds.h"

namespace orv::scatra {

namespace {

const char* const kNames[kParamCount] = {
    "preset",   "intslide", "speedint", "wet/dry",  "gain    ", "fragment", "envelope",   "delay   ",
    "inipitch", "finpitch", "ranpitch", "feedback", "density ", "stereo  ", "load speed",
};

constexpr int32 kParamOfValue[kValueCount] = {kFragment, kEnvelope, kDelay,    kIniPitch, kFinPitch, kRanPitch,
                                              kFeedback, kDensity,  kStereo,   kGain,     kWetDry};

constexpr DecibelKind kGainKind{-96.0, 0.0};
constexpr TextStepper kFragmentStepper{1.0, kBufferMs + 1.0, 1.0, 100.0, "%4.0f ms"};
constexpr TextStepper kDelayStepper{0.0, kBufferMs, 1.0, 100.0, "%4.0f ms"};
constexpr TextStepper kPitchStepper{-12.0, 12.0, 0.1, 1.0, "%4.1f  "};

enum class Family { None, Fragment, Delay, Pitch, Gain, Percent };

Family familyOf(int32 index) {
    switch (index) {
    case kFragment:
        return Family::Fragment;
    case kDelay:
        return Family::Delay;
    case kIniPitch:
    case kFinPitch:
        return Family::Pitch;
    case kGain:
        return Family::Gain;
    case kWetDry:
    case kEnvelope:
    case kRanPitch:
    case kFeedback:
    case kDensity:
    case kStereo:
        return Family::Percent;
    default:
        return Family::None;
    }
}

}  // namespace

int32 paramOfValue(int id) {
    return id >= 0 && id < kValueCount ? kParamOfValue[id] : -1;
}

int valueOfParam(int32 param) {
    for (int id = 0; id < kValueCount; ++id)
        if (kParamOfValue[id] == param) return id;
    return -1;
}

const char* parameterName(int32 index) {
    return index >= 0 && index < kParamCount ? kNames[index] : "";
}

double pitchSemitones(float v) {
    const double s = -12.00000001 + 24.00000001 * static_cast<double>(usable(v));
    // The offsets put "0" a hair off zero; show it as 0.0 rather than -0.0.
    return std::fabs(s) < 0.05 ? 0.0 : s;
}

float parseFragment(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? fragmentValueForMs(x) : 0.0f;
}

float parseDelay(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? delayValueForMs(x) : 0.0f;
}

float parsePitch(const char* text) {
    double x = 0.0;
    // A text without a number keeps the pitch unchanged.
    return scanNumber(text, x) ? pitchValueForSemitones(x) : pitchValueForSemitones(0.0);
}

float parseGain(const char* text) {
    // Any "-9..." text is the bottom: -96 dB and the minus-infinity cell alike.
    if (text && std::strncmp(text, "-9", 2) == 0) return 0.0f;
    double x = 0.0;
    return scanNumber(text, x) ? gainValueForDb(x) : 0.0f;
}

void displayValue(int32 index, float v, char* text) {
    switch (familyOf(index)) {
    case Family::Fragment:
        std::snprintf(text, kValueTextSize, "%4.0f ms", fragmentMs(v));
        return;
    case Family::Delay:
        std::snprintf(text, kValueTextSize, "%4.0f ms", static_cast<double>(usable(v)) * kBufferMs);
        return;
    case Family::Pitch:
        std::snprintf(text, kValueTextSize, "%4.1f  ", pitchSemitones(v));
        return;
    case Family::Gain:
        kGainKind.display(usable(v), text);
        return;
    case Family::Percent:
        PercentKind::display(usable(v), text);
        return;
    case Family::None:
        break;
    }
    text[0] = '\0';
}

float parseValueText(int32 index, const char* text) {
    switch (familyOf(index)) {
    case Family::Fragment:
        return parseFragment(text);
    case Family::Delay:
        return parseDelay(text);
    case Family::Pitch:
        return parsePitch(text);
    case Family::Gain:
        return parseGain(text);
    case Family::Percent:
        return PercentKind::parse(text);
    case Family::None:
        break;
    }
    return 0.0f;
}

void stepValueText(int32 index, char* text, bool up) {
    switch (familyOf(index)) {
    case Family::Fragment:
        stepText(kFragmentStepper, text, up);
        return;
    case Family::Delay:
        stepText(kDelayStepper, text, up);
        return;
    case Family::Pitch:
        stepText(kPitchStepper, text, up);
        return;
    case Family::Gain:
        up ? kGainKind.stepUp(text) : kGainKind.stepDown(text);
        return;
    case Family::Percent:
        up ? PercentKind::stepUp(text) : PercentKind::stepDown(text);
        return;
    case Family::None:
        break;
    }
}

}  // namespace orv::scatra
