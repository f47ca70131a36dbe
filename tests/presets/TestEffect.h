// A small effect on the program engine with a record of its own shape: three morphable
// values, one of them a 16-bit flag and one synchronisable, a derived parameter without a
// record field, and an earlier record format of three words.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "presets/ProgramEffect.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"
#include "tests/presets/FakeHost.h"

namespace orvtest {

using orv::int32;

// The enum gives parameter indexes, with kTestParams the count, 8, used as numParams. kDerived has
// no record field and is only set by deriveParameter.
enum TestParam : int32 { kPreset, kSlider, kSpeed, kLevel, kTime, kMode, kDerived, kLoadSpeed, kTestParams };

#pragma pack(push, 1)
// Packed to 1 byte so the record layout is exact. A slot holds 20 bytes of scalars plus a 288-byte
// sync table, totalling the asserted 308.
struct TestSlot {
    std::int32_t state;
    float level;
    float time;
    float speed;
    std::int16_t mode;
    std::int16_t padding;
    orv::TempoSyncEntry sync[orv::kSyncEntryCount];
};
struct TestRecord {
    float level;
    float time;
    std::int16_t mode;
    std::int16_t modePadding;
    float slider;
    float speed;
    std::int16_t loadSpeed;
    std::int16_t loadSpeedPadding;
    std::int32_t assignment[orv::kSliderPositions];
    orv::TempoSyncEntry sync[orv::kSyncEntryCount];
    TestSlot slots[orv::kSlotCount];
    char name[orv::kProgramNameSize];
};
#pragma pack(pop)
// These assertions fail the build if a field or constant changes the byte layout the chunk tests
// rely on.
static_assert(sizeof(TestSlot) == 308);
static_assert(sizeof(TestRecord) == 24 + 32 + 288 + 16 * 308 + 24);

// The earlier format is three 4-byte words, 12 bytes.
constexpr std::uint32_t kEarlierTestRecordSize = 12;
constexpr float kSlotSpeed = 0.1f;

// Row k: level k * 5 %, time (100 - k * 5) %, mode "on" for odd rows.
inline const char* testFactoryCells() {
    // Built once. The three cells of a row are written at offsets 0, 8 and 16, each right-aligned
    // in seven characters. Row 3 gives "     15", "     85" and "     on".
    static std::vector<char> cells = [] {
        std::vector<char> c(16 * 3 * orv::kFactoryCellSize, '\0');
        for (int k = 0; k < 16; ++k) {
            char* row = c.data() + k * 3 * orv::kFactoryCellSize;
            std::snprintf(row, 8, "%7d", k * 5);
            std::snprintf(row + 8, 8, "%7d", 100 - k * 5);
            std::snprintf(row + 16, 8, "%7s", k % 2 ? "on" : "off");
        }
        return c;
    }();
    return cells.data();
}

inline float parseOnOff(const char* text) {
    while (*text == ' ') ++text;
    return orv::SwitchKind::parse(text);
}

// Registered in the description as the converter for records of kEarlierTestRecordSize bytes.
inline void convertEarlierTestRecord(const unsigned char* earlier, unsigned char* record) {
    orv::copyWords(earlier, record, 0, 2);
}

inline const orv::EffectDescription& testDescription() {
    // Built once. The three cell rules pair the factory columns with percent, percent and on/off
    // parsers, and the one constant sets kSlotSpeedTarget to kSlotSpeed.
    static const orv::EffectDescription description = [] {
        static const orv::CellRule rules[] = {{0, 0, orv::PercentKind::parse},
                                              {1, 1, orv::PercentKind::parse},
                                              {2, 2, parseOnOff}};
        static const orv::ConstantRule constants[] = {{orv::kSlotSpeedTarget, kSlotSpeed}};
        orv::EffectDescription d;
        d.defaultProgramName = "Init Test";
        d.numParams = kTestParams;
        d.loadSpeedIndex = kLoadSpeed;
        d.layout = orv::standardLayout<TestRecord, TestSlot>();
        d.recordField[kLevel] = orv::floatAt(offsetof(TestRecord, level));
        d.recordField[kTime] = orv::floatAt(offsetof(TestRecord, time));
        d.recordField[kMode] = orv::flagAt(offsetof(TestRecord, mode));
        d.recordField[kSlider] = orv::floatAt(offsetof(TestRecord, slider));
        d.recordField[kSpeed] = orv::floatAt(offsetof(TestRecord, speed));
        d.recordField[kLoadSpeed] = orv::flagAt(offsetof(TestRecord, loadSpeed));
        d.morphCount = 3;
        d.morph[0] = {kLevel, orv::floatAt(offsetof(TestSlot, level))};
        d.morph[1] = {kTime, orv::floatAt(offsetof(TestSlot, time))};
        d.morph[2] = {kMode, orv::flagAt(offsetof(TestSlot, mode))};
        // One bit per parameter index: kSpeed is 2 and kTime is 4, so the mask is 0b10100, which
        // is 20.
        d.syncableMask = (1u << kSpeed) | (1u << kTime);
        // 16 factory rows of 3 cells each, matching testFactoryCells.
        d.factory = {testFactoryCells(), 16, 3};
        d.cellRules = rules;
        d.cellRuleCount = 3;
        d.constants = constants;
        d.constantCount = 1;
        d.initialSlider = 0.0f;
        d.initialSpeed = 1.0f / 15.0f;
        d.previous = {kEarlierTestRecordSize, convertEarlierTestRecord};
        return d;
    }();
    return description;
}

// Records what the engine asks of a preset bar.
struct RecordingBar : orv::PresetBarView {
    // All 16 cells start at -99 until marked; at() throws for a cell outside 0 to 15.
    std::vector<int32> cellStates = std::vector<int32>(16, -99);
    int redrawRequests = 0;
    int redraws = 0;
    int lastStatus = -1;
    void markPresetCell(std::int32_t cell, std::int32_t state) override { cellStates.at(cell) = state; }
    void requestPresetBarRedraw() override { ++redrawRequests; }
    void redrawPresetBar() override { ++redraws; }
    void showPresetStatus(std::int32_t slot) override { lastStatus = slot; }
};

class TestEffect : public orv::myProgramEffect {
public:
    explicit TestEffect(const orv::EffectDescription& d = testDescription())
        : myProgramEffect(fakeHost, 5, d) {
        setUniqueID(vst2::fourChars('T', 'e', 's', 't'));
        setNumInputs(1);
        finishConstruction();
    }

