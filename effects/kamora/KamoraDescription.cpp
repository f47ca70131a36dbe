/*
 * Builds the two descriptions the program engine uses for Kamora. Each one ties every parameter to
 * its float in the program record, and gives the morph order with each value's place in a preset
 * slot. It also carries the factory cell table and its per-cell parse rules, and the reader for
 * the earlier record format. The stereo cells are a constant table; the mono cells are a copy with
 * three " Volume " cells replaced, built on first use. Each description is a function-local static
 * built on its first request, and kamoraDescription picks one by channel count.
 */
#include "effects/kamora/KamoraDescription.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "effects/kamora/KamoraParameters.h"
#include "effects/kamora/KamoraRecord.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"

namespace orv::kamora {

namespace {

// One cell per column: " Volume ", "mast del", five delays, "mast res", five feedbacks, "mast
// fil", five dampings and the morph time, 1+1+5+1+5+1+5+1 = 20.
constexpr int kCellsPerRow = 20;
using FactoryCells = char[kSlotCount][kCellsPerRow][kFactoryCellSize];

// The stereo build's sixteen rows, one per preset slot: " Volume " (dB), "mast del", five
// delays (Hz), "mast res", five feedbacks (%), "mast fil", five dampings (Hz) and the
// slot's morph time in seconds.
const FactoryCells kStereoCells = {
    {"      0", "      1", "   1000", "   1000", "   1000", "   1000", "   1000", "      1", "     90", "     90",
     "     90", "     90", "     90", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "      1", "    100", "    101", "    102", "    104", "    105", "     .9", "    100", "    100",
     "    100", "    100", "    100", "     .4", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    .67", "    100", "    101", "    102", "    104", "    105", "    .94", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    .77", "     45", "     75", "    127", "     61", "     49", "     .8", "     92", "     92",
     "     94", "     91", "     89", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    1.5", "     50", "    100", "    150", "    200", "    250", "     .8", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"    -20", "    1.5", "     50", "    100", "    150", "    200", "    250", "    .99", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"    -10", "    1.5", "     50", "    100", "    150", "    200", "    250", "    .88", "    100", "    100",
     "    100", "    100", "    100", "    .39", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"     -6", "      2", "    200", "    400", "    600", "    800", "   1000", "    .95", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    .98", "   4560", "   2530", "   3285", "   7696", "   4117", "    .99", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    .38", "    100", "    195", "    480", "   2005", "  10300", "    .98", "    100", "    100",
     "    100", "   99.7", "   99.7", "    1.2", "   6111", "  10350", "  14352", "  16470", "  18117", "      1"},
    {"      0", "    .38", "    100", "    195", "    480", "   2005", "  10300", "     .8", "    100", "    100",
     "    100", "   99.7", "   99.7", "    1.2", "   6111", "  10350", "  14352", "  16470", "  18117", "      1"},
    {"    -12", "      1", "     45", "     93", "    186", "    234", "    328", "    .98", "     98", "     99",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"    -10", "      1", "     45", "     45", "     45", "     45", "     45", "    .98", "     98", "     98",
     "     98", "     98", "     98", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "      1", "    507", "    457", "    409", "    562", "    644", "    .96", "    100", "    100",
     "    100", "    100", "    100", "    1.1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "      1", "   1190", "    867", "    777", "   1312", "   1834", "    .98", "    100", "    100",
     "    100", "    100", "    100", "    1.1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
    {"      0", "    1.2", "    200", "    320", "    440", "    560", "    680", "    .92", "    100", "    100",
     "    100", "    100", "    100", "      1", "  20000", "  20000", "  20000", "  20000", "  20000", "      1"},
};

// The mono build differs in three " Volume " cells.
struct VolumeCell {
    // Index of the slot row in kStereoCells whose column 0 is replaced.
    int row;
    // Text copied over that row's " Volume " cell, kFactoryCellSize bytes.
    const char* text;
};
// Rows 7, 9 and 15 are the only cells where the mono table differs from the stereo one.
constexpr VolumeCell kMonoVolumeCells[] = {{7, "    -12"}, {9, "     -6"}, {15, "    -12"}};

// Fills the static table once, on the first call, through the lambda that initialises filled;
// later calls skip straight to the return. The result is a flat pointer shaped like
// &kStereoCells[0][0][0], so makeDescription treats both tables alike.
const char* monoCells() {
    static FactoryCells cells;
    static const bool filled = [] {
        std::memcpy(cells, kStereoCells, sizeof cells);
        // Column 0 is the " Volume " cell; every other cell of the row keeps its stereo text.
        for (const VolumeCell& c : kMonoVolumeCells) std::memcpy(cells[c.row][0], c.text, kFactoryCellSize);
        return true;
    }();
    (void)filled;
    // The array has static storage, so the pointer stays valid for the life of the description
    // that holds it.
    return &cells[0][0][0];
}

// Resonator values lie in the record and in a slot in host order: "mast del" (5) up to
// the last damping (22).
constexpr std::size_t resonatorOffset(std::int32_t param) { return 4u * static_cast<std::size_t>(param - kMasterDelay); }

// The order in which morphing and sliding hand values over: the three masters, " Volume ",
// each resonator's delay, feedback and damping, and "wet/dry" last.
constexpr int kMorphCount = 20;
// Any parameter other than master delay or master resonance maps to 2, so it must only be called
// with the three masters: kMasterFilter gives 2.
constexpr int morphOfMaster(std::int32_t param) {
    return param == kMasterDelay ? 0 : param == kMasterResonance ? 1 : 2;
}
constexpr int kMorphVolume = 3;
// Resonator k takes three adjacent morph positions after the volume; k = 4 gives 16, 17 and 18,
// leaving 19 for "wet/dry" and a total of 20.
constexpr int morphOfDelay(int k) { return 4 + 3 * k; }
constexpr int morphOfResonance(int k) { return 5 + 3 * k; }
constexpr int morphOfFilter(int k) { return 6 + 3 * k; }
constexpr int kMorphWetDry = 19;

// Column numbers within a factory row; delays fill 2..6, feedbacks 8..12 and dampings 14..18.
constexpr int kVolumeCell = 0;
constexpr int kMasterDelayCell = 1;
constexpr int kFirstDelayCell = 2;
constexpr int kMasterResonanceCell = 7;
constexpr int kFirstResonanceCell = 8;
constexpr int kMasterFilterCell = 13;
constexpr int kFirstFilterCell = 14;
constexpr int kTimeCell = 19;

// Wrapping the array lets makeCellRules return it by value to initialise a const object.
struct CellRules {
    CellRule rules[kCellsPerRow];
};

// Gives every column its morph position and parse function; for example column 9 (feedback of
// resonator 2) goes to morph 5 + 3·1 = 8 and is read with parseResonance.
CellRules makeCellRules() {
    // All 20 entries are assigned below (4 singles, 15 in the loop, the time cell), so none keeps
    // the zeroed value.
    CellRules r{};
    r.rules[kVolumeCell] = {kVolumeCell, kMorphVolume, parseVolume};
    r.rules[kMasterDelayCell] = {kMasterDelayCell, morphOfMaster(kMasterDelay), parseMasterDelay};
    r.rules[kMasterResonanceCell] = {kMasterResonanceCell, morphOfMaster(kMasterResonance), parseMasterResonance};
    r.rules[kMasterFilterCell] = {kMasterFilterCell, morphOfMaster(kMasterFilter), parseMasterFilter};
    for (int k = 0; k < kResonatorCount; ++k) {
        r.rules[kFirstDelayCell + k] = {kFirstDelayCell + k, morphOfDelay(k), parseDelay};
        r.rules[kFirstResonanceCell + k] = {kFirstResonanceCell + k, morphOfResonance(k), parseResonance};
        r.rules[kFirstFilterCell + k] = {kFirstFilterCell + k, morphOfFilter(k), parseFilter};
    }
    // The time column sets the slot's morph speed rather than a morph value, and is read as
    // seconds.
    r.rules[kTimeCell] = {kTimeCell, kSlotSpeedTarget, SecondsKind::parse};
    return r;
}

// Built once at static initialisation; both descriptions point into its array, which lives as long
// as the program.
const CellRules kCellRules = makeCellRules();

// A factory slot is fully wet.
const ConstantRule kConstants[] = {{kMorphWetDry, 1.0f}};

// Records where a parameter lives in the program record, and puts it at morph position j with its
// float's offset inside a slot; each morph position is written once by makeDescription.
void placeMorphValue(EffectDescription& d, int j, std::int32_t param, std::size_t recordOffset, std::size_t slotOffset) {
    d.recordField[param] = floatAt(recordOffset);
    d.morph[j] = {param, floatAt(slotOffset)};
}

EffectDescription makeDescription(const char* programName, const char* cells) {
    EffectDescription d;
    d.defaultProgramName = programName;
    d.numParams = kParamCount;
    d.presetIndex = kPreset;
    d.sliderIndex = kSuperSlide;
    d.speedIndex = kInterSpeed;
    d.loadSpeedIndex = kLoadSpeed;
    d.layout = standardLayout<KamoraRecord, KamoraSlot>();
    // Slider, speed and load-speed live at fixed record offsets outside the morphed values; load
    // speed is a flag, not a float.
    d.recordField[kSuperSlide] = floatAt(offsetof(KamoraRecord, slider));
    d.recordField[kInterSpeed] = floatAt(offsetof(KamoraRecord, speed));
    d.recordField[kLoadSpeed] = flagAt(offsetof(KamoraRecord, loadSpeed));

    d.morphCount = kMorphCount;
    // resonatorOffset adds 4 bytes per index above kMasterDelay, so parameters 5..22 map onto
    // values[0..17] in both record and slot; for example parameter 14 sits 4·9 = 36 bytes in, at
    // values[9].
    const std::size_t recordValues = offsetof(KamoraRecord, values);
    const std::size_t slotValues = offsetof(KamoraSlot, values);
    // Masters take morph positions 0, 1 and 2.
    for (std::int32_t master : {kMasterDelay, kMasterResonance, kMasterFilter})
        placeMorphValue(d, morphOfMaster(master), master, recordValues + resonatorOffset(master),
                        slotValues + resonatorOffset(master));
    // " Volume " sits outside the values array in both layouts, so it uses its own offsets rather
    // than resonatorOffset.
    placeMorphValue(d, kMorphVolume, kVolume, offsetof(KamoraRecord, volume), offsetof(KamoraSlot, volume));
    // Fills morph positions 4 to 18, three per resonator.
    for (int k = 0; k < kResonatorCount; ++k) {
        const std::int32_t delay = kFirstDelay + k;
        const std::int32_t res = kFirstResonance + k;
        const std::int32_t filter = kFirstFilter + k;
        placeMorphValue(d, morphOfDelay(k), delay, recordValues + resonatorOffset(delay),
                        slotValues + resonatorOffset(delay));
        placeMorphValue(d, morphOfResonance(k), res, recordValues + resonatorOffset(res),
                        slotValues + resonatorOffset(res));
        placeMorphValue(d, morphOfFilter(k), filter, recordValues + resonatorOffset(filter),
                        slotValues + resonatorOffset(filter));
    }
    // No factory cell carries "wet/dry"; its factory value comes from kConstants.
    placeMorphValue(d, kMorphWetDry, kWetDry, offsetof(KamoraRecord, wetDry), offsetof(KamoraSlot, wetDry));

    // Only "InterSpd" (bit 2, mask 4) can be synchronised.
    d.syncableMask = 1u << kInterSpeed;
    // kSlotCount rows of kCellsPerRow cells, read from one flat pointer.
    d.factory = {cells, kSlotCount, kCellsPerRow};
    d.cellRules = kCellRules.rules;
    d.cellRuleCount = kCellsPerRow;
    d.constants = kConstants;
    // One constant, so the count is 1.
    d.constantCount = static_cast<int>(sizeof kConstants / sizeof kConstants[0]);
    d.initialSlider = 0.0f;
    d.initialSpeed = 0.0f;
    // Size and reader of the earlier record, which has no synchronisation tables, so chunks in
    // that format can still be loaded.
    d.previous = {recordSizeWithoutTables<KamoraRecord, KamoraSlot>(), convertRecordWithoutTables<KamoraRecord, KamoraSlot>};
    return d;
}

}  // namespace

// Built on the first call and returned by reference ever after; the initialisation of a
// function-local static runs once even under concurrent calls.
const EffectDescription& kamoraStereoDescription() {
    static const EffectDescription description = makeDescription("Init KamoraStereo", &kStereoCells[0][0][0]);
    return description;
}

const EffectDescription& kamoraMonoDescription() {
    // Same builder as stereo, differing only in the program name and the cell table.
    static const EffectDescription description = makeDescription("Init Kamora", monoCells());
    return description;
}

// Only a count of exactly 1 selects mono; 2 and any other value give the stereo description.
const EffectDescription& kamoraDescription(int channels) {
    return channels == 1 ? kamoraMonoDescription() : kamoraStereoDescription();
}

}  // namespace orv::kamora
