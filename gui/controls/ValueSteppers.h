// The value steppers the panels apply to a display's text: the seconds and percent
// conversions, their steps (coarse with Shift alone, from the modifier code of the last
// press), and the stepping rule a panel binds to each of its value displays.
#pragma once

#include <cstdint>
#include <functional>

namespace orv {

class myEffectVST;
class MyEditor;

// Seconds, 0..30 s, "%3.1f s"; steps of 0.1 s, 1.0 s with Shift.
void formatSeconds(float value, char* text);
float parseSeconds(const char* text);
void stepSecondsUp(char* text);
void stepSecondsDown(char* text);

// Percent, 0..100, "%3.0f %%"; steps of 1, 5 with Shift.
void formatPercent(float value, char* text);
float parsePercent(const char* text);
void stepPercentUp(char* text);
void stepPercentDown(char* text);

// The reciprocal of a time of 30 x value seconds in milliseconds; 1.0 for a zero time,
// so that nothing divides by zero.
double secondsToInverseMs(float value);
double lerp(double a, double b, double t);
double unlerp(double v, double a, double b);

// How one display steps its parameter: move the text by one step, then read it back.
struct ValueStepping {
    std::function<void(char*)> up;
    std::function<void(char*)> down;
    std::function<float(const char*)> parse;
};
ValueStepping secondsStepping();
ValueStepping percentStepping();
ValueStepping decibelStepping(double lo, double hi);

// One step of parameter `index` shown by a value display. A synchronised parameter moves
// one note value longer or shorter; any other has its display text stepped, parsed
// back and set as automation. The controls bound to it are redrawn.
void stepParameter(myEffectVST* effect, MyEditor* editor, std::int32_t index, const ValueStepping& stepping,
                   bool up);

}  // namespace orv
