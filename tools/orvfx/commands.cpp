/*
 * Implements the five orvfx commands on top of the plug-in host. Each command parses its own
 * arguments, then loads a library and one instance through load, then reads, renders, times or
 * draws it. Bare plug-in names are resolved beside the running executable before loading, and the
 * Loaded pair keeps the library alive as long as the instance. runRender and runBench drive
 * processReplacing over fixed-size blocks. runSnapshot and runEdit push --scale into the
 * environment before loading and apply --program and --set after it. Failures go through fail,
 * which prints one line and hands back the exit code.
 */
#include "tools/orvfx/commands.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/myEffectVST.h"
#include "tools/host/PluginHost.h"
#include "tools/orvfx/audio_file.h"
#include "tools/orvfx/edit_window.h"
#include "tools/orvfx/png_file.h"
#include "tools/orvfx/options.h"

namespace orvfx {

namespace {

using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

// Prints the message, prefixed with the tool's name, on standard error and returns code, so
// callers can write return fail(...); 2 marks usage errors and the default 1 marks failed work.
int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "orvfx: %s\n", message.c_str());
    return code;
}

// True only for an existing regular file; a directory or a missing path answers false, which is
// what lets load report that there is no plug-in.
bool fileExists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bare name such as "HelicorStereo" means our own library: in plugins/ beside orvfx in
// a build folder, in lib/vst/ beside its bin/ once installed, in ~/.vst for ~/.local/bin.
std::string resolvePlugin(const std::string& name) {
    // Anything that already names a file, or contains a slash, is taken as a path and returned
    // unchanged; only bare names are searched for.
    if (fileExists(name) || name.find('/') != std::string::npos) return name;
    char self[4096];
    // readlink does not terminate the string, so one byte is kept free for the terminator written
    // below; on failure the search is skipped.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string dir(self);
        // Cuts the executable's file name, leaving its folder; for /opt/x/bin/orvfx the candidates
        // are /opt/x/bin/plugins/NAME.so, /opt/x/bin/../lib/vst/NAME.so and
        // /opt/x/bin/../../.vst/NAME.so, tried in that order.
        dir = dir.substr(0, dir.rfind('/'));
        for (const char* folder : {"/plugins/", "/../lib/vst/", "/../../.vst/"}) {
            const std::string candidate = dir + folder + name + ".so";
            if (fileExists(candidate)) return candidate;
        }
    }
    // With no candidate found the bare name comes back, and load's existence check then fails with
    // the name as typed.
    return name;
}

// Loads the library and builds one instance, or prints why not.
struct Loaded {
    // C++ destroys members in reverse order of declaration, so declaring library first keeps it
    // alive until plugin, which is built from it, is gone.
    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<HostedPlugin> plugin;
};

// Fills out step by step; on a false answer out may hold a library without an instance, and both
// are released when out goes away.
bool load(const std::string& name, const orvhost::HostSettings& settings, Loaded& out, std::string& error) {
    const std::string path = resolvePlugin(name);
    if (!fileExists(path)) {
        error = "no plug-in at '" + name + "'";
        return false;
    }
    out.library = std::make_unique<PluginLibrary>(path);
    if (!out.library->ok()) {
        error = "'" + path + "' is not a loadable VST 2 plug-in: " + out.library->error();
        return false;
    }
    out.plugin = std::make_unique<HostedPlugin>(*out.library, settings);
    if (!*out.plugin) {
        error = "'" + path + "' refused to create an instance";
        return false;
    }
    return true;
}

// Renders the 32-bit id as four characters, most significant byte first; bytes below 0x20 or from
// 0x7F up show as '?', so a byte 0x07 prints '?'.
std::string fourCharText(vst2::int32 id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<std::uint32_t>(id) >> shift) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

