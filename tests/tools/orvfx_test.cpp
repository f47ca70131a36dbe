// orvfx as a user runs it: its exit codes, its messages and the files it writes.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// One directory per test process, made by mkdtemp on the first call and reused after it; if
// mkdtemp fails, every file goes straight into /tmp.
std::string tempDir() {
    static std::string dir = [] {
        char pattern[] = "/tmp/orvfx-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// Runs orvfx through the shell with args appended unquoted, so they split at spaces. Standard
// output arrives over the pipe. Standard error goes to a file that is read only after pclose, once
// the process has finished writing it. Every run reuses the same stderr.txt, so runs must not
// overlap.
ToolRun orvfx(const std::string& args) {
    const std::string errFile = tempDir() + "/stderr.txt";
    const std::string command = std::string(ORVFX_PATH) + " " + args + " 2>" + errFile;
    // exitCode stays -1 when the shell cannot be started.
    ToolRun run{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // WEXITSTATUS is only meaningful after a normal exit, so a run ended by a signal reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // If the redirect never created the file, err stays empty.
    if (FILE* f = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) run.err.append(buffer, n);
        fclose(f);
    }
    return run;
}

// For example, plugin("Kamora") gives ORV_PLUGIN_DIR followed by "/Kamora.so".
std::string plugin(const char* name) {
    return std::string(ORV_PLUGIN_DIR) + "/" + name + ".so";
}

// Writes a short sine file and answers its path.
std::string writeSine(const std::string& name, int channels, int format, int frames = 4410) {
    // The default 4410 frames are a tenth of a second at the 44100 Hz rate set below.
    const std::string path = tempDir() + "/" + name;
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    // Samples are interleaved, so frame i of channel c sits at i * channels + c. Channel c
    // advances c + 1 times as fast as channel 0, so the channels differ, and the 0.5 amplitude
    // keeps every sample inside full scale.
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i) * channels + c] = 0.5f * std::sin(0.05f * static_cast<float>(i) * (c + 1));
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
    return path;
}

// Reads only the header. A file that cannot be opened gives an all-zero SF_INFO, so its frames,
// channels and format compare as 0.
SF_INFO fileInfo(const std::string& path) {
    SF_INFO info{};
    if (SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info)) sf_close(f);
    return info;
}

// Counts newline characters, so a message without a closing newline counts as zero lines.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(OrvfxInfo, PrintsIdentityPinsFlagsProgramsAndParameters) {
    const ToolRun run = orvfx("info " + plugin("HelicorStereo"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("effect      Helicor\n"), std::string::npos);
    EXPECT_NE(run.out.find("unique id   OvHS (0x4F764853)"), std::string::npos);
    EXPECT_NE(run.out.find("pins        2 in, 2 out"), std::string::npos);
    EXPECT_NE(run.out.find("chunks"), std::string::npos);
    EXPECT_NE(run.out.find("parameters  24"), std::string::npos);
    // The plug-in reports 24 parameters numbered from 0, so finding the row for 23 shows the list
    // reached its end.
    EXPECT_NE(run.out.find("   23  "), std::string::npos) << "every parameter is listed";
}

TEST(OrvfxInfo, FindsOurLibrariesByBareName) {
    // A bare name with no directory and no .so must be resolved by orvfx itself.
    const ToolRun run = orvfx("info KamoraStereo");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("unique id   OvKS"), std::string::npos);
}

