// A minimal VST 2 host: loads a plug-in library, calls its entry with a scriptable
// host callback and drives the instance only through its AEffect record. Used by
// orvfx and by the black-box tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vst2.h"

namespace orvhost {

using vst2::int32;
using vst2::intptr;

// What the host answers to the plug-in's questions; may change between calls.
struct HostSettings {
    intptr versionAnswer = 2400;
    bool answerTimeInfo = true;
    double tempo = 120.0;
    int32 timeSigNumerator = 4;
    int32 timeSigDenominator = 4;
    int32 timeInfoFlags = vst2::kVstTempoValid | vst2::kVstTimeSigValid;
    double sampleRate = 44100.0;
};

struct AutomationCall {
    int32 index;
    float value;
};

// A loaded library. Unloads on destruction; instances must be closed first.
class PluginLibrary {
public:
    // Loads the library; on failure `error()` says why and `ok()` is false.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool ok() const { return entry_ != nullptr; }
    const std::string& error() const { return error_; }
    using EntryProc = vst2::AEffect*(VST2_CALL*)(vst2::audioMasterCallback);
    EntryProc entry() const { return entry_; }
    // The entry found under the other exported name, or null (for checking both names).
    EntryProc entryByName(const char* name) const;

private:
    void* handle_ = nullptr;
    EntryProc entry_ = nullptr;
    std::string error_;
};

// One instance of a plug-in and the host side of its callback.
class HostedPlugin {
public:
    // Calls the library's entry; `effect()` is null when the plug-in refused.
    HostedPlugin(const PluginLibrary& library, const HostSettings& settings = {});
    ~HostedPlugin();  // closes the instance
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    vst2::AEffect* effect() const { return effect_; }
    explicit operator bool() const { return effect_ != nullptr; }
    HostSettings& settings() { return settings_; }
    const std::vector<AutomationCall>& automation() const { return automation_; }
    void clearAutomation() { automation_.clear(); }
    int timeInfoRequests() const { return timeInfoRequests_; }
    int32 lastTimeInfoMask() const { return lastTimeInfoMask_; }
    // Position reported in the time record, advanced by the caller after each block.
    void setSamplePosition(double position) { samplePosition_ = position; }
    // Answers the editor's audioMasterSizeWindow (width, height); unset, the host refuses.
    std::function<bool(int width, int height)> onSizeWindow;

    intptr dispatch(int32 opcode, int32 index = 0, intptr value = 0, void* ptr = nullptr, float opt = 0.0f);
    // Closes the instance now (effClose) and answers what the plug-in answered.
    intptr close();

    void setParameter(int32 index, float value);
    float getParameter(int32 index);
    std::string parameterName(int32 index);
    std::string parameterDisplay(int32 index);
    std::string parameterLabel(int32 index);
    std::string programName();
    std::string programNameIndexed(int32 index);
    std::string effectName();
    std::string vendorString();
    std::string productString();
    void processReplacing(float** inputs, float** outputs, int32 frames);
    void process(float** inputs, float** outputs, int32 frames);
    // Prepares the instance for processing: sample rate, block size, resume.
    void start(float sampleRate, int32 blockSize);

    intptr answerCallback(int32 opcode, int32 index, intptr value, void* ptr, float opt);

private:
    std::string textCall(int32 opcode, int32 index);

    HostSettings settings_;
    vst2::AEffect* effect_ = nullptr;
    std::vector<AutomationCall> automation_;
    vst2::VstTimeInfo timeInfo_{};
    double samplePosition_ = 0.0;
    int timeInfoRequests_ = 0;
    int32 lastTimeInfoMask_ = 0;
};

}  // namespace orvhost