// Lists the names of set flag bits in table order, separated by spaces; bits not in the table are
// ignored, and no known bit gives "none".
std::string flagText(vst2::int32 flags) {
    static const struct {
        vst2::int32 bit;
        const char* name;
    } names[] = {{vst2::effFlagsHasEditor, "editor"},       {vst2::effFlagsHasClip, "clip"},
                 {vst2::effFlagsHasVu, "vu"},               {vst2::effFlagsCanMono, "mono"},
                 {vst2::effFlagsCanReplacing, "replacing"}, {vst2::effFlagsProgramChunks, "chunks"},
                 {vst2::effFlagsIsSynth, "synth"},          {vst2::effFlagsNoSoundInStop, "no-sound-in-stop"},
                 {vst2::effFlagsCanDoubleReplacing, "double"}};
    std::string text;
    for (const auto& n : names)
        if (flags & n.bit) text += (text.empty() ? "" : " ") + std::string(n.name);
    return text.empty() ? "none" : text;
}

}  // namespace

// Allows no options, so any --name is a usage error; loads with default host settings and prints
// identity, pins and flags, then every program and parameter as the plug-in reports them.
int runInfo(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, {}, o, error)) return fail(error, 2);
    if (o.positional.size() != 1) return fail("info wants exactly one PLUGIN", 2);
    Loaded loaded;
    if (!load(o.positional[0], {}, loaded, error)) return fail(error);
    HostedPlugin& p = *loaded.plugin;
    vst2::AEffect* e = p.effect();
    std::printf("effect      %s\n", p.effectName().c_str());
    std::printf("product     %s\n", p.productString().c_str());
    std::printf("vendor      %s, version %ld\n", p.vendorString().c_str(),
                static_cast<long>(p.dispatch(vst2::effGetVendorVersion)));
    std::printf("unique id   %s (0x%08X)\n", fourCharText(e->uniqueID).c_str(),
                static_cast<unsigned>(e->uniqueID));
    std::printf("vst version %ld\n", static_cast<long>(p.dispatch(vst2::effGetVstVersion)));
    std::printf("pins        %d in, %d out\n", e->numInputs, e->numOutputs);
    std::printf("flags       %s\n", flagText(e->flags).c_str());
    std::printf("programs    %d\n", e->numPrograms);
    for (int i = 0; i < e->numPrograms; ++i) {
        std::string name = p.programNameIndexed(i);
        // When the indexed name is empty and i is the current program, the current program's name
        // fills in; other empty names print blank.
        if (name.empty() && i == p.dispatch(vst2::effGetProgram)) name = p.programName();
        std::printf("  %3d  %s\n", i, name.c_str());
    }
    std::printf("parameters  %d\n", e->numParams);
    std::printf("  %3s  %-12s %-10s %-8s %s\n", "#", "name", "display", "label", "value");
    for (int i = 0; i < e->numParams; ++i) {
        // The name is quoted so that empty or space-padded names stay visible in the fixed-width
        // columns.
        std::printf("  %3d  %-12s %-10s %-8s %.4f\n", i, ("\"" + p.parameterName(i) + "\"").c_str(),
                    p.parameterDisplay(i).c_str(), p.parameterLabel(i).c_str(),
                    static_cast<double>(p.getParameter(i)));
    }
    return 0;
}

namespace {

// Redraws a 40-character bar and a percentage in place with a carriage return; with done 15 and
// total 60, 10 '#' and 25% show. Only a call with done reaching total ends the line, and nothing
// is drawn when disabled or when total is not positive.
void showProgress(long done, long total, bool enabled) {
    if (!enabled || total <= 0) return;
    const int width = 40;
    const int filled = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * width);
    std::fprintf(stderr, "\r[%-*s] %3d%%", width, std::string(static_cast<size_t>(filled), '#').c_str(),
                 static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total)));
    if (done >= total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

}  // namespace

