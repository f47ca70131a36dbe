// Whatever a host passes (indexes out of range, null pointers, odd values, small
// buffers), an instance stays in bounds and keeps answering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

using namespace orvtest;
using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

namespace {

// Fill byte for the test buffers: any other value beyond the offered room means the plug-in wrote
// past it.
constexpr unsigned char kCanary = 0xA5;

// Each test gets a fresh library and one instance built from it.
class HostInput : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        library = std::make_unique<PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
    }
    void TearDown() override {
        // The instance is released before the library it was built from.
        plugin.reset();
        library.reset();
    }
    // Calls a text opcode with a buffer of `room` bytes followed by canaries; answers the
    // text and fails the test if anything was written beyond the room.
    std::string boundedText(vst2::int32 opcode, vst2::int32 index, std::size_t room) {
        // The 512-byte buffer is far larger than any room offered here, so overruns up to that
        // length are caught.
        unsigned char buffer[512];
        std::memset(buffer, kCanary, sizeof buffer);
        plugin->dispatch(opcode, index, 0, buffer);
        for (std::size_t i = room; i < sizeof buffer; ++i)
            if (buffer[i] != kCanary) {
                ADD_FAILURE() << "opcode " << opcode << " index " << index << " wrote byte " << i;
                break;
            }
        // The text must end within the room. If it does not, the buffer is not read as a string
        // and an empty string is returned, so the size checks still run.
        const void* zero = std::memchr(buffer, 0, room);
        EXPECT_NE(zero, nullptr) << "opcode " << opcode << " index " << index << " left no closing zero";
        return zero ? std::string(reinterpret_cast<char*>(buffer)) : std::string();
    }
    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<HostedPlugin> plugin;
};

TEST_P(HostInput, ParameterTextsFitTheSmallestHostBuffers) {
    const int params = GetParam().params;
    // The huge values are outside any parameter's range, so display texts are also checked for
    // extreme numbers.
    for (float value : {0.0f, 0.37f, 1.0f, 1e30f, -1e30f}) {
        for (int i = 0; i < params; ++i) plugin->setParameter(i, value);
        // Indexes -1 and params lie one past each end. Rooms of 9 and 32 allow 8 and 31 characters
        // plus the closing zero.
        for (int i = -1; i <= params; ++i) {
            EXPECT_LE(boundedText(vst2::effGetParamDisplay, i, 9).size(), 8u);
            EXPECT_LE(boundedText(vst2::effGetParamLabel, i, 9).size(), 8u);
            EXPECT_LE(boundedText(vst2::effGetParamName, i, 32).size(), 31u);
        }
    }
}

TEST_P(HostInput, NameTextsRespectTheirLimits) {
    EXPECT_LE(boundedText(vst2::effGetEffectName, 0, 32).size(), 31u);
    EXPECT_LE(boundedText(vst2::effGetVendorString, 0, 64).size(), 63u);
    EXPECT_LE(boundedText(vst2::effGetProductString, 0, 64).size(), 63u);
    EXPECT_LE(boundedText(vst2::effGetProgramName, 0, 24).size(), 23u);
    EXPECT_LE(boundedText(vst2::effGetProgramNameIndexed, 4, 24).size(), 23u);
}

TEST_P(HostInput, LongProgramNameIsCutTo23Characters) {
    // 40 bytes without a closing zero inside the first 24.
    char longName[41];
    // None of the 40 x's is followed by a zero before byte 40, so the plug-in must cut the name
    // itself.
    std::memset(longName, 'x', 40);
    longName[40] = '\0';
    plugin->dispatch(vst2::effSetProgramName, 0, 0, longName);
    const std::string stored = boundedText(vst2::effGetProgramName, 0, 24);
    EXPECT_EQ(stored, std::string(23, 'x'));
    // The indexed read of program 0 must give the same cut name.
    EXPECT_EQ(boundedText(vst2::effGetProgramNameIndexed, 0, 24), stored);
}

TEST_P(HostInput, OutOfRangeParameterIndexesAreIgnored) {
    const int params = GetParam().params;
    std::vector<float> before(params);
    for (int i = 0; i < params; ++i) before[i] = plugin->getParameter(i);
    // Extreme indexes include INT_MIN and INT_MAX. An out-of-range read answers 0 even right after
    // the write.
    for (int index : {-1, params, params + 1, 100000, std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max()}) {
        plugin->setParameter(index, 0.75f);
        EXPECT_EQ(plugin->getParameter(index), 0.0f) << index;
    }
    // No in-range parameter may have moved.
    for (int i = 0; i < params; ++i) EXPECT_EQ(plugin->getParameter(i), before[i]) << i;
}

TEST_P(HostInput, NonFiniteParameterValuesLeaveTheValueFinite) {
    for (int i = 0; i < GetParam().params; ++i) {
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            plugin->setParameter(i, bad);
            // Each bad value must leave the parameter finite, whatever finite value it takes.
            const float v = plugin->getParameter(i);
            EXPECT_TRUE(std::isfinite(v)) << "parameter " << i;
        }
    }
}

TEST_P(HostInput, EveryOpcodeSurvivesNullPointersAndOddValues) {
    // Covers every opcode from 0 to 79 except effClose, which would end the instance the test
    // still uses, with a null pointer, odd indexes and values, and a NaN float.
    for (vst2::int32 opcode = 0; opcode < 80; ++opcode) {
        if (opcode == vst2::effClose) continue;
        for (vst2::int32 index : {-1, 0, 1, 5, 1000}) {
            for (vst2::intptr value :
                 {vst2::intptr(-1), vst2::intptr(0), vst2::intptr(1), std::numeric_limits<vst2::intptr>::max()}) {
                plugin->dispatch(opcode, index, value, nullptr, -1.0f);
                plugin->dispatch(opcode, index, value, nullptr, std::numeric_limits<float>::quiet_NaN());
            }
        }
    }
    // Opcodes beyond the range above, large and negative, are also sent.
    for (vst2::int32 opcode : {42302988, 42302989, 42302990, 99, -1, 1 << 30})
        plugin->dispatch(opcode, 0, 0, nullptr, 0.0f);
    // The instance still answers after all of this: effIdentify gives its expected value.
    EXPECT_EQ(plugin->dispatch(vst2::effIdentify), 0x4E764566);
}

TEST_P(HostInput, ChunkCallsWithoutDataChangeNothing) {
    // Without data nothing is returned or taken: a null pointer, a zero size with a buffer, and a
    // negative size.
    EXPECT_EQ(plugin->dispatch(vst2::effGetChunk, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effSetChunk, 1, 100, nullptr), 0);
    char tiny[4] = {1, 2, 3, 4};
    EXPECT_EQ(plugin->dispatch(vst2::effSetChunk, 1, 0, tiny), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effSetChunk, 0, -4, tiny), 0);
    // The current program stays 0 after the refused chunk calls.
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgram), 0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, HostInput, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
