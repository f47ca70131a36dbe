/*
 * Builds, once, the description the program engine uses for Helicor. It records where the slider,
 * speed, load-speed flag and each morphable value sit in the record and in a slot, and which
 * parameters may follow tempo. It also holds the factory table with the rule that parses each used
 * column, the values set for every slot whatever its row says, and the converter for the earlier,
 * shorter record. makeDescription fills all of this in one pass, and helicorDescription keeps the
 * result for every later call.
 */
#include "effects/helicor/HelicorDescription.h"

#include <cstddef>
#include <cstring>

#include "effects/helicor/HelicorParameters.h"
#include "effects/helicor/HelicorRecord.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"

namespace orv::helicor {

namespace {

// Sixteen rows, one per preset slot, of 20 cells: transp1, transp2, delay 1, delay 2, an
// unused "0", feedback, window, gain 1, gain 2, direct, an unused "100", fr mod, amp mod,
// an unused phase, amp ran, fr ran, smooth, Xfade, two unused flags. "-" followed by the
// byte 0xB0 is minus infinity: the bottom of the gain.
const char kFactoryCells[kSlotCount][20][kFactoryCellSize] = {
    {"      0", "      0", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"   0.23", "   -.23", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      4", "     -5", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"     -6", "     -6", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      2", "     -2", "      0", "      0", "      0", "     74", "    100", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"    -12", "    -24", "      0", "      0", "      0", "    100", "     60", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      0", "      0", "      0", "      0", "      0", "     50", "     36", "      0", "      0", "     -\xB0",
     "    100", "     15", "     15", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      0", "      0", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "    100", "     25", "    000", "    100", "      0", "      0"},
    {"     24", "     20", "    270", "    534", "      0", "     66", "    148", "      0", "      0", "     -\xB0",
     "    100", "   0.37", "    100", "    180", "     98", "    100", "    000", "      9", "      0", "      0"},
    {"     24", "     24", "    123", "     83", "      0", "     30", "    560", "      0", "      0", "     -\xB0",
     "    100", "   0.11", "    100", "    180", "      0", "      1", "     50", "     10", "      0", "      0"},
    {"   0.54", "      0", "     54", "     95", "      0", "     20", "      6", "      0", "      0", "     -\xB0",
     "    100", "    100", "     18", "    180", "     64", "      7", "    000", "    100", "      0", "      0"},
    {"    -12", "  -12.1", "     23", "      0", "      0", "      0", "    659", "      0", "      0", "     -\xB0",
     "    100", "    100", "     41", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      0", "      0", "      0", "      0", "      0", "      0", "    683", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      0", "      0", "    178", "    230", "      0", "      0", "    452", "      0", "      0", "    -24",
     "    100", "    0.5", "     81", "    180", "     98", "   0.11", "    000", "    100", "      0", "      0"},
    {"    -12", "    -24", "     23", "      0", "      0", "      0", "    155", "      0", "      0", "     -\xB0",
     "    100", "      1", "      0", "    180", "      0", "      1", "     50", "    100", "      0", "      0"},
    {"      0", "      0", "      0", "      0", "      0", "      0", "      9", "      0", "      0", "     -\xB0",
     "    100", "    100", "     80", "    180", "     75", "     56", "     50", "    100", "      0", "      0"},
};

// Maps a parameter index to its position among the morphable values, which is the index the value
// arrays of the record and of a slot use; kFirstValueParam maps to 0.
constexpr int valueOf(int32 param) {
    return param - kFirstValueParam;
}

// Each rule pairs a factory column with the value it fills and the parser of its text. Columns 4,
// 10, 13, 18 and 19 have no rule, so their cells are never read. The direct column's "-\xB0" cells
// go through parseGain like the other gains.
const CellRule kCellRules[] = {
    {0, valueOf(kTransp1), parseSemitones}, {1, valueOf(kTransp2), parseSemitones},
    {2, valueOf(kDelay1), parseDelay},      {3, valueOf(kDelay2), parseDelay},
    {5, valueOf(kFeedback), PercentKind::parse}, {6, valueOf(kWindow), parseWindow},
    {7, valueOf(kGain1), parseGain},        {8, valueOf(kGain2), parseGain},
    {9, valueOf(kDirect), parseGain},       {11, valueOf(kFrMod), parseHz},
    {12, valueOf(kAmpMod), PercentKind::parse}, {14, valueOf(kAmpRan), PercentKind::parse},
    {15, valueOf(kFrRan), PercentKind::parse},  {16, valueOf(kSmooth), PercentKind::parse},
    {17, valueOf(kXfade), PercentKind::parse},
};

// Serves both as the speed target of every factory slot in kConstants and as the initial speed of
// a record.
constexpr float kDefaultSpeed = 0.0333333f;  // 1.0 s

// Set for every factory slot regardless of its row. A stereo value of 1 derives a cross target of
// 0, a phase offset of 0.5 puts voice 2 512 oscillator entries ahead, and 0 for pitch detection
// derives it off.
const ConstantRule kConstants[] = {
    {valueOf(kStereo), 1.0f},
    {valueOf(kPhMod), 0.5f},
    {valueOf(kPitchD), 0.0f},
    {kSlotSpeedTarget, kDefaultSpeed},
};

// The earlier record (1420 bytes) had no synchronisation tables. Its words 0..28 (values,
// slider, speed, load speed, assignments) land in the same words, except that word 12
// takes the earlier word 11. Slots, synchronisation and name keep their factory content,
// since the earlier slot layout is not known well enough to map.
void convertEarlierRecord(const unsigned char* earlier, unsigned char* record) {
    // The earlier record's layout matches for these 29 words (116 bytes), so they are taken over
    // at the same offsets.
    copyWords(earlier, record, 0, 29);
    // This must run after the bulk copy, which would otherwise leave the earlier word 12 in word
    // 12. Afterwards words 11 and 12 both hold the earlier word 11.
    std::memcpy(record + 4 * 12, earlier + 4 * 11, 4);
}

EffectDescription makeDescription() {
    EffectDescription d;
    d.defaultProgramName = "Init Helicor";
    d.numParams = kParamCount;
    d.presetIndex = kPreset;
    d.sliderIndex = kSlider;
    d.speedIndex = kSpeed;
    d.loadSpeedIndex = kLoadSpeed;
    d.layout = standardLayout<HelicorRecord, HelicorSlot>();
    d.recordField[kSlider] = floatAt(offsetof(HelicorRecord, slider));
    d.recordField[kSpeed] = floatAt(offsetof(HelicorRecord, speed));
    d.recordField[kLoadSpeed] = flagAt(offsetof(HelicorRecord, loadSpeed));
    d.morphCount = kValueCount;
    // Morphable value j is parameter kFirstValueParam + j. It is kept as the 4-byte float at
    // values + 4·j, both in the record and in a slot; for j = 2 that is byte 8 of each array. The
    // morph entry pairs the parameter with its slot offset.
    for (int j = 0; j < kValueCount; ++j) {
        const int32 param = kFirstValueParam + j;
        d.recordField[param] = floatAt(offsetof(HelicorRecord, values) + 4 * j);
        d.morph[j] = {param, floatAt(offsetof(HelicorSlot, values) + 4 * j)};
    }
    // One bit per parameter index, so every index here must stay below 32. These are the indices
    // HelicorEffect::syncedValue converts, except speed, which it leaves to the engine's default.
    d.syncableMask = (1u << kSpeed) | (1u << kDelay1) | (1u << kDelay2) | (1u << kFrMod) | (1u << kFrRan);
    // A flat pointer to the first cell, read as 16 rows of 20 cells, each kFactoryCellSize bytes.
    d.factory = {&kFactoryCells[0][0][0], kSlotCount, 20};
    d.cellRules = kCellRules;
    // Counted from the array itself, so adding a rule needs no other change.
    d.cellRuleCount = static_cast<int>(sizeof kCellRules / sizeof kCellRules[0]);
    d.constants = kConstants;
    d.constantCount = static_cast<int>(sizeof kConstants / sizeof kConstants[0]);
    d.initialSlider = 0.0f;
    d.initialSpeed = kDefaultSpeed;
    d.previous = {kEarlierRecordSize, convertEarlierRecord};
    return d;
}

}  // namespace

const EffectDescription& helicorDescription() {
    // A function-local static is initialised once, even when the first calls come from two threads
    // at once.
    static const EffectDescription description = makeDescription();
    return description;
}

}  // namespace orv::helicor