    // One audio block through the real prologue (tempo, morph step).
    void runBlock() {
        // Four zeroed frames, one input and two outputs. processBlock does nothing, so only the
        // prologue has an effect.
        float in[4] = {};
        float outL[4] = {};
        float outR[4] = {};
        float* inputs[] = {in};
        float* outputs[] = {outL, outR};
        processReplacing(inputs, outputs, 4);
    }
    void getParameterDisplay(int32 index, char* text) override {
        // Parameters the framework cannot show get empty text.
        if (!frameworkDisplay(index, text)) text[0] = '\0';
    }
    double progress() const { return morphProgress; }
    int32 target() const { return morphTarget; }
    orv::TempoSyncEntry& sync(int32 p) { return tempoSync[p]; }
    void disableSync() { setSyncMode(1); }
    // Copies size bytes from the pointer getChunk returns, so later engine changes do not alter
    // the returned vector.
    std::vector<unsigned char> chunk(bool isPreset) {
        void* data = nullptr;
        const int32 size = getChunk(&data, isPreset);
        const auto* bytes = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(bytes, bytes + size);
    }
    void putChunk(std::vector<unsigned char> bytes, bool isPreset) {
        // The vector is taken by value so setChunk gets writable bytes owned by this call.
        setChunk(bytes.data(), static_cast<int32>(bytes.size()), isPreset);
    }
    std::string name() {
        char text[orv::kTextCapacity];
        getProgramName(text);
        return text;
    }

    // Every index passed to deriveParameter, in call order; deriveAllParameters appends nothing.
    std::vector<int32> derived;

protected:
    void deriveParameter(int32 index) override {
        derived.push_back(index);
        // Under the test's own description only, kDerived follows level times 2: level 0.3 gives
        // 0.6.
        if (index == kLevel && ownDescription()) setLiveValue(kDerived, liveValue(kLevel) * 2.0f);
    }
    void deriveAllParameters() override {
        if (ownDescription()) setLiveValue(kDerived, liveValue(kLevel) * 2.0f);
    }
    // Other descriptions (the family's layouts) give these indexes other meanings.
    bool ownDescription() const { return &description() == &testDescription(); }
    float syncedValue(int32 index, float ms) override {
        // A synced kTime maps milliseconds over 4000, clamped to 0 to 1: 1000 ms gives 0.25 and
        // 6000 ms gives 1.
        if (index == kTime && ownDescription()) return orv::clamp01(ms / 4000.0);
        return myProgramEffect::syncedValue(index, ms);
    }
    // No audio work, so blocks only exercise the prologue.
    void processBlock(float**, float**, int32, bool) override {}
};

inline TestRecord& recordOf(std::vector<unsigned char>& bytes) {
    // The vector must hold at least sizeof(TestRecord) bytes. The struct is packed, so any byte
    // address is aligned enough.
    return *reinterpret_cast<TestRecord*>(bytes.data());
}

}  // namespace orvtest
