/*
 * Converts each Helicor parameter between its normalised 0..1 value and its physical unit through
 * exponential curves, each with an inverse, and gives every parameter index a value-text family
 * that displays, parses and steps it. The public displayValue, parseValueText and stepValueText go
 * through familyOf, which answers null for the preset, transp and transpDi parameters. The parse
 * helpers reach single families directly.
 */
#include "effects/helicor/HelicorParameters.h"

#include <cmath>

#include "presets/ValueKinds.h"

namespace orv::helicor {

namespace {

// Each e^k - 1 normalises a curve e^(kv) - 1 so that v = 1 reaches the full range.
const double kE2m1 = std::exp(2.0) - 1.0;
const double kE3m1 = std::exp(3.0) - 1.0;
const double kE5m1 = std::exp(5.0) - 1.0;
// With these the curves read kHzA * (e^(3v) - 1) and 1 + kWindowB * (e^(5v) - 1), which the
// inverses solve for v by one logarithm.
const double kHzA = 20.0 / kE3m1;
const double kWindowB = 999.9 / kE5m1;
constexpr DecibelKind kGainKind{-40.0, 0.0};

const char* const kNames[kParamCount] = {
    "preset",   "intslide", "speedint", "transp1", "delay 1", "gain  1", "transp2", "delay 2",
    "gain  2",  "fr mod ",  "amp mod",  "ph mod ", "fr ran ", "amp ran", "smooth ", "feedback",
    "stereo",   "direct",   "Xfade ",   "window",  "pitch d.", "transp",  "transpDi", "load speed",
};

}  // namespace

// An index outside 0..23 answers an empty name instead of reading past the table.
const char* parameterName(int32 index) {
    return index >= 0 && index < kParamCount ? kNames[index] : "";
}

double semitones(double v) {
    // The distance from the centre, 0..1, is shaped and the sign restored from the side of 0.5: v
    // = 0.75 gives u = 0.5 and 24 * (e - 1) / (e^2 - 1) ≈ 6.45 semitones, v = 0.25 gives -6.45,
    // and v = 1 gives 24.
    const double u = std::fabs(2.0 * v - 1.0);
    const double s = 24.0 * (std::exp(2.0 * u) - 1.0) / kE2m1;
    return v < 0.5 ? -s : s;
}

double semitonesToValue(double s) {
    // Far beyond the range every value lies above 1 anyway; the cap keeps a typed 1e308
    // from overflowing into an infinite value.
    const double magnitude = std::fmin(std::fabs(s), 1e300);
    // Solves the curve for u: s = 24 gives ln(e^2) / 2 = 1 and so the value 1.
    const double u = std::log(1.0 + magnitude * kE2m1 / 24.0) / 2.0;
    return s < 0.0 ? 0.5 - u / 2.0 : 0.5 + u / 2.0;
}

double rateHz(double v) {
    return 20.0 * (std::exp(3.0 * v) - 1.0) / kE3m1;
}

double hzToValue(double hz) {
    // The negated test also sends NaN to 0.
    if (!(hz > 0.0)) return 0.0;
    return clamp01(std::log((hz + kHzA) / kHzA) / 3.0);
}

double windowMs(double v) {
    return 1.0 + 999.9 * (std::exp(5.0 * v) - 1.0) / kE5m1;
}

double windowToValue(double ms) {
    // As with rates, NaN and anything at or below 1 ms give 0.
    if (!(ms > 1.0)) return 0.0;
    return clamp01(std::log((ms - 1.0 + kWindowB) / kWindowB) / 5.0);
}

double delayMs(double v) {
    // Linear up to the full line at the reference rate, 131072 / 44.1 ≈ 2972 ms.
    return v * kMaxDelayMs;
}

double gainLinear(double v) {
    // v = 0.5 gives 0.1 (-20 dB).
    return std::pow(10.0, 2.0 * v - 2.0);
}

namespace {

constexpr KindText<SliderKind> kSliderText;
constexpr KindText<SecondsKind> kSecondsText;
constexpr KindText<PercentKind> kPercentText;
constexpr KindText<DecibelKind> kGainText{kGainKind};
constexpr KindText<SwitchKind> kSwitchText;

constexpr UnitText kSemitoneText{semitones, "%6.2f", [](double s) { return static_cast<float>(semitonesToValue(s)); },
                                 0.5f, {-24.0, 24.0, 0.1, 1.0, "%f"}};
constexpr UnitText kDelayText{delayMs, "%4.0f ms", [](double ms) { return clamp01(ms / kMaxDelayMs); }, 0.0f,
                              {0.0, kMaxDelayMs, 1.0, 100.0, "%4.0f ms"}};
constexpr UnitText kHzText{rateHz, "%5.2f Hz", [](double hz) { return static_cast<float>(hzToValue(hz)); }, 0.0f,
                           {0.0, 20.0, 0.1, 1.0, "%5.2f Hz"}};
constexpr UnitText kDegreeText{[](double v) { return 360.0 * v; }, "%3.0f \xB0",
                               [](double degrees) { return clamp01(degrees / 360.0); }, 0.0f,
                               {0.0, 360.0, 1.0, 5.0, "%3.0f \xB0"}};
constexpr UnitText kWindowText{windowMs, "%4.0f ms", [](double ms) { return static_cast<float>(windowToValue(ms)); },
                               0.0f, {1.0, 999.9, 1.0, 50.0, "%4.0f ms"}};

// "pitch d." is on for any value but exactly 0.
class PitchDetectText final : public KindText<SwitchKind> {
public:
    void display(float v, char* text) const override { SwitchKind::display(v != 0.0f ? 1.0f : 0.0f, text); }
};
constexpr PitchDetectText kPitchDetectText;

// Several parameters share a family, so their texts follow one unit and one parse rule.
const ValueText* familyOf(int32 index) {
    switch (index) {
    case kSlider:
        return &kSliderText;
    case kSpeed:
        return &kSecondsText;
    case kTransp1:
    case kTransp2:
        return &kSemitoneText;
    case kDelay1:
    case kDelay2:
        return &kDelayText;
    case kGain1:
    case kGain2:
    case kDirect:
        return &kGainText;
    case kFrMod:
    case kFrRan:
        return &kHzText;
    case kAmpMod:
    case kAmpRan:
    case kSmooth:
    case kFeedback:
    case kStereo:
    case kXfade:
        return &kPercentText;
    case kPhMod:
        return &kDegreeText;
    case kWindow:
        return &kWindowText;
    case kPitchD:
        return &kPitchDetectText;
    case kLoadSpeed:
        return &kSwitchText;
    default:
        return nullptr;
    }
}

}  // namespace

float parseSemitones(const char* text) { return kSemitoneText.parse(text); }
float parseDelay(const char* text) { return kDelayText.parse(text); }
float parseGain(const char* text) { return kGainText.parse(text); }
float parseHz(const char* text) { return kHzText.parse(text); }
float parseWindow(const char* text) { return kWindowText.parse(text); }
float parseDegrees(const char* text) { return kDegreeText.parse(text); }

// All three route through the same family, so a value shown for a parameter parses back by that
// parameter's rule.
void displayValue(int32 index, float v, char* text) { displayWith(familyOf(index), v, text); }
float parseValueText(int32 index, const char* text) { return parseWith(familyOf(index), text); }
void stepValueText(int32 index, char* text, bool up) { stepWith(familyOf(index), text, up); }

}  // namespace orv::helicor
