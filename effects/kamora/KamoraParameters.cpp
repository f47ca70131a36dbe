/*
 * Gives each host parameter a value family that formats, parses and steps its text. Name, display,
 * parse and step calls dispatch by parameter index through familyOf. The factory-cell parse
 * functions use the same family objects, so a factory text reads exactly as a typed one would.
 */
#include "effects/kamora/KamoraParameters.h"

#include <cstdio>
#include <limits>

#include "effects/kamora/ResonatorMapping.h"
#include "presets/ValueKinds.h"

namespace orv::kamora {

namespace {

// " Volume " shown in decibels from -96 to 0.
constexpr DecibelKind kVolumeKind{-96.0, 0.0};
constexpr double kMaxFilterHz = 20000.0;

// The unlimited families still answer a finite value: a typed 1e300 becomes the largest
// float, not an infinity the editor would pass on to the host's automation.
float finiteValue(double v) {
    // Values beyond the float range are pulled back to the largest float of the same sign.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(v > kLargest ? kLargest : (v < -kLargest ? -kLargest : v));
}

constexpr KindText<SliderKind> kSliderText;
constexpr KindText<SecondsKind> kSecondsText;
constexpr KindText<DecibelKind> kVolumeText{kVolumeKind};
constexpr KindText<SwitchKind> kSwitchText;

// A text without a number reads as the bottom of the family.
constexpr UnitText kWetDryText{[](double v) { return 100.0 * v; }, "%5.0f %%",
                               [](double percent) { return clamp01(unlinear(percent, 0.0, 100.0)); }, 0.0f,
                               {0.0, 100.0, 1.0, 5.0, "%5.0f %%"}};
// A value of 0..1 shows a factor of 0..2; typing 1 gives 0.5, and typing 3 gives 1.5, beyond 0..1.
constexpr UnitText kMasterDelayText{[](double v) { return 2.0 * v; }, "%4.2f",
                                    [](double factor) { return finiteValue(factor / 2.0); }, 0.0f,
                                    {0.0, 2.0, 0.05, 0.2, "%4.2f"}};
// Frequency mapping and its inverse come from ResonatorMapping; the typed value is then held to
// 0..1.
constexpr UnitText kDelayText{resonanceHz, "%5.0f Hz", [](double hz) { return clamp01(delayValueForHz(hz)); }, 0.0f,
                              {45.0, 20000.0, 1.0, 100.0, "%5.0f Hz"}};
// Factor from 0.8 to 1.2; v = 0.5 shows 1.00, and typing 0.94 gives (0.94 - 0.8) / 0.4 = 0.35.
constexpr UnitText kMasterResText{[](double v) { return 0.8 + 0.4 * v; }, "%4.2f",
                                  [](double factor) { return finiteValue((factor - 0.8) / 0.4); }, 0.0f,
                                  {0.8, 1.2, 0.02, 0.1, "%4.2f"}};
// Shown for the value itself, held to the curve's range (the master factor aside).
constexpr UnitText kResText{[](double v) { return 100.0 * feedbackCurve(clamp01(v)); }, "%5.1f %%",
                            [](double percent) { return clamp01(feedbackCurveInverse(percent / 100.0)); }, 0.0f,
                            {0.0, 100.0, 0.1, 1.0, "%5.1f %%"}};
// Factor 0..1.2; typing 1 gives 1 / 1.2 ≈ 0.833.
constexpr UnitText kMasterFilText{[](double v) { return 1.2 * v; }, "%4.2f",
                                  [](double factor) { return finiteValue(factor / 1.2); }, 0.0f,
                                  {0.0, 1.2, 0.02, 0.1, "%4.2f"}};
// Linear over 0..20000 Hz; typing 6111 gives about 0.306, and typing 30000 gives 1.5.
constexpr UnitText kFilterText{[](double v) { return kMaxFilterHz * v; }, "%5.0f Hz",
                               [](double hz) { return finiteValue(hz / kMaxFilterHz); }, 0.0f,
                               {0.0, kMaxFilterHz, 100.0, 500.0, "%5.0f Hz"}};

// Returns nullptr for the preset selector and for any index outside 1..23.
const ValueText* familyOf(std::int32_t p) {
    if (p == kSuperSlide) return &kSliderText;
    if (p == kInterSpeed) return &kSecondsText;
    if (p == kWetDry) return &kWetDryText;
    if (p == kVolume) return &kVolumeText;
    if (p == kMasterDelay) return &kMasterDelayText;
    if (isDelay(p)) return &kDelayText;
    if (p == kMasterResonance) return &kMasterResText;
    if (isResonance(p)) return &kResText;
    if (p == kMasterFilter) return &kMasterFilText;
    if (isFilter(p)) return &kFilterText;
    if (p == kLoadSpeed) return &kSwitchText;
    return nullptr;
}

}  // namespace

void parameterName(std::int32_t p, char* text) {
    // Indexed directly by parameter number, valid because kPreset is 0 and kMasterDelay is 5.
    static const char* const kFixed[] = {"preset", " SuperS ", "InterSpd", "wet/dry", " Volume ", "mast del"};
    // Resonator numbers are shown from 1, so the first delay reads "del 1".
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

void displayValue(std::int32_t p, float v, char* text) { displayWith(familyOf(p), v, text); }
float parseValueText(std::int32_t p, const char* text) { return parseWith(familyOf(p), text); }
void stepValueText(std::int32_t p, char* text, bool up) { stepWith(familyOf(p), text, up); }

// Factory cells call each family's parse directly rather than going through familyOf.
float parseVolume(const char* text) { return kVolumeText.parse(text); }
float parseMasterDelay(const char* text) { return kMasterDelayText.parse(text); }
float parseDelay(const char* text) { return kDelayText.parse(text); }
float parseMasterResonance(const char* text) { return kMasterResText.parse(text); }
float parseResonance(const char* text) { return kResText.parse(text); }
float parseMasterFilter(const char* text) { return kMasterFilText.parse(text); }
float parseFilter(const char* text) { return kFilterText.parse(text); }

}  // namespace orv::kamora
