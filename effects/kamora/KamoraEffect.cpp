/*
 * Joins the program engine to a resonator bank for one or two channels. The constructor checks the
 * buffers, declares the build's identity and attaches the panel that matches the channel count. It
 * then clears the bank and sets a start morph speed. Parameter changes reach the bank through
 * ResonatorControls, one at a time or all together, and audio blocks go straight to the bank's
 * process.
 */
#include "effects/kamora/KamoraEffect.h"

#include <type_traits>

#include "core/construction.h"
#include "effects/kamora/KamoraDescription.h"
#include "effects/kamora/KamoraEditor.h"
#include "effects/kamora/KamoraParameters.h"
#include "gui/editor/EditorFactory.h"
#include "presets/ValueKinds.h"

namespace orv::kamora {

namespace {
// Every instance starts with a 2-second morph in its live state, whatever its programs hold.
constexpr float kStartSpeed = 0.0666667f;
}  // namespace

template <int Channels>
KamoraEffect<Channels>::KamoraEffect(vst2::audioMasterCallback master, const EffectIdentity& id)
    : myProgramEffect(master, kProgramCount, kamoraDescription(Channels)) {
    if (!myProgramEffect::buffersReady()) return;
    // The bank's delay lines failed to allocate, so construction is marked as failed.
    if (!bank.ready()) {
        markConstructionFailed();
        return;
    }
    declareIdentity(id);
    using Panel = std::conditional_t<Channels == 2, AKamora5StereoEditor, AKamora5Editor>;
    if (!adoptEditor(makeEditor<Panel>(this))) return;
    // Clears the delay lines before the engine finishes construction.
    suspend();
    finishConstruction();
    // Set after finishConstruction, so these values hold over whatever the loaded programs carry.
    setLiveValue(kLoadSpeed, 0.0f);
    setLiveValue(kInterSpeed, kStartSpeed);
    // The morph rate is derived from the same start speed as the live value, so the two agree from
    // the first block.
    morphRate = speedToRate(kStartSpeed);
}

template <int Channels>
KamoraEffect<Channels>::~KamoraEffect() {
    // Marks the effect busy before the bank and controls are destroyed.
    markBusy();
}

template <int Channels>
void KamoraEffect<Channels>::getParameterName(int32 index, char* text) {
    parameterName(index, text);
}

template <int Channels>
void KamoraEffect<Channels>::getParameterDisplay(int32 index, char* text) {
    if (frameworkDisplay(index, text)) return;
    displayValue(index, liveValue(index), text);
}

template <int Channels>
void KamoraEffect<Channels>::suspend() {
    bank.suspend();
}

template <int Channels>
float KamoraEffect<Channels>::getVu() {
    return bank.takePeak();
}

template <int Channels>
void KamoraEffect<Channels>::deriveParameter(int32 index) {
    controls.set(bank, index, liveValue(index));
}

template <int Channels>
void KamoraEffect<Channels>::deriveAllParameters() {
    // Covers parameters 3..22 ("wet/dry", " Volume " and the 18 resonator values), storing them
    // all before one applyAll so the bank is updated once; preset, slider, speed and load speed
    // are left out.
    for (int32 p = kWetDry; p < kFirstFilter + kResonatorCount; ++p) controls.store(p, liveValue(p));
    controls.applyAll(bank);
}

template <int Channels>
void KamoraEffect<Channels>::processBlock(float** inputs, float** outputs, int32 frames, bool replacing) {
    bank.process(inputs, outputs, frames, replacing);
}

template class KamoraEffect<1>;
template class KamoraEffect<2>;

}  // namespace orv::kamora
