// What the program engine needs to know about one build: its parameters, which of them
// are morphed and where they lie in a record and in a slot, which may follow the tempo,
// its factory table with the parse rule of each cell, the constants for the values no
// cell gives, and the earlier record size it still accepts. Each effect fills one.
#pragma once

#include <cstdint>

#include "presets/FactoryTable.h"
#include "presets/RecordFields.h"

namespace orv {

// One morphable value: its host parameter and where a slot keeps it. Its place in the
// record is the parameter's record field.
struct MorphValue {
    std::int32_t param = 0;
    Field slot;
};

// Targets of the factory rules: a morphable value (its index) or the slot's morph speed.
constexpr int kSlotSpeedTarget = -1;

struct CellRule {
    int cell;
    int target;
    CellParse parse;
};

struct ConstantRule {
    int target;
    float value;
};

struct PreviousFormat {
    std::uint32_t recordSize = 0;  // 0 when the build accepts no earlier format
    // Fills `record`, which already holds the factory defaults, from one earlier record.
    void (*convert)(const unsigned char* earlier, unsigned char* record) = nullptr;
};

struct EffectDescription {
    const char* defaultProgramName = "";
    std::int32_t numParams = 0;
    std::int32_t presetIndex = 0;
    std::int32_t sliderIndex = 1;
    std::int32_t speedIndex = 2;
    std::int32_t loadSpeedIndex = -1;

    ProgramLayout layout;
    Field recordField[kMaxParams];  // where each parameter lies in a record; None: not stored
    int morphCount = 0;
    MorphValue morph[kMaxMorphValues];
    std::uint32_t syncableMask = 0;  // bit p: parameter p may follow the tempo

    FactoryTable factory;
    const CellRule* cellRules = nullptr;  // fill a slot's values from its row
    int cellRuleCount = 0;
    const ConstantRule* constants = nullptr;  // values of every slot and fresh program no cell gives
    int constantCount = 0;
    float initialSlider = 0.0f;
    float initialSpeed = 0.0f;
    // Optional: fills record fields that follow from others (run last on a fresh program).
    void (*completeRecord)(unsigned char* record) = nullptr;
    PreviousFormat previous;

    bool syncable(int p) const { return p >= 0 && p < kMaxParams && ((syncableMask >> p) & 1u) != 0; }
};

// True when every index and offset of the description lies where it may: the engine
// refuses to build an effect on a description that could read or write out of bounds.
bool descriptionIsSound(const EffectDescription& description);

}  // namespace orv
