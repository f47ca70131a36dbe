// A host that does anything in any order with one instance of one of the eight builds:
// dispatcher calls with any index, value and option, parameters set to any float (NaN and
// infinities included), blocks of any length processed by adding or replacing, in place
// or not, chunks and preset files taken and handed back damaged, tempo and sample-rate
// changes, programs selected, slots loaded with morphs that run on a virtual clock, the
// slider moved and the panel drawn. Every output sample must stay finite, every text must
// stay within its buffer, and the bank must restore byte-identical at the end.
//
// Input: build, flags (bit 0: process in place), then one operation after another.
#include <cmath>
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

constexpr int kMaxOperations = 400;
// A tenth of a second of audio, and so the longest block once or many short ones: morphs
// run on the virtual clock, which the sequence moves on by itself, and long playing is the
// soak test's part. An input stays quick enough to run a thousand times a second.
constexpr long kMaxFramesPerInput = 1 << 12;

enum Operation : std::uint8_t {
    ProcessReplacing,
    ProcessAdding,
    SetParameter,
    GetParameter,
    CheckTexts,
    SelectProgram,
    TakeChunk,
    GiveChunk,
    PresetFile,
    AudioSetup,
    HostTime,
    AdvanceClock,
    Editor,
    AnyOpcode,
    ProgramNames,
    SlotsAndSlider,
    OperationCount
};

// Opcodes whose pointer or value must be a particular object: the host sequence sends
// them only through their own operations.
bool needsItsOwnOperation(vst2::int32 opcode) {
    return opcode == vst2::effClose || opcode == vst2::effSetChunk || opcode == vst2::effEditOpen ||
           opcode == orv::effOrvWritePreset || opcode == orv::effOrvReadPreset || opcode == orv::effOrvDrawEditor;
}

class HostSequence {
public:
    HostSequence(Instance& instance, FuzzInput& in) : instance_(instance), in_(in) {}

    void run() {
        for (int n = 0; n < kMaxOperations && !in_.empty(); ++n) step(static_cast<Operation>(in_.byte() % OperationCount));
        process(true, 512);
        instance_.checkParametersAndTexts();
        instance_.checkBankRoundTrip();
    }

private:
    orvhost::HostedPlugin& host() { return instance_.host(); }
    int paramIndex() { return static_cast<int>(in_.intIn(-2, instance_.numParams() + 1)); }

    void process(bool replacing, int frames) {
        if (framesSoFar_ + frames > kMaxFramesPerInput) return;
        framesSoFar_ += frames;
        const auto signal = static_cast<Signal>(in_.byte() % static_cast<int>(Signal::Count));
        const float amplitude = static_cast<float>(in_.byte()) / 32.0f;
        instance_.process(frames, replacing, signal, amplitude, static_cast<std::uint32_t>(framesSoFar_));
        // The wall clock moves on with the audio, as it does in a host playing in real time.
        clockRemainder_ += static_cast<long>(frames) * 1000;
        advanceVirtualMilliseconds(static_cast<std::uint64_t>(clockRemainder_ / 44100));
        clockRemainder_ %= 44100;
    }

    void giveChunk() {
        if (clipboard_.empty()) return;
        Bytes chunk = clipboard_;
        for (int flips = in_.byte() % 8; flips > 0; --flips)
            chunk[in_.u16() % chunk.size()] ^= static_cast<std::uint8_t>(1u << (in_.byte() % 8));
        const int resize = in_.byte() % 4;
        if (resize == 1) chunk.resize(static_cast<std::size_t>(instance_.build().earlierRecordBytes));
        if (resize == 2) chunk.resize(in_.u16() % (chunk.size() + 1));
        host().dispatch(vst2::effSetChunk, in_.flag() ? 1 : 0, static_cast<vst2::intptr>(chunk.size()),
                        chunk.empty() ? nullptr : chunk.data());
    }

