/*
 * Implements both Stratel builds over the program engine, once for one channel and once for two.
 * Host and panel writes arrive in setEffectParameter. It stores the normalised value, rebuilds the
 * channel's BandEdges from its stored values with one field replaced, and pushes the result into
 * the BandFilter. For a channel parameter in a linked stereo build, it then repeats the write on
 * the other channel. deriveAllParameters pushes a whole program into the filter at once, and
 * processBlock hands audio straight to it.
 */
#include "effects/stratel/StratelEffect.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "core/construction.h"
#include "effects/stratel/StratelDescription.h"
#include "effects/stratel/StratelEditor.h"
#include "effects/stratel/StratelParameters.h"
#include "gui/editor/EditorFactory.h"
#include "presets/ValueKinds.h"
#include "resources/coefficients/loader/band_filter_tables.h"

namespace orv::stratel {

// Any step can end construction early. finishConstruction is reached only when the buffers are
// ready, the tables load and the editor is adopted. A table failure is the only exit here that
// marks construction failed.
template <int Channels>
StratelEffect<Channels>::StratelEffect(vst2::audioMasterCallback master, const EffectIdentity& id)
    : myProgramEffect(master, kProgramCount, stratelDescription(Channels)) {
    if (!myProgramEffect::buffersReady()) return;
    // Both tables are converted at every construction; without them there is no filter.
    if (!loadBandFilterTables()) {
        markConstructionFailed();
        return;
    }
    declareIdentity(id);
    using Panel = std::conditional_t<Channels == 2, StratelStereoEditor, StratelEditor>;
    if (!adoptEditor(makeEditor<Panel>(this))) return;
    // The filter is reset and its noise restarted while the effect is suspended, before
    // construction is declared finished.
    suspend();
    filter.reset();
    filter.restartNoise();
    finishConstruction();
}

template <int Channels>
StratelEffect<Channels>::~StratelEffect() {
    // Marks the effect busy before the members, the filter among them, are destroyed.
    markBusy();
}

template <int Channels>
void StratelEffect<Channels>::getParameterName(int32 index, char* text) {
    std::snprintf(text, kTextCapacity, "%s", parameterName(Channels, index));
}

template <int Channels>
void StratelEffect<Channels>::getParameterDisplay(int32 index, char* text) {
    // The stereo build shows no text for its load-speed switch.
    if (Channels == 2 && index == kStereoLoadSpeed) {
        text[0] = '\0';
        return;
    }
    // A text the framework writes itself takes precedence; otherwise the text comes from the live
    // value through displayValue.
    if (frameworkDisplay(index, text)) return;
    displayValue(Channels, index, liveValue(index), text);
}

template <int Channels>
float StratelEffect<Channels>::getParameterDefault(int32 index) {
    return parameterDefault(Channels, index);
}

template <int Channels>
float StratelEffect<Channels>::getParameter(int32 index) {
    // The link is answered as 1 or 0 from the program record, not from the engine's stored value.
    if (Channels == 2 && index == kLink) return linked() ? 1.0f : 0.0f;
    return myProgramEffect::getParameter(index);
}

template <int Channels>
bool StratelEffect<Channels>::linked() const {
    // A missing record reads as unlinked, and the mono build is never linked, whatever its record
    // holds.
    const unsigned char* record = programRecord(curProgram);
    return Channels == 2 && record && readField(record, description().recordField[kLink]) != 0.0f;
}

template <int Channels>
void StratelEffect<Channels>::applyValues(const float* values) {
    // Only the first morphCount values are copied, so that count must not exceed kMaxMorphValues;
    // the caller's array is left unchanged.
    const int count = description().morphCount;
    float taken[kMaxMorphValues];
    for (int j = 0; j < count; ++j) taken[j] = values[j];
    for (int c = 0; c < Channels; ++c) {
        float& reject = taken[kMorphPerChannel * c + kMorphReject];
        // Clamping and then truncating gives 1 only at the reject end itself: a morph at 0.7 gives
        // 0 (pass), and 1.0 gives 1.
        reject = std::trunc(clamp01(reject));
    }
    myProgramEffect::applyValues(taken);
}

template <int Channels>
BandEdges StratelEffect<Channels>::band(int channel) const {
    return {liveValue(channelParam(channel, kHighOffset)), liveValue(channelParam(channel, kLowOffset)),
            liveValue(channelParam(channel, kCenterOffset)), liveValue(channelParam(channel, kBandwidthOffset))};
}

template <int Channels>
void StratelEffect<Channels>::setBand(int channel, const BandEdges& edges) {
    // All four values are stored, but only the two edges reach the filter.
    storeValue(channelParam(channel, kHighOffset), edges.high);
    storeValue(channelParam(channel, kLowOffset), edges.low);
    storeValue(channelParam(channel, kCenterOffset), edges.center);
    storeValue(channelParam(channel, kBandwidthOffset), edges.bw);
    filter.setHighEdge(channel, edges.high);
    filter.setLowEdge(channel, edges.low);
}

template <int Channels>
void StratelEffect<Channels>::setEffectParameter(int32 index, float value) {
    const int channel = channelOf(Channels, index);
    switch (roleOf(Channels, index)) {
    case Role::High:
        // Each band role rebuilds the whole band from the stored values with one field replaced,
        // and setBand then stores all four.
        setBand(channel, band(channel).withHigh(value));
        break;
    case Role::Low:
        setBand(channel, band(channel).withLow(value));
        break;
    case Role::Center:
        setBand(channel, band(channel).withCenter(value));
        break;
    case Role::Bandwidth:
        setBand(channel, band(channel).withBandwidth(value));
        break;
    case Role::Reject: {
        // A value of 0.5 stores 1 (reject), while 0.49 stores 0 (pass).
        const float flag = value < 0.5f ? 0.0f : 1.0f;
        storeValue(index, flag);
        filter.setReject(channel, flag != 0.0f);
        break;
    }
    case Role::Gain:
        storeValue(index, value);
        filter.setGain(channel, value);
        break;
    // The mix has no channel in the filter, so it returns before mirroring.
    case Role::WetDry:
        storeValue(index, value);
        filter.setMix(value);
        return;
    case Role::Link:
        // On only at 1: 0.99 from an automation curve leaves it off.
        storeValue(index, std::trunc(value));
        return;
    default:
        // Indexes 17 to 19 of the stereo build have no effect.
        return;
    }
    // Only the six channel roles reach this point, and the raw value, not the rebuilt band, goes
    // to the other channel.
    mirror(index, value);
}

template <int Channels>
void StratelEffect<Channels>::mirror(int32 index, float value) {
    // The guard is 0 during the nested write, so if that write leads back here it stops at once
    // and a value crosses only once.
    if (!linked() || linkGuard != 1) return;
    linkGuard = 0;
    // Left and right indexes are six apart: L High 5 goes to R High 11, and R BW 14 goes to L BW
    // 8.
    setParameter(index < kRightFirst ? index + kChannelParams : index - kChannelParams, value);
    linkGuard = 1;
}

template <int Channels>
void StratelEffect<Channels>::deriveAllParameters() {
    for (int c = 0; c < Channels; ++c) {
        const BandEdges current = band(c);
        // The band is rebuilt from its two edges alone, so the stored centre and bandwidth are
        // recomputed from high and low.
        setBand(c, BandEdges::fromEdges(current.high, current.low));
        // Here any nonzero stored reject counts as on, whereas a host write uses the 0.5
        // threshold.
        filter.setReject(c, liveValue(channelParam(c, kRejectOffset)) != 0.0f);
        filter.setGain(c, liveValue(channelParam(c, kGainOffset)));
    }
    filter.setMix(liveValue(kWetDry));
}

template <int Channels>
float StratelEffect<Channels>::syncedValue(int32 index, float durationMs) {
    // Only the speed parameter takes a synchronised duration as seconds; every other index goes to
    // the engine.
    if (index != kSpeed) return myProgramEffect::syncedValue(index, durationMs);
    return SecondsKind::fromTypedDuration(durationMs);
}

template <int Channels>
float StratelEffect<Channels>::sanitizedValue(int32 index, float value) {
    // Edges outside 0..1 would select rows outside the tables, gains beyond 1 overflow.
    return clamp01(myProgramEffect::sanitizedValue(index, value));
}

template <int Channels>
void StratelEffect<Channels>::processBlock(float** inputs, float** outputs, int32 frames, bool replacing) {
    filter.process(inputs, outputs, frames, replacing);
}

// Both builds are instantiated here, and the header's extern declarations keep other files from
// instantiating them again.
template class StratelEffect<1>;
template class StratelEffect<2>;

}  // namespace orv::stratel
