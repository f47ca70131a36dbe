// The shared value kinds: how a normalised parameter value (0..1) becomes the text a
// user reads, how a typed text becomes a value again, and how the value displays step a
// text up or down in its physical unit. Plain functions; the effects and the controls
// call them on the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

// Every value text is written into a buffer of this many bytes (the effect's text size).
constexpr std::size_t kValueTextSize = 64;

// lo + (hi - lo) * v and its inverse, in 64-bit.
double linear(double v, double lo, double hi);
double unlinear(double x, double lo, double hi);

// Morph progress per millisecond for a morph lasting 30 * v seconds. A speed of 0 answers
// 1.0, so that a morph completes at its next step.
double speedToRate(double v);

// Limits to 0..1; NaN becomes 0, so that a value from outside can never carry it on.
float clamp01(double v);

// Reads the number at the start of a text as "%f" does (leading blanks, a sign, digits,
// a point, an exponent), independently of the C locale. False when the text starts with
// no finite number.
bool scanNumber(const char* text, double& x);

// Modifier code of the last mouse press, set by the editor for the whole library.
constexpr std::int32_t kModifierShiftCtrl = 0x38;
constexpr std::int32_t kModifierCtrl = 0x3A;
constexpr std::int32_t kModifierShift = 0x37;
std::int32_t modifierCodeFor(bool shift, bool ctrl);
void setModifierCode(std::int32_t code);
std::int32_t modifierCode();
// The steppers take their coarse step only when Shift alone was held.
bool coarseStepHeld();

// Moves the number at the start of a text by a fine or coarse step (coarseStepHeld),
// keeps it within lo..hi and writes it back with `format`. When `bottomText` is given, a
// text starting with `bottomPrefix` stands for lo, and lo is written as `bottomText`.
// A text without a number starts from lo.
struct TextStepper {
    double lo;
    double hi;
    double fineStep;
    double coarseStep;
    const char* format;
    const char* bottomPrefix = nullptr;
    const char* bottomText = nullptr;
};
void stepText(const TextStepper& stepper, char* text, bool up);

// Seconds, 0..30 s, "%3.1f s" (the morph time).
struct SecondsKind {
    static constexpr double lo = 0.0;
    static constexpr double hi = 30.0;
    static void display(float v, char* text);
    static float parse(const char* text);
    static void stepDown(char* text);
    static void stepUp(char* text);
};

// Percent, 0..100, "%3.0f %%".
struct PercentKind {
    static constexpr double lo = 0.0;
    static constexpr double hi = 100.0;
    static void display(float v, char* text);
    static float parse(const char* text);
    static void stepDown(char* text);
    static void stepUp(char* text);
};

// Decibels over a range of the parameter's own; the bottom of the range reads "-96 dB".
struct DecibelKind {
    double lo;
    double hi;
    void display(float v, char* text) const;
    float parse(const char* text) const;
    void stepDown(char* text) const;
    void stepUp(char* text) const;
};

// The interpolation slider: the raw value with "%6.4f %%"; it has no steps.
struct SliderKind {
    static void display(float v, char* text);
    static float parse(const char* text);
    static void stepDown(char*) {}
    static void stepUp(char*) {}
};

// Two states; a value below 0.5 is off.
struct SwitchKind {
    static bool isOn(float v) { return v >= 0.5f; }
    static void display(float v, char* text);
    static float parse(const char* text);
    static void stepDown(char*) {}
    static void stepUp(char*) {}
};

}  // namespace orv
