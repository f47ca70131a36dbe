// The host side every fuzz target shares: the eight libraries (loaded once per process),
// one instance of a build with its audio buffers, and the checks that turn a silent fault
// (a NaN in the output, a text past a host's buffer, a state that does not restore) into a
// crash the fuzzer records.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/host/PluginHost.h"

namespace orvfuzz {

constexpr int kBuildCount = 8;
// The longest block a host hands over here; hosts may exceed the size they announced.
constexpr int kMaxFrames = 4096;

struct Build {
    const char* name;
    int inputs;
    vst2::int32 uniqueId;
    int earlierRecordBytes;  // the record size of the format before the current one
};

// Build `index` modulo 8.
const Build& buildAt(int index);
// The library of a build, loaded on first use and kept until the process ends.
const orvhost::PluginLibrary& libraryOf(const Build& build);

// Reports the fault on standard error and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const Build& build, const char* what, long detail = 0);

// How the input channels of a block are filled.
enum class Signal : std::uint8_t { Silence, Noise, Impulses, Square, Denormals, FullScale, Count };

class Instance {
public:
    explicit Instance(const Build& build, const orvhost::HostSettings& settings = {});
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    explicit operator bool() const { return static_cast<bool>(host_); }
    orvhost::HostedPlugin& host() { return host_; }
    vst2::AEffect* effect() const { return host_.effect(); }
    const Build& build() const { return build_; }
    int numParams() const { return effect() ? effect()->numParams : 0; }

    // Fills the inputs, processes one block of 0 to kMaxFrames frames (whatever block size
    // was announced) and fails on any output sample that is not finite.
    void process(int frames, bool replacing, Signal signal, float amplitude, std::uint32_t seed);
    // Whether the inputs are also the outputs, as hosts that process in place hand them.
    void setInPlace(bool inPlace) { inPlace_ = inPlace; }

    // Every parameter reads back finite; every text fits the smallest buffers hosts pass.
    void checkParametersAndTexts();
    // The same for the values and the texts that follow them (displays, labels) alone.
    void checkValuesAndTheirTexts();
    // A bank chunk restored into the instance gives back the same bytes (after at most one
    // normalising restore).
    void checkBankRoundTrip();
    // The bytes of the current bank or preset chunk (empty when there is none).
    std::vector<std::uint8_t> chunk(bool preset);

private:
    const Build& build_;
    orvhost::HostedPlugin host_;
    std::vector<float> in_[2];
    std::vector<float> out_[2];
    bool inPlace_ = false;
};

// The chunk of a fresh instance of `build` (bank, or one program): the shape every
// mutation starts from.
std::vector<std::uint8_t> freshChunk(const Build& build, bool preset);

}  // namespace orvfuzz
