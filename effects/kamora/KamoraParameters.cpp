#include "effects/kamora/KamoraParameters.h"

#include <cstdio>
#include <limits>

#include "effects/kamora/ResonatorMapping.h"
#include "presets/ValueKinds.h"

namespace orv::kamora {

namespace {

constexpr DecibelKind kVolumeKind{-96.0, 0.0};
constexpr double kMaxFilterHz = 20000.0;

enum class Family { None, Slider, Seconds, WetDry, Volume, MasterDelay, Delay, MasterRes, Res, MasterFil, Filter, Switch };

Family familyOf(std::int32_t p) {
    if (p == kSuperSlide) return Family::Slider;
    if (p == kInterSpeed) return Family::Seconds;
    if (p == kWetDry) return Family::WetDry;
    if (p == kVolume) return Family::Volume;
    if (p == kMasterDelay) return Family::MasterDelay;
    if (isDelay(p)) return Family::Delay;
    if (p == kMasterResonance) return Family::MasterRes;
    if (isResonance(p)) return Family::Res;
    if (p == kMasterFilter) return Family::MasterFil;
    if (isFilter(p)) return Family::Filter;
    if (p == kLoadSpeed) return Family::Switch;
    return Family::None;
}

constexpr TextStepper kWetDryStepper{0.0, 100.0, 1.0, 5.0, "%5.0f %%"};
constexpr TextStepper kMasterDelayStepper{0.0, 2.0, 0.05, 0.2, "%4.2f"};
constexpr TextStepper kDelayStepper{45.0, 20000.0, 1.0, 100.0, "%5.0f Hz"};
constexpr TextStepper kMasterResStepper{0.8, 1.2, 0.02, 0.1, "%4.2f"};
constexpr TextStepper kResStepper{0.0, 100.0, 0.1, 1.0, "%5.1f %%"};
constexpr TextStepper kMasterFilStepper{0.0, 1.2, 0.02, 0.1, "%4.2f"};
constexpr TextStepper kFilterStepper{0.0, kMaxFilterHz, 100.0, 500.0, "%5.0f Hz"};

// A text without a number reads as the bottom of the family.
double numberIn(const char* text) {
    double x = 0.0;
    return scanNumber(text, x) ? x : 0.0;
}

// The unlimited families still answer a finite value: a typed 1e300 becomes the largest
// float, not an infinity the editor would pass on to the host's automation.
float finiteValue(double v) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(v > kLargest ? kLargest : (v < -kLargest ? -kLargest : v));
}

bool hasNumber(const char* text) {
    double x = 0.0;
    return scanNumber(text, x);
}

void write(char* text, const char* format, double x) {
    std::snprintf(text, kValueTextSize, format, x);
}

}  // namespace

void parameterName(std::int32_t p, char* text) {
    static const char* const kFixed[] = {"preset", " SuperS ", "InterSpd", "wet/dry", " Volume ", "mast del"};
    if (p >= kPreset && p <= kMasterDelay)
        std::snprintf(text, kValueTextSize, "%s", kFixed[p]);
    else if (isDelay(p))
        std::snprintf(text, kValueTextSize, "del %1i   ", static_cast<int>(p - kFirstDelay + 1));
    else if (p == kMasterResonance)
        std::snprintf(text, kValueTextSize, "mast res");
    else if (isResonance(p))
        std::snprintf(text, kValueTextSize, "res %1i   ", static_cast<int>(p - kFirstResonance + 1));
    else if (p == kMasterFilter)
        std::snprintf(text, kValueTextSize, "mast fil");
    else if (isFilter(p))
        std::snprintf(text, kValueTextSize, "filter %1i", static_cast<int>(p - kFirstFilter + 1));
    else if (p == kLoadSpeed)
        std::snprintf(text, kValueTextSize, "load speed");
    else
        text[0] = '\0';
}

