// The VST 2 binary interface as this family uses it: the effect record, the host
// callback, opcode numbers, flag bits and the small records passed through the
// dispatcher. Written from the published binary layout; sizes and offsets are
// checked below for every target we build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vst2 {

using int32 = std::int32_t;
using intptr = std::intptr_t;  // pointer-sized, never `long` (4 bytes on Windows)

#if defined(_WIN32) && !defined(_WIN64)
// On 32-bit Windows the function pointers below use the cdecl convention; other targets use the
// platform default.
#define VST2_CALL __cdecl
#else
#define VST2_CALL
#endif

// Declared ahead because the callback types take an AEffect pointer.
struct AEffect;

using audioMasterCallback = intptr(VST2_CALL*)(AEffect* effect, int32 opcode, int32 index,
                                                intptr value, void* ptr, float opt);
using DispatcherProc = intptr(VST2_CALL*)(AEffect* effect, int32 opcode, int32 index,
                                          intptr value, void* ptr, float opt);
using ProcessProc = void(VST2_CALL*)(AEffect* effect, float** inputs, float** outputs,
                                     int32 sampleFrames);
using ProcessDoubleProc = void(VST2_CALL*)(AEffect* effect, double** inputs, double** outputs,
                                           int32 sampleFrames);
using SetParameterProc = void(VST2_CALL*)(AEffect* effect, int32 index, float value);
using GetParameterProc = float(VST2_CALL*)(AEffect* effect, int32 index);

// Packs four characters into an int32 with the first in the top byte. Each goes through unsigned
// char first, so a byte of 0x80 or above is not sign-extended over the higher bytes.
constexpr int32 fourChars(char a, char b, char c, char d) {
    return static_cast<int32>((static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(d)));
}

// The word a host reads first in the effect record, packed from 'V', 's', 't', 'P' in that order.
constexpr int32 kEffectMagic = fourChars('V', 's', 't', 'P');
constexpr int32 kIdentifyAnswer = fourChars('N', 'v', 'E', 'f');

// Field order and widths form the binary contract with the host; the static_asserts at the end
// check every offset, and a field inserted or retyped would shift all that follow.
struct AEffect {
    int32 magic;
    DispatcherProc dispatcher;
    ProcessProc process;
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    int32 numPrograms;
    int32 numParams;
    int32 numInputs;
    int32 numOutputs;
    // Bits from EffectFlags, combined with |.
    int32 flags;
    intptr resvd1;  // belongs to the host
    intptr resvd2;
    int32 initialDelay;
    int32 realQualities;
    int32 offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32 uniqueID;
    int32 version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    // Pads the record to its full size: 136 + 56 = 192 bytes on 64-bit, 88 + 56 = 144 on 32-bit.
    char future[56];
};

