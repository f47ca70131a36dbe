// Both Helicor builds seen from a host: parameter names and texts, programs, chunks and
// preset files, driven only through the AEffect record of the built libraries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

// Size in bytes of one program record; a bank chunk holds five of them.
constexpr int kRecordSize = 6316;
// Byte offsets inside a record of the eight slider assignments, the sync table and the program
// name, which tests patch or read directly.
constexpr int kAssignmentOffset = 84;
constexpr int kSyncOffset = 116;
constexpr int kNameOffset = 6292;
// Longest delay in milliseconds: 131072 samples at 44.1 kHz, about 2972.1 ms.
constexpr float kMaxDelayMs = 131072.0f * 1000.0f / 44100.0f;

// One build under test: its library name, its four-character unique id, and its input count, 2 for
// the stereo build and 1 for the other.
struct Build {
    const char* library;
    const char* uniqueId;
    int inputs;
};

// Each library is loaded as a .so file from ORV_PLUGIN_DIR.
std::string pluginPath(const char* library) {
    return std::string(ORV_PLUGIN_DIR) + "/" + library + ".so";
}

// Packs the four id characters with vst2::fourChars, the form the preset file header tests write.
std::int32_t packed(const char* id) {
    return vst2::fourChars(id[0], id[1], id[2], id[3]);
}

class HelicorHost : public testing::TestWithParam<Build> {
protected:
    // Loads the library, opens a plugin and starts it at 44.1 kHz with 64-frame blocks. TearDown
    // frees the plugin before the library it was opened from.
    void SetUp() override {
        library = std::make_unique<orvhost::PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        plugin->start(44100.0f, 64);
    }
    void TearDown() override {
        plugin.reset();
        library.reset();
    }
    // Answers a copy of the chunk bytes, one program for isPreset and the whole bank otherwise. A
    // null pointer or a size of zero or less gives an empty vector.
    std::vector<unsigned char> chunk(bool isPreset) {
        void* data = nullptr;
        const auto size = plugin->dispatch(vst2::effGetChunk, isPreset ? 1 : 0, 0, &data);
        if (!data || size <= 0) return {};
        const auto* bytes = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(bytes, bytes + size);
    }
    void setChunk(std::vector<unsigned char> bytes, bool isPreset) {
        plugin->dispatch(vst2::effSetChunk, isPreset ? 1 : 0, static_cast<vst2::intptr>(bytes.size()), bytes.data());
    }
    // Processes one block of a constant input and answers the two outputs' first samples.
    std::pair<float, float> process(float input) {
        // Both input pointers share one buffer, so the same call serves the one-input and
        // two-input builds.
        std::vector<float> in(64, input), outL(64, -1.0f), outR(64, -1.0f);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {outL.data(), outR.data()};
        plugin->processReplacing(inputs, outputs, 64);
        for (float s : outL) EXPECT_TRUE(std::isfinite(s));
        return {outL[0], outR[0]};
    }
    std::unique_ptr<orvhost::PluginLibrary> library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
};

TEST_P(HelicorHost, ListsItsTwentyFourParametersByName) {
    // Names exactly as the host reads them, padding spaces included, in index order.
    const char* names[] = {"preset",   "intslide", "speedint", "transp1", "delay 1", "gain  1",  "transp2",  "delay 2",
                           "gain  2",  "fr mod ",  "amp mod",  "ph mod ", "fr ran ", "amp ran",  "smooth ",  "feedback",
                           "stereo",   "direct",   "Xfade ",   "window",  "pitch d.", "transp", "transpDi", "load speed"};
    ASSERT_EQ(plugin->effect()->numParams, 24);
    ASSERT_EQ(plugin->effect()->numPrograms, 5);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(plugin->parameterName(i), names[i]) << i;
}

TEST_P(HelicorHost, ShowsTheTextsOfInitHelicor) {
    // Factory texts for all 24 parameters. The preset selector, mean and difference show empty
    // text.
    const char* texts[] = {"", "0.0000 %", "1.0 s", "  0.00", "   0 ms", "   0 dB", "  0.00", "   0 ms",
                           "   0 dB", " 1.00 Hz", "  0 %", "180 \xC2\xB0", " 0.03 Hz", "  0 %", " 50 %", "  0 %",
                           "100 %", "   0 dB", "100 %", "  12 ms", "off", "", "", "off"};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(plugin->parameterDisplay(i), texts[i]) << i;
    for (int p = 0; p < 5; ++p) EXPECT_EQ(plugin->programNameIndexed(p), "Init Helicor");
}

