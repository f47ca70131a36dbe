/*
 * Maps normalised values onto each kind's physical range and back. Values are written with
 * writeNumber, which on non-Windows builds switches to a "C" locale so the decimal point is always
 * a point. Typed text is read by scanNumber, mapped back with unlinear and clamped to 0..1. The
 * steppers read a text, move it by a fine or coarse step chosen from the process-wide modifier
 * code the editor stores, clamp it and write it again. The family functions pass a possibly null
 * ValueText on to its kind.
 */
#include "presets/ValueKinds.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <locale.h>
#endif

namespace orv {

double linear(double v, double lo, double hi) {
    return lo + (hi - lo) * v;
}

double unlinear(double x, double lo, double hi) {
    return (x - lo) / (hi - lo);
}

double speedToRate(double v) {
    // A speed of 0 would divide by zero. Otherwise v = 0.5 gives a 15000 ms morph, so a rate of
    // 1/15000 per millisecond.
    if (v == 0.0) return 1.0;
    return 1.0 / (30.0 * v * 1000.0);
}

float clamp01(double v) {
    if (!(v > 0.0)) return 0.0f;  // also NaN
    if (v > 1.0) return 1.0f;
    return static_cast<float>(v);
}

bool scanNumber(const char* text, double& x) {
    if (!text) return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    double value = 0.0;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so non-finite results are refused here before they can
    // reach unlinear.
    if (result.ec != std::errc() || !std::isfinite(value)) return false;
    x = negative ? -value : value;
    return true;
}

#if defined(_WIN32)
// The Windows builds format with a C runtime of their own, not the host's, and nothing in
// the library changes its locale: the point stays.
void writeNumber(char* text, const char* format, double x) {
    std::snprintf(text, kValueTextSize, format, x);
}
#else
namespace {

// The "C" locale, made when the library is loaded (never on an audio thread) and given
// back when it is unloaded.
class CLocale {
public:
    // newlocale answers null when it fails; get() then hands that null to uselocale.
    CLocale() : handle(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}
    ~CLocale() {
        if (handle) freelocale(handle);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    locale_t get() const { return handle; }

private:
    locale_t handle;
};

const CLocale cLocale;

}  // namespace

void writeNumber(char* text, const char* format, double x) {
    // uselocale changes the calling thread's locale only, and is undone at once. Should
    // the locale be missing, uselocale(0) leaves the thread's locale as it is.
    const locale_t previous = uselocale(cLocale.get());
    std::snprintf(text, kValueTextSize, format, x);
    if (cLocale.get()) uselocale(previous);
}
#endif

namespace {
// Relaxed order is enough, since the code is the only thing shared and no other data is published
// with it.
std::atomic<std::int32_t> gModifierCode{0};
}

// Shift with Ctrl has its own code, so coarseStepHeld is false for it.
std::int32_t modifierCodeFor(bool shift, bool ctrl) {
    if (shift && ctrl) return kModifierShiftCtrl;
    if (ctrl) return kModifierCtrl;
    if (shift) return kModifierShift;
    return 0;
}

void setModifierCode(std::int32_t code) {
    gModifierCode.store(code, std::memory_order_relaxed);
}

std::int32_t modifierCode() {
    return gModifierCode.load(std::memory_order_relaxed);
}

bool coarseStepHeld() {
    return modifierCode() == kModifierShift;
}

void stepText(const TextStepper& s, char* text, bool up) {
    if (!text) return;
    double x = s.lo;
    // A text starting with the prefix counts as lo, whatever number it shows, and is not scanned.
    const bool atBottom = s.bottomPrefix && std::strncmp(text, s.bottomPrefix, std::strlen(s.bottomPrefix)) == 0;
    if (!atBottom && !scanNumber(text, x)) x = s.lo;
    // With the seconds stepper and Shift alone, "2.5 s" up gives 3.5, so "3.5 s"; "0.0 s" down
    // gives -0.1, which is clamped to 0.
    const double step = coarseStepHeld() ? s.coarseStep : s.fineStep;
    x = up ? x + step : x - step;
    if (x < s.lo) x = s.lo;
    if (x > s.hi) x = s.hi;
    // The exact comparison holds because clamping assigns lo itself.
    if (s.bottomText && x == s.lo)
        std::snprintf(text, kValueTextSize, "%s", s.bottomText);
    else
        writeNumber(text, s.format, x);
}

namespace {

float parseLinear(const char* text, double lo, double hi) {
    double x = 0.0;
    // A text without a number reads as 0, the bottom of the range.
    if (!scanNumber(text, x)) return 0.0f;
    // For percent, "50 %" gives 0.5, and "150" gives 1.5, which is clamped to 1.
    return clamp01(unlinear(x, lo, hi));
}

constexpr TextStepper kSecondsStepper{SecondsKind::lo, SecondsKind::hi, 0.1, 1.0, "%3.1f s"};
constexpr TextStepper kPercentStepper{PercentKind::lo, PercentKind::hi, 1.0, 5.0, "%3.0f %%"};
constexpr const char* kDecibelBottomPrefix = "-96";
constexpr const char* kDecibelBottomText = "-96 dB";

}  // namespace

void SecondsKind::display(float v, char* text) {
    writeNumber(text, "%3.1f s", linear(v, lo, hi));
}

float SecondsKind::parse(const char* text) {
    return parseLinear(text, lo, hi);
}

float SecondsKind::fromTypedDuration(float durationMs) {
    char text[kValueTextSize];
    // Going through the text rounds to hundredths of a second, as typing the shown number would:
    // 1234 ms becomes " 1.23", which reads as 1.23 / 30 = 0.041. Durations over 30 s clamp to 1.
    writeNumber(text, "%5.2f", static_cast<double>(durationMs) / 1000.0);
    return parse(text);
}

void SecondsKind::stepDown(char* text) {
    stepText(kSecondsStepper, text, false);
}

void SecondsKind::stepUp(char* text) {
    stepText(kSecondsStepper, text, true);
}

void PercentKind::display(float v, char* text) {
    writeNumber(text, "%3.0f %%", linear(v, lo, hi));
}

float PercentKind::parse(const char* text) {
    return parseLinear(text, lo, hi);
}

void PercentKind::stepDown(char* text) {
    stepText(kPercentStepper, text, false);
}

void PercentKind::stepUp(char* text) {
    stepText(kPercentStepper, text, true);
}

void DecibelKind::display(float v, char* text) const {
    // Exactly 0 shows the bottom text instead of the number lo would give.
    if (v == 0.0f)
        std::snprintf(text, kValueTextSize, "%s", kDecibelBottomText);
    else
        writeNumber(text, "%4.0f dB", linear(v, lo, hi));
}

float DecibelKind::parse(const char* text) const {
    // A text without a number (the factory tables' minus-infinity cell) is the bottom too.
    if (text && std::strncmp(text, kDecibelBottomPrefix, 3) == 0) return 0.0f;
    return parseLinear(text, lo, hi);
}

void DecibelKind::stepDown(char* text) const {
    // The stepper is built on each call because lo and hi belong to this object; the fine step is
    // 1 dB and the coarse step 6 dB.
    stepText({lo, hi, 1.0, 6.0, "%4.0f dB", kDecibelBottomPrefix, kDecibelBottomText}, text, false);
}

void DecibelKind::stepUp(char* text) const {
    stepText({lo, hi, 1.0, 6.0, "%4.0f dB", kDecibelBottomPrefix, kDecibelBottomText}, text, true);
}

void SliderKind::display(float v, char* text) {
    // The raw value is written unscaled next to the percent sign: 0.25 shows "0.2500 %".
    writeNumber(text, "%6.4f %%", static_cast<double>(v));
}

float SliderKind::parse(const char* text) {
    return parseLinear(text, 0.0, 1.0);
}

void SwitchKind::display(float v, char* text) {
    std::snprintf(text, kValueTextSize, "%s", isOn(v) ? "on" : "off");
}

float SwitchKind::parse(const char* text) {
    if (!text) return 0.0f;
    // "on" is matched as a prefix. "off" has no number and reads as 0, and a number reads as on
    // from 0.5 up, so "0.3" is off.
    if (std::strncmp(text, "on", 2) == 0) return 1.0f;
    double x = 0.0;
    return scanNumber(text, x) && x >= 0.5 ? 1.0f : 0.0f;
}

void displayWith(const ValueText* family, float v, char* text) {
    if (family)
        family->display(v, text);
    else
        text[0] = '\0';
}

float parseWith(const ValueText* family, const char* text) {
    return family ? family->parse(text) : 0.0f;
}

void stepWith(const ValueText* family, char* text, bool up) {
    if (family && text) family->step(text, up);
}

void UnitText::display(float v, char* text) const {
    writeNumber(text, format, toUnit(v));
}

float UnitText::parse(const char* text) const {
    double x = 0.0;
    // The result of fromUnit is returned unclamped; noNumber applies only when no number starts
    // the text.
    return scanNumber(text, x) ? fromUnit(x) : noNumber;
}

}  // namespace orv