void displayValue(std::int32_t p, float v, char* text) {
    const double x = v;
    switch (familyOf(p)) {
    case Family::Slider:
        SliderKind::display(v, text);
        return;
    case Family::Seconds:
        SecondsKind::display(v, text);
        return;
    case Family::WetDry:
        write(text, "%5.0f %%", 100.0 * x);
        return;
    case Family::Volume:
        kVolumeKind.display(v, text);
        return;
    case Family::MasterDelay:
        write(text, "%4.2f", 2.0 * x);
        return;
    case Family::Delay:
        write(text, "%5.0f Hz", resonanceHz(x));
        return;
    case Family::MasterRes:
        write(text, "%4.2f", 0.8 + 0.4 * x);
        return;
    case Family::Res:
        // Shown for the value itself, held to the curve's range (the master factor aside).
        write(text, "%5.1f %%", 100.0 * feedbackCurve(clamp01(x)));
        return;
    case Family::MasterFil:
        write(text, "%4.2f", 1.2 * x);
        return;
    case Family::Filter:
        write(text, "%5.0f Hz", kMaxFilterHz * x);
        return;
    case Family::Switch:
        SwitchKind::display(v, text);
        return;
    case Family::None:
        break;
    }
    text[0] = '\0';
}

float parseVolume(const char* text) { return kVolumeKind.parse(text); }

float parseMasterDelay(const char* text) { return finiteValue(numberIn(text) / 2.0); }

float parseDelay(const char* text) {
    return hasNumber(text) ? clamp01(delayValueForHz(numberIn(text))) : 0.0f;
}

float parseMasterResonance(const char* text) {
    return hasNumber(text) ? finiteValue((numberIn(text) - 0.8) / 0.4) : 0.0f;
}

float parseResonance(const char* text) {
    return hasNumber(text) ? clamp01(feedbackCurveInverse(numberIn(text) / 100.0)) : 0.0f;
}

float parseMasterFilter(const char* text) { return finiteValue(numberIn(text) / 1.2); }

float parseFilter(const char* text) { return finiteValue(numberIn(text) / kMaxFilterHz); }

float parseValueText(std::int32_t p, const char* text) {
    switch (familyOf(p)) {
    case Family::Slider:
        return SliderKind::parse(text);
    case Family::Seconds:
        return SecondsKind::parse(text);
    case Family::WetDry:
        return PercentKind::parse(text);
    case Family::Volume:
        return parseVolume(text);
    case Family::MasterDelay:
        return parseMasterDelay(text);
    case Family::Delay:
        return parseDelay(text);
    case Family::MasterRes:
        return parseMasterResonance(text);
    case Family::Res:
        return parseResonance(text);
    case Family::MasterFil:
        return parseMasterFilter(text);
    case Family::Filter:
        return parseFilter(text);
    case Family::Switch:
        return SwitchKind::parse(text);
    case Family::None:
        break;
    }
    return 0.0f;
}

void stepValueText(std::int32_t p, char* text, bool up) {
    switch (familyOf(p)) {
    case Family::Seconds:
        up ? SecondsKind::stepUp(text) : SecondsKind::stepDown(text);
        return;
    case Family::WetDry:
        stepText(kWetDryStepper, text, up);
        return;
    case Family::Volume:
        up ? kVolumeKind.stepUp(text) : kVolumeKind.stepDown(text);
        return;
    case Family::MasterDelay:
        stepText(kMasterDelayStepper, text, up);
        return;
    case Family::Delay:
        stepText(kDelayStepper, text, up);
        return;
    case Family::MasterRes:
        stepText(kMasterResStepper, text, up);
        return;
    case Family::Res:
        stepText(kResStepper, text, up);
        return;
    case Family::MasterFil:
        stepText(kMasterFilStepper, text, up);
        return;
    case Family::Filter:
        stepText(kFilterStepper, text, up);
        return;
    default:
        return;
    }
}

}  // namespace orv::kamora
