// Host chunks from anywhere: a preset or a bank, of the current size, of the earlier
// format's size, of a size just beside them or of any size at all, handed to effSetChunk
// of one of the eight builds; then the instance is played, morphed, drawn and checked.
//
// Input: build, mode, 32 bytes of later choices, then the chunk bytes. Mode bit 0: preset;
// bits 1-2: 0 the current size, 1 the earlier size, 2 the payload's own size, 3 the
// current size moved by bits 3-7 read as -16..15 bytes. Sized chunks start from a fresh
// instance's chunk (zeros for the earlier format) with the payload laid over it.
#include <cstring>

#include "tests/fuzz/Exercise.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/KeptInstance.h"
#include "tests/fuzz/VirtualClock.h"

namespace {

using namespace orvfuzz;

constexpr std::size_t kHeader = 2;
constexpr std::size_t kChoices = 32;

enum Shape { Current = 0, Earlier = 1, Raw = 2, Beside = 3 };

Bytes makeInput(int build, int mode, const Bytes& payload) {
    Bytes input{static_cast<std::uint8_t>(build), static_cast<std::uint8_t>(mode)};
    for (std::size_t i = 0; i < kChoices; ++i) input.push_back(static_cast<std::uint8_t>(i * 37 + build));
    input.insert(input.end(), payload.begin(), payload.end());
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader + kChoices) return 0;
    const Build& build = buildAt(data[0]);
    const int mode = data[1];
    const bool preset = mode & 1;
    const int shape = (mode >> 1) & 3;
    FuzzInput choices(data + kHeader, kChoices);
    const std::uint8_t* payload = data + kHeader + kChoices;
    const std::size_t payloadSize = size - kHeader - kChoices;

    VirtualTimeScope time;
    Instance& instance = keptInstance(build);

    const int programs = preset ? 1 : 5;
    Bytes chunk;
    switch (shape) {
    case Earlier:
        chunk.assign(static_cast<std::size_t>(build.earlierRecordBytes * programs), 0);
        break;
    case Raw:
        chunk.assign(payload, payload + payloadSize);
        break;
    default: {
        chunk = freshChunk(build, preset);
        const int delta = shape == Beside ? (static_cast<std::int8_t>(mode) >> 3) : 0;
        chunk.resize(static_cast<std::size_t>(static_cast<long>(chunk.size()) + delta));
        break;
    }
    }
    if (shape != Raw) std::memcpy(chunk.data(), payload, payloadSize < chunk.size() ? payloadSize : chunk.size());

    instance.host().dispatch(vst2::effSetChunk, preset ? 1 : 0, static_cast<vst2::intptr>(chunk.size()),
                             chunk.empty() ? nullptr : chunk.data());
    exerciseLoadedState(instance, choices);
    return 0;
}

std::vector<Bytes> orvfuzz::seedInputs() {
    std::vector<Bytes> seeds;
    for (int b = 0; b < kBuildCount; ++b) {
        const Build& build = buildAt(b);
        for (int preset = 0; preset < 2; ++preset) {
            const Bytes fresh = freshChunk(build, preset != 0);
            seeds.push_back(makeInput(b, preset | Current << 1, fresh));
            // The earlier format read from words that look like a program's.
            const std::size_t earlier = static_cast<std::size_t>(build.earlierRecordBytes * (preset ? 1 : 5));
            seeds.push_back(makeInput(b, preset | Earlier << 1, Bytes(fresh.begin(), fresh.begin() + earlier)));
            seeds.push_back(makeInput(b, preset | Raw << 1, Bytes(fresh.begin(), fresh.begin() + 16)));
            seeds.push_back(makeInput(b, preset | Beside << 1 | (0x1C << 3), fresh));  // 4 bytes short
        }
    }
    return seeds;
}
