/*
 * Builds the program-engine descriptions of the stereo and mono builds. Each description maps
 * parameters to record fields, pairs each morph entry with a parameter and a slot field, and ties
 * factory-row cells to parsing rules and morph targets. It also names the hook that derives centre
 * and width from the edges, and the converter for the earlier record format. The factory rules,
 * the mono rows and each description are function-local statics, built once on first use. A
 * description keeps pointers into its rules and rows, so those must live at least as long as it
 * does.
 */
#include "effects/stratel/StratelDescription.h"

#include <cstddef>
#include <cstring>

#include "effects/stratel/BandEdges.h"
#include "effects/stratel/StratelParameters.h"
#include "effects/stratel/StratelRecord.h"
#include "presets/ProgramRecords.h"
#include "presets/ValueKinds.h"

namespace orv::stratel {

namespace {

// Stereo row: four cells for each channel plus one slide-time cell (2·4 + 1 = 9). Mono row: 4 + 1
// = 5.
constexpr int kStereoCells = 9;
constexpr int kMonoCells = 5;
constexpr int kCellsPerChannel = 4;  // High (Hz), Low (Hz), gain (dB), mode
constexpr int kHighCell = 0;
constexpr int kLowCell = 1;
constexpr int kGainCell = 2;
constexpr int kModeCell = 3;

// The stereo rows, one per preset slot: L High, L Low, L gain, L mode, the same for R,
// and the slide time in seconds. A mode cell is " pass" or " rejt".
const char kStereoRows[kSlotCount][kStereoCells][kFactoryCellSize] = {
    {"   4000", "    300", "      0", " pass", "   4000", "    300", "      0", " pass", "      1"},
    {"    200", "     22", "      0", " pass", "    200", "     22", "      0", " pass", "      1"},
    {"   1000", "     22", "      0", " pass", "  22050", "   1000", "      0", " pass", "      1"},
    {"  22050", "   1000", "      0", " pass", "   1000", "     22", "      0", " pass", "      1"},
    {"  22050", "   5000", "      0", " pass", "  22050", "   5000", "      0", " pass", "      1"},
    {"   4000", "    400", "      0", " rejt", "   4000", "    400", "      0", " rejt", "      1"},
    {"    300", "    300", "      0", " pass", "    300", "    300", "      0", " pass", "      1"},
    {"   6000", "   6000", "      0", " pass", "   6000", "   6000", "      0", " pass", "      1"},
    {"  22050", "   6102", "     12", " pass", "  22050", "   6102", "     12", " pass", "      1"},
    {"    557", "    467", "     12", " pass", "    557", "    467", "     12", " pass", "      1"},
    {"   5626", "     77", "     12", " rejt", "   5626", "     77", "     12", " rejt", "      1"},
    {"   9155", "   7784", "     12", " rejt", "   9155", "   7784", "     12", " rejt", "      1"},
    {"  12327", "   4982", "     12", " pass", "  12327", "   4982", "     12", " pass", "      1"},
    {"    272", "    254", "     12", " pass", "    272", "    254", "     12", " pass", "      1"},
    {"   1643", "   1536", "     12", " pass", "   1643", "   1536", "     12", " pass", "      1"},
    {"    112", "     22", "     12", " pass", "    112", "     22", "     12", " pass", "      1"},
};

// A mono row is the L half of the stereo row with the same slide time.
using MonoRows = char[kSlotCount][kMonoCells][kFactoryCellSize];
// The mono rows are built from the stereo table on the first call only. Static initialisation of
// `filled` runs the lambda once, and C++ makes that once-only even across threads. Later calls
// return the same flat array of slots × cells × cell size, the layout `factory` expects.
const char* monoRows() {
    static MonoRows rows;
    static const bool filled = [] {
        for (int r = 0; r < kSlotCount; ++r) {
            // The cells of a row are contiguous, so one copy of four cell widths takes L High, L
            // Low, L gain and L mode.
            std::memcpy(rows[r], kStereoRows[r], kCellsPerChannel * kFactoryCellSize);
            // Stereo cell 8 (the slide time) becomes mono cell 4.
            std::memcpy(rows[r][kCellsPerChannel], kStereoRows[r][kStereoCells - 1], kFactoryCellSize);
        }
        return true;
    }();
    (void)filled;
    return &rows[0][0][0];
}

// Where one channel's values lie in a record and in a slot.
struct ChannelPlaces {
    // The first six are byte offsets into a record and the last four into a slot. Slots hold no
    // centre or width.
    std::size_t high, low, center, bw, reject, gain;
    std::size_t slotHigh, slotLow, slotReject, slotGain;
};

constexpr ChannelPlaces kStereoPlaces[2] = {
    {offsetof(StereoRecord, lHigh), offsetof(StereoRecord, lLow), offsetof(StereoRecord, lCenter),
     offsetof(StereoRecord, lBw), offsetof(StereoRecord, lReject), offsetof(StereoRecord, lGain),
     offsetof(StereoSlot, lHigh), offsetof(StereoSlot, lLow), offsetof(StereoSlot, lReject),
     offsetof(StereoSlot, lGain)},
    {offsetof(StereoRecord, rHigh), offsetof(StereoRecord, rLow), offsetof(StereoRecord, rCenter),
     offsetof(StereoRecord, rBw), offsetof(StereoRecord, rReject), offsetof(StereoRecord, rGain),
     offsetof(StereoSlot, rHigh), offsetof(StereoSlot, rLow), offsetof(StereoSlot, rReject),
     offsetof(StereoSlot, rGain)},
};

constexpr ChannelPlaces kMonoPlaces = {offsetof(MonoRecord, high),  offsetof(MonoRecord, low),
                                       offsetof(MonoRecord, center), offsetof(MonoRecord, bw),
                                       offsetof(MonoRecord, reject), offsetof(MonoRecord, gain),
                                       offsetof(MonoSlot, high),     offsetof(MonoSlot, low),
                                       offsetof(MonoSlot, reject),   offsetof(MonoSlot, gain)};

// Any channel count other than 2 gets the mono places, whatever `channel` is. For stereo,
// `channel` must be 0 or 1.
const ChannelPlaces& placesOf(int channels, int channel) {
    return channels == 2 ? kStereoPlaces[channel] : kMonoPlaces;
}

// A fresh program's centres and widths follow from its edges.
template <int Channels>
void completeRecord(unsigned char* record) {
    // Each channel's edges are read first, and the centre and width derived from them are then
    // written back into the same record.
    for (int c = 0; c < Channels; ++c) {
        const ChannelPlaces& at = placesOf(Channels, c);
        const BandEdges edges = BandEdges::fromEdges(readField(record, floatAt(at.high)), readField(record, floatAt(at.low)));
        writeField(record, floatAt(at.center), edges.center);
        writeField(record, floatAt(at.bw), edges.bw);
    }
}

// The earlier stereo slot's first ten words (state, values, speed, reject flags) are a
// slot's; its last two words are not carried over.
void convertEarlierStereo(const unsigned char* earlier, unsigned char* record) {
    // Bytes before `sync` sit at the same place in both formats. Fields from `sync` up to the
    // slots, and each slot's `padding`, are not written here.
    constexpr std::size_t head = offsetof(StereoRecord, sync);
    std::memcpy(record, earlier, head);
    // Earlier slots are packed at kEarlierStereoSlotSize apart, right after the head, but are
    // copied into slots spaced at sizeof(StereoSlot).
    for (int k = 0; k < kSlotCount; ++k)
        std::memcpy(record + offsetof(StereoRecord, slots) + k * sizeof(StereoSlot),
                    earlier + head + k * kEarlierStereoSlotSize, offsetof(StereoSlot, padding));
    // The name follows the last earlier slot.
    std::memcpy(record + offsetof(StereoRecord, name), earlier + head + kSlotCount * kEarlierStereoSlotSize,
                kProgramNameSize);
}

// `cells` is sized for the stereo row. The mono build fills only 5 entries, and `count` says how
// many are valid.
struct FactoryRules {
    CellRule cells[kStereoCells];
    int count = 0;
    ConstantRule wetDry;
};

// Cell order (High, Low, gain, mode) differs from morph order (High, Low, reject, gain). For
// stereo channel 1, cells 4, 5, 6 and 7 go to morph targets 4, 5, 7 and 6.
FactoryRules makeFactoryRules(int channels) {
    FactoryRules r{};
    for (int c = 0; c < channels; ++c) {
        const int cell = kCellsPerChannel * c;
        const int morph = kMorphPerChannel * c;
        r.cells[r.count++] = {cell + kHighCell, morph + kMorphHigh, parseFrequency};
        r.cells[r.count++] = {cell + kLowCell, morph + kMorphLow, parseFrequency};
        r.cells[r.count++] = {cell + kGainCell, morph + kMorphGain, parseGain};
        r.cells[r.count++] = {cell + kModeCell, morph + kMorphReject, parseMode};
    }
    // The slide-time cell sits at 4·channels: cell 8 in stereo, cell 4 in mono.
    r.cells[r.count++] = {kCellsPerChannel * channels, kSlotSpeedTarget, SecondsKind::parse};
    // Every factory slot and fresh program is fully wet.
    r.wetDry = {morphWetDry(channels), 1.0f};
    return r;
}

// `rules` is kept by pointer (`cellRules`, `constants`), not copied, so the caller must keep it
// alive. Both callers use a function static.
template <class Record, class Slot, int Channels>
EffectDescription makeDescription(const char* programName, const char* rows, const FactoryRules& rules,
                                  PreviousFormat previous) {
    EffectDescription d;
    d.defaultProgramName = programName;
    d.numParams = paramCount(Channels);
    d.presetIndex = kPreset;
    d.sliderIndex = kSlider;
    d.speedIndex = kSpeed;
    d.loadSpeedIndex = loadSpeedIndex(Channels);
    d.layout = standardLayout<Record, Slot>();
    d.recordField[kSlider] = floatAt(offsetof(Record, slider));
    d.recordField[kSpeed] = floatAt(offsetof(Record, speed));
    d.recordField[d.loadSpeedIndex] = flagAt(offsetof(Record, loadSpeed));
    d.recordField[kWetDry] = floatAt(offsetof(Record, wetDry));
    for (int c = 0; c < Channels; ++c) {
        const ChannelPlaces& at = placesOf(Channels, c);
        d.recordField[channelParam(c, kGainOffset)] = floatAt(at.gain);
        d.recordField[channelParam(c, kHighOffset)] = floatAt(at.high);
        d.recordField[channelParam(c, kLowOffset)] = floatAt(at.low);
        d.recordField[channelParam(c, kCenterOffset)] = floatAt(at.center);
        d.recordField[channelParam(c, kBandwidthOffset)] = floatAt(at.bw);
        d.recordField[channelParam(c, kRejectOffset)] = flagAt(at.reject);
        const int m = kMorphPerChannel * c;
        d.morph[m + kMorphHigh] = {channelParam(c, kHighOffset), floatAt(at.slotHigh)};
        d.morph[m + kMorphLow] = {channelParam(c, kLowOffset), floatAt(at.slotLow)};
        d.morph[m + kMorphReject] = {channelParam(c, kRejectOffset), flagAt(at.slotReject)};
        d.morph[m + kMorphGain] = {channelParam(c, kGainOffset), floatAt(at.slotGain)};
    }
    // The wet/dry entry follows every channel's four entries. That makes morphCount 9 in stereo
    // and 5 in mono.
    d.morph[morphWetDry(Channels)] = {kWetDry, floatAt(offsetof(Slot, wetDry))};
    d.morphCount = morphWetDry(Channels) + 1;
    // Only the `kSpeed` bit is set, so no other parameter can be synchronised.
    d.syncableMask = 1u << kSpeed;
    d.factory = {rows, kSlotCount, Channels == 2 ? kStereoCells : kMonoCells};
    d.cellRules = rules.cells;
    d.cellRuleCount = rules.count;
    d.constants = &rules.wetDry;
    d.constantCount = 1;
    d.initialSlider = 0.0f;
    d.initialSpeed = 0.0f;
    d.completeRecord = completeRecord<Channels>;
    d.previous = previous;
    return d;
}

}  // namespace

// `rules` is a static declared before `description`. It is therefore built first and destroyed
// after, so the pointers the description holds stay valid.
const EffectDescription& stereoDescription() {
    static const FactoryRules rules = makeFactoryRules(2);
    static const EffectDescription description = [] {
        EffectDescription d = makeDescription<StereoRecord, StereoSlot, 2>(
            "Init Stratel Stereo", &kStereoRows[0][0][0], rules, {kEarlierStereoRecordSize, convertEarlierStereo});
        // Only the stereo record has a link field.
        d.recordField[kLink] = flagAt(offsetof(StereoRecord, link));
        return d;
    }();
    return description;
}

const EffectDescription& monoDescription() {
    static const FactoryRules rules = makeFactoryRules(1);
    static const EffectDescription description = makeDescription<MonoRecord, MonoSlot, 1>(
        "Init Stratel", monoRows(), rules, {kEarlierMonoRecordSize, convertRecordWithoutTables<MonoRecord, MonoSlot>});
    return description;
}

// Only 1 selects mono. Every other count, 0 included, gets the stereo description.
const EffectDescription& stratelDescription(int channels) {
    return channels == 1 ? monoDescription() : stereoDescription();
}

}  // namespace orv::stratel