TEST(OrvfxRender, StereoFileThroughStereoBuildKeepsLengthFormatAndRate) {
    const std::string in = writeSine("stereo.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 10000);
    const std::string out = tempDir() + "/stereo-out.wav";
    // 10000 frames in blocks of 333 make 30 full blocks and a last one of 10 frames, so the length
    // check also covers a short final block.
    const ToolRun run = orvfx("render " + plugin("HelicorStereo") + " " + in + " " + out + " --block 333");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const SF_INFO info = fileInfo(out);
    EXPECT_EQ(info.frames, 10000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
}

TEST(OrvfxRender, MonoFileFeedsBothInputsAndFlacStaysFlac) {
    const std::string in = writeSine("mono.flac", 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    const std::string out = tempDir() + "/mono-out.flac";
    // The mono input must still give a two-channel file, and the length stays the default 4410
    // frames.
    const ToolRun run = orvfx("render " + plugin("StratelStereo") + " " + in + " " + out + " --program 2 --tempo 90");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const SF_INFO info = fileInfo(out);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    EXPECT_EQ(info.frames, 4410);
}

TEST(OrvfxRender, AiffIsReadAndWritten) {
    const std::string in = writeSine("in.aiff", 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    const std::string out = tempDir() + "/out.aiff";
    ASSERT_EQ(orvfx("render " + plugin("Kamora") + " " + in + " " + out).exitCode, 0);
    EXPECT_EQ(fileInfo(out).format & SF_FORMAT_TYPEMASK, SF_FORMAT_AIFF);
}

TEST(OrvfxRender, FailuresSayWhyInOneLineAndExitNonZero) {
    const std::string in = writeSine("ok.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string out = tempDir() + "/never.wav";
    // Each case pairs arguments with an exit code and a phrase the message must contain: 1 for a
    // failure while working, 2 for a mistake in the command line.
    struct Case {
        std::string args;
        int code;
        const char* mentions;
    } cases[] = {
        {"render /nonexistent/Plug.so " + in + " " + out, 1, "no plug-in"},
        {"render /bin/sh " + in + " " + out, 1, "not a loadable VST 2 plug-in"},
        {"render " + plugin("Helicor") + " /etc/hostname " + out, 1, "cannot read audio file"},
        {"render " + plugin("Helicor") + " " + in + " " + out + " --block 0", 2, "--block"},
        {"render " + plugin("Helicor") + " " + in + " " + out + " --set 3", 2, "--set"},
        {"render " + plugin("Helicor") + " " + in + " " + out + " --set 99=0.5", 2, "beyond"},
        {"render " + plugin("Helicor") + " " + in + " " + out + " --program 7", 2, "--program"},
        {"render " + plugin("Helicor") + " " + in + " " + out + " --volume 3", 2, "unknown option"},
        {"render " + plugin("Helicor") + " " + in, 2, "PLUGIN IN OUT"},
        {"frobnicate", 2, "unknown command"},
    };
    for (const Case& c : cases) {
        const ToolRun run = orvfx(c.args);
        EXPECT_EQ(run.exitCode, c.code) << c.args;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.args << " said: " << run.err;
        // Only the code-1 cases are held to a single line of standard error here.
        if (c.code == 1) {
            EXPECT_EQ(lineCount(run.err), 1) << c.args << " said: " << run.err;
        }
    }
    // Every case names the same output path, so this shows that no failing run left a file behind.
    EXPECT_NE(access(out.c_str(), F_OK), 0) << "no output file after a failure";
}

TEST(OrvfxBench, ReportsTimePerFrameAndRealtimeFactor) {
    // The arguments name no input file; a fifth of a second in blocks of 64 keeps the run short.
    const ToolRun run = orvfx("bench " + plugin("Scatra") + " --seconds 0.2 --block 64");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ns per frame"), std::string::npos);
    EXPECT_NE(run.out.find("realtime factor"), std::string::npos);
}

TEST(OrvfxUsage, HelpAndVersionGoToStandardOutputWithExitZero) {
    const ToolRun help = orvfx("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    // Each command must appear as a synopsis in the general help and must also answer its own
    // --help.
    for (const char* command : {"info", "render", "bench", "snapshot", "edit"}) {
        EXPECT_NE(help.out.find(std::string("orvfx ") + command + " PLUGIN"), std::string::npos) << command;
        const ToolRun one = orvfx(std::string(command) + " --help");
        EXPECT_EQ(one.exitCode, 0) << command;
        // rfind from position 0 can only match at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(one.out.rfind(std::string("usage: orvfx ") + command + " PLUGIN", 0), 0u) << one.out;
        EXPECT_TRUE(one.err.empty()) << one.err;
    }
    const ToolRun version = orvfx("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The version output must be exactly the name, the build's version and one newline.
    EXPECT_EQ(version.out, std::string("orvfx ") + ORV_VERSION + "\n");
}

TEST(OrvfxUsage, EveryMistakeIsOneLineOnStandardErrorAndNoOutput) {
    // A real shared library that is not a plug-in, so that the load itself is rejected.
    const std::string notAPlugin = "/usr/lib/x86_64-linux-gnu/libm.so.6";
    struct Case {
        std::string args;
        int code;
        const char* mentions;
    } cases[] = {
        {"", 2, "no command"},
        {"--bogus", 2, "unknown option"},
        {"info --bogus " + plugin("Helicor"), 2, "unknown option --bogus"},
        {"info /nonexistent/Plug.so", 1, "no plug-in at"},
        {"info " + notAPlugin, 1, "not a loadable VST 2 plug-in"},
        {"snapshot NoSuchPlugin out.png", 1, "no plug-in at"},
    };
    for (const Case& c : cases) {
        const ToolRun run = orvfx(c.args);
        EXPECT_EQ(run.exitCode, c.code) << c.args;
        EXPECT_EQ(lineCount(run.err), 1) << c.args << " said: " << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.args << " said: " << run.err;
        // A failing run must write nothing at all to standard output.
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

// A long render draws its progress bar on a terminal (here a pseudo-terminal made by
// script(1)) and writes nothing when standard error is a file.
TEST(OrvfxRender, ShowsProgressOnATerminalOnly) {
    // 31 seconds of mono audio at 44100 Hz, a render long enough to show progress.
    const std::string in = writeSine("long.wav", 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 31 * 44100);
    const std::string out = tempDir() + "/long-out.wav";
    const ToolRun plain = orvfx("render " + plugin("Stratel") + " " + in + " " + out);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // orvfx() sends standard error to a file, and here nothing may appear there.
    EXPECT_TRUE(plain.err.empty()) << plain.err;
    // script -q -e -c runs the command on a new pseudo-terminal, passes on the child's exit code
    // and writes its log to /dev/null. Everything the terminal shows, standard error included,
    // arrives on this pipe.
    const std::string onTerminal = "script -qec '" + std::string(ORVFX_PATH) + " render " + plugin("Stratel") + " " +
                                   in + " " + out + "' /dev/null";
    FILE* pipe = popen(onTerminal.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) shown.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(shown.find("100%"), std::string::npos) << shown;
}

// orvfx hosts any VST 2 effect; Debian's packaged plug-ins show it, where installed.
TEST(OrvfxForeign, HostsAPackagedPlugin) {
    const std::string foreign = "/usr/lib/vst/ZamCompX2-vst.so";
    // The path exists only when that package is installed; otherwise the test is skipped, not
    // failed.
    if (access(foreign.c_str(), R_OK) != 0) GTEST_SKIP() << "zam-plugins is not installed";
    const ToolRun info = orvfx("info " + foreign);
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // Only the output count is fixed; the input count is whatever the packaged plug-in declares.
    EXPECT_NE(info.out.find(", 2 out"), std::string::npos) << info.out;
    const std::string in = writeSine("foreign.wav", 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    const std::string out = tempDir() + "/foreign-out.wav";
    // --set 0=0.2 gives parameter 0 the value 0.2, and the render must still keep the default 4410
    // frames.
    ASSERT_EQ(orvfx("render " + foreign + " " + in + " " + out + " --set 0=0.2").exitCode, 0);
    EXPECT_EQ(fileInfo(out).frames, 4410);
}

}  // namespace
