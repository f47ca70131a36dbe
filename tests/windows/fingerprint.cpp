// Records what every plug-in of a build folder gives for fixed input: the samples of
// several settings, the parameter texts, the bank and program chunks and the editor's
// pixels. Built for Linux and for Windows from the same source, so the two records of one
// source tree can be compared:
//   orv_fingerprint write PLUGIN_DIR SUFFIX OUT [START_SECOND]
//   orv_fingerprint compare LINUX_RECORD WINDOWS_RECORD
// Scatra seeds its generator from the clock's second at construction; with START_SECOND
// both runs build their Scatra instances in that same second (the script starts them
// together), and the record keeps the second each build was made in.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/myEffectVST.h"
#include "tools/host/PluginHost.h"

namespace {

using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

enum class Kind : std::uint32_t { Samples = 0, Texts = 1, Pixels = 2, Second = 3, Chunk = 4 };

struct Entry {
    std::string tag;
    Kind kind;
    std::vector<unsigned char> bytes;
};

// Scatra first: its instances are built right after the agreed second begins.
const char* const kLibraries[] = {"ScatraStereo", "Scatra",       "HelicorStereo", "Helicor",
                                  "StratelStereo", "Stratel",     "KamoraStereo",  "Kamora"};
constexpr int kSettings = 7;  // programs 0 to 4, a scrambled setting, accumulating process
constexpr int kFrames = 22050;
const int kBlockSizes[] = {512, 64, 333, 1, 1024, 17};

// Deterministic input without any library maths: noise from a 32-bit generator plus a
// slow square wave, different on the two channels.
float inputSample(std::uint32_t& state, int frame, int channel) {
    state = state * 1664525u + 1013904223u;
    const float noise = static_cast<float>(static_cast<std::int32_t>(state)) * (0.25f / 2147483648.0f);
    const float square = ((frame / (97 + 60 * channel)) % 2) ? 0.3f : -0.3f;
    return noise + square;
}

template <typename T>
std::vector<unsigned char> bytesOf(const std::vector<T>& values) {
    std::vector<unsigned char> b(values.size() * sizeof(T));
    if (!b.empty()) std::memcpy(b.data(), values.data(), b.size());
    return b;
}

void applySetting(HostedPlugin& plugin, int setting) {
    if (setting <= 4) {
        plugin.dispatch(vst2::effSetProgram, 0, setting);
        return;
    }
    // Scrambled values on every parameter above the preset selector and the slider (which
    // start a timed morph or blend slots).
    std::uint32_t state = 0x5EED1234u;
    for (int index = 3; index < plugin.effect()->numParams; ++index) {
        state = state * 22695477u + 1u;
        plugin.setParameter(index, static_cast<float>(state >> 8) / 16777216.0f);
    }
}

// One library with its instances, built before anything is processed.
struct Built {
    std::string library;
    std::unique_ptr<PluginLibrary> loaded;
    std::vector<std::unique_ptr<HostedPlugin>> instances;  // closed before the library unloads
};

// Loads the library, leaving its instances to `build`.
Built load(const std::string& library, const std::string& path) {
    Built b{library, std::make_unique<PluginLibrary>(path), {}};
    if (!b.loaded->ok()) {
        std::fprintf(stderr, "orv_fingerprint: %s\n", b.loaded->error().c_str());
        std::exit(1);
    }
    return b;
}

void build(Built& b, std::vector<Entry>& record) {
    const std::string& library = b.library;
    const std::int64_t builtFrom = std::time(nullptr);
    for (int s = 0; s < kSettings; ++s) b.instances.push_back(std::make_unique<HostedPlugin>(*b.loaded));
    const std::int64_t builtTo = std::time(nullptr);
    const std::vector<std::int64_t> seconds{builtFrom, builtTo};
    record.push_back({library + " built in second", Kind::Second, bytesOf(seconds)});
}

void recordPlugin(Built& built, std::vector<Entry>& record) {
    const std::string& library = built.library;
    auto& instances = built.instances;
    for (int s = 0; s < kSettings; ++s) {
        HostedPlugin& plugin = *instances[s];
        if (!plugin) {
            std::fprintf(stderr, "orv_fingerprint: %s gave no instance\n", library.c_str());
            std::exit(1);
        }
        const std::string tag = library + " setting " + std::to_string(s);
        plugin.start(44100.0f, 1024);
        applySetting(plugin, s);
        std::vector<float> in[2], out[2], result;
        std::uint32_t state = 12345u + static_cast<std::uint32_t>(s);
        int frame = 0;
        for (int block = 0; frame < kFrames; ++block) {
            int n = kBlockSizes[block % 6];
            if (frame + n > kFrames) n = kFrames - frame;
            for (int c = 0; c < 2; ++c) {
                in[c].resize(n);
                out[c].assign(n, s == 6 ? 0.125f : 0.0f);
            }
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < 2; ++c) in[c][i] = inputSample(state, frame + i, c);
            float* inputs[2] = {in[0].data(), in[1].data()};
            float* outputs[2] = {out[0].data(), out[1].data()};
            plugin.setSamplePosition(frame);
            if (s == 6)
                plugin.process(inputs, outputs, n);
            else
                plugin.processReplacing(inputs, outputs, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < 2; ++c) result.push_back(out[c][i]);
            frame += n;
        }
        record.push_back({tag + " samples", Kind::Samples, bytesOf(result)});

        std::string texts;
        for (int index = 0; index < plugin.effect()->numParams; ++index)
            texts += plugin.parameterName(index) + "=" + plugin.parameterDisplay(index) + " " +
                     plugin.parameterLabel(index) + "\n";
        texts += plugin.programName() + "\n";
        record.push_back({tag + " texts", Kind::Texts, std::vector<unsigned char>(texts.begin(), texts.end())});

        // The bank and the program as a host keeps them in its project.
        for (int program = 0; program <= 1; ++program) {
            void* data = nullptr;
            const vst2::intptr size = plugin.dispatch(vst2::effGetChunk, program, 0, &data);
            const auto* bytes = static_cast<const unsigned char*>(data);
            std::vector<unsigned char> chunk;
            if (bytes && size > 0) chunk.assign(bytes, bytes + size);
            record.push_back({tag + (program ? " program chunk" : " bank chunk"), Kind::Chunk, chunk});
        }

        if ((s == 0 || s == 5) && (plugin.effect()->flags & vst2::effFlagsHasEditor)) {
            vst2::ERect* rect = nullptr;
            plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect);
            if (rect && rect->right > 0 && rect->bottom > 0) {
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rect->right) * rect->bottom);
                orv::OrvEditorPixels target{rect->right, rect->bottom, pixels.data()};
                plugin.dispatch(orv::effOrvDrawEditor, 0, 0, &target);
                record.push_back({tag + " editor", Kind::Pixels, bytesOf(pixels)});
            }
        }
    }
}