TEST_P(HelicorHost, TextsFollowTheValues) {
    // Indices 5 and 8 are the gains and 17 the direct level. Index 2 at 1/15 shows 2.0 s, and load
    // speed at index 23 snaps 0.7 to 1.
    plugin->setParameter(5, 0.0f);
    EXPECT_EQ(plugin->parameterDisplay(5), "-96 dB");
    plugin->setParameter(8, 0.5f);
    EXPECT_EQ(plugin->parameterDisplay(8), " -20 dB");
    plugin->setParameter(17, 0.0f);
    EXPECT_EQ(plugin->parameterDisplay(17), "-96 dB");
    plugin->setParameter(1, 0.5f);
    EXPECT_EQ(plugin->parameterDisplay(1), "0.5000 %");
    plugin->setParameter(2, 1.0f / 15.0f);
    EXPECT_EQ(plugin->parameterDisplay(2), "2.0 s");
    plugin->setParameter(23, 0.7f);
    EXPECT_EQ(plugin->getParameter(23), 1.0f);
    EXPECT_EQ(plugin->parameterDisplay(23), "on");
    plugin->setParameter(20, 0.001f);
    EXPECT_EQ(plugin->parameterDisplay(20), "on");
}

TEST_P(HelicorHost, ThePresetSelectorReadsBackAsZeroAndHostNaNIsIgnored) {
    // The preset selector reads back 0 whatever is set.
    plugin->setParameter(0, 0.7f);
    EXPECT_EQ(plugin->getParameter(0), 0.0f);
    plugin->setParameter(15, 0.4f);
    // NaN and infinity from the host are dropped, leaving the last finite value, 0.4.
    plugin->setParameter(15, std::nanf(""));
    plugin->setParameter(15, INFINITY);
    EXPECT_EQ(plugin->getParameter(15), 0.4f);
}

TEST_P(HelicorHost, MeanAndDifferenceOfTheTranspositions) {
    // Indices 21 and 22 are the mean and difference, and 3 and 6 the transpositions. 0.9 + 0.2 =
    // 1.1 is held to 1.0, and 0.9 - 0.2 gives 0.7.
    plugin->setParameter(22, 0.4f);
    plugin->setParameter(21, 0.9f);
    EXPECT_EQ(plugin->getParameter(3), 1.0f);
    EXPECT_NEAR(plugin->getParameter(6), 0.7f, 1e-6);
}

// A host that reads every parameter, saves and reloads must see the values it read.
TEST_P(HelicorHost, MeanAndDifferenceReadBackWhatTheLimitedVoicesGotAndSurviveARestore) {
    // Mean 0.402 with difference 0.8346 would put voice 2 below 0, so it is held to 0. The mean
    // and difference must then read back from the held voices, not from what was set.
    plugin->setParameter(21, 0.402f);
    plugin->setParameter(22, 0.8346f);
    const float t1 = plugin->getParameter(3);
    const float t2 = plugin->getParameter(6);
    EXPECT_EQ(t2, 0.0f) << "the second transposition is limited";
    EXPECT_EQ(plugin->getParameter(21), (t1 + t2) * 0.5f);
    EXPECT_EQ(plugin->getParameter(22), t1 - t2);

    // A fresh instance that loads the bank must read the same four values.
    const std::vector<unsigned char> bank = chunk(false);
    orvhost::HostedPlugin other(*library);
    ASSERT_TRUE(other);
    other.dispatch(vst2::effSetChunk, 0, static_cast<vst2::intptr>(bank.size()), const_cast<unsigned char*>(bank.data()));
    for (int p : {3, 6, 21, 22}) EXPECT_EQ(other.getParameter(p), plugin->getParameter(p)) << p;
}

TEST_P(HelicorHost, ChunksAreOneRecordOrFive) {
    EXPECT_EQ(chunk(true).size(), static_cast<std::size_t>(kRecordSize));
    EXPECT_EQ(chunk(false).size(), static_cast<std::size_t>(5 * kRecordSize));
}

