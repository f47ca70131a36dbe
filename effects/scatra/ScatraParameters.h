// Scatra's 15 host parameters: their indexes and names, the morphable values they feed,
// and the value texts (display, parse, step) of each.
#pragma once

#include "core/vst2.h"
#include "effects/scatra/ScatraMapping.h"

namespace orv::scatra {

using vst2::int32;

enum Param : int32 {
    kPreset,
    kSlider,
    kSpeed,
    kWetDry,
    kGain,
    kFragment,
    kEnvelope,
    kDelay,
    kIniPitch,
    kFinPitch,
    kRanPitch,
    kFeedback,
    kDensity,
    kStereo,
    kLoadSpeed,
    kParamCount
};

// The parameter behind each morphable value (ValueId order), and the reverse (-1: none).
int32 paramOfValue(int id);
int valueOfParam(int32 param);

const char* parameterName(int32 index);

// The text of a value of a sound parameter (empty for the framework parameters).
void displayValue(int32 index, float v, char* text);
// A typed text back to a normalised value within 0..1.
float parseValueText(int32 index, const char* text);
// One step of a value text in the parameter's unit; coarse when Shift alone was held.
void stepValueText(int32 index, char* text, bool up);

// The parse rules of the factory cells and typed values.
float parseFragment(const char* text);
float parseDelay(const char* text);
float parsePitch(const char* text);
float parseGain(const char* text);

// Semitones shown for a pitch value, -12..+12.
double pitchSemitones(float v);

}  // namespace orv::scatra