namespace {

// Applies --program and --set in the order given; answers false with `error` set.
bool applyProgramAndSets(const Options& o, HostedPlugin& p, std::string& error) {
    // -1 stands for no --program; numberOption leaves it untouched when the option is absent.
    double program = -1;
    if (!numberOption(o, "program", 0, 1e6, program, error)) return false;
    // The program is always set before any --set, so parameter values from the command line win
    // over the program's; a fractional number is truncated, so 2.7 selects program 2.
    if (program >= 0) {
        if (program >= p.effect()->numPrograms) {
            error = "--program is beyond the plug-in's programs";
            return false;
        }
        p.dispatch(vst2::effSetProgram, 0, static_cast<vst2::intptr>(program));
    }
    // Each index is checked as it comes, so sets before a bad index are already applied when false
    // is answered; values are passed on without range checks.
    for (const auto& [index, value] : o.parameterSets) {
        if (index >= p.effect()->numParams) {
            error = "--set index " + std::to_string(index) + " is beyond the plug-in's parameters";
            return false;
        }
        p.setParameter(index, value);
    }
    return true;
}

}  // namespace

// Renders IN through the plug-in block by block into an output with the plug-in's output channel
// count and IN's rate and format, then writes OUT.
int runRender(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, {"block", "set", "program", "tempo"}, o, error)) return fail(error, 2);
    if (o.positional.size() != 3) return fail("render wants PLUGIN IN OUT", 2);
    double block = 512, tempo = 120;
    if (!numberOption(o, "block", 1, 65536, block, error) || !numberOption(o, "tempo", 1, 999, tempo, error))
        return fail(error, 2);
    const int blockSize = static_cast<int>(block);
    // The host settings need the input's sample rate, so the audio is read before loading; this
    // existence check runs first so that a bad plug-in name fails before a long file is read.
    if (!fileExists(resolvePlugin(o.positional[0]))) return fail("no plug-in at '" + o.positional[0] + "'");

    AudioData input;
    if (!readAudio(o.positional[1], input, error)) return fail(error);

    orvhost::HostSettings settings;
    settings.tempo = tempo;
    settings.sampleRate = input.sampleRate;
    Loaded loaded;
    if (!load(o.positional[0], settings, loaded, error)) return fail(error);
    HostedPlugin& p = *loaded.plugin;
    // A negative input count is treated as none; outputs must be 1 to 64 and inputs at most 64
    // before any buffer is sized.
    const int ins = std::max(0, p.effect()->numInputs);
    const int outs = p.effect()->numOutputs;
    if (outs <= 0 || outs > 64 || ins > 64) return fail("the plug-in's pin counts are not usable");
    // Program and parameters go in before start, so the first processed block already uses them.
    if (!applyProgramAndSets(o, p, error)) return fail(error, 2);
    p.start(static_cast<float>(input.sampleRate), blockSize);

    const long frames = input.frameCount();
    // At least one input buffer exists even for a plug-in with no inputs, so inPtr is never empty;
    // that buffer then stays zero because the fill loop runs over ins only.
    std::vector<std::vector<float>> inBuf(std::max(ins, 1), std::vector<float>(blockSize));
    std::vector<std::vector<float>> outBuf(outs, std::vector<float>(blockSize));
    std::vector<float*> inPtr(inBuf.size()), outPtr(outs);
    for (size_t c = 0; c < inBuf.size(); ++c) inPtr[c] = inBuf[c].data();
    for (int c = 0; c < outs; ++c) outPtr[c] = outBuf[c].data();

    AudioData output;
    output.sampleRate = input.sampleRate;
    output.channels = outs;
    output.format = input.format;
    // Interleaved and pre-zeroed: frames times outs samples.
    output.frames.assign(static_cast<size_t>(frames) * static_cast<size_t>(outs), 0.0f);

    // The bar appears only when standard error is a terminal and the input is longer than 30
    // seconds.
    const bool progress = isatty(fileno(stderr)) && frames > 30L * input.sampleRate;
    for (long start = 0; start < frames; start += blockSize) {
        // The last block may be short: with 1000 frames and block 512, blocks of 512 and 488
        // frames are processed.
        const int n = static_cast<int>(std::min<long>(blockSize, frames - start));
        for (int c = 0; c < ins; ++c) {
            for (int i = 0; i < n; ++i) {
                // Input is interleaved, so sample k of frame start+i sits at index
                // (start+i)*channels+k.
                const float* frame = &input.frames[static_cast<size_t>(start + i) * input.channels];
                float v;
                if (ins == 1 && input.channels > 1) {
                    // A mono effect hears the average of all file channels.
                    v = 0.0f;
                    for (int k = 0; k < input.channels; ++k) v += frame[k];
                    v /= static_cast<float>(input.channels);
                } else {
                    // A mono file feeds every input of a stereo effect.
                    v = frame[std::min(c, input.channels - 1)];
                }
                inBuf[c][i] = v;
            }
        }
        // The position is the block's first frame, so the host time advances with the audio.
        p.setSamplePosition(static_cast<double>(start));
        p.processReplacing(inPtr.data(), outPtr.data(), n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < outs; ++c)
                output.frames[static_cast<size_t>(start + i) * outs + c] = outBuf[c][i];
        // Updates the bar every 64 blocks, which is every 32768 frames at block 512.
        if (((start / blockSize) & 63) == 0) showProgress(start, frames, progress);
    }
    // A final call at 100% finishes the line.
    showProgress(frames, frames, progress);
    if (!writeAudio(o.positional[2], output, error)) return fail(error);
    return 0;
}

