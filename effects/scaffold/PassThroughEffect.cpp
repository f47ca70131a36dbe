/*
 * Keeps one float per parameter, held to 0..1, and a name per program, and copies the input
 * unchanged to both outputs. The constructor allocates the values first and reports a failed
 * construction before any host setup if that fails; markReady comes after every setting, and the
 * destructor marks the effect busy before freeing the values.
 */
#include "effects/scaffold/PassThroughEffect.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/construction.h"
#include "core/host_text.h"

namespace orv {

PassThroughEffect::PassThroughEffect(vst2::audioMasterCallback master, const EffectIdentity& id)
    : myEffectVST(master, kProgramCount, id.numParams) {
    values = new (std::nothrow) float[static_cast<std::size_t>(id.numParams)];
    if (!values) {
        markConstructionFailed();
        return;
    }
    // Every parameter starts in the middle of its range.
    for (int32 i = 0; i < id.numParams; ++i) values[i] = 0.5f;
    for (auto& name : programNames) std::snprintf(name, sizeof name, "%s", id.defaultProgramName);
    setIdentity(id.effectName, id.productString);
    programsAreChunks(true);
    setNumInputs(id.inputs);
    setNumOutputs(2);
    hasVu(true);
    canProcessReplacing(true);
    canMono(id.canMono);
    setUniqueID(id.uniqueID);
    setProgram(0);
    markReady();
}

PassThroughEffect::~PassThroughEffect() {
    markBusy();
    delete[] values;
}

void PassThroughEffect::setParameter(int32 index, float value) {
    // Out-of-range indices, NaN and infinities are ignored; 1.3 is stored as 1.
    if (index < 0 || index >= numParams || !std::isfinite(value)) return;
    values[index] = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (editor) editor->postUpdate();
}

float PassThroughEffect::getParameter(int32 index) {
    return index >= 0 && index < numParams ? values[index] : 0.0f;
}

void PassThroughEffect::getParameterName(int32 index, char* text) {
    // Names are one-based: index 0 shows "param 1".
    std::snprintf(text, kTextCapacity, "param %d", static_cast<int>(index + 1));
}

void PassThroughEffect::getParameterDisplay(int32 index, char* text) {
    // A value of 0.5 shows as "0.500".
    std::snprintf(text, kTextCapacity, "%5.3f", static_cast<double>(getParameter(index)));
}

void PassThroughEffect::setProgram(int32 program) {
    // An invalid program number leaves the current program in place.
    if (program >= 0 && program < numPrograms) curProgram = program;
}

void PassThroughEffect::setProgramName(const char* name) {
    readHostText(programNames[curProgram], sizeof programNames[curProgram], name);
}

void PassThroughEffect::getProgramName(char* name) {
    std::snprintf(name, kTextCapacity, "%s", programNames[curProgram]);
}

bool PassThroughEffect::getProgramNameIndexed(int32, int32 index, char* text) {
    if (index < 0 || index >= numPrograms) return false;
    std::snprintf(text, kTextCapacity, "%s", programNames[index]);
    return true;
}

void PassThroughEffect::processBlock(float** inputs, float** outputs, int32 frames, bool replacing) {
    const float* left = inputs[0];
    // With one input the right channel reads the left input too, so both outputs carry it.
    const float* right = inputs[cEffect.numInputs > 1 ? 1 : 0];
    float* outL = outputs[0];
    float* outR = outputs[1];
    for (int32 i = 0; i < frames; ++i) {
        const float l = left[i];
        const float r = right[i];
        // Replacing overwrites the outputs; otherwise the input is added to what the host left
        // there.
        if (replacing) {
            outL[i] = l;
            outR[i] = r;
        } else {
            outL[i] += l;
            outR[i] += r;
        }
    }
}

}  // namespace orv