    void presetFile() {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        if (!out) fail(instance_.build(), "cannot open a file in memory");
        host().dispatch(orv::effOrvWritePreset, 0, 0, out);
        std::fclose(out);
        Bytes file(buffer, buffer + size);
        std::free(buffer);
        for (int flips = in_.byte() % 4; flips > 0 && !file.empty(); --flips)
            file[in_.u16() % file.size()] ^= static_cast<std::uint8_t>(1u << (in_.byte() % 8));
        if (in_.flag()) file.resize(in_.u16() % (file.size() + 1));
        if (file.empty()) return;
        std::FILE* in = fmemopen(file.data(), file.size(), "rb");
        if (!in) fail(instance_.build(), "cannot open a file in memory");
        host().dispatch(orv::effOrvReadPreset, 0, 0, in);
        std::fclose(in);
    }

    void audioSetup() {
        switch (in_.byte() % 4) {
        case 0:
            host().dispatch(vst2::effSetSampleRate, 0, 0, nullptr, in_.flag() ? in_.hostValue() : 8000.0f + in_.u32() % 400000);
            break;
        case 1:
            host().dispatch(vst2::effSetBlockSize, 0, static_cast<vst2::intptr>(in_.intIn(-2, 1 << 20)));
            break;
        case 2:
            host().dispatch(vst2::effSetBlockSizeAndSampleRate, 0, static_cast<vst2::intptr>(in_.intIn(-2, 1 << 20)),
                            nullptr, in_.hostValue());
            break;
        default:
            host().dispatch(vst2::effMainsChanged, 0, in_.flag() ? 1 : 0);
            break;
        }
    }

    void hostTime() {
        orvhost::HostSettings& s = host().settings();
        s.answerTimeInfo = (in_.byte() & 7) != 0;
        s.tempo = in_.flag() ? static_cast<double>(in_.hostValue()) : 20.0 + in_.u16() % 980;
        s.timeSigNumerator = static_cast<vst2::int32>(in_.intIn(-2, 64));
        s.timeSigDenominator = static_cast<vst2::int32>(in_.intIn(-2, 64));
        s.timeInfoFlags = in_.flag() ? static_cast<vst2::int32>(in_.u32())
                                     : vst2::kVstTempoValid | vst2::kVstTimeSigValid;
    }

    void editor() {
        switch (in_.byte() % 4) {
        case 0: {
            vst2::ERect* rect = nullptr;
            host().dispatch(vst2::effEditGetRect, 0, 0, &rect);
            break;
        }
        case 1:
            // No display is reachable here: the editor must refuse quietly.
            host().dispatch(vst2::effEditOpen, 0, 0, nullptr);
            break;
        case 2:
            host().dispatch(in_.flag() ? vst2::effEditIdle : vst2::effEditClose);
            break;
        default:
            panelPixels(instance_);
            break;
        }
    }

    void anyOpcode() {
        vst2::int32 opcode = static_cast<vst2::int32>(in_.intIn(-1, 80));
        if (in_.byte() < 8) opcode = orv::effOrvIdentify + in_.byte() % 4;
        if (needsItsOwnOperation(opcode)) return;
        // A host's scratch object for opcodes that take one; zeroed, as hosts hand them.
        alignas(16) unsigned char scratch[1024] = {};
        const vst2::int32 index = static_cast<vst2::int32>(in_.intIn(-2, 64));
        vst2::intptr value = static_cast<vst2::intptr>(in_.intIn(-2, 1 << 20));
        // The speaker-arrangement opcode takes a second object through its value.
        if (opcode == vst2::effSetSpeakerArrangement) value = reinterpret_cast<vst2::intptr>(scratch + 512);
        host().dispatch(opcode, index, value, in_.flag() ? scratch : nullptr, in_.hostValue());
    }

    void programNames() {
        switch (in_.byte() % 3) {
        case 0: {
            char name[48] = {};
            in_.take(name, sizeof name - 1);
            host().dispatch(vst2::effSetProgramName, 0, 0, name);
            break;
        }
        case 1:
            host().dispatch(vst2::effCopyProgram, static_cast<vst2::int32>(in_.intIn(-2, 6)));
            break;
        default: {
            char text[256] = {};
            host().dispatch(vst2::effGetProgramNameIndexed, static_cast<vst2::int32>(in_.intIn(-2, 6)), 0, text);
            break;
        }
        }
    }

