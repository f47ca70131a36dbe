// The Stratel panels: each channel's pad of centre and bandwidth over its band view and
// edge faders, its gain beside them; presets, copy buttons and the mix on the right.
#include "effects/stratel/StratelLayout.h"
#include "resources/pictures/PanelDesigns.h"

namespace orv::pictures {

// Two channel sections stacked one above the other, labels prefixed L and R, and the title block
// at 8, 365 below them.
const PanelDesign& stratelStereoDesign() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The entry count comes from the layout array's size, and each label names its control
    // by number in that table.
    static const PanelDesign design{
        kStratelStereoLayout,
        sizeof kStratelStereoLayout / sizeof kStratelStereoLayout[0],
        {
            {{2, 2, 388, 168}, "left channel"},
            {{2, 169, 388, 334}, "right channel"},
        },
        {
            {17, "L Center", Side::Left},
            {18, "L BW", Side::Left},
            {8, "L High", Side::Inside},
            {9, "L Low", Side::Inside},
            {13, "L gain", Side::Above, 0, -1},
            {20, "R Center", Side::Left},
            {21, "R BW", Side::Left},
            {26, "R High", Side::Inside},
            {27, "R Low", Side::Inside},
            {23, "R gain", Side::Above, 0, -1},
            {3, "speedint", Side::Below},
            {37, "wet/dry", Side::Above},
        },
        {
            {"L p/r", 317, 30, true, true},
            {"R p/r", 317, 197, true, true},
            {"load speed", 396, 176},
            {"intslide", 21, 334},
        },
        8,
        365,
    };
    return design;
}

// A single band section, with the title at 8, 229.
const PanelDesign& stratelMonoDesign() {
    static const PanelDesign design{
        kStratelMonoLayout,
        sizeof kStratelMonoLayout / sizeof kStratelMonoLayout[0],
        {
            {{2, 2, 392, 197}, "band"},
        },
        {
            {17, "Center Freq", Side::Left},
            {18, "Bandwidth", Side::Left},
            {8, "High Pass", Side::Inside},
            {9, "Low Pass", Side::Inside},
            {13, "gain", Side::Above, 0, -1},
            {21, "wet/dry", Side::Above, 0, -1},
        },
        {
            {"speedint", 404, 198},
            {"intslide", 30, 198},
        },
        8,
        229,
    };
    return design;
}

}  // namespace orv::pictures
