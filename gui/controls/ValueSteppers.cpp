/*
 * Forwards the seconds and percent conversions to their value kinds and bundles each kind's up and
 * down text steppers with its parser as a ValueStepping. stepParameter applies one bundle to a
 * parameter: the editor formats the current value, the stepper edits that string, and the parsed
 * result goes back to the effect as automation. Synchronised parameters skip the text and move by
 * note values in the effect instead.
 */
#include "gui/controls/ValueSteppers.h"

#include "core/myEffectVST.h"
#include "gui/editor/MyEditor.h"
#include "presets/ValueKinds.h"

namespace orv {

void formatSeconds(float value, char* text) {
    SecondsKind::display(value, text);
}

float parseSeconds(const char* text) {
    return SecondsKind::parse(text);
}

void stepSecondsUp(char* text) {
    SecondsKind::stepUp(text);
}

void stepSecondsDown(char* text) {
    SecondsKind::stepDown(text);
}

void formatPercent(float value, char* text) {
    PercentKind::display(value, text);
}

float parsePercent(const char* text) {
    return PercentKind::parse(text);
}

void stepPercentUp(char* text) {
    PercentKind::stepUp(text);
}

void stepPercentDown(char* text) {
    PercentKind::stepDown(text);
}

double secondsToInverseMs(float value) {
    return speedToRate(value);
}

// t = 0 gives a and t = 1 gives b; lerp(10, 20, 0.25) = 12.5, and unlerp(12.5, 10, 20) gives back
// 0.25 when a differs from b.
double lerp(double a, double b, double t) {
    return (b - a) * t + a;
}

double unlerp(double v, double a, double b) {
    return (v - a) / (b - a);
}

ValueStepping secondsStepping() {
    return {stepSecondsUp, stepSecondsDown, parseSeconds};
}

ValueStepping percentStepping() {
    return {stepPercentUp, stepPercentDown, parsePercent};
}

ValueStepping decibelStepping(double lo, double hi) {
    // Each lambda holds its own copy of the kind, so the returned bundle keeps its lo..hi range
    // after this call returns.
    const DecibelKind kind{lo, hi};
    return {[kind](char* text) { kind.stepUp(text); }, [kind](char* text) { kind.stepDown(text); },
            [kind](const char* text) { return kind.parse(text); }};
}

void stepParameter(myEffectVST* effect, MyEditor* editor, std::int32_t index, const ValueStepping& stepping,
                   bool up) {
    if (!effect || !editor) return;
    // Synchronised values step by whole note values inside the effect; the text steppers are never
    // used for them.
    if (effect->getSyncOn(index)) {
        if (up)
            effect->syncLonger(index);
        else
            effect->syncShorter(index);
        editor->parameterChanged(index);
        return;
    }
    const auto& step = up ? stepping.up : stepping.down;
    // A bundle with an empty stepper or parser leaves the parameter untouched.
    if (!step || !stepping.parse) return;
    char text[kValueTextSize] = {};
    editor->formatValueText(index, text);
    text[kValueTextSize - 1] = '\0';
    step(text);
    // Set as automation so the host records the change; parameterChanged then redraws the bound
    // controls.
    effect->setParameterAutomated(index, stepping.parse(text));
    editor->parameterChanged(index);
}

}  // namespace orv
