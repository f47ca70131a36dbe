/*
 * Fills one EffectDescription for the program engine: where each parameter lives in ScatraRecord,
 * which values morph between preset slots through their floats in ScatraSlot, the factory table
 * read as text cells with a parser per column, the fixed fully-wet mix, and the converter for
 * records of the earlier size. scatraDescription builds the mono and stereo copies once and hands
 * out references to them.
 */
#include "effects/scatra/ScatraDescription.h"

#include <cstddef>
#include <cstring>

#include "effects/scatra/ScatraParameters.h"
#include "effects/scatra/ScatraRecord.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"

namespace orv::scatra {

namespace {

// Columns per factory row; the rules below name each column from 0 to 10 exactly once.
constexpr int kCells = 11;

// Sixteen rows, one per preset slot: fragment (ms), envelope (%), delay (ms), inipitch and
// finpitch (semitones), ranpitch, feedback, density, stereo (%), gain (dB), slide time (s).
const char kFactoryCells[kSlotCount][kCells][kFactoryCellSize] = {
    {"    100", "     50", "      0", "      0", "      0", "      0", "      0", "    100", "    100", "      0", "      1"},
    {"    700", "    100", "      1", "      0", "      0", "      0", "      0", "    100", "    100", "      0", "      1"},
    {"    700", "     37", "     20", "      0", "      0", "      0", "      0", "    100", "    100", "      0", "      1"},
    {"    680", "    100", "      0", "      0", "      0", "      1", "      0", "    100", "    100", "      0", "      1"},
    {"    680", "    100", "      0", "      0", "      0", "    0.1", "      0", "    100", "    100", "      0", "      1"},
    {"    680", "    100", "     12", "      0", "      0", "      2", "      0", "    100", "     40", "      0", "      1"},
    {"    238", "    100", "      0", "     -5", "     -5", "      0", "      0", "    100", "     40", "      0", "      1"},
    {"    238", "    100", "      0", "    -12", "    -12", "      0", "      0", "    100", "     40", "      0", "      1"},
    {"    147", "     20", "    500", "      0", "      0", "      0", "      0", "    100", "     40", "      0", "      1"},
    {"     20", "     20", "    660", "      0", "      0", "      0", "      0", "     33", "     40", "      0", "      1"},
    {"    5.5", "    100", "    0.4", "      0", "      0", "      0", "      0", "    100", "     40", "      0", "      1"},
    {"     45", "      9", "    630", "      0", "      0", "     25", "      0", "    100", "    100", "      0", "      1"},
    {"    0.5", "    100", "    680", "      0", "      0", "      0", "      0", "    100", "    100", "      0", "      1"},
    {"    500", "      7", "    680", "    -12", "     12", "      0", "      0", "    100", "     40", "      0", "      1"},
    {"    680", "     46", "      0", "      8", "     -5", "    100", "      0", "     35", "    100", "      0", "      1"},
    {"    114", "     60", "    680", "     12", "    -12", "    100", "      0", "     73", "    100", "      0", "      1"},
};

// Each rule names a column, the parameter or slot field it fills and the parser for its text;
// column 10 fills the slot's speed target rather than a sound value.
const CellRule kCellRules[] = {
    {0, Fragment, parseFragment},        {1, Envelope, PercentKind::parse}, {2, Delay, parseDelay},
    {3, IniPitch, parsePitch},           {4, FinPitch, parsePitch},         {5, RanPitch, PercentKind::parse},
    {6, Feedback, PercentKind::parse},   {7, Density, PercentKind::parse},  {8, Stereo, PercentKind::parse},
    {9, Gain, parseGain},                {10, kSlotSpeedTarget, SecondsKind::parse},
};

// Every slot and fresh program plays fully wet.
const ConstantRule kConstants[] = {{WetDry, 1.0f}};

EffectDescription makeDescription(const char* programName) {
    EffectDescription d;
    d.defaultProgramName = programName;
    d.numParams = kParamCount;
    d.presetIndex = kPreset;
    d.sliderIndex = kSlider;
    d.speedIndex = kSpeed;
    d.loadSpeedIndex = kLoadSpeed;
    d.layout = standardLayout<ScatraRecord, ScatraSlot>();
    // Slider, speed, the load-speed flag and wet/dry are placed by their offsets in ScatraRecord;
    // the load-speed field is read as a flag, the others as floats.
    d.recordField[kSlider] = floatAt(offsetof(ScatraRecord, slider));
    d.recordField[kSpeed] = floatAt(offsetof(ScatraRecord, speed));
    d.recordField[kLoadSpeed] = flagAt(offsetof(ScatraRecord, loadSpeed));
    d.recordField[kWetDry] = floatAt(offsetof(ScatraRecord, wetDry));
    // The other nine values and the gain lie in the record's first ten words, in morph order.
    for (int id = 0; id < WetDry; ++id) d.recordField[paramOfValue(id)] = floatAt(4u * static_cast<unsigned>(id));
    // Morph entry id pairs the value's parameter with the float 4 * id bytes into the slot's
    // values, so id 3 sits 12 bytes in.
    d.morphCount = kValueCount;
    for (int id = 0; id < kValueCount; ++id)
        d.morph[id] = {paramOfValue(id), floatAt(offsetof(ScatraSlot, values) + 4u * static_cast<unsigned>(id))};
    // Only the speed parameter has its bit set, so it alone is synchronisable.
    d.syncableMask = 1u << kSpeed;
    // The table goes over flattened, as its first character plus row and column counts, each cell
    // kFactoryCellSize characters long.
    d.factory = {&kFactoryCells[0][0][0], kSlotCount, kCells};
    d.cellRules = kCellRules;
    // Counts come from the array sizes, so an entry added to either array is counted with no
    // further edit.
    d.cellRuleCount = static_cast<int>(sizeof kCellRules / sizeof kCellRules[0]);
    d.constants = kConstants;
    d.constantCount = static_cast<int>(sizeof kConstants / sizeof kConstants[0]);
    // A fresh program starts with slider and speed at 0.
    d.initialSlider = 0.0f;
    d.initialSpeed = 0.0f;
    d.previous = {kEarlierRecordSize, convertRecordWithoutTables<ScatraRecord, ScatraSlot>};
    return d;
}

}  // namespace

// Function-local statics are built once, on the first call, with thread-safe initialisation, and
// live until the program ends; any input count other than 1, such as 0 or 2, gets the stereo
// description.
const EffectDescription& scatraDescription(int inputs) {
    static const EffectDescription stereo = makeDescription("Init ScatraStereo");
    static const EffectDescription mono = makeDescription("Init Scatra");
    return inputs == 1 ? mono : stereo;
}

}  // namespace orv::scatra
