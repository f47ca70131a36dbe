/*
 * Implements the curves from normalised values to the replayer's settings, and their inverses used
 * to read texts. The forward mappings pass each value through usable first. The inverses clamp
 * their result to 0..1 through clampedValue.
 */
#include "effects/scatra/ScatraMapping.h"

#include <algorithm>
#include <cmath>

namespace orv::scatra {

float usable(float x) {
    // Every comparison with NaN is false, so this test catches NaN as well as negatives and zero.
    if (!(x > 0.0f)) return 0.0f;  // also NaN
    return x < 1.0f ? x : 1.0f;
}

float nonZero(float x) {
    return x == 0.0f ? 1e-15f : x;
}

double fragmentMs(float fragment) {
    const double x = usable(fragment);
    // With x = 0 the length is 1 ms; with x = 1 it is 1 + kBufferMs, about 2973 ms.
    return 1.0 + kBufferMs * (std::exp(5.0 * x) - 1.0) / (std::exp(5.0) - 1.0);
}

std::int32_t fragmentSamples(float fragment) {
    // The sample count is truncated: 100 ms gives 4410 samples.
    return static_cast<std::int32_t>(fragmentMs(fragment) * kReferenceRate * 0.001);
}

std::int32_t grainCountFor(float fragment, float envelope) {
    const double share = 1.0 - 0.5 * usable(envelope);
    const auto count = static_cast<std::int32_t>(share * fragmentMs(fragment) * kReferenceRate * 0.001);
    // A count of 0 would never reach its hand-over; the shortest fragment gives 22 anyway.
    return std::max<std::int32_t>(count, 1);
}

float envelopeIncrementFor(float fragment, float envelope) {
    // With envelope 0.5 and a 100 ms fragment, the attack is 20 ms and the step is 1/882 per
    // sample. The one-sample floor caps the step at 1.
    const double attackMs = std::max(0.4 * usable(envelope) * fragmentMs(fragment), 1000.0 / kReferenceRate);
    return static_cast<float>(1000.0 / (attackMs * kReferenceRate));
}

float pitchSpeed(float pitch) {
    // A pitch value of 0 gives 0.5, 0.5 gives 1 and 1 gives 2.
    return static_cast<float>(std::pow(2.0, 2.0 * usable(pitch) - 1.0));
}

PitchSettings pitchSettingsFor(float fragment, float iniPitch, float finPitch, float ranPitch) {
    PitchSettings s;
    const float ini = pitchSpeed(iniPitch);
    const float fin = pitchSpeed(finPitch);
    const auto length = static_cast<float>(fragmentSamples(fragment));
    s.speedIni = ini;
    // The shortest fragment is 44 samples, so the divisor is never zero.
    s.glide = (fin - ini) / length;
    const float fastest = std::min(std::max(ini, fin) + usable(ranPitch), 2.0f);
    // With a start speed of 1, an end speed of 2 and no random pitch, fastest is 2, so a 100 ms
    // fragment needs a 4410-sample head start. At speeds of 1 or below a grain cannot overtake the
    // write position, so one sample is enough.
    s.minDelay = fastest <= 1.0f ? 1.0f : (fastest - 1.0f) * length;
    return s;
}

float delayRangeFor(float delay) {
    // A delay of 1 gives 131071, which equals kIndexMask.
    return static_cast<float>(kBufferLength) * usable(delay) - 1.0f;
}

float stereoBlendFor(float stereo) {
    return (1.0f - nonZero(usable(stereo))) * 0.5f;
}

float gainTargetFor(float gain) {
    // 4.8 decades of amplitude is 96 dB: a gain of 0 gives about 1.58e-5 and a gain of 1 gives 1.
    return static_cast<float>(std::pow(10.0, -4.8 + 4.8 * usable(gain)));
}

namespace {
float clampedValue(double v) {
    if (!(v > 0.0)) return 0.0f;  // also NaN
    return v < 1.0 ? static_cast<float>(v) : 1.0f;
}
}  // namespace

float fragmentValueForMs(double ms) {
    const double a = kBufferMs / (std::exp(5.0) - 1.0);
    // Inverts fragmentMs: 1 ms gives a ratio of 1, which maps to 0.
    const double ratio = (ms - 1.0 + a) / a;
    // Below 1 ms the logarithm's argument drops under 1 (or to 0): that is the bottom.
    if (!(ratio > 1.0)) return 0.0f;
    return clampedValue(std::log(ratio) / 5.0);
}

float delayValueForMs(double ms) {
    return clampedValue(ms / kBufferMs);
}

float pitchValueForSemitones(double semitones) {
    // Uses the same offsets as pitchSemitones, so reading a displayed value back lands on the same
    // normalised value.
    return clampedValue((semitones + 12.00000001) / 24.00000001);
}

float gainValueForDb(double db) {
    return clampedValue((db + 96.0) / 96.0);
}

float percentValue(double percent) {
    return clampedValue(percent * 0.01);
}

void defaultValues(float* values) {
    values[Fragment] = fragmentValueForMs(100.0);
    values[Envelope] = percentValue(50.0);
    values[Delay] = delayValueForMs(0.0);
    values[IniPitch] = pitchValueForSemitones(0.0);
    values[FinPitch] = pitchValueForSemitones(0.0);
    values[RanPitch] = percentValue(0.0);
    values[Feedback] = percentValue(0.0);
    values[Density] = percentValue(100.0);
    values[Stereo] = percentValue(100.0);
    values[Gain] = gainValueForDb(0.0);
    values[WetDry] = 1.0f;
}

}  // namespace orv::scatra