void put32(std::ofstream& out, std::uint32_t v) {
    out.write(reinterpret_cast<const char*>(&v), 4);
}

bool writeRecord(const std::string& path, const std::vector<Entry>& record) {
    std::ofstream out(path, std::ios::binary);
    for (const Entry& e : record) {
        put32(out, static_cast<std::uint32_t>(e.tag.size()));
        out.write(e.tag.data(), static_cast<std::streamsize>(e.tag.size()));
        put32(out, static_cast<std::uint32_t>(e.kind));
        put32(out, static_cast<std::uint32_t>(e.bytes.size()));
        out.write(reinterpret_cast<const char*>(e.bytes.data()), static_cast<std::streamsize>(e.bytes.size()));
    }
    return static_cast<bool>(out);
}

bool readRecord(const std::string& path, std::vector<Entry>& record) {
    std::ifstream in(path, std::ios::binary);
    auto get32 = [&in](std::uint32_t& v) { return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), 4)); };
    std::uint32_t length = 0;
    while (get32(length)) {
        Entry e;
        std::uint32_t kind = 0, size = 0;
        if (length > 4096) return false;
        e.tag.resize(length);
        if (!in.read(&e.tag[0], length) || !get32(kind) || !get32(size) || size > (64u << 20)) return false;
        e.kind = static_cast<Kind>(kind);
        e.bytes.resize(size);
        if (size && !in.read(reinterpret_cast<char*>(e.bytes.data()), size)) return false;
        record.push_back(std::move(e));
    }
    return !record.empty();
}

// The Linux builds send the degree sign as UTF-8, the Windows builds as the byte 0xB0.
std::vector<unsigned char> asWindowsText(const std::vector<unsigned char>& linux) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < linux.size(); ++i) {
        if (linux[i] == 0xC2 && i + 1 < linux.size() && linux[i + 1] == 0xB0) {
            out.push_back(0xB0);
            ++i;
        } else {
            out.push_back(linux[i]);
        }
    }
    return out;
}

