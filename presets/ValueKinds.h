// The shared value kinds: how a normalised parameter value (0..1) becomes the text a
// user reads, how a typed text becomes a value again, and how the value displays step a
// text up or down in its physical unit, and the families that bundle the three for a
// parameter. Plain functions and constant objects; the effects and the controls call them
// on the UI thread unless said.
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

// Writes `x` with `format` (printf's, one floating-point conversion) into `text`
// (kValueTextSize bytes), always with a decimal point: hosts run with their user's
// locale, and a text must read the same everywhere and be typed back as shown.
void writeNumber(char* text, const char* format, double x);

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
    // [any thread] A synchronised slide time, taken through its two-decimal text as if typed.
    static float fromTypedDuration(float durationMs);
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

// The texts of one family of parameters: how a value is shown, how a typed text becomes
// a value again, and how a text steps in the family's unit (not at all unless said).
// Each effect picks the family of a parameter; the text functions below do the rest.
class ValueText {
public:
    virtual void display(float v, char* text) const = 0;
    virtual float parse(const char* text) const = 0;
    virtual void step(char* /*text*/, bool /*up*/) const {}

protected:
    ~ValueText() = default;
};

// A parameter without a family shows an empty text, reads as 0 and does not step.
void displayWith(const ValueText* family, float v, char* text);
float parseWith(const ValueText* family, const char* text);
void stepWith(const ValueText* family, char* text, bool up);

// One of the kinds above as a family. `shown`, when given, is what a value becomes
// before it is shown (an effect that shows the value its processing uses).
template <class Kind>
class KindText : public ValueText {
public:
    constexpr explicit KindText(Kind kind = {}, float (*shown)(float) = nullptr) : kind(kind), shown(shown) {}
    void display(float v, char* text) const override { kind.display(shown ? shown(v) : v, text); }
    float parse(const char* text) const override { return kind.parse(text); }
    void step(char* text, bool up) const override { up ? kind.stepUp(text) : kind.stepDown(text); }

protected:
    Kind kind;
    float (*shown)(float);
};

// A number in a unit: shown as `format` of toUnit(v); a text starting with a number x
// reads as fromUnit(x), one without as `noNumber`; the text steps with `stepper`.
class UnitText final : public ValueText {
public:
    constexpr UnitText(double (*toUnit)(double), const char* format, float (*fromUnit)(double), float noNumber,
                       TextStepper stepper)
        : toUnit(toUnit), format(format), fromUnit(fromUnit), noNumber(noNumber), stepper(stepper) {}
    void display(float v, char* text) const override;
    float parse(const char* text) const override;
    void step(char* text, bool up) const override { stepText(stepper, text, up); }

private:
    double (*toUnit)(double);
    const char* format;
    float (*fromUnit)(double);
    float noNumber;
    TextStepper stepper;
};

}  // namespace orv
