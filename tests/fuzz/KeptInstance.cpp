#include "tests/fuzz/KeptInstance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/kamora/KamoraLayout.h"
#include "effects/scatra/ScatraLayout.h"
#include "tests/fuzz/Exercise.h"
#include "tests/fuzz/VirtualClock.h"

namespace orvfuzz {

namespace {

constexpr int kPresetParam = 0;
constexpr int kSliderParam = 1;
constexpr int kSpeedParam = 2;
constexpr int kRoles = 2;

void appendBytes(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

std::string textOf(Instance& instance, vst2::int32 opcode, vst2::int32 index) {
    char text[256] = {};
    instance.host().dispatch(opcode, index, 0, text);
    text[sizeof text - 1] = '\0';
    return text;
}

// Blanks the parts of a panel that show the signal itself (the fragments being played, the
// level): they follow the signal memory, which no host can reset.
template <std::size_t N>
void blankSignalViews(const orv::LayoutEntry (&layout)[N], std::vector<std::uint32_t>& pixels, int width) {
    if (width <= 0) return;
    const int height = static_cast<int>(pixels.size()) / width;
    for (const orv::LayoutEntry& e : layout) {
        if (e.part != orv::PanelPart::FragmentView && e.part != orv::PanelPart::LevelMeter) continue;
        for (int y = std::max(e.rect.top, 0); y < std::min(e.rect.bottom + 1, height); ++y)
            for (int x = std::max(e.rect.left, 0); x < std::min(e.rect.right + 1, width); ++x)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = 0;
    }
}

std::vector<std::uint32_t> panelWithoutSignalViews(Instance& instance) {
    std::vector<std::uint32_t> pixels = panelPixels(instance);
    vst2::ERect* rect = nullptr;
    if (pixels.empty() || !instance.host().dispatch(vst2::effEditGetRect, 0, 0, &rect) || !rect) return pixels;
    const int width = rect->right - rect->left;
    const std::string name = instance.build().name;
    if (name.rfind("Scatra", 0) == 0) blankSignalViews(orv::kScatraLayout, pixels, width);
    if (name.rfind("Kamora", 0) == 0) blankSignalViews(orv::kKamoraLayout, pixels, width);
    return pixels;
}

// What a host can observe of an instance, one named part after another.
struct Observation {
    std::vector<std::string> names;
    std::vector<std::string> values;

    void add(std::string name, std::string value) {
        names.push_back(std::move(name));
        values.push_back(std::move(value));
    }
};

Observation observe(Instance& instance) {
    Observation seen;
    orvhost::HostedPlugin& host = instance.host();
    const std::vector<std::uint8_t> bank = instance.chunk(false);
    seen.add("bank chunk", std::string(bank.begin(), bank.end()));
    const std::vector<std::uint8_t> preset = instance.chunk(true);
    seen.add("preset chunk", std::string(preset.begin(), preset.end()));
    seen.add("current program", std::to_string(host.dispatch(vst2::effGetProgram)));
    seen.add("program name", textOf(instance, vst2::effGetProgramName, 0));
    for (int p = 0; p < 5; ++p)
        seen.add("name of program " + std::to_string(p), textOf(instance, vst2::effGetProgramNameIndexed, p));
    for (int i = 0; i < instance.numParams(); ++i) {
        const std::string which = " of parameter " + std::to_string(i);
        const float value = host.getParameter(i);
        std::string bits;
        appendBytes(bits, &value, sizeof value);
        seen.add("value" + which, bits);
        seen.add("display" + which, textOf(instance, vst2::effGetParamDisplay, i));
        seen.add("label" + which, textOf(instance, vst2::effGetParamLabel, i));
        seen.add("name" + which, textOf(instance, vst2::effGetParamName, i));
    }
    const std::vector<std::uint32_t> pixels = panelWithoutSignalViews(instance);
    std::string drawn;
    appendBytes(drawn, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    seen.add("panel pixels", drawn);
    return seen;
}

// Calls that reach state a chunk does not hold: the slider (armed or not), a slot load
// and its morph on the virtual clock, a block that steps it.
void probeHiddenState(Instance& a, Instance& b) {
    for (Instance* instance : {&a, &b}) {
        orvhost::HostedPlugin& host = instance->host();
        host.setParameter(kSliderParam, 0.7f);
        host.setParameter(kSpeedParam, 0.004f);
        host.setParameter(kPresetParam, 3.0f / 15.0f);
    }
    advanceVirtualMilliseconds(40);
    for (Instance* instance : {&a, &b}) instance->process(64, true, Signal::Silence, 0.0f, 0);
}

void compare(Instance& kept, Instance& fresh, bool played) {
    const char* when = played ? "after a slider move and a slot load" : "after the reset";
    const Observation expected = observe(fresh);
    const Observation seen = observe(kept);
    for (std::size_t i = 0; i < expected.values.size(); ++i)
        if (seen.values[i] != expected.values[i]) {
            std::fprintf(stderr, "orv fuzz: %s, the %s of a kept instance differs from a new one's\n", when,
                         expected.names[i].c_str());
            fail(kept.build(), "a kept instance did not reset to the starting state", static_cast<long>(i));
        }
}

// What a host does to a new instance when it restores a project saved with it.
void loadDefaultBank(Instance& instance) {
    std::vector<std::uint8_t> bank = freshChunk(instance.build(), false);
    instance.host().dispatch(vst2::effSetChunk, 0, static_cast<vst2::intptr>(bank.size()), bank.data());
}

struct Kept {
    std::unique_ptr<Instance> instance;
    long uses = 0;
};

}  // namespace

void resetToStart(Instance& instance) {
    orvhost::HostedPlugin& host = instance.host();
    instance.setInPlace(false);
    host.clearAutomation();
    host.setSamplePosition(0.0);
    // The audio set-up a new instance assumes until a host announces one.
    host.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.dispatch(vst2::effSetBlockSize, 0, 1024);
    // One frame with the host's own tempo and signature, which a new instance asks for
    // while it is built.
    host.settings() = orvhost::HostSettings{};
    instance.process(1, true, Signal::Silence, 0.0f, 0);
    host.dispatch(vst2::effEditClose);
    // A slider move ends a running morph and arms the slider; the bank loaded below puts
    // back whatever the move changed.
    host.setParameter(kSliderParam, 0.0f);
    host.dispatch(vst2::effSetProgram, 0, 0);
    loadDefaultBank(instance);
}

void proveReset(Instance& instance) {
    const Build& build = instance.build();
    Instance fresh(build);
    if (!fresh) fail(build, "cannot create an instance");
    resetToStart(instance);
    loadDefaultBank(fresh);
    compare(instance, fresh, false);
    probeHiddenState(instance, fresh);
    compare(instance, fresh, true);
}

Instance& keptInstance(const Build& build, int role) {
    static Kept kept[kBuildCount][kRoles];
    Kept& k = kept[&build - &buildAt(0)][role % kRoles];
    if (!k.instance) {
        k.instance = std::make_unique<Instance>(build);
        if (!*k.instance) fail(build, "cannot create an instance");
    }
    // Proven after the first input has left its traces, then at every interval.
    if (k.uses++ % kProofInterval == 1) proveReset(*k.instance);
    resetToStart(*k.instance);
    return *k.instance;
}

}  // namespace orvfuzz
