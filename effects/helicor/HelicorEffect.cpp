/*
 * Connects the program engine to Helicor's processing. deriveParameter turns each live value into
 * a processing quantity in HelicorState, such as a rate, a delay in samples, a linear gain or a
 * window length. It also raises the atomic restart flags where a change needs the voices or the
 * random sources to start over. "transp" and "transpDi" are never derived directly: setting either
 * spreads both onto the two voices' transpositions, and both are then read back from what the
 * voices got. processBlock hands the state and the sample rate to the signal path.
 */
#include "effects/helicor/HelicorEffect.h"

#include <cmath>
#include <cstdio>

#include "core/construction.h"
#include "effects/helicor/HelicorDescription.h"
#include "effects/helicor/HelicorParameters.h"
#include "presets/ValueKinds.h"

namespace orv::helicor {

HelicorEffect::HelicorEffect(vst2::audioMasterCallback master, const EffectIdentity& id)
    : myProgramEffect(master, kProgramCount, helicorDescription()), signalPath(id.inputs) {
    // When the engine's own buffers failed, construction stops here without being marked. When
    // only the signal path failed, construction is marked failed before the identity is declared.
    if (!myProgramEffect::buffersReady()) return;
    if (!signalPath.ready()) {
        markConstructionFailed();
        return;
    }
    declareIdentity(id);
    suspend();
}

HelicorEffect::~HelicorEffect() {
    markBusy();
}

void HelicorEffect::suspend() {
    signalPath.clear();
}

void HelicorEffect::getParameterName(int32 index, char* text) {
    std::snprintf(text, kTextCapacity, "%s", parameterName(index));
}

void HelicorEffect::getParameterDisplay(int32 index, char* text) {
    if (frameworkDisplay(index, text)) return;
    if (getSyncOn(index))
        getSyncDisplay(index, text);
    else
        displayValue(index, liveValue(index), text);
}

float HelicorEffect::sanitizedValue(int32 index, float value) {
    // Every Helicor parameter lives in 0..1; the curves are not defined beyond.
    return clamp01(myProgramEffect::sanitizedValue(index, value));
}

// A delay becomes its share of kMaxDelayMs, clamped to 0..1, so half of kMaxDelayMs gives 0.5. A
// rate becomes 1000/ms Hz, so 250 ms gives 4 Hz before hzToValue. A zero, negative or NaN duration
// fails the test and gives 1.
float HelicorEffect::syncedValue(int32 index, float durationMs) {
    const double ms = durationMs;
    switch (index) {
    case kDelay1:
    case kDelay2:
        return clamp01(ms / kMaxDelayMs);
    case kFrMod:
        // A zero length is the fastest rate.
        return ms > 0.0 ? static_cast<float>(hzToValue(1000.0 / ms)) : 1.0f;
    case kFrRan:
        // Floored at kMinRandomHz, as deriveParameter floors the derived random rate.
        return ms > 0.0 ? static_cast<float>(hzToValue(std::fmax(1000.0 / ms, kMinRandomHz))) : 1.0f;
    default:
        return myProgramEffect::syncedValue(index, durationMs);
    }
}

void HelicorEffect::setEffectParameter(int32 index, float value) {
    switch (index) {
    // Neither parameter reaches the engine's store: each is recombined with the other's live
    // value.
    case kTransp:
        spreadTranspositions(value, liveValue(kTranspDi));
        return;
    case kTranspDi:
        spreadTranspositions(liveValue(kTransp), value);
        return;
    default:
        myProgramEffect::setEffectParameter(index, value);
    }
}

void HelicorEffect::spreadTranspositions(float mean, float difference) {
    // For example, mean 0.9 and difference 0.4 give min(1, 1.1) = 1 and 0.7. The means read back
    // as 0.85 and 0.3.
    storeValue(kTransp1, std::fmin(1.0f, difference * 0.5f + mean));
    storeValue(kTransp2, std::fmax(0.0f, mean - difference * 0.5f));
    deriveVoiceRate(0);
    deriveVoiceRate(1);
    // Both read back as the transpositions the voices got, limits included, just as a
    // restored state derives them.
    deriveTransposeMeans();
}

void HelicorEffect::deriveVoiceRate(int voice) {
    const double s = semitones(liveValue(voice == 0 ? kTransp1 : kTransp2));
    float rate = static_cast<float>(1.0 - std::pow(2.0, s / 12.0));
    // At 0 semitones the formula gives exactly 0, which is replaced so the base rate is never
    // zero. At +12 semitones it gives 1 − 2 = −1.
    state.voice[voice].baseRate = rate == 0.0f ? 0.0001f : rate;
}

void HelicorEffect::deriveTransposeMeans() {
    const float t1 = liveValue(kTransp1);
    const float t2 = liveValue(kTransp2);
    setLiveValue(kTransp, (t1 + t2) * 0.5f);
    // When transp2 lies above transp1, the difference reads as 0 rather than going negative.
    setLiveValue(kTranspDi, std::fmax(0.0f, t1 - t2));
}

void HelicorEffect::deriveWindow() {
    const float w = static_cast<float>(windowMs(liveValue(kWindow)) * kReferenceRate * 0.001);
    state.windowSamples = w;
    // Reads state.crossfade, so the Xfade case must set it first. Since crossfade stays within
    // 0.55..1, the period lies between 0.5·w (at 1) and 0.725·w (at 0.55).
    state.defaultPeriod = w - state.crossfade * w * 0.5f;
}

void HelicorEffect::deriveParameter(int32 index) {
    const float v = liveValue(index);
    switch (index) {
    case kTransp1:
    case kTransp2:
        deriveVoiceRate(index == kTransp1 ? 0 : 1);
        deriveTransposeMeans();
        break;
    case kDelay1:
    case kDelay2: {
        const int voice = index == kDelay1 ? 0 : 1;
        state.voice[voice].baseDelay = static_cast<float>(v * kDelayLineSamples);
        state.restartVoice[voice].store(true, std::memory_order_relaxed);
        break;
    }
    case kGain1:
        state.voice[0].gainTarget = static_cast<float>(gainLinear(v));
        break;
    case kGain2:
        state.voice[1].gainTarget = static_cast<float>(gainLinear(v));
        break;
    case kDirect:
        state.directTarget = static_cast<float>(gainLinear(v));
        break;
    case kFrMod:
        state.lfoHz = static_cast<float>(rateHz(v));
        break;
    case kAmpMod:
        state.depth = 0.6f * v;
        break;
    case kPhMod:
        state.phaseOffset = v;
        break;
    case kFrRan:
        state.randomHz = static_cast<float>(std::fmax(rateHz(v), kMinRandomHz));
        state.restartRandom.store(true, std::memory_order_relaxed);
        break;
    case kAmpRan:
        state.randomAmount = v;
        break;
    case kSmooth:
        state.smoothing = 1.0f - v;
        break;
    case kFeedback:
        state.feedbackAmount = v;
        break;
    case kStereo:
        state.crossTarget = 1.0f - v;
        break;
    case kXfade:
    case kWindow:
        // Maps 0..1 onto 0.55..1.
        if (index == kXfade) state.crossfade = 0.45f * v + 0.55f;
        deriveWindow();
        state.restartVoice[0].store(true, std::memory_order_relaxed);
        state.restartVoice[1].store(true, std::memory_order_relaxed);
        break;
    case kPitchD:
        state.pitchDetect = v != 0.0f;
        break;
    default:
        break;
    }
}

void HelicorEffect::deriveAllParameters() {
    for (int32 p = kFirstValueParam; p < kFirstValueParam + kValueCount; ++p) deriveParameter(p);
    // Raised again after the loop, so both voices and the random sources restart whatever the
    // individual cases did.
    state.restartVoice[0].store(true, std::memory_order_relaxed);
    state.restartVoice[1].store(true, std::memory_order_relaxed);
    state.restartRandom.store(true, std::memory_order_relaxed);
}

void HelicorEffect::processBlock(float** inputs, float** outputs, int32 frames, bool replacing) {
    signalPath.process(state, sampleRate, inputs, outputs, frames, replacing);
}

}  // namespace orv::helicor
