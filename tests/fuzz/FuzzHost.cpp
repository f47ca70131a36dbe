#include "tests/fuzz/FuzzHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace orvfuzz {

namespace {

const Build kBuilds[kBuildCount] = {
    {"HelicorStereo", 2, vst2::fourChars('O', 'v', 'H', 'S'), 1420},
    {"Helicor", 1, vst2::fourChars('O', 'v', 'H', 'M'), 1420},
    {"StratelStereo", 2, vst2::fourChars('O', 'v', 'S', 'S'), 892},
    {"Stratel", 1, vst2::fourChars('O', 'v', 'S', 'M'), 544},
    {"ScatraStereo", 2, vst2::fourChars('O', 'v', 'C', 'S'), 944},
    {"Scatra", 1, vst2::fourChars('O', 'v', 'C', 'M'), 944},
    {"KamoraStereo", 2, vst2::fourChars('O', 'v', 'K', 'S'), 1556},
    {"Kamora", 1, vst2::fourChars('O', 'v', 'K', 'M'), 1556},
};

constexpr unsigned char kCanary = 0xA5;

std::string pluginDirectory() {
    // A replay of the corpora may point at another build's libraries.
    if (const char* dir = std::getenv("ORV_FUZZ_PLUGIN_DIR")) return dir;
    return ORV_PLUGIN_DIR;
}

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

void fillSignal(float* samples, int frames, Signal signal, float amplitude, std::uint32_t& seed) {
    for (int i = 0; i < frames; ++i) {
        float v = 0.0f;
        switch (signal) {
        case Signal::Noise:
            v = amplitude * (static_cast<float>(nextRandom(seed) >> 8) / 8388608.0f - 1.0f);
            break;
        case Signal::Impulses:
            v = (nextRandom(seed) >> 24) == 0 ? amplitude : 0.0f;
            break;
        case Signal::Square:
            v = (i / 7) % 2 ? amplitude : -amplitude;
            break;
        case Signal::Denormals:
            v = 1e-39f * static_cast<float>(static_cast<int>(nextRandom(seed) >> 28) - 8);
            break;
        case Signal::FullScale:
            v = i % 2 ? 1.0f : -1.0f;
            break;
        default:
            break;
        }
        samples[i] = v;
    }
}

}  // namespace

const Build& buildAt(int index) {
    return kBuilds[((index % kBuildCount) + kBuildCount) % kBuildCount];
}

const orvhost::PluginLibrary& libraryOf(const Build& build) {
    // Loaded once and kept, as a host keeps its plug-ins: an instrumented library must not
    // be unloaded while the fuzzer still counts its coverage.
    static orvhost::PluginLibrary* libraries[kBuildCount] = {};
    const auto slot = static_cast<std::size_t>(&build - kBuilds);
    if (!libraries[slot]) {
        libraries[slot] = new orvhost::PluginLibrary(pluginDirectory() + "/" + build.name + ".so");
        if (!libraries[slot]->ok()) fail(build, libraries[slot]->error().c_str());
    }
    return *libraries[slot];
}

void fail(const Build& build, const char* what, long detail) {
    std::fprintf(stderr, "orv fuzz: %s: %s (%ld)\n", build.name, what, detail);
    std::fflush(stderr);
    std::abort();
}

Instance::Instance(const Build& build, const orvhost::HostSettings& settings)
    : build_(build), host_(libraryOf(build), settings) {
    for (auto& channel : in_) channel.assign(kMaxFrames, 0.0f);
    for (auto& channel : out_) channel.assign(kMaxFrames, 0.0f);
}