// Each is one bit, so several can be set in flags at once.
enum EffectFlags : int32 {
    effFlagsHasEditor = 1 << 0,
    effFlagsHasClip = 1 << 1,
    effFlagsHasVu = 1 << 2,
    effFlagsCanMono = 1 << 3,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Values count up from 0 with no gaps, so each number is the position: effEditOpen is 14,
// effProcessEvents 25 and effGetVstVersion 58. Inserting or removing a name renumbers every later
// opcode.
enum EffectOpcodes : int32 {
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop,
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram,
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
};

// Explicit values, because the named opcodes leave gaps, such as 4 to 6 and 18 to 31.
enum HostOpcodes : int32 {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Eight doubles then six int32s: 64 + 24 = 88 bytes with no padding, as checked below.
struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    // Beats per minute; readHostTempo turns it into whole-note milliseconds.
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    int32 smpteOffset;
    int32 smpteFrameRate;
    int32 samplesToNextClock;
    // Bits from TimeInfoFlags saying which fields hold valid figures.
    int32 flags;
};

// kVstTempoValid and kVstTimeSigValid also go into kTimeInfoRequest, the filter passed to
// getTimeInfo.
enum TimeInfoFlags : int32 {
    kVstTransportChanged = 1 << 0,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

// 64 + 4 + 4 + 8 + 48 = 128 bytes; fillPin zeroes all of it before writing the label and flags.
struct VstPinProperties {
    char label[64];
    int32 flags;
    int32 arrangementType;
    char shortLabel[8];
    char future[48];
};

// fillPin sets only kVstPinIsActive.
enum PinFlags : int32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// Four int16 fields in the order top, left, bottom, right: 8 bytes in all.
struct ERect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

// Text limits, in characters before the closing zero.
constexpr int kMaxParamStrLen = 8;
// Each limit excludes the zero, so a buffer needs one byte more: a program name takes 24.
constexpr int kMaxProgNameLen = 23;
constexpr int kMaxParamNameLen = 31;
constexpr int kMaxEffectNameLen = 31;
constexpr int kMaxVendorStrLen = 63;
constexpr int kMaxProductStrLen = 63;

// Pointer width picks which expected figures the asserts use; pointer and intptr fields grow from
// 4 to 8 bytes.
constexpr bool k64 = sizeof(void*) == 8;
// A record whose layout differs from these figures stops the build here.
static_assert(sizeof(AEffect) == (k64 ? 192 : 144), "AEffect size");
static_assert(offsetof(AEffect, dispatcher) == (k64 ? 8 : 4), "AEffect.dispatcher");
static_assert(offsetof(AEffect, process) == (k64 ? 16 : 8), "AEffect.process");
static_assert(offsetof(AEffect, setParameter) == (k64 ? 24 : 12), "AEffect.setParameter");
static_assert(offsetof(AEffect, getParameter) == (k64 ? 32 : 16), "AEffect.getParameter");
static_assert(offsetof(AEffect, numPrograms) == (k64 ? 40 : 20), "AEffect.numPrograms");
static_assert(offsetof(AEffect, numParams) == (k64 ? 44 : 24), "AEffect.numParams");
static_assert(offsetof(AEffect, numInputs) == (k64 ? 48 : 28), "AEffect.numInputs");
static_assert(offsetof(AEffect, numOutputs) == (k64 ? 52 : 32), "AEffect.numOutputs");
static_assert(offsetof(AEffect, flags) == (k64 ? 56 : 36), "AEffect.flags");
// On 64-bit resvd1 sits at 64, not 60: flags ends at 60 and the pointer-sized field is aligned to
// 8.
static_assert(offsetof(AEffect, resvd1) == (k64 ? 64 : 40), "AEffect.resvd1");
static_assert(offsetof(AEffect, resvd2) == (k64 ? 72 : 44), "AEffect.resvd2");
static_assert(offsetof(AEffect, initialDelay) == (k64 ? 80 : 48), "AEffect.initialDelay");
static_assert(offsetof(AEffect, realQualities) == (k64 ? 84 : 52), "AEffect.realQualities");
static_assert(offsetof(AEffect, offQualities) == (k64 ? 88 : 56), "AEffect.offQualities");
static_assert(offsetof(AEffect, ioRatio) == (k64 ? 92 : 60), "AEffect.ioRatio");
// object follows ioRatio directly: 92 + 4 = 96 on 64-bit, 60 + 4 = 64 on 32-bit.
static_assert(offsetof(AEffect, object) == (k64 ? 96 : 64), "AEffect.object");
static_assert(offsetof(AEffect, user) == (k64 ? 104 : 68), "AEffect.user");
static_assert(offsetof(AEffect, uniqueID) == (k64 ? 112 : 72), "AEffect.uniqueID");
static_assert(offsetof(AEffect, version) == (k64 ? 116 : 76), "AEffect.version");
static_assert(offsetof(AEffect, processReplacing) == (k64 ? 120 : 80), "AEffect.processReplacing");
static_assert(offsetof(AEffect, processDoubleReplacing) == (k64 ? 128 : 84),
              "AEffect.processDoubleReplacing");
static_assert(offsetof(AEffect, future) == (k64 ? 136 : 88), "AEffect.future");

// The time record holds no pointers, so one set of figures serves both widths.
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo size");
static_assert(offsetof(VstTimeInfo, tempo) == 32, "VstTimeInfo.tempo");
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64, "VstTimeInfo.timeSigNumerator");
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68, "VstTimeInfo.timeSigDenominator");
static_assert(offsetof(VstTimeInfo, flags) == 84, "VstTimeInfo.flags");

// Also pointer-free: the label's 64 bytes put flags at 64 on every target.
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties size");
static_assert(offsetof(VstPinProperties, flags) == 64, "VstPinProperties.flags");
static_assert(offsetof(VstPinProperties, arrangementType) == 68, "VstPinProperties.arrangementType");
static_assert(offsetof(VstPinProperties, shortLabel) == 72, "VstPinProperties.shortLabel");
static_assert(offsetof(VstPinProperties, future) == 80, "VstPinProperties.future");

// int16 fields pack with no padding, two bytes apart.
static_assert(sizeof(ERect) == 8, "ERect size");
static_assert(offsetof(ERect, left) == 2 && offsetof(ERect, bottom) == 4 && offsetof(ERect, right) == 6,
              "ERect fields");

}  // namespace vst2
