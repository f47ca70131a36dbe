// The four views of one channel's band: its upper and lower edges (High, Low) and the
// derived centre and width (Center, BW), all normalised. Setting any one of them gives
// the new set of four: an edge never crosses the other, and a centre or width places
// both edges symmetrically around the centre, each held to 0..1 on its own.
#pragma once

#include "presets/ValueKinds.h"

namespace orv::stratel {

struct BandEdges {
    float high = 0.0f;
    float low = 0.0f;
    float center = 0.0f;
    float bw = 0.0f;

    // Centre and width that follow from the two edges.
    static BandEdges fromEdges(float high, float low) {
        return {high, low, clamp01((high + low) * 0.5f), clamp01(high - low)};
    }

    // A High below Low is raised to Low.
    BandEdges withHigh(float value) const { return fromEdges(value < low ? low : value, low); }
    // A Low above High is lowered to High.
    BandEdges withLow(float value) const { return fromEdges(high, value > high ? high : value); }
    // The width stays; the centre is not recomputed after the edges are clamped.
    BandEdges withCenter(float value) const { return aroundCenter(value, bw); }
    // The centre stays; the width is not recomputed after the edges are clamped.
    BandEdges withBandwidth(float value) const { return aroundCenter(center, value); }

private:
    static BandEdges aroundCenter(float center, float bw) {
        return {clamp01((2.0f * center + bw) * 0.5f), clamp01((2.0f * center - bw) * 0.5f), center, bw};
    }
};

}  // namespace orv::stratel