    void slotsAndSlider() {
        switch (in_.byte() % 3) {
        case 0:
            host().setParameter(0, in_.unitFloat());
            break;
        case 1:
            for (int moves = 1 + in_.byte() % 4; moves > 0; --moves) host().setParameter(1, in_.unitFloat());
            break;
        default:
            host().setParameter(2, in_.unitFloat() * 0.02f);
            break;
        }
    }

    void step(Operation op) {
        switch (op) {
        case ProcessReplacing:
        case ProcessAdding:
            process(op == ProcessReplacing, in_.u16() % (kMaxFrames + 1));
            break;
        case SetParameter: {
            const int index = paramIndex();
            host().setParameter(index, in_.hostValue());
            break;
        }
        case GetParameter: {
            const int index = paramIndex();
            const float v = host().getParameter(index);
            if (!std::isfinite(v)) fail(instance_.build(), "parameter reads back not finite", index);
            break;
        }
        case CheckTexts:
            instance_.checkParametersAndTexts();
            break;
        case SelectProgram:
            host().dispatch(vst2::effSetProgram, 0, static_cast<vst2::intptr>(in_.intIn(-2, 6)));
            break;
        case TakeChunk:
            clipboard_ = instance_.chunk(in_.flag());
            break;
        case GiveChunk:
            giveChunk();
            break;
        case PresetFile:
            presetFile();
            break;
        case AudioSetup:
            audioSetup();
            break;
        case HostTime:
            hostTime();
            break;
        case AdvanceClock:
            advanceVirtualMilliseconds(in_.flag() ? in_.u16() : in_.byte());
            break;
        case Editor:
            editor();
            break;
        case AnyOpcode:
            anyOpcode();
            break;
        case ProgramNames:
            programNames();
            break;
        default:
            slotsAndSlider();
            break;
        }
    }

    Instance& instance_;
    FuzzInput& in_;
    Bytes clipboard_;
    long framesSoFar_ = 0;
    long clockRemainder_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // No editor window may open on whatever display the fuzzing machine has.
    unsetenv("DISPLAY");
    FuzzInput in(data, size);
    const Build& build = buildAt(in.byte());
    const std::uint8_t flags = in.byte();
    VirtualTimeScope time;
    Instance& instance = keptInstance(build);
    instance.setInPlace(flags & 1);
    HostSequence(instance, in).run();
    return 0;
}

std::vector<Bytes> orvfuzz::seedInputs() {
    std::vector<Bytes> seeds;
    for (int b = 0; b < kBuildCount; ++b) {
        // Play, load slot 5 with a quick morph, let it run, move the slider, take the bank
        // and give it back damaged, change the tempo, play in place.
        seeds.push_back(Bytes{static_cast<std::uint8_t>(b), 0,
                              ProcessReplacing, 0, 2, 1, 64,
                              SlotsAndSlider, 2, 0x10, 0x00,
                              SlotsAndSlider, 0, 0x55, 0x55,
                              AdvanceClock, 0, 50,
                              ProcessAdding, 0x00, 0x01, 1, 32,
                              SlotsAndSlider, 1, 0x00, 0x80,
                              TakeChunk, 0,
                              GiveChunk, 2, 0x10, 0x00, 3, 0x20, 0x00, 5, 0, 0,
                              HostTime, 1, 0, 0x40, 7, 0, 0, 0, 4, 0, 0, 0, 0,
                              ProcessReplacing, 0x00, 0x02, 2, 64});
        seeds.push_back(Bytes{static_cast<std::uint8_t>(b), 1,
                              SetParameter, 3, 0, 0, 0, 1, 9,
                              ProcessReplacing, 0x40, 0x00, 1, 255,
                              PresetFile, 1, 0x00, 0x01, 2, 0, 0,
                              Editor, 3,
                              AudioSetup, 0, 1, 0, 0, 0x80, 0x7f,
                              ProcessAdding, 0x01, 0x00, 3, 16});
    }
    return seeds;
}
