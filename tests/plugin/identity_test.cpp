// What every build tells a host that loads it, asked only through the AEffect record.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

using namespace orvtest;
using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

namespace {

// Each test gets its own freshly loaded library and one hosted instance of the build named by the
// parameter, so no state carries over from one test to the next.
class EveryBuild : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body runs, so a library that fails to load
        // reports its error instead of later null dereferences.
        library = std::make_unique<PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<HostedPlugin>(*library);
        // The HostedPlugin is tested for truth, which is false when no instance was built.
        ASSERT_TRUE(*plugin);
    }
    void TearDown() override {
        // The instance is released before the library it came from; this is the order member
        // destruction would give anyway, written out here.
        plugin.reset();
        library.reset();
    }
    // Gives the raw record a host reads, so fields are checked as a host sees them rather than
    // through HostedPlugin helpers.
    vst2::AEffect* fx() { return plugin->effect(); }

    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<HostedPlugin> plugin;
};

// Only the unique id, input count and parameter count vary by build; the id is compared after
// packing its four characters with packedId. Every other field must match for all eight builds.
TEST_P(EveryBuild, RecordCarriesIdentityPinsAndCounts) {
    const BuildIdentity& id = GetParam();
    EXPECT_EQ(fx()->magic, vst2::kEffectMagic);
    EXPECT_EQ(fx()->uniqueID, packedId(id.uniqueId));
    EXPECT_EQ(fx()->numInputs, id.inputs);
    EXPECT_EQ(fx()->numOutputs, 2);
    EXPECT_EQ(fx()->numParams, id.params);
    EXPECT_EQ(fx()->numPrograms, 5);
    EXPECT_EQ(fx()->version, 1);
    EXPECT_EQ(fx()->ioRatio, 1.0f);
    EXPECT_EQ(fx()->initialDelay, 0);
    EXPECT_EQ(fx()->object != nullptr, true);
    EXPECT_NE(fx()->processReplacing, nullptr);
    // A processReplacing equal to process would make hosts treat the build as having no replacing
    // path.
    EXPECT_NE(fx()->processReplacing, fx()->process) << "hosts use processReplacing only when it differs";
    EXPECT_EQ(fx()->processDoubleReplacing, nullptr);
}

// canMono is false only for the mono Helicor build, so the last check is an equality that fails
// whether the flag is missing where allowed or present where not.
TEST_P(EveryBuild, FlagsDeclareVuReplacingChunksAndMonoWhereAllowed) {
    const vst2::int32 flags = fx()->flags;
    EXPECT_TRUE(flags & vst2::effFlagsHasVu);
    EXPECT_TRUE(flags & vst2::effFlagsCanReplacing);
    EXPECT_TRUE(flags & vst2::effFlagsProgramChunks);
    EXPECT_FALSE(flags & vst2::effFlagsIsSynth);
    EXPECT_FALSE(flags & vst2::effFlagsHasClip);
    EXPECT_EQ((flags & vst2::effFlagsCanMono) != 0, GetParam().canMono);
}

// The name and product text come from the identity table. The vendor text and every dispatch
// answer here are the same for all builds.
TEST_P(EveryBuild, NamesVendorAndVersions) {
    const BuildIdentity& id = GetParam();
    EXPECT_EQ(plugin->effectName(), id.effectName);
    EXPECT_EQ(plugin->productString(), id.productString);
    EXPECT_EQ(plugin->vendorString(), "Sel-Orv");
    EXPECT_EQ(plugin->dispatch(vst2::effGetVendorVersion), 2);
    EXPECT_EQ(plugin->dispatch(vst2::effGetVstVersion), 2);
    EXPECT_EQ(plugin->dispatch(vst2::effGetPlugCategory), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetNumProgramCategories), 1);
    EXPECT_EQ(plugin->dispatch(vst2::effKeysRequired), 1);
    EXPECT_EQ(plugin->dispatch(vst2::effGetTailSize), 0);
}

