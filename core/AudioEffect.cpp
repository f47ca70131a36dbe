/*
 * Implements the base VST 2 effect. The constructor fills the AEffect record the host receives and
 * points its entry points at free functions. Each of those recovers the object from the record's
 * object field and calls a virtual method inside a catch-all. The dispatcher checks indices,
 * sizes, rates and pointers, then turns the host's opcodes into calls of the virtual hooks,
 * passing text through zeroed local buffers cut to the host's limits. effClose deletes the object,
 * record included, and every call to the host goes through callHost, which answers 0 when there is
 * no callback.
 */
#include "core/AudioEffect.h"

#include <cmath>
#include <cstring>

#include "core/host_text.h"

namespace orv {

namespace {

// The record's object field holds the AudioEffect set in the constructor; a null record gives
// null.
AudioEffect* objectOf(vst2::AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

// The entry points the host calls through the record. No error may cross the host
// boundary, so each one stops anything thrown below it.
intptr VST2_CALL dispatchEntry(vst2::AEffect* e, int32 opcode, int32 index, intptr value, void* ptr,
                               float opt) {
    AudioEffect* fx = objectOf(e);
    if (!fx) return 0;
    intptr result = 0;
    try {
        result = fx->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        result = 0;
    }
    // The object's close() has already run inside the dispatcher. Deleting it here also frees the
    // record embedded in it, and 1 is answered even when the dispatcher threw.
    if (opcode == vst2::effClose) {
        delete fx;
        return 1;
    }
    return result;
}

void VST2_CALL processEntry(vst2::AEffect* e, float** in, float** out, int32 frames) {
    AudioEffect* fx = objectOf(e);
    if (!fx) return;
    try {
        fx->process(in, out, frames);
    } catch (...) {
    }
}

void VST2_CALL processReplacingEntry(vst2::AEffect* e, float** in, float** out, int32 frames) {
    AudioEffect* fx = objectOf(e);
    if (!fx) return;
    try {
        fx->processReplacing(in, out, frames);
    } catch (...) {
    }
}

void VST2_CALL setParameterEntry(vst2::AEffect* e, int32 index, float value) {
    AudioEffect* fx = objectOf(e);
    if (!fx) return;
    try {
        fx->setParameter(index, value);
    } catch (...) {
    }
}

float VST2_CALL getParameterEntry(vst2::AEffect* e, int32 index) {
    AudioEffect* fx = objectOf(e);
    if (!fx) return 0.0f;
    try {
        return fx->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}

// Converts a level to the host's integer VU scale (truncated), without overflow or NaN.
intptr vuToHost(float level) {
    if (std::isnan(level)) return 0;
    // Example: 0.5 gives 16383.5, truncated to 16383; 1e6 gives about 3.3e10 and is clamped to
    // 2147483647.
    const double scaled = static_cast<double>(level) * 32767.0;
    if (scaled >= 2147483647.0) return 2147483647;
    // Writing -2147483647 - 1 keeps the value an int, since the literal 2147483648 does not fit in
    // an int.
    if (scaled <= -2147483648.0) return -2147483647 - 1;
    return static_cast<intptr>(scaled);
}

}  // namespace

AudioEffect::AudioEffect(vst2::audioMasterCallback master, int32 programs, int32 params)
    : audioMaster(master), numPrograms(programs), numParams(params) {
    // Zeroing first leaves every field not set below at 0, flags included.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = vst2::kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    // The defaults are one input and two outputs, which subclasses change through setNumInputs and
    // setNumOutputs.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = vst2::fourChars('N', 'o', 'E', 'f');
    cEffect.version = 1;
    // The replacing entry is always installed, but the capability flag is raised only through
    // canProcessReplacing.
    cEffect.processReplacing = processReplacingEntry;
}

AudioEffect::~AudioEffect() {
    // The effect owns the editor passed to setEditor.
    delete editor;
}

void AudioEffect::setParameter(int32, float) {}

float AudioEffect::getParameter(int32) {
    return 0.0f;
}

void AudioEffect::setParameterAutomated(int32 index, float value) {
    setParameter(index, value);
    // The value is stored before the host is told, so a host reading back through getParameter
    // sees the new value.
    if (audioMaster) audioMaster(&cEffect, vst2::audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    setFlag(vst2::effFlagsHasEditor, newEditor != nullptr);
}

void AudioEffect::processReplacing(float**, float**, int32) {}

int32 AudioEffect::getChunk(void** data, bool) {
    if (data) *data = nullptr;
    return 0;
}

int32 AudioEffect::setChunk(void*, int32, bool) {
    return 0;
}

int32 AudioEffect::getMasterVersion() {
    const intptr version = callHost(vst2::audioMasterVersion, 0, 0, nullptr, 0.0f);
    // A 0 answer, whether from the host or from having no host, is read as version 1.
    return version ? static_cast<int32>(version) : 1;
}

int32 AudioEffect::getCurrentUniqueId() {
    return static_cast<int32>(callHost(vst2::audioMasterCurrentId, 0, 0, nullptr, 0.0f));
}

void AudioEffect::masterIdle() {
    callHost(vst2::audioMasterIdle, 0, 0, nullptr, 0.0f);
}

bool AudioEffect::sizeWindow(int32 width, int32 height) {
    return callHost(vst2::audioMasterSizeWindow, width, height, nullptr, 0.0f) != 0;
}

void AudioEffect::setFlag(int32 bit, bool state) {
    if (state)
        cEffect.flags |= bit;
    else
        cEffect.flags &= ~bit;
}

intptr AudioEffect::callHost(int32 opcode, int32 index, intptr value, void* ptr, float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

intptr AudioEffect::dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt) {
    const bool paramIndexOk = index >= 0 && index < numParams;
    // Zeroed so that a hook which writes nothing still hands the host an empty string.
    char text[kTextCapacity] = {};
    switch (opCode) {
    case vst2::effOpen:
        open();
        return 0;
    case vst2::effClose:
        close();
        return 0;
    case vst2::effSetProgram:
        // Program numbers out of range are ignored without any answer.
        if (value >= 0 && value < numPrograms) setProgram(static_cast<int32>(value));
        return 0;
    case vst2::effGetProgram:
        return curProgram;
    case vst2::effSetProgramName:
        if (ptr) {
            readHostText(text, vst2::kMaxProgNameLen + 1, static_cast<const char*>(ptr));
            setProgramName(text);
        }
        return 0;
    case vst2::effGetProgramName:
        if (ptr) {
            getProgramName(text);
            copyHostText(static_cast<char*>(ptr), text, vst2::kMaxProgNameLen);
        }
        return 0;
    case vst2::effGetParamLabel:
    case vst2::effGetParamDisplay:
    case vst2::effGetParamName:
        if (!ptr) return 0;
        if (paramIndexOk) {
            if (opCode == vst2::effGetParamLabel)
                getParameterLabel(index, text);
            else if (opCode == vst2::effGetParamDisplay)
                getParameterDisplay(index, text);
            else
                getParameterName(index, text);
        }
        // The forced terminator bounds a hook that filled all 64 bytes. An invalid index still
        // sends the host the empty text.
        text[kTextCapacity - 1] = '\0';
        copyHostText(static_cast<char*>(ptr), text,
                     opCode == vst2::effGetParamName ? vst2::kMaxParamNameLen : vst2::kMaxParamStrLen);
        return 0;
    case vst2::effGetVu:
        return vuToHost(getVu());
    case vst2::effSetSampleRate:
        // Rejects NaN, infinities, zero and negative rates.
        if (std::isfinite(opt) && opt > 0.0f) setSampleRate(opt);
        return 0;
    case vst2::effSetBlockSize:
        // intptr may be wider than int32, so sizes that would not fit are ignored, as are zero and
        // negative ones.
        if (value > 0 && value <= 0x7FFFFFFF) setBlockSize(static_cast<int32>(value));
        return 0;
    case vst2::effMainsChanged:
        // 0 means the effect is switched off; any other value switches it on.
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case vst2::effEditGetRect:
        if (!ptr) return 0;
        *static_cast<vst2::ERect**>(ptr) = nullptr;
        return editor ? editor->getRect(static_cast<vst2::ERect**>(ptr)) : 0;
    case vst2::effEditOpen:
        return editor ? editor->open(ptr) : 0;
    case vst2::effEditClose:
        if (editor) editor->close();
        return 0;
    case vst2::effEditIdle:
        if (editor) editor->idle();
        return 0;
    case vst2::effIdentify:
        return vst2::kIdentifyAnswer;
    case vst2::effGetChunk:
        if (!ptr) return 0;
        // A nonzero index is passed on as isPreset.
        return getChunk(static_cast<void**>(ptr), index != 0);
    case vst2::effSetChunk:
        // The byte size arrives in value and must be positive and fit in int32.
        if (!ptr || value <= 0 || value > 0x7FFFFFFF) return 0;
        return setChunk(ptr, static_cast<int32>(value), index != 0);
    default:
        return 0;
    }
}

}  // namespace orv
