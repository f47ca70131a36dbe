// From normalised parameter values to the settings the fragment replayer runs on. Every
// mapping first brings its value into 0..1 (NaN counts as 0): a host may send anything,
// and an unbounded value would overflow the exponential curves and the sample counts.
#pragma once

#include <cstdint>

namespace orv::scatra {

// The circular buffer: about three seconds at the reference rate, addressed through a mask.
constexpr std::int32_t kBufferLength = 131072;
constexpr std::int32_t kIndexMask = kBufferLength - 1;
// Every time mapping assumes this rate, whatever the host runs at.
constexpr double kReferenceRate = 44100.0;
constexpr double kBufferMs = kBufferLength * 1000.0 / kReferenceRate;

// The morphable values, in the order the preset engine hands them over.
enum ValueId : int {
    Fragment,
    Envelope,
    Delay,
    IniPitch,
    FinPitch,
    RanPitch,
    Feedback,
    Density,
    Stereo,
    Gain,
    WetDry,
    kValueCount
};

// A value as the mappings use it: within 0..1, NaN as 0.
float usable(float x);
// 0 becomes 1e-15, so that a setting is never exactly zero.
float nonZero(float x);

// Fragment length D in milliseconds, 1 ms to about 2973 ms on an exponential curve.
double fragmentMs(float fragment);
// The fragment length in whole samples at the reference rate.
std::int32_t fragmentSamples(float fragment);
// Samples from a grain's start to its hand-over: the fragment less half the envelope share.
std::int32_t grainCountFor(float fragment, float envelope);
// Envelope step per sample: the reciprocal of the attack, 0.4 of the envelope share of
// the fragment, at least one sample long.
float envelopeIncrementFor(float fragment, float envelope);
// Read speed of a pitch value: one octave down (0.5) to one octave up (2).
float pitchSpeed(float pitch);

struct PitchSettings {
    float speedIni;  // read speed at a grain's start
    float glide;     // change of speed per sample, reaching the end speed after one fragment
    float minDelay;  // head start behind the write position, so a fast grain does not overtake it
};
PitchSettings pitchSettingsFor(float fragment, float iniPitch, float finPitch, float ranPitch);

// Width of the random start range behind the write position, in samples.
float delayRangeFor(float delay);
// Share of the other channel in each output: 0 keeps them apart, 0.5 blends them equally.
float stereoBlendFor(float stereo);
// Output gain, -96 dB at 0 to 0 dB at 1, as a factor.
float gainTargetFor(float gain);

// The inverse rules, from a physical value to a normalised one within 0..1: how factory
// texts and typed values are read.
float fragmentValueForMs(double ms);
float delayValueForMs(double ms);
float pitchValueForSemitones(double semitones);
float gainValueForDb(double db);
float percentValue(double percent);

// The sound of factory row 0: what a fresh instance plays.
void defaultValues(float* values);

}  // namespace orv::scatra
