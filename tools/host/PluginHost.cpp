/*
 * Wraps one VST 2 plug-in instance and acts as the host side of its callback. The constructor
 * calls the library's entry with hostCallback, which finds the owning HostedPlugin through the
 * effect's resvd1 field or, before that field is set, through a thread-local pointer, and then
 * forwards to answerCallback. answerCallback answers from the HostSettings, records automation and
 * time requests, and builds the time record. The rest pass straight through to the AEffect's
 * dispatcher and function pointers and do nothing once the instance is refused or closed. The
 * expected order is construction (which also opens the instance), then start, then processing,
 * then close or destruction.
 */
#include "tools/host/PluginHost.h"

#include <cstring>

namespace orvhost {

namespace {

// The plug-in calls back before its record is known to us (the version query from the
// entry, questions from its constructor); those calls belong to the instance being built
// on this thread.
thread_local HostedPlugin* gInstantiating = nullptr;

intptr VST2_CALL hostCallback(vst2::AEffect* effect, int32 opcode, int32 index, intptr value, void* ptr,
                              float opt) {
    HostedPlugin* host = nullptr;
    if (effect && effect->resvd1) host = reinterpret_cast<HostedPlugin*>(effect->resvd1);
    if (!host) host = gInstantiating;
    // A call that cannot be tied to any instance still gets a version answer of 2400. Every other
    // opcode gets 0.
    if (!host) return opcode == vst2::audioMasterVersion ? 2400 : 0;
    return host->answerCallback(opcode, index, value, ptr, opt);
}

}  // namespace

HostedPlugin::HostedPlugin(const PluginLibrary& library, const HostSettings& settings) : settings_(settings) {
    if (!library.ok()) return;
    // Restoring the previous value, not clearing it, keeps an outer construction on the same
    // thread routed correctly if instances are built inside one another.
    HostedPlugin* previous = gInstantiating;
    gInstantiating = this;
    vst2::AEffect* e = library.entry()(hostCallback);
    gInstantiating = previous;
    // On a null record or a wrong magic value, effect_ stays null, so the object tests false and
    // every later call does nothing.
    if (!e || e->magic != vst2::kEffectMagic) return;
    effect_ = e;
    // Once stored, callbacks reach this object directly. Copying is deleted, so the stored address
    // stays the object's own.
    effect_->resvd1 = reinterpret_cast<intptr>(this);
    // Hosts open an instance right after creating it; some plug-ins set up only then.
    dispatch(vst2::effOpen);
}

HostedPlugin::~HostedPlugin() {
    close();
}

intptr HostedPlugin::close() {
    if (!effect_) return 0;
    const intptr result = effect_->dispatcher(effect_, vst2::effClose, 0, 0, nullptr, 0.0f);
    // Clearing the pointer makes the destructor's close, and any later calls, do nothing, so
    // effClose is sent at most once.
    effect_ = nullptr;
    return result;
}

intptr HostedPlugin::dispatch(int32 opcode, int32 index, intptr value, void* ptr, float opt) {
    if (!effect_) return 0;
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

intptr HostedPlugin::answerCallback(int32 opcode, int32 index, intptr value, void*, float opt) {
    switch (opcode) {
    case vst2::audioMasterAutomate:
        // The plug-in sends the parameter number in `index` and the new value in `opt`.
        automation_.push_back({index, opt});
        return 0;
    case vst2::audioMasterVersion:
        return settings_.versionAnswer;
    case vst2::audioMasterGetTime:
        ++timeInfoRequests_;
        // The plug-in's mask of wanted fields arrives in `value` and is recorded even when the
        // host gives no time record.
        lastTimeInfoMask_ = static_cast<int32>(value);
        if (!settings_.answerTimeInfo) return 0;
        // The record is cleared so that no field of an earlier answer lingers. The pointer handed
        // back stays valid for the instance's life, but the next request overwrites it.
        std::memset(&timeInfo_, 0, sizeof timeInfo_);
        timeInfo_.samplePos = samplePosition_;
        timeInfo_.sampleRate = settings_.sampleRate;
        timeInfo_.tempo = settings_.tempo;
        timeInfo_.timeSigNumerator = settings_.timeSigNumerator;
        timeInfo_.timeSigDenominator = settings_.timeSigDenominator;
        timeInfo_.flags = settings_.timeInfoFlags;
        return reinterpret_cast<intptr>(&timeInfo_);
    case vst2::audioMasterGetSampleRate:
        return static_cast<intptr>(settings_.sampleRate);
    case vst2::audioMasterGetBlockSize:
        // The answer is fixed at 1024, whatever block size start was given.
        return 1024;
    case vst2::audioMasterCanDo:
        return 0;
    case vst2::audioMasterSizeWindow:
        // Width arrives in `index` and height in `value`. The request is refused unless a handler
        // is set and agrees.
        return onSizeWindow && onSizeWindow(index, static_cast<int>(value)) ? 1 : 0;
    default:
        return 0;
    }
}

void HostedPlugin::setParameter(int32 index, float value) {
    if (effect_) effect_->setParameter(effect_, index, value);
}

float HostedPlugin::getParameter(int32 index) {
    return effect_ ? effect_->getParameter(effect_, index) : 0.0f;
}

std::string HostedPlugin::textCall(int32 opcode, int32 index) {
    // Generous buffer: foreign plug-ins often write past the published limits.
    char buffer[512] = {};
    dispatch(opcode, index, 0, buffer, 0.0f);
    // Forcing a terminator in the last byte keeps the string at most 511 characters even if the
    // plug-in writes no terminator.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

std::string HostedPlugin::parameterName(int32 index) {
    return textCall(vst2::effGetParamName, index);
}

std::string HostedPlugin::parameterDisplay(int32 index) {
    return textCall(vst2::effGetParamDisplay, index);
}

std::string HostedPlugin::parameterLabel(int32 index) {
    return textCall(vst2::effGetParamLabel, index);
}

std::string HostedPlugin::programName() {
    return textCall(vst2::effGetProgramName, 0);
}

std::string HostedPlugin::programNameIndexed(int32 index) {
    return textCall(vst2::effGetProgramNameIndexed, index);
}

std::string HostedPlugin::effectName() {
    return textCall(vst2::effGetEffectName, 0);
}

std::string HostedPlugin::vendorString() {
    return textCall(vst2::effGetVendorString, 0);
}

std::string HostedPlugin::productString() {
    return textCall(vst2::effGetProductString, 0);
}

void HostedPlugin::processReplacing(float** inputs, float** outputs, int32 frames) {
    if (effect_) effect_->processReplacing(effect_, inputs, outputs, frames);
}

void HostedPlugin::process(float** inputs, float** outputs, int32 frames) {
    if (effect_) effect_->process(effect_, inputs, outputs, frames);
}

void HostedPlugin::start(float sampleRate, int32 blockSize) {
    // Stored first so that later sample-rate questions and time records report the new rate, which
    // the plug-in also receives as the float argument.
    settings_.sampleRate = sampleRate;
    dispatch(vst2::effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(vst2::effSetBlockSize, 0, blockSize);
    // Sent last, with value 1, after the rate and block size are known, this resumes the instance.
    dispatch(vst2::effMainsChanged, 0, 1);
}

}  // namespace orvhost