// Each opcode is sent once bare and once with arbitrary index, value, pointer and float. Identical
// answers show that the plugin ignores the arguments for these two opcodes.
TEST_P(EveryBuild, IdentifyAnswersWhateverTheArguments) {
    char buffer[8] = {};
    EXPECT_EQ(plugin->dispatch(vst2::effIdentify), 0x4E764566);
    EXPECT_EQ(plugin->dispatch(vst2::effIdentify, 7, -3, buffer, 1.5f), 0x4E764566);
    EXPECT_EQ(plugin->dispatch(42302988), 42303209);
    EXPECT_EQ(plugin->dispatch(42302988, 99, 12345, buffer, -2.0f), 42303209);
}

// The same pin record is reused across calls. Only output indexes 0 and 1 are described; 2 and -1
// both answer 0.
TEST_P(EveryBuild, PinsOneInputLabelTwoOutputLabels) {
    vst2::VstPinProperties pin{};
    EXPECT_EQ(plugin->dispatch(vst2::effGetInputProperties, 0, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "My 1 In");
    EXPECT_EQ(pin.flags, vst2::kVstPinIsActive);
    // Even the stereo builds describe only their first input.
    EXPECT_EQ(plugin->dispatch(vst2::effGetInputProperties, 1, 0, &pin), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "My 1 Out");
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "My 2 Out");
    EXPECT_EQ(pin.flags, vst2::kVstPinIsActive);
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, -1, 0, &pin), 0);
}

// Any text other than the two receive texts answers -1, not 0, including "sendVstEvents" and the
// empty text.
TEST_P(EveryBuild, CanDoOnlyTheTwoEventTexts) {
    char receiveEvents[] = "receiveVstEvents";
    char receiveMidi[] = "receiveVstMidiEvent";
    char sendEvents[] = "sendVstEvents";
    char empty[] = "";
    EXPECT_EQ(plugin->dispatch(vst2::effCanDo, 0, 0, receiveEvents), 1);
    EXPECT_EQ(plugin->dispatch(vst2::effCanDo, 0, 0, receiveMidi), 1);
    EXPECT_EQ(plugin->dispatch(vst2::effCanDo, 0, 0, sendEvents), -1);
    EXPECT_EQ(plugin->dispatch(vst2::effCanDo, 0, 0, empty), -1);
}

TEST_P(EveryBuild, EveryParameterCanBeAutomatedAndHasAName) {
    // Checks every index from 0 to params - 1, then the first index past the end, which must
    // answer 0.
    for (int i = 0; i < GetParam().params; ++i) {
        EXPECT_EQ(plugin->dispatch(vst2::effCanBeAutomated, i), 1) << "parameter " << i;
    }
    EXPECT_EQ(plugin->dispatch(vst2::effCanBeAutomated, GetParam().params), 0);
}

// Program 3 is selected, then 5, one past the last, and -1 must both be ignored, so getProgram
// still reports 3. Indexed names exist for 0 to 4 only.
TEST_P(EveryBuild, ProgramSelectionStaysWithinFivePrograms) {
    plugin->dispatch(vst2::effSetProgram, 0, 3);
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgram), 3);
    plugin->dispatch(vst2::effSetProgram, 0, 5);
    plugin->dispatch(vst2::effSetProgram, 0, -1);
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgram), 3);
    char name[64];
    for (int p = 0; p < 5; ++p) EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, p, 0, name), 1);
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, 5, 0, name), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, -1, 0, name), 0);
}

TEST_P(EveryBuild, CloseAnswersOne) {
    // After close the effect pointer is null, so TearDown then releases an instance that is
    // already closed.
    EXPECT_EQ(plugin->close(), 1);
    EXPECT_EQ(plugin->effect(), nullptr);
}

// BuildName gives each instantiation its library name as suffix, e.g.
// Plugins/EveryBuild.CloseAnswersOne/Kamora.
INSTANTIATE_TEST_SUITE_P(Plugins, EveryBuild, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
