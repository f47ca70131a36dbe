// Hosts run with their user's locale. Under a decimal-comma locale every build must show
// the texts it shows under "C", and read typed texts the same, so what the panel shows
// can be typed back and a project reads alike on every machine.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "effects/helicor/HelicorParameters.h"
#include "effects/kamora/KamoraParameters.h"
#include "effects/scatra/ScatraParameters.h"
#include "effects/stratel/StratelParameters.h"
#include "presets/ValueKinds.h"
#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";
constexpr float kValues[] = {0.0f, 0.0123f, 0.25f, 0.5f, 0.6789f, 1.0f};

// The system's de_DE.UTF-8, or one generated into the build folder (no root needed).
// It is generated under a private name and moved into place, so parallel runs never see
// half of it, and before the process first looks there: the C library remembers misses.
bool commaLocaleAvailable() {
    if (std::setlocale(LC_ALL, kCommaLocale)) return true;
    const std::string dir = ORV_LOCALE_DIR;
    if (access((dir + "/de_DE.UTF-8/LC_NUMERIC").c_str(), R_OK) != 0) {
        const std::string scratch = dir + "/scratch-" + std::to_string(getpid());
        const std::string command = "mkdir -p '" + scratch + "' && localedef -i de_DE -f UTF-8 '" + scratch +
                                    "/de_DE.UTF-8' >/dev/null 2>&1; mv -T '" + scratch + "/de_DE.UTF-8' '" + dir +
                                    "/de_DE.UTF-8' 2>/dev/null; rm -rf '" + scratch + "'";
        if (std::system(command.c_str()) == -1) return false;
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, kCommaLocale) != nullptr;
}

class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        if (!commaLocaleAvailable())
            GTEST_SKIP() << "the locale " << kCommaLocale << " could not be generated (is Debian's 'locales' installed?)";
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        ASSERT_STREQ(text, "0,5") << "the locale must write decimal commas for this test to mean anything";
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // What `read` answers under "C" and under the comma locale.
    template <class T>
    std::pair<T, T> underBoth(const std::function<T()>& read) {
        std::setlocale(LC_ALL, "C");
        const T plain = read();
        std::setlocale(LC_ALL, kCommaLocale);
        const T comma = read();
        std::setlocale(LC_ALL, "C");
        return {plain, comma};
    }
};

TEST_F(CommaLocale, EveryBuildShowsEveryParameterAsUnderC) {
    for (const orvtest::BuildIdentity& build : orvtest::allBuilds()) {
        orvhost::PluginLibrary library(orvtest::pluginPath(build.library));
        ASSERT_TRUE(library.ok()) << library.error();
        orvhost::HostedPlugin plugin(library);
        ASSERT_TRUE(plugin);
        int decimalTexts = 0;
        for (int p = 0; p < build.params; ++p) {
            for (float v : kValues) {
                plugin.setParameter(p, v);
                const auto shown = underBoth<std::string>(
                    [&] { return plugin.parameterDisplay(p) + "|" + plugin.parameterLabel(p); });
                EXPECT_EQ(shown.second, shown.first) << build.library << " parameter " << p << " at " << v;
                if (shown.first.find('.') != std::string::npos) ++decimalTexts;
            }
        }
        EXPECT_GT(decimalTexts, 0) << build.library << " shows no decimal text to compare";
    }
}

// One build's text rules: show, read back and step, by parameter index.
struct TextRules {
    const char* name;
    int params;
    std::function<void(int, float, char*)> display;
    std::function<float(int, const char*)> parse;
    std::function<void(int, char*, bool)> step;
};

std::vector<TextRules> allTextRules() {
    using namespace orv;
    std::vector<TextRules> rules = {
        {"Helicor", helicor::kParamCount, helicor::displayValue, helicor::parseValueText, helicor::stepValueText},
        {"Scatra", scatra::kParamCount, scatra::displayValue, scatra::parseValueText, scatra::stepValueText},
        {"Kamora", kamora::kParamCount, kamora::displayValue, kamora::parseValueText, kamora::stepValueText},
    };
    for (int channels : {1, 2})
        rules.push_back({channels == 2 ? "StratelStereo" : "Stratel", stratel::paramCount(channels),
                         [channels](int p, float v, char* text) { stratel::panelText(channels, p, v, text); },
                         [channels](int p, const char* text) { return stratel::parseValueText(channels, p, text); },
                         [channels](int p, char* text, bool up) { stratel::stepValueText(channels, p, text, up); }});
    return rules;
}

TEST_F(CommaLocale, TypedAndSteppedTextsReadAsUnderC) {
    for (const TextRules& rules : allTextRules()) {
        for (int p = 0; p < rules.params; ++p) {
            for (float v : kValues) {
                char shown[orv::kValueTextSize];
                rules.display(p, v, shown);
                const auto read = underBoth<float>([&] { return rules.parse(p, shown); });
                EXPECT_EQ(read.second, read.first) << rules.name << " parameter " << p << " reading '" << shown << "'";
                for (bool up : {false, true}) {
                    const auto stepped = underBoth<std::string>([&] {
                        char text[orv::kValueTextSize];
                        rules.display(p, v, text);
                        rules.step(p, text, up);
                        return std::string(text);
                    });
                    EXPECT_EQ(stepped.second, stepped.first) << rules.name << " parameter " << p << " stepped from " << v;
                }
            }
        }
    }
    // A synchronised slide time goes through its text; a comma would cut it to whole seconds.
    const auto synced = underBoth<float>([] { return orv::SecondsKind::fromTypedDuration(1875.0f); });
    EXPECT_EQ(synced.second, synced.first);
}

}  // namespace