void Instance::process(int frames, bool replacing, Signal signal, float amplitude, std::uint32_t seed) {
    if (!effect()) return;
    if (frames < 0) frames = 0;
    if (frames > kMaxFrames) frames = kMaxFrames;
    for (int c = 0; c < 2; ++c) {
        fillSignal(in_[c].data(), frames, signal, amplitude, seed);
        if (inPlace_)
            std::memcpy(out_[c].data(), in_[c].data(), sizeof(float) * static_cast<std::size_t>(frames));
        else
            std::memset(out_[c].data(), 0, sizeof(float) * static_cast<std::size_t>(frames));
    }
    float* outputs[2] = {out_[0].data(), out_[1].data()};
    float* separate[2] = {in_[0].data(), in_[1].data()};
    float** inputs = inPlace_ ? outputs : separate;
    if (replacing)
        host_.processReplacing(inputs, outputs, frames);
    else
        host_.process(inputs, outputs, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            if (!std::isfinite(out_[c][i])) fail(build_, "output sample is not finite at frame", i);
}

namespace {

// Calls a text opcode with `room` bytes of buffer followed by canaries.
void checkText(Instance& instance, vst2::int32 opcode, vst2::int32 index, std::size_t room) {
    unsigned char buffer[128];
    std::memset(buffer, kCanary, sizeof buffer);
    instance.host().dispatch(opcode, index, 0, buffer);
    for (std::size_t i = room; i < sizeof buffer; ++i)
        if (buffer[i] != kCanary) fail(instance.build(), "text written past the host's buffer, opcode", opcode);
    // An opcode that wrote nothing leaves the canaries; one that wrote must close its text.
    if (buffer[0] != kCanary && !std::memchr(buffer, 0, room))
        fail(instance.build(), "text without a closing zero, opcode", opcode);
}

}  // namespace

void Instance::checkValuesAndTheirTexts() {
    if (!effect()) return;
    const int params = numParams();
    for (int i = 0; i < params; ++i) {
        const float v = host_.getParameter(i);
        if (!std::isfinite(v)) fail(build_, "parameter reads back not finite", i);
    }
    for (int i = -1; i <= params; ++i) {
        checkText(*this, vst2::effGetParamDisplay, i, 9);
        checkText(*this, vst2::effGetParamLabel, i, 9);
    }
}

void Instance::checkParametersAndTexts() {
    if (!effect()) return;
    checkValuesAndTheirTexts();
    for (int i = -1; i <= numParams(); ++i) checkText(*this, vst2::effGetParamName, i, 32);
    checkText(*this, vst2::effGetProgramName, 0, 24);
    for (int p = -1; p <= 5; ++p) checkText(*this, vst2::effGetProgramNameIndexed, p, 24);
    checkText(*this, vst2::effGetEffectName, 0, 32);
    checkText(*this, vst2::effGetVendorString, 0, 64);
    checkText(*this, vst2::effGetProductString, 0, 64);
}

std::vector<std::uint8_t> Instance::chunk(bool preset) {
    void* data = nullptr;
    const vst2::intptr size = host_.dispatch(vst2::effGetChunk, preset ? 1 : 0, 0, &data);
    if (size <= 0 || !data) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

void Instance::checkBankRoundTrip() {
    if (!effect()) return;
    // The first restore may normalise the current program once (Stratel recomputes Center
    // and BW from the edges, which a Center set near an end had left apart); from then on
    // the state must come back byte for byte.
    std::vector<std::uint8_t> saved = chunk(false);
    if (saved.empty()) fail(build_, "no bank chunk");
    for (int restore = 0; restore < 2; ++restore) {
        std::vector<std::uint8_t> given = chunk(false);
        host_.dispatch(vst2::effSetChunk, 0, static_cast<vst2::intptr>(given.size()), given.data());
        saved = std::move(given);
    }
    const std::vector<std::uint8_t> after = chunk(false);
    if (after.size() != saved.size()) fail(build_, "bank chunk changed its size", static_cast<long>(after.size()));
    const auto differs = std::mismatch(saved.begin(), saved.end(), after.begin());
    if (differs.first != saved.end())
        fail(build_, "bank chunk did not restore byte-identical at byte", static_cast<long>(differs.first - saved.begin()));
}

std::vector<std::uint8_t> freshChunk(const Build& build, bool preset) {
    static std::vector<std::uint8_t> cache[kBuildCount][2];
    std::vector<std::uint8_t>& cached = cache[&build - &buildAt(0)][preset ? 1 : 0];
    if (cached.empty()) {
        Instance instance(build);
        if (!instance) fail(build, "cannot create an instance");
        cached = instance.chunk(preset);
    }
    return cached;
}

}  // namespace orvfuzz

// With all eight libraries loaded side by side, each with thread-local data, the leak
// checker misreads the grown table of thread-local blocks at exit and crashes. No heap
// pointer is kept in thread-local storage here, so it may skip those roots.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "use_tls=0";
}
