// Loading, instantiating, processing and closing, as a host does it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

using namespace orvtest;
using orvhost::HostedPlugin;
using orvhost::HostSettings;
using orvhost::PluginLibrary;

namespace {

// Only the library is loaded here; each test builds its own instances, some with altered
// HostSettings.
class Lifecycle : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        library = std::make_unique<PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
    }
    std::unique_ptr<PluginLibrary> library;
};

// A block of stereo buffers for calling process.
struct Buffers {
    // Two channels of frames samples each. The pointer arrays are taken from the vectors after
    // they are built and stay valid only while the vectors are not resized.
    explicit Buffers(int frames, float inputValue, float outputValue)
        : in(2, std::vector<float>(frames, inputValue)), out(2, std::vector<float>(frames, outputValue)) {
        for (int c = 0; c < 2; ++c) {
            inPtr[c] = in[c].data();
            outPtr[c] = out[c].data();
        }
    }
    std::vector<std::vector<float>> in, out;
    float* inPtr[2];
    float* outPtr[2];
};

// With the host answering 0 to the version query, construction must give no instance, so the
// HostedPlugin tests false.
TEST_P(Lifecycle, HostThatIsNotVst2GetsNoInstance) {
    HostSettings settings;
    settings.versionAnswer = 0;
    HostedPlugin plugin(*library, settings);
    EXPECT_FALSE(plugin);
}

// Both entry names must resolve and a third, createEffectInstance, must not. The instance built
// afterwards must carry the build's own id.
TEST_P(Lifecycle, BothExportedNamesBuildAnInstance) {
    for (const char* name : {"main", "VSTPluginMain"}) {
        auto entry = library->entryByName(name);
        ASSERT_NE(entry, nullptr) << name;
    }
    EXPECT_EQ(library->entryByName("createEffectInstance"), nullptr) << "only the two entry names are exported";
    HostedPlugin plugin(*library);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin.effect()->uniqueID, packedId(GetParam().uniqueId));
}

// Construction asks for time at least once, with tempo and signature bits in the mask. After
// start, each call asks exactly once, whether it is process or processReplacing: two calls give
// before + 2.
TEST_P(Lifecycle, AsksForTempoAndSignatureAtConstructionAndEveryBlock) {
    HostedPlugin plugin(*library);
    ASSERT_TRUE(plugin);
    EXPECT_GE(plugin.timeInfoRequests(), 1);
    EXPECT_TRUE(plugin.lastTimeInfoMask() & vst2::kVstTempoValid);
    EXPECT_TRUE(plugin.lastTimeInfoMask() & vst2::kVstTimeSigValid);
    plugin.start(44100.0f, 64);
    const int before = plugin.timeInfoRequests();
    Buffers b(64, 0.0f, 0.0f);
    plugin.processReplacing(b.inPtr, b.outPtr, 64);
    plugin.process(b.inPtr, b.outPtr, 64);
    EXPECT_EQ(plugin.timeInfoRequests(), before + 2);
}

// Outputs are prefilled with 0.5. processReplacing must write near-silence over them, ending near
// 0, while process adds near-silence, leaving them near 0.5, both within 1e-6.
TEST_P(Lifecycle, ProcessAddsAndProcessReplacingOverwrites) {
    HostedPlugin plugin(*library);
    ASSERT_TRUE(plugin);
    plugin.start(44100.0f, 256);
    // Silence in gives (next to) silence out in every build's initial program.
    Buffers replaced(256, 0.0f, 0.5f);
    plugin.processReplacing(replaced.inPtr, replaced.outPtr, 256);
    Buffers added(256, 0.0f, 0.5f);
    plugin.process(added.inPtr, added.outPtr, 256);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i) {
            ASSERT_NEAR(replaced.out[c][i], 0.0f, 1e-6f) << "channel " << c << " frame " << i;
            ASSERT_NEAR(added.out[c][i], 0.5f, 1e-6f) << "channel " << c << " frame " << i;
        }
}

// Five malformed calls: null input array, null output array, zero frames, negative frames, and one
// null output channel. The prefilled 0.25 must survive exactly, so even the valid first channel of
// the last call is left untouched.
TEST_P(Lifecycle, ProcessCallsWithoutBuffersOrFramesTouchNothing) {
    HostedPlugin plugin(*library);
    ASSERT_TRUE(plugin);
    plugin.start(44100.0f, 64);
    Buffers b(64, 1.0f, 0.25f);
    plugin.processReplacing(nullptr, b.outPtr, 64);
    plugin.processReplacing(b.inPtr, nullptr, 64);
    plugin.processReplacing(b.inPtr, b.outPtr, 0);
    plugin.processReplacing(b.inPtr, b.outPtr, -5);
    float* missingChannel[2] = {b.out[0].data(), nullptr};
    plugin.processReplacing(b.inPtr, missingChannel, 64);
    for (int c = 0; c < 2; ++c)
        for (float v : b.out[c]) ASSERT_EQ(v, 0.25f);
}

// Two instances from one library must keep separate parameters and programs. The new value is
// picked on the other side of 0.5 so it always differs: before 0.3 sets 1.0, before 0.8 sets 0.0.
TEST_P(Lifecycle, InstancesOfOneLibraryAreIndependent) {
    HostedPlugin first(*library);
    HostedPlugin second(*library);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    ASSERT_NE(first.effect(), second.effect());
    const int last = GetParam().params - 1;
    const float before = second.getParameter(last);
    first.setParameter(last, before > 0.5f ? 0.0f : 1.0f);
    EXPECT_NE(first.getParameter(last), before);
    EXPECT_EQ(second.getParameter(last), before);
    first.dispatch(vst2::effSetProgram, 0, 2);
    EXPECT_EQ(first.dispatch(vst2::effGetProgram), 2);
    EXPECT_EQ(second.dispatch(vst2::effGetProgram), 0);
    // After the first instance closes, the second is started, processed and queried to show it
    // still works.
    EXPECT_EQ(first.close(), 1);
    // The survivor keeps working after its sibling is gone.
    second.start(44100.0f, 32);
    Buffers b(32, 0.0f, 0.0f);
    second.processReplacing(b.inPtr, b.outPtr, 32);
    EXPECT_EQ(second.dispatch(vst2::effIdentify), 0x4E764566);
}

TEST_P(Lifecycle, LoadsAndProcessesWithAHostThatGivesNoTime) {
    HostSettings settings;
    // With no time answers only finiteness is checked, since no tempo reaches the plugin.
    settings.answerTimeInfo = false;
    HostedPlugin plugin(*library, settings);
    ASSERT_TRUE(plugin);
    plugin.start(48000.0f, 128);
    Buffers b(128, 0.0f, 1.0f);
    plugin.processReplacing(b.inPtr, b.outPtr, 128);
    for (int c = 0; c < 2; ++c)
        for (float v : b.out[c]) ASSERT_TRUE(std::isfinite(v));
}

// Instantiates every test above once per build, named by library.
INSTANTIATE_TEST_SUITE_P(Plugins, Lifecycle, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
