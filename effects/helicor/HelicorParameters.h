// Helicor's 24 host parameters: their indexes and names, the curves from a normalised
// value to the physical unit, and the value texts (display, parse, step) of each.
#pragma once

#include "core/vst2.h"

namespace orv::helicor {

using vst2::int32;

enum Param : int32 {
    kPreset,
    kSlider,
    kSpeed,
    kTransp1,
    kDelay1,
    kGain1,
    kTransp2,
    kDelay2,
    kGain2,
    kFrMod,
    kAmpMod,
    kPhMod,
    kFrRan,
    kAmpRan,
    kSmooth,
    kFeedback,
    kStereo,
    kDirect,
    kXfade,
    kWindow,
    kPitchD,
    kTransp,
    kTranspDi,
    kLoadSpeed,
    kParamCount
};

// The 18 morphable values are parameters 3..20, in this order, in records and slots.
constexpr int32 kFirstValueParam = kTransp1;
constexpr int kValueCount = 18;

// Delays and windows use a fixed reference rate, whatever the host's rate.
constexpr double kReferenceRate = 44100.0;
constexpr double kDelayLineSamples = 131072.0;
constexpr double kMaxDelayMs = kDelayLineSamples * 1000.0 / kReferenceRate;
// The random source never runs slower than this.
constexpr double kMinRandomHz = 0.1;

const char* parameterName(int32 index);

// s(v): -24..+24 semitones, fine near 0. Its inverse is exact within -24..+24 and not clamped.
double semitones(double v);
double semitonesToValue(double s);
// h(v): 0..20 Hz, and its inverse (clamped to 0..1).
double rateHz(double v);
double hzToValue(double hz);
// w(v): 1..1000.9 ms, and its inverse (clamped to 0..1).
double windowMs(double v);
double windowToValue(double ms);
double delayMs(double v);
// 10^(2v - 2): 0.01 (-40 dB) .. 1.
double gainLinear(double v);

// The text of an unsynchronised value (empty for the parameters that show none).
void displayValue(int32 index, float v, char* text);
// A typed text back to a normalised value, by the parameter's family.
float parseValueText(int32 index, const char* text);
// One step of a value text in the parameter's unit; coarse when Shift alone was held.
void stepValueText(int32 index, char* text, bool up);

// The parse rules of the factory cells.
float parseSemitones(const char* text);
float parseDelay(const char* text);
float parseGain(const char* text);
float parseHz(const char* text);
float parseWindow(const char* text);
float parseDegrees(const char* text);

}  // namespace orv::helicor
