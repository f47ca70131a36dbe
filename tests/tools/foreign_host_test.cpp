// A real Linux host's plug-in scanner, where one is installed, indexes every build.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The tests skip when this scanner is not executable.
const char* const kScanner = "/usr/lib/ardour7/ardour-vst-scanner";

// Runs the scanner on one library with HOME pointed at a scratch folder and the scanner's own
// library folder on the load path, stderr merged into stdout, and answers everything it printed;
// if popen fails the text is empty and every search in the test fails.
std::string scan(const std::string& library) {
    const std::string command = "HOME=/tmp/orv-scanner-home LD_LIBRARY_PATH=/usr/lib/ardour7 " +
                                std::string(kScanner) + " -f -v " + library + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(HostScanner, IndexesEveryBuildWithItsNameAndPins) {
    if (access(kScanner, X_OK) != 0) GTEST_SKIP() << "no host scanner installed";
    const struct {
        const char* library;
        const char* name;
        const char* inputs;
    } builds[] = {{"HelicorStereo", "Helicor", "2"},         {"Helicor", "Helicor", "1"},
                  {"StratelStereo", "Stratel Stereo", "2"},  {"Stratel", "Stratel", "1"},
                  {"ScatraStereo", "Scatra Stereo", "2"},    {"Scatra", "Scatra", "1"},
                  {"KamoraStereo", "Kamora Filter Stereo", "2"}, {"Kamora", "Kamora Filter", "1"}};
    // For each build the output must hold its display name, its input count with two outputs, and
    // the creator; the full output is printed when a search fails.
    for (const auto& b : builds) {
        const std::string out = scan(std::string(ORV_PLUGIN_DIR) + "/" + b.library + ".so");
        EXPECT_NE(out.find(std::string("name=\"") + b.name + "\""), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("n_inputs=\"") + b.inputs + "\" n_outputs=\"2\""), std::string::npos) << out;
        EXPECT_NE(out.find("creator=\"Sel-Orv\""), std::string::npos) << out;
    }
}

}  // namespace
