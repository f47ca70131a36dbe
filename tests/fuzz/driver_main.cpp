// The fuzz targets outside libFuzzer: writes a target's seeds into a folder, or runs
// inputs through the target once each (its seeds, files, or every file of folders). The
// regression inputs of past findings run this way in every build.
//
//   <driver> --write-seeds DIR
//   <driver> [--seeds] [FILE | DIR]...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

int runOne(const orvfuzz::Bytes& input) {
    return LLVMFuzzerTestOneInput(input.data(), input.size());
}

int writeSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    const std::vector<orvfuzz::Bytes> seeds = orvfuzz::seedInputs();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(dir / ("seed-" + std::to_string(i)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (dir / ("seed-" + std::to_string(i))).c_str());
            return 1;
        }
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
    return 0;
}

orvfuzz::Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return orvfuzz::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") return writeSeeds(argv[2]);
    long inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seeds") {
            for (const orvfuzz::Bytes& seed : orvfuzz::seedInputs()) inputs += (runOne(seed), 1);
            continue;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else if (fs::exists(arg)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such input: %s\n", arg.c_str());
            return 1;
        }
        for (const fs::path& file : files) {
            runOne(readFile(file));
            ++inputs;
        }
    }
    std::printf("%ld inputs ran without a finding\n", inputs);
    return inputs > 0 ? 0 : 1;
}