// Processes synthetic noise at a fixed 44.1 kHz and block size, and reports the median, fastest
// and slowest time per frame over five timed runs.
int runBench(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, {"block", "seconds"}, o, error)) return fail(error, 2);
    if (o.positional.size() != 1) return fail("bench wants exactly one PLUGIN", 2);
    double block = 512, seconds = 5;
    if (!numberOption(o, "block", 1, 65536, block, error) || !numberOption(o, "seconds", 0.1, 3600, seconds, error))
        return fail(error, 2);
    const int blockSize = static_cast<int>(block);
    Loaded loaded;
    if (!load(o.positional[0], {}, loaded, error)) return fail(error);
    HostedPlugin& p = *loaded.plugin;
    // At least one buffer each way, even when the plug-in reports no pins.
    const int ins = std::max(1, p.effect()->numInputs);
    const int outs = std::max(1, p.effect()->numOutputs);
    p.start(44100.0f, blockSize);

    // Reproducible noise at about -12 dBFS.
    std::vector<std::vector<float>> in(ins, std::vector<float>(blockSize)), out(outs, std::vector<float>(blockSize));
    std::uint32_t state = 12345;
    for (auto& channel : in)
        for (float& v : channel) {
            // Linear congruential step with a fixed seed, so every run feeds the same noise; the
            // top 24 bits, scaled to [0, 1), centred and halved, give samples in [-0.25, 0.25).
            state = state * 1664525u + 1013904223u;
            v = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 0.5f;
        }
    std::vector<float*> inPtr(ins), outPtr(outs);
    for (int c = 0; c < ins; ++c) inPtr[c] = in[c].data();
    for (int c = 0; c < outs; ++c) outPtr[c] = out[c].data();

    // With 5 seconds and block 512, 220500 / 512 rounds down to 430 blocks per run; never fewer
    // than 1.
    const long blocksPerRun = std::max(1L, static_cast<long>(seconds * 44100.0 / blockSize));
    // About one second of untimed warm-up comes first (86 blocks at 512), and at least one block
    // when a block exceeds 44100 frames.
    for (long b = 0; b < std::max(1L, 44100L / blockSize); ++b) p.processReplacing(inPtr.data(), outPtr.data(), blockSize);
    std::vector<double> nsPerFrame;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (long b = 0; b < blocksPerRun; ++b) p.processReplacing(inPtr.data(), outPtr.data(), blockSize);
        const auto t1 = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        nsPerFrame.push_back(ns / static_cast<double>(blocksPerRun * blockSize));
    }
    std::sort(nsPerFrame.begin(), nsPerFrame.end());
    // Five sorted values, so index 2 is the middle one.
    const double median = nsPerFrame[nsPerFrame.size() / 2];
    std::printf("%s: block %d, %.1f s of audio x 5 runs\n", p.effectName().c_str(), blockSize, seconds);
    std::printf("  %.1f ns per frame (median; fastest %.1f, slowest %.1f)\n", median, nsPerFrame.front(),
                nsPerFrame.back());
    // A frame at 44.1 kHz allows about 22676 ns, so a median of 100 ns prints a factor of 227.
    std::printf("  realtime factor %.0fx at 44.1 kHz\n", 1e9 / 44100.0 / median);
    return 0;
}

