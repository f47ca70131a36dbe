#include "effects/helicor/HelicorParameters.h"

#include <cmath>
#include <cstdio>

#include "presets/ValueKinds.h"

namespace orv::helicor {

namespace {

const double kE2m1 = std::exp(2.0) - 1.0;
const double kE3m1 = std::exp(3.0) - 1.0;
const double kE5m1 = std::exp(5.0) - 1.0;
const double kHzA = 20.0 / kE3m1;
const double kWindowB = 999.9 / kE5m1;
constexpr DecibelKind kGainKind{-40.0, 0.0};

const char* const kNames[kParamCount] = {
    "preset",   "intslide", "speedint", "transp1", "delay 1", "gain  1", "transp2", "delay 2",
    "gain  2",  "fr mod ",  "amp mod",  "ph mod ", "fr ran ", "amp ran", "smooth ", "feedback",
    "stereo",   "direct",   "Xfade ",   "window",  "pitch d.", "transp",  "transpDi", "load speed",
};

enum class Family { None, Seconds, Slider, Semitones, Delay, Gain, Hz, Percent, Degrees, Window, Switch };

Family familyOf(int32 index) {
    switch (index) {
    case kSlider:
        return Family::Slider;
    case kSpeed:
        return Family::Seconds;
    case kTransp1:
    case kTransp2:
        return Family::Semitones;
    case kDelay1:
    case kDelay2:
        return Family::Delay;
    case kGain1:
    case kGain2:
    case kDirect:
        return Family::Gain;
    case kFrMod:
    case kFrRan:
        return Family::Hz;
    case kAmpMod:
    case kAmpRan:
    case kSmooth:
    case kFeedback:
    case kStereo:
    case kXfade:
        return Family::Percent;
    case kPhMod:
        return Family::Degrees;
    case kWindow:
        return Family::Window;
    case kPitchD:
    case kLoadSpeed:
        return Family::Switch;
    default:
        return Family::None;
    }
}

constexpr TextStepper kSemitoneStepper{-24.0, 24.0, 0.1, 1.0, "%f"};
constexpr TextStepper kDelayStepper{0.0, kMaxDelayMs, 1.0, 100.0, "%4.0f ms"};
constexpr TextStepper kHzStepper{0.0, 20.0, 0.1, 1.0, "%5.2f Hz"};
constexpr TextStepper kWindowStepper{1.0, 999.9, 1.0, 50.0, "%4.0f ms"};
constexpr TextStepper kDegreeStepper{0.0, 360.0, 1.0, 5.0, "%3.0f \xB0"};

}  // namespace

const char* parameterName(int32 index) {
    return index >= 0 && index < kParamCount ? kNames[index] : "";
}

double semitones(double v) {
    const double u = std::fabs(2.0 * v - 1.0);
    const double s = 24.0 * (std::exp(2.0 * u) - 1.0) / kE2m1;
    return v < 0.5 ? -s : s;
}

double semitonesToValue(double s) {
    // Far beyond the range every value lies above 1 anyway; the cap keeps a typed 1e308
    // from overflowing into an infinite value.
    const double magnitude = std::fmin(std::fabs(s), 1e300);
    const double u = std::log(1.0 + magnitude * kE2m1 / 24.0) / 2.0;
    return s < 0.0 ? 0.5 - u / 2.0 : 0.5 + u / 2.0;
}

double rateHz(double v) {
    return 20.0 * (std::exp(3.0 * v) - 1.0) / kE3m1;
}

double hzToValue(double hz) {
    if (!(hz > 0.0)) return 0.0;
    return clamp01(std::log((hz + kHzA) / kHzA) / 3.0);
}

double windowMs(double v) {
    return 1.0 + 999.9 * (std::exp(5.0 * v) - 1.0) / kE5m1;
}

double windowToValue(double ms) {
    if (!(ms > 1.0)) return 0.0;
    return clamp01(std::log((ms - 1.0 + kWindowB) / kWindowB) / 5.0);
}

double delayMs(double v) {
    return v * kMaxDelayMs;
}

double gainLinear(double v) {
    return std::pow(10.0, 2.0 * v - 2.0);
}

float parseSemitones(const char* text) {
    double x = 0.0;
    if (!scanNumber(text, x)) return 0.5f;
    return static_cast<float>(semitonesToValue(x));
}

float parseDelay(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? clamp01(x / kMaxDelayMs) : 0.0f;
}

float parseGain(const char* text) {
    return kGainKind.parse(text);
}

float parseHz(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? static_cast<float>(hzToValue(x)) : 0.0f;
}

float parseWindow(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? static_cast<float>(windowToValue(x)) : 0.0f;
}

float parseDegrees(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? clamp01(x / 360.0) : 0.0f;
}

void displayValue(int32 index, float v, char* text) {
    const double x = v;
    switch (familyOf(index)) {
    case Family::Slider:
        SliderKind::display(v, text);
        return;
    case Family::Seconds:
        SecondsKind::display(v, text);
        return;
    case Family::Semitones:
        std::snprintf(text, kValueTextSize, "%6.2f", semitones(x));
        return;
    case Family::Delay:
        std::snprintf(text, kValueTextSize, "%4.0f ms", delayMs(x));
        return;
    case Family::Gain:
        kGainKind.display(v, text);
        return;
    case Family::Hz:
        std::snprintf(text, kValueTextSize, "%5.2f Hz", rateHz(x));
        return;
    case Family::Percent:
        PercentKind::display(v, text);
        return;
    case Family::Degrees:
        std::snprintf(text, kValueTextSize, "%3.0f \xB0", 360.0 * x);
        return;
    case Family::Window:
        std::snprintf(text, kValueTextSize, "%4.0f ms", windowMs(x));
        return;
    case Family::Switch:
        // "pitch d." is on for any value but exactly 0; "load speed" from 0.5.
        std::snprintf(text, kValueTextSize, "%s", (index == kPitchD ? v != 0.0f : SwitchKind::isOn(v)) ? "on" : "off");
        return;
    case Family::None:
        break;
    }
    text[0] = '\0';
}

float parseValueText(int32 index, const char* text) {
    switch (familyOf(index)) {
    case Family::Slider:
        return SliderKind::parse(text);
    case Family::Seconds:
        return SecondsKind::parse(text);
    case Family::Semitones:
        return parseSemitones(text);
    case Family::Delay:
        return parseDelay(text);
    case Family::Gain:
        return parseGain(text);
    case Family::Hz:
        return parseHz(text);
    case Family::Percent:
        return PercentKind::parse(text);
    case Family::Degrees:
        return parseDegrees(text);
    case Family::Window:
        return parseWindow(text);
    case Family::Switch:
        return SwitchKind::parse(text);
    case Family::None:
        break;
    }
    return 0.0f;
}

void stepValueText(int32 index, char* text, bool up) {
    switch (familyOf(index)) {
    case Family::Seconds:
        up ? SecondsKind::stepUp(text) : SecondsKind::stepDown(text);
        return;
    case Family::Semitones:
        stepText(kSemitoneStepper, text, up);
        return;
    case Family::Delay:
        stepText(kDelayStepper, text, up);
        return;
    case Family::Gain:
        up ? kGainKind.stepUp(text) : kGainKind.stepDown(text);
        return;
    case Family::Hz:
        stepText(kHzStepper, text, up);
        return;
    case Family::Percent:
        up ? PercentKind::stepUp(text) : PercentKind::stepDown(text);
        return;
    case Family::Degrees:
        stepText(kDegreeStepper, text, up);
        return;
    case Family::Window:
        stepText(kWindowStepper, text, up);
        return;
    default:
        return;
    }
}

}  // namespace orv::helicor