std::string describeFirstDifference(const Entry& a, const Entry& b) {
    const std::size_t n = std::min(a.bytes.size(), b.bytes.size());
    std::size_t i = 0;
    while (i < n && a.bytes[i] == b.bytes[i]) ++i;
    char text[200];
    if (a.kind == Kind::Samples && i / 4 < n / 4) {
        float x = 0, y = 0;
        std::memcpy(&x, &a.bytes[i / 4 * 4], 4);
        std::memcpy(&y, &b.bytes[i / 4 * 4], 4);
        std::snprintf(text, sizeof text, "sample %zu: Linux %.9g, Windows %.9g", i / 4, x, y);
    } else if (a.kind == Kind::Pixels && i / 4 < n / 4) {
        std::snprintf(text, sizeof text, "pixel %zu", i / 4);
    } else {
        std::snprintf(text, sizeof text, "byte %zu of %zu / %zu", i, a.bytes.size(), b.bytes.size());
    }
    return text;
}

// Exit codes: 0 identical; 1 a difference; 3 only the Scatra instances were built in
// different seconds (seeded differently), so their samples could not be compared.
int compare(const std::string& linuxPath, const std::string& windowsPath) {
    std::vector<Entry> linux, windows;
    if (!readRecord(linuxPath, linux) || !readRecord(windowsPath, windows)) {
        std::fprintf(stderr, "orv_fingerprint: unreadable record\n");
        return 1;
    }
    if (linux.size() != windows.size()) {
        std::fprintf(stderr, "records differ in length: %zu and %zu entries\n", linux.size(), windows.size());
        return 1;
    }
    int differences = 0, compared = 0;
    std::string unseeded;  // the library whose instances were seeded from different seconds
    for (std::size_t e = 0; e < linux.size(); ++e) {
        const Entry& a = linux[e];
        const Entry& b = windows[e];
        if (a.tag != b.tag || a.kind != b.kind) {
            std::fprintf(stderr, "entry %zu: '%s' against '%s'\n", e, a.tag.c_str(), b.tag.c_str());
            return 1;
        }
        if (a.kind == Kind::Second) {
            const std::string library = a.tag.substr(0, a.tag.find(' '));
            const bool scatra = library.rfind("Scatra", 0) == 0;
            std::int64_t s[4] = {};
            std::memcpy(s, a.bytes.data(), 16);
            std::memcpy(s + 2, b.bytes.data(), 16);
            if (scatra && !(s[0] == s[1] && s[1] == s[2] && s[2] == s[3])) unseeded = library;
            continue;
        }
        if (!unseeded.empty() && a.kind == Kind::Samples && a.tag.rfind(unseeded + " ", 0) == 0) continue;
        ++compared;
        Entry expected = a;
        if (a.kind == Kind::Texts) expected.bytes = asWindowsText(a.bytes);
        if (expected.bytes != b.bytes) {
            ++differences;
            std::fprintf(stderr, "DIFFERENT %s: %s\n", a.tag.c_str(), describeFirstDifference(expected, b).c_str());
        }
    }
    std::printf("%d of %d entries identical between the Linux and the Windows build\n", compared - differences,
                compared);
    if (differences) return 1;
    if (!unseeded.empty()) {
        std::fprintf(stderr, "%s instances were built in different seconds: their samples were not compared\n",
                     unseeded.c_str());
        return 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "compare" && argc == 4) return compare(argv[2], argv[3]);
    if (command != "write" || (argc != 5 && argc != 6)) {
        std::fprintf(stderr, "usage: orv_fingerprint write PLUGIN_DIR SUFFIX OUT [START_SECOND]\n"
                             "       orv_fingerprint compare LINUX_RECORD WINDOWS_RECORD\n");
        return 2;
    }
    // The libraries are loaded before the agreed second, so that only building the
    // instances falls into it (loading is slow where the program runs emulated).
    std::vector<Built> libraries;
    for (const char* library : kLibraries)
        libraries.push_back(load(library, std::string(argv[2]) + "/" + library + argv[3]));
    if (argc == 6) {
        const std::int64_t start = std::atoll(argv[5]);
        while (std::time(nullptr) < start) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<Entry> record;
    for (Built& built : libraries) build(built, record);
    for (Built& built : libraries) recordPlugin(built, record);
    return writeRecord(argv[4], record) ? 0 : 1;
}