namespace {

// --scale N (1 to 3) reaches our plug-ins' editors as ORV_UI_SCALE; without it the
// editor's own choice stands, or `fallback` when one is given.
bool applyScale(const Options& o, const char* fallback, std::string& error) {
    // setenv overwrites any inherited value; both callers run this before load, so the variable is
    // set before the library and instance exist.
    const auto it = o.values.find("scale");
    if (it == o.values.end()) {
        if (fallback) setenv("ORV_UI_SCALE", fallback, 1);
        return true;
    }
    // Only the exact strings 1, 2 and 3 pass; '2.0' or ' 2' is rejected.
    if (it->second != "1" && it->second != "2" && it->second != "3") {
        error = "--scale wants 1, 2 or 3 (got '" + it->second + "')";
        return false;
    }
    setenv("ORV_UI_SCALE", it->second.c_str(), 1);
    return true;
}

}  // namespace

// Draws the editor panel into memory and saves it as a PNG, without opening any window.
int runSnapshot(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, {"set", "program", "scale"}, o, error)) return fail(error, 2);
    if (o.positional.size() != 2) return fail("snapshot wants PLUGIN OUT.png", 2);
    // A snapshot is of the designed size unless a scale is asked for.
    if (!applyScale(o, "1", error)) return fail(error, 2);
    Loaded loaded;
    if (!load(o.positional[0], {}, loaded, error)) return fail(error);
    HostedPlugin& p = *loaded.plugin;
    if (!applyProgramAndSets(o, p, error)) return fail(error, 2);
    vst2::ERect* rect = nullptr;
    // The plug-in writes a pointer to its rectangle into rect; a zero answer or a null pointer
    // means no size.
    if (!p.dispatch(vst2::effEditGetRect, 0, 0, &rect) || !rect) return fail("the plug-in reports no editor size");
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    // Each side is capped at 8192, so the pixel buffer holds at most 64 Mi pixels.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return fail("the editor size is not usable");
    // The size reported is the panel at the scale asked for, which the panel is drawn at too.
    // Our own plug-ins draw their panel on request, without a window.
    if (p.dispatch(orv::effOrvIdentify) != orv::kOrvIdentifyAnswer)
        return fail("snapshots are drawn only by plug-ins of this family; try 'orvfx edit'");
    // One 32-bit word per pixel, top row first, filled by the plug-in through request.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    orv::OrvEditorPixels request{width, height, pixels.data()};
    // Only an answer of exactly 1 counts as drawn.
    if (p.dispatch(orv::effOrvDrawEditor, 0, 0, &request) != 1) return fail("the plug-in did not draw its editor");
    if (!writePng(o.positional[1], pixels.data(), width, height, error)) return fail(error);
    return 0;
}

// No fallback scale here, so the editor keeps its own choice unless --scale is given; the window
// loop's answer becomes the exit code.
int runEdit(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, {"set", "program", "scale"}, o, error)) return fail(error, 2);
    if (o.positional.size() != 1) return fail("edit wants exactly one PLUGIN", 2);
    if (!applyScale(o, nullptr, error)) return fail(error, 2);
    Loaded loaded;
    if (!load(o.positional[0], {}, loaded, error)) return fail(error);
    if (!applyProgramAndSets(o, *loaded.plugin, error)) return fail(error, 2);
    return runEditorWindow(*loaded.plugin, loaded.plugin->effectName());
}

}  // namespace orvfx