TEST_P(HelicorHost, APresetChunkRoundTripsWithNameAndSliderAssignments) {
    plugin->dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Bells and more"));
    plugin->setParameter(15, 0.3f);
    std::vector<unsigned char> bytes = chunk(true);
    // Patches the eight slider assignment words at kAssignmentOffset. Reading the chunk back must
    // match byte for byte, these words included.
    const std::int32_t assignment[8] = {4, -1, 9, -1, 2, 11, -1, 15};
    std::memcpy(&bytes[kAssignmentOffset], assignment, sizeof assignment);

    setChunk(bytes, true);
    EXPECT_EQ(chunk(true), bytes);
    EXPECT_EQ(plugin->programName(), "Bells and more");
    EXPECT_FLOAT_EQ(plugin->getParameter(15), 0.3f);

    // A second instance loaded from the same bytes must give back the identical record.
    orvhost::HostedPlugin other(*library);
    ASSERT_TRUE(other);
    other.dispatch(vst2::effSetChunk, 1, kRecordSize, bytes.data());
    void* data = nullptr;
    ASSERT_EQ(other.dispatch(vst2::effGetChunk, 1, 0, &data), kRecordSize);
    EXPECT_EQ(std::memcmp(data, bytes.data(), kRecordSize), 0);
}

TEST_P(HelicorHost, ABankChunkRoundTripsEveryProgram) {
    // Each program gets its own name and a different parameter, 4 to 8, set to 0.1 × (p + 1). A
    // bank that mixed programs up would therefore not compare equal.
    for (int p = 0; p < 5; ++p) {
        plugin->dispatch(vst2::effSetProgram, 0, p);
        const std::string name = "Program " + std::to_string(p);
        plugin->dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>(name.c_str()));
        plugin->setParameter(4 + p, 0.1f * static_cast<float>(p + 1));
    }
    const std::vector<unsigned char> bank = chunk(false);
    orvhost::HostedPlugin other(*library);
    other.dispatch(vst2::effSetChunk, 0, static_cast<vst2::intptr>(bank.size()), const_cast<unsigned char*>(bank.data()));
    void* data = nullptr;
    ASSERT_EQ(other.dispatch(vst2::effGetChunk, 0, 0, &data), 5 * kRecordSize);
    EXPECT_EQ(std::memcmp(data, bank.data(), bank.size()), 0);
    EXPECT_EQ(other.programNameIndexed(3), "Program 3");
}

TEST_P(HelicorHost, ASynchronisedDelayFromAChunkFollowsTheHostTempo) {
    std::vector<unsigned char> bytes = chunk(true);
    const std::int16_t on = 1;
    const std::int32_t count = 1, quarter = 8;
    // Delay 1 is parameter 4, and with 12-byte sync entries its entry starts 48 bytes in. The
    // entry gets the on flag at +2, a count of 1 at +4 and note 8, a quarter, at +8.
    const int delay1 = kSyncOffset + 4 * 12;
    std::memcpy(&bytes[delay1 + 2], &on, 2);
    std::memcpy(&bytes[delay1 + 4], &count, 4);
    std::memcpy(&bytes[delay1 + 8], &quarter, 4);
    setChunk(bytes, true);
    EXPECT_EQ(plugin->parameterDisplay(4), "1/4");
    EXPECT_FLOAT_EQ(plugin->getParameter(4), 500.0f / kMaxDelayMs);  // 120 beats per minute

    // Halving the host tempo and processing one block doubles the delay to 1000 ms.
    plugin->settings().tempo = 60.0;
    process(0.0f);
    EXPECT_FLOAT_EQ(plugin->getParameter(4), 1000.0f / kMaxDelayMs);
}

TEST_P(HelicorHost, ChunksOfUnknownSizeOrGarbageChangeNothingOrStaySafe) {
    plugin->setParameter(15, 0.3f);
    // A record four bytes short is refused and the earlier value stays. A zero size or a null
    // pointer answers 0.
    std::vector<unsigned char> junk(kRecordSize - 4, 0xFF);
    setChunk(junk, true);
    EXPECT_FLOAT_EQ(plugin->getParameter(15), 0.3f);
    EXPECT_EQ(plugin->dispatch(vst2::effSetChunk, 1, 0, junk.data()), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effSetChunk, 1, kRecordSize, nullptr), 0);

    // Fills a full record from a fixed-seed linear congruential sequence, taking bits 16 to 23 of
    // each state, so the garbage is the same on every run.
    std::vector<unsigned char> garbage(kRecordSize);
    std::uint32_t x = 12345;
    for (auto& b : garbage) {
        x = x * 1103515245u + 12345u;
        b = static_cast<unsigned char>(x >> 16);
    }
    setChunk(garbage, true);
    // After the garbage load, every parameter must be finite, each text must fit 8 characters and
    // the name 23. Processing with the selector and slider moved must still give finite output.
    for (int i = 0; i < 24; ++i) {
        EXPECT_TRUE(std::isfinite(plugin->getParameter(i))) << i;
        EXPECT_LE(plugin->parameterDisplay(i).size(), 8u) << i;
    }
    EXPECT_LE(plugin->programName().size(), 23u);
    plugin->setParameter(0, 0.99f);
    plugin->setParameter(1, 0.4f);
    process(0.5f);
}

