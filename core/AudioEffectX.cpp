/*
 * Extends the base dispatcher with version 2 opcodes. Each recognised opcode checks its index,
 * pointer or values, then calls a virtual hook. Text and pin records are built in zeroed locals
 * and copied to the host within its limits, and any opcode not matched falls through to
 * AudioEffect::dispatcher. getTimeInfo asks the host for its transport record through callHost.
 */
#include "core/AudioEffectX.h"

#include <cmath>
#include <cstring>

#include "core/host_text.h"

namespace orv {

const vst2::VstTimeInfo* AudioEffectX::getTimeInfo(int32 filter) {
    // The host answers with a pointer carried in the intptr result; with no host, callHost gives 0
    // and the result is null.
    return reinterpret_cast<const vst2::VstTimeInfo*>(callHost(vst2::audioMasterGetTime, 0, filter, nullptr, 0.0f));
}

intptr AudioEffectX::dispatcher(int32 opCode, int32 index, intptr value, void* ptr, float opt) {
    char text[kTextCapacity] = {};
    switch (opCode) {
    case vst2::effProcessEvents:
        return processEvents(ptr);
    case vst2::effCanBeAutomated:
        // Out-of-range indices answer 0 without calling the hook.
        return index >= 0 && index < numParams && canParameterBeAutomated(index) ? 1 : 0;
    case vst2::effString2Parameter:
        return 0;
    case vst2::effGetNumProgramCategories:
        return getNumCategories();
    case vst2::effGetProgramNameIndexed:
        if (!ptr || index < 0 || index >= numPrograms) return 0;
        // value carries the category and index the program; the answer is 1 only when the hook
        // named the program.
        if (!getProgramNameIndexed(static_cast<int32>(value), index, text)) return 0;
        copyHostText(static_cast<char*>(ptr), text, vst2::kMaxProgNameLen);
        return 1;
    case vst2::effCopyProgram:
        if (index < 0 || index >= numPrograms) return 0;
        return copyProgram(index) ? 1 : 0;
    case vst2::effConnectInput:
    case vst2::effConnectOutput:
        // Connection changes are acknowledged without any action.
        return 1;
    case vst2::effGetInputProperties:
    case vst2::effGetOutputProperties: {
        if (!ptr) return 0;
        vst2::VstPinProperties pin;
        // Zeroed so that fields a hook leaves untouched reach the host as 0.
        std::memset(&pin, 0, sizeof pin);
        const bool filled = opCode == vst2::effGetInputProperties ? getInputProperties(index, &pin)
                                                                   : getOutputProperties(index, &pin);
        if (!filled) return 0;
        // Terminators are forced in case a hook filled a label completely.
        pin.label[sizeof pin.label - 1] = '\0';
        pin.shortLabel[sizeof pin.shortLabel - 1] = '\0';
        std::memcpy(ptr, &pin, sizeof pin);
        return 1;
    }
    case vst2::effGetPlugCategory:
        return getPlugCategory();
    case vst2::effSetBlockSizeAndSampleRate:
        // Both values get the same checks as the separate rate and size opcodes; a bad one answers
        // 0 without calling the hook.
        if (value <= 0 || value > 0x7FFFFFFF || !std::isfinite(opt) || opt <= 0.0f) return 0;
        return setBlockSizeAndSampleRate(static_cast<int32>(value), opt) ? 1 : 0;
    case vst2::effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case vst2::effGetEffectName:
    case vst2::effGetVendorString:
    case vst2::effGetProductString: {
        if (!ptr) return 0;
        bool answered = false;
        // The vendor limit is the default, and the other two opcodes replace it.
        int limit = vst2::kMaxVendorStrLen;
        if (opCode == vst2::effGetEffectName) {
            answered = getEffectName(text);
            limit = vst2::kMaxEffectNameLen;
        } else if (opCode == vst2::effGetVendorString) {
            answered = getVendorString(text);
        } else {
            answered = getProductString(text);
            limit = vst2::kMaxProductStrLen;
        }
        if (!answered) return 0;
        text[kTextCapacity - 1] = '\0';
        copyHostText(static_cast<char*>(ptr), text, static_cast<std::size_t>(limit));
        return 1;
    }
    case vst2::effGetErrorText:
        return 0;
    case vst2::effGetVendorVersion:
        return getVendorVersion();
    case vst2::effCanDo:
        if (!ptr) return 0;
        // The host's string is copied into the local buffer, bounded by its kTextCapacity bytes,
        // before the hook sees it.
        readHostText(text, sizeof text, static_cast<const char*>(ptr));
        return canDo(text);
    case vst2::effGetTailSize:
        return getGetTailSize();
    case vst2::effKeysRequired:
        return keysRequired();
    case vst2::effGetVstVersion:
        return getVstVersion();
    case vst2::effGetCurrentPosition:
    case vst2::effGetDestinationBuffer:
    case vst2::effOfflineNotify:
    case vst2::effOfflinePrepare:
    case vst2::effOfflineRun:
    case vst2::effProcessVarIo:
    case vst2::effSetSpeakerArrangement:
    case vst2::effVendorSpecific:
    case vst2::effIdle:
    case vst2::effGetIcon:
    case vst2::effSetViewPosition:
    case vst2::effGetParameterProperties:
        // These opcodes are answered 0 here and never reach the base dispatcher.
        return 0;
    default:
        return AudioEffect::dispatcher(opCode, index, value, ptr, opt);
    }
}

}  // namespace orv
