/*
 * Connects the program engine's parameter side to ScatraDsp. Parameter changes become morphable
 * values that go to the dsp, audio blocks go straight to dsp.process, and resets reseed the dsp
 * and restore the slide time. Construction takes two steps: the constructor checks the buffers,
 * declares the identity and adopts the editor, and the build class then calls
 * completeConstruction, which finishes construction and resets the dsp again.
 */
#include "effects/scatra/ScatraEffect.h"

#include <cstdio>
#include <ctime>
#include <type_traits>

#include "core/construction.h"
#include "effects/scatra/ScatraDescription.h"
#include "effects/scatra/ScatraEditor.h"
#include "effects/scatra/ScatraParameters.h"
#include "gui/editor/EditorFactory.h"
#include "presets/ValueKinds.h"

namespace orv::scatra {

namespace {
// The slide time a reset restores: 2 s of the 0..30 s range.
constexpr float kResetSpeed = 1.0f / 15.0f;
}  // namespace

template <int Inputs>
ScatraEffect<Inputs>::ScatraEffect(vst2::audioMasterCallback master, const EffectIdentity& id)
    : myProgramEffect(master, kProgramCount, scatraDescription(Inputs)) {
    if (!myProgramEffect::buffersReady()) return;
    // A failed dsp allocation is marked here as a construction failure; the base's own buffer
    // failure only returns early.
    if (!dsp.ready()) {
        markConstructionFailed();
        return;
    }
    declareIdentity(id);
    using Panel = std::conditional_t<Inputs == 2, ScatraStereoEditor, ScatraEditor>;
    if (!adoptEditor(makeEditor<Panel>(this))) return;
    suspend();
    resetDsp();
}

template <int Inputs>
ScatraEffect<Inputs>::~ScatraEffect() {
    markBusy();
}

template <int Inputs>
void ScatraEffect<Inputs>::completeConstruction() {
    if (!buffersReady()) return;
    finishConstruction();
    resetDsp();
}

template <int Inputs>
void ScatraEffect<Inputs>::resetDsp() {
    // The seed is the clock in seconds, so two resets within the same second get the same random
    // sequence.
    resetDsp(static_cast<std::uint32_t>(std::time(nullptr)));
}

template <int Inputs>
void ScatraEffect<Inputs>::resetDsp(std::uint32_t seed) {
    // The dsp is reset before the slide time and load speed are set, so those two parameter
    // changes go through the normal parameter path afterwards.
    if (!buffersReady()) return;
    dsp.reset(seed);
    setParameter(kSpeed, kResetSpeed);
    setParameter(kLoadSpeed, 0.0f);
}

template <int Inputs>
bool ScatraEffect<Inputs>::reportGrain(int32 channel, float* start, float* end, float* fade) const {
    const GrainReport report = dsp.reportGrain(channel);
    // Any out pointer may be null; only the non-null ones are written.
    if (start) *start = report.start;
    if (end) *end = report.end;
    if (fade) *fade = report.fade;
    return report.audible;
}

template <int Inputs>
void ScatraEffect<Inputs>::getParameterName(int32 index, char* text) {
    std::snprintf(text, kTextCapacity, "%s", parameterName(index));
}

template <int Inputs>
void ScatraEffect<Inputs>::getParameterDisplay(int32 index, char* text) {
    if (frameworkDisplay(index, text)) return;
    displayValue(index, liveValue(index), text);
}

template <int Inputs>
float ScatraEffect<Inputs>::sanitizedValue(int32 index, float value) {
    // The curves are defined on 0..1 only; a host's 1e6 must not reach them.
    return clamp01(myProgramEffect::sanitizedValue(index, value));
}

template <int Inputs>
float ScatraEffect<Inputs>::syncedValue(int32 index, float durationMs) {
    // Only the slide time turns a typed duration into a value through SecondsKind; every other
    // parameter uses the base rule.
    if (index != kSpeed) return myProgramEffect::syncedValue(index, durationMs);
    return SecondsKind::fromTypedDuration(durationMs);
}

template <int Inputs>
void ScatraEffect<Inputs>::setEffectParameter(int32 index, float value) {
    // With Shift alone held, start and end pitch move together.
    if ((index == kIniPitch || index == kFinPitch) && modifierCode() == kModifierShift) {
        // Both pitches are stored and sent to the dsp here, and the base path is skipped for this
        // case.
        storeValue(kIniPitch, value);
        storeValue(kFinPitch, value);
        dsp.setValue(IniPitch, value);
        dsp.setValue(FinPitch, value);
        return;
    }
    myProgramEffect::setEffectParameter(index, value);
}

template <int Inputs>
void ScatraEffect<Inputs>::deriveParameter(int32 index) {
    // Preset, slider, speed and load speed have no morphable value, so valueOfParam gives -1 for
    // them and nothing reaches the dsp.
    const int id = valueOfParam(index);
    if (id >= 0) dsp.setValue(static_cast<ValueId>(id), liveValue(index));
}

template <int Inputs>
void ScatraEffect<Inputs>::deriveAllParameters() {
    // All kValueCount live values are gathered in ValueId order, so applyValues recomputes the
    // settings once instead of once per value.
    float values[kValueCount];
    for (int id = 0; id < kValueCount; ++id) values[id] = liveValue(paramOfValue(id));
    dsp.applyValues(values);
}

template <int Inputs>
void ScatraEffect<Inputs>::processBlock(float** inputs, float** outputs, int32 frames, bool replacing) {
    dsp.process(inputs, outputs, frames, replacing);
}

template class ScatraEffect<1>;
template class ScatraEffect<2>;

}  // namespace orv::scatra