class PresetFile : public HelicorHost {
protected:
    void SetUp() override {
        HelicorHost::SetUp();
        // A temporary file from std::tmpfile serves as the preset file and is removed when closed.
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override {
        if (file) std::fclose(file);
        HelicorHost::TearDown();
    }
    std::FILE* file = nullptr;
};

TEST_P(PresetFile, SavingAndReadingBackGivesTheSameRecord) {
    plugin->dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Saved"));
    plugin->setParameter(19, 0.6f);
    const std::vector<unsigned char> saved = chunk(true);
    // This dispatch is expected to write an 8-byte header followed by one record to the file.
    plugin->dispatch(42302989, 0, 0, file);
    std::fflush(file);
    EXPECT_EQ(std::ftell(file), 8 + kRecordSize);
    std::rewind(file);
    unsigned char header[8];
    ASSERT_EQ(std::fread(header, 1, 8, file), 8u);
    // The header holds the unique id in reversed byte order, then the record length in 32-bit
    // words: 6316 / 4 = 1579.
    const char* id = GetParam().uniqueId;
    const unsigned char reversed[4] = {static_cast<unsigned char>(id[3]), static_cast<unsigned char>(id[2]),
                                       static_cast<unsigned char>(id[1]), static_cast<unsigned char>(id[0])};
    EXPECT_EQ(std::memcmp(header, reversed, 4), 0);
    std::int32_t words = 0;
    std::memcpy(&words, header + 4, 4);
    EXPECT_EQ(words, 1579);

    plugin->dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Changed"));
    plugin->setParameter(19, 0.1f);
    // After the name and window change, this dispatch reads the file back, and the chunk must
    // equal the saved one.
    plugin->dispatch(42302990, 0, 0, file);
    EXPECT_EQ(chunk(true), saved);
}

TEST_P(PresetFile, AFileOfTheOtherHelicorBuildIsIgnored) {
    // The header carries the other build's id, so reading the file must leave the current record
    // unchanged.
    const char* otherId = GetParam().inputs == 2 ? "OvHM" : "OvHS";
    const std::int32_t header[2] = {packed(otherId), 1579};
    std::fwrite(header, 4, 2, file);
    std::vector<unsigned char> record(kRecordSize, 0);
    std::fwrite(record.data(), 1, record.size(), file);
    plugin->setParameter(15, 0.3f);
    const std::vector<unsigned char> before = chunk(true);
    plugin->dispatch(42302990, 0, 0, file);
    EXPECT_EQ(chunk(true), before);
}

TEST_P(PresetFile, AnEightByteFileLoadsTheFactoryDefaults) {
    const std::vector<unsigned char> factory = chunk(true);
    plugin->dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Mine"));
    plugin->setParameter(15, 0.3f);
    plugin->setParameter(4, 0.2f);
    // A correct header with no record after it must reset the program to the factory bytes, the
    // name included.
    const std::int32_t header[2] = {packed(GetParam().uniqueId), 1579};
    std::fwrite(header, 4, 2, file);
    plugin->dispatch(42302990, 0, 0, file);
    EXPECT_EQ(chunk(true), factory);
    EXPECT_EQ(plugin->programName(), "Init Helicor");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&factory[kNameOffset])), "Init Helicor");
}

// The stereo build with two inputs and the mono build with one. buildName gives each instance its
// library name as a suffix.
const Build kBuilds[] = {{"HelicorStereo", "OvHS", 2}, {"Helicor", "OvHM", 1}};
std::string buildName(const testing::TestParamInfo<Build>& info) {
    return info.param.library;
}

INSTANTIATE_TEST_SUITE_P(Builds, HelicorHost, testing::ValuesIn(kBuilds), buildName);
INSTANTIATE_TEST_SUITE_P(Builds, PresetFile, testing::ValuesIn(kBuilds), buildName);

}  // namespace
