// The LV2 bundles in the system's LV2 tools: lv2ls lists them, lv2info shows their ports,
// lv2_validate finds no error, and lv2apply (one frame per run) plays each exactly as
// orvfx plays the VST 2 library in blocks of one frame with the same parameter values.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

namespace {

using orvtest::BuildIdentity;

const std::string kEnvironment = std::string("LV2_PATH=") + ORV_LV2_DIR + " ";

// Runs a shell command; answers its exit status and fills `output` with what it printed.
int run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe);
}

// The (symbol, name) of every port lv2info shows, in index order.
std::vector<std::pair<std::string, std::string>> portsShown(const std::string& info) {
    std::vector<std::pair<std::string, std::string>> ports;
    auto field = [&](std::size_t at, const char* key) {
        const std::size_t start = info.find_first_not_of(" \t", at + std::string(key).size());
        return info.substr(start, info.find('\n', start) - start);
    };
    for (std::size_t at = info.find("Symbol:"); at != std::string::npos; at = info.find("Symbol:", at + 1)) {
        const std::size_t name = info.find("Name:", at);
        ports.emplace_back(field(at, "Symbol:"), field(name, "Name:"));
    }
    return ports;
}

// The host parameters that have a name, with their names as the VST 2 library gives them.
std::vector<std::pair<int, std::string>> namedParameters(const BuildIdentity& build) {
    orvhost::PluginLibrary library(orvtest::pluginPath(build.library));
    orvhost::HostedPlugin plugin(library);
    std::vector<std::pair<int, std::string>> named;
    for (int p = 0; p < build.params; ++p) {
        std::string name = plugin.parameterName(p);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name.find_first_not_of(' ') != std::string::npos) named.emplace_back(p, name);
    }
    return named;
}

std::vector<float> readSamples(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

void writeTestSignal(const std::string& path, int channels) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    constexpr int kFrames = 4410;
    std::vector<float> samples(static_cast<std::size_t>(kFrames * channels));
    std::uint32_t seed = 3;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double t = static_cast<double>(i / static_cast<std::size_t>(channels));
        samples[i] = static_cast<float>(0.4 * std::sin(t * 0.031 * static_cast<double>(1 + i % 2)) +
                                        0.1 * (static_cast<double>(seed >> 8) / 16777216.0 - 0.5));
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    sf_writef_float(file, samples.data(), kFrames);
    sf_close(file);
}

class Lv2Tools : public testing::TestWithParam<BuildIdentity> {
protected:
    std::string uri() const { return std::string("urn:orv:") + GetParam().library; }
    std::string scratch(const char* name) const {
        return testing::TempDir() + "orv_lv2_" + GetParam().library + "_" + name;
    }
};

TEST_P(Lv2Tools, Lv2lsListsItAndLv2infoShowsEveryPort) {
    std::string output;
    ASSERT_EQ(run(kEnvironment + LV2LS_PATH, output), 0) << output;
    EXPECT_NE(output.find(uri() + "\n"), std::string::npos) << output;

    ASSERT_EQ(run(kEnvironment + LV2INFO_PATH " " + uri(), output), 0) << output;
    std::vector<std::pair<std::string, std::string>> expected;
    if (GetParam().inputs == 1) expected = {{"in", "In"}};
    else expected = {{"in_l", "In L"}, {"in_r", "In R"}};
    expected.insert(expected.end(), {{"out_l", "Out L"}, {"out_r", "Out R"}, {"time", "Time"}});
    const auto shown = portsShown(output);
    ASSERT_GE(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], expected[i]);
    // One control per named parameter, in the VST 2 order, then the meter where there is one.
    const auto named = namedParameters(GetParam());
    ASSERT_GE(shown.size(), expected.size() + named.size());
    // (lv2info's columns hide leading blanks, which some names have.)
    for (std::size_t i = 0; i < named.size(); ++i)
        EXPECT_EQ(shown[expected.size() + i].second, named[i].second.substr(named[i].second.find_first_not_of(' ')));
    const std::size_t rest = shown.size() - expected.size() - named.size();
    EXPECT_TRUE(rest == 0 || (rest == 1 && shown.back().first == "level"));
}

TEST_P(Lv2Tools, Lv2validateFindsNoError) {
    const std::string bundle = std::string(ORV_LV2_DIR) + "/" + GetParam().library + ".lv2";
    std::string output;
    EXPECT_EQ(run(LV2_VALIDATE_PATH " " + bundle + "/*.ttl", output), 0) << output;
    EXPECT_NE(output.find("Found 0 errors"), std::string::npos) << output;
}

TEST_P(Lv2Tools, Lv2applyGivesTheSamplesOfTheVst2LibraryInOrvfx) {
    const std::string in = scratch("in.wav"), lv2Out = scratch("lv2.wav"), vstOut = scratch("vst.wav");
    writeTestSignal(in, GetParam().inputs);
    std::string info;
    ASSERT_EQ(run(kEnvironment + LV2INFO_PATH " " + uri(), info), 0);
    const auto shown = portsShown(info);
    const auto named = namedParameters(GetParam());
    const std::size_t firstControl = static_cast<std::size_t>(GetParam().inputs) + 3;
    // Three sound parameters (after the preset selector, the slider and the morph speed).
    std::string lv2Controls, vstSets;
    const char* values[] = {"0.3", "0.71", "0.55"};
    for (std::size_t k = 0; k < 3; ++k) {
        lv2Controls += " -c " + shown[firstControl + 3 + k].first + " " + values[k];
        vstSets += " --set " + std::to_string(named[3 + k].first) + "=" + values[k];
    }
    // The clock is pinned for both processes: Scatra seeds its random source from it. The
    // effects' default tempo (60 beats per minute, 4/4) is what orvfx reports here, as
    // lv2apply sends no time at all.
    const std::string clock = std::string("LD_PRELOAD=") + FIXED_CLOCK_PATH + " ";
    std::string output;
    ASSERT_EQ(run(clock + kEnvironment + LV2APPLY_PATH " -i " + in + " -o " + lv2Out + lv2Controls + " " + uri(), output), 0)
        << output;
    ASSERT_EQ(run(clock + ORVFX_PATH " render " + orvtest::pluginPath(GetParam().library) + " " + in + " " + vstOut +
                      " --block 1 --tempo 60" + vstSets, output), 0)
        << output;
    const std::vector<float> lv2 = readSamples(lv2Out), vst = readSamples(vstOut);
    ASSERT_EQ(lv2.size(), 2u * 4410u);
    EXPECT_EQ(lv2, vst);
    std::remove(in.c_str());
    std::remove(lv2Out.c_str());
    std::remove(vstOut.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, Lv2Tools, testing::ValuesIn(orvtest::allBuilds()),
                         [](const testing::TestParamInfo<BuildIdentity>& info) { return std::string(info.param.library); });

}  // namespace
