// Preset files from anywhere, read through the private read-preset opcode of one of the
// eight builds; then the instance is played, morphed, drawn and checked, and the program
// it ends with must survive a write and a read into a second instance unchanged.
//
// Input: build, mode, 32 bytes of later choices, then the payload. Mode 0: the build's
// own header followed by the payload (a short, whole or long record); 1: the payload is
// the whole file; 2: the build's identifier, the payload's first four bytes as the word
// count, then the rest; 3: another build's identifier with the right word count.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/myEffectVST.h"
#include "tests/fuzz/Exercise.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/KeptInstance.h"
#include "tests/fuzz/VirtualClock.h"

namespace {

using namespace orvfuzz;

constexpr std::size_t kHeader = 2;
constexpr std::size_t kChoices = 32;

void appendWord(Bytes& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

std::uint32_t wordCount(const Build& build) {
    return static_cast<std::uint32_t>(freshChunk(build, true).size() / 4);
}

Bytes makeInput(int build, int mode, const Bytes& payload) {
    Bytes input{static_cast<std::uint8_t>(build), static_cast<std::uint8_t>(mode)};
    for (std::size_t i = 0; i < kChoices; ++i) input.push_back(static_cast<std::uint8_t>(i * 53 + build));
    input.insert(input.end(), payload.begin(), payload.end());
    return input;
}

void readFile(Instance& instance, Bytes& file) {
    if (file.empty()) return;
    std::FILE* f = fmemopen(file.data(), file.size(), "rb");
    if (!f) fail(instance.build(), "cannot open a file in memory");
    instance.host().dispatch(orv::effOrvReadPreset, 0, 0, f);
    std::fclose(f);
}

Bytes writeFile(Instance& instance) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    if (!f) fail(instance.build(), "cannot open a file in memory");
    instance.host().dispatch(orv::effOrvWritePreset, 0, 0, f);
    std::fclose(f);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// The file the instance writes carries its identifier, its word count and the program
// a second kept instance then reads back as the same preset chunk.
void checkFileRoundTrip(Instance& writer) {
    const Build& build = writer.build();
    Bytes file = writeFile(writer);
    const Bytes written = writer.chunk(true);
    if (file.size() != written.size() + 8) fail(build, "preset file size", static_cast<long>(file.size()));
    vst2::int32 header[2];
    std::memcpy(header, file.data(), sizeof header);
    if (header[0] != build.uniqueId) fail(build, "preset file identifier", header[0]);
    if (static_cast<std::size_t>(header[1]) * 4 != written.size()) fail(build, "preset file word count", header[1]);
    Instance& reader = keptInstance(build, 1);
    readFile(reader, file);
    std::fprintf(stderr, "writer speed %s %.9g reader %s %.9g\n", writer.host().parameterDisplay(2).c_str(), writer.host().getParameter(2), reader.host().parameterDisplay(2).c_str(), reader.host().getParameter(2));
    if (reader.chunk(true) != written) fail(build, "a written preset file did not read back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader + kChoices) return 0;
    const Build& build = buildAt(data[0]);
    const int mode = data[1] % 4;
    FuzzInput choices(data + kHeader, kChoices);
    FuzzInput payload(data + kHeader + kChoices, size - kHeader - kChoices);

    VirtualTimeScope time;
    Instance& instance = keptInstance(build);

    Bytes file;
    switch (mode) {
    case 0:
        appendWord(file, static_cast<std::uint32_t>(build.uniqueId));
        appendWord(file, wordCount(build));
        break;
    case 2:
        appendWord(file, static_cast<std::uint32_t>(build.uniqueId));
        break;
    case 3:
        appendWord(file, static_cast<std::uint32_t>(buildAt(data[1] >> 2).uniqueId));
        appendWord(file, wordCount(build));
        break;
    default:
        break;
    }
    const std::size_t start = file.size();
    file.resize(start + payload.remaining());
    payload.take(file.data() + start, file.size() - start);

    readFile(instance, file);
    exerciseLoadedState(instance, choices);
    checkFileRoundTrip(instance);
    return 0;
}

std::vector<Bytes> orvfuzz::seedInputs() {
    std::vector<Bytes> seeds;
    for (int b = 0; b < kBuildCount; ++b) {
        const Build& build = buildAt(b);
        const Bytes record = freshChunk(build, true);
        seeds.push_back(makeInput(b, 0, record));
        seeds.push_back(makeInput(b, 0, Bytes()));  // the header alone
        seeds.push_back(makeInput(b, 0, Bytes(record.begin(), record.begin() + record.size() / 2)));
        Bytes counted;
        appendWord(counted, wordCount(build) + 1);
        counted.insert(counted.end(), record.begin(), record.end());
        seeds.push_back(makeInput(b, 2, counted));
        seeds.push_back(makeInput(b, 3 | ((b ^ 1) << 2), record));
    }
    return seeds;
}
