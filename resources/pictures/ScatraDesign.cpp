// The Scatra panel: levels and the fragment views of the two voice pairs on top, the pad
// of delay and fragment length on the left, the fragment, pitch and feedback faders on
// the right.
#include "effects/scatra/ScatraLayout.h"
#include "resources/pictures/PanelDesigns.h"

namespace orv::pictures {

const PanelDesign& scatraDesign() {
    static const PanelDesign design{
        kScatraLayout,
        sizeof kScatraLayout / sizeof kScatraLayout[0],
        {
            {{2, 2, 233, 39}, "levels"},
            {{237, 2, 445, 39}, nullptr},
            {{237, 41, 445, 91}, "fragment"},
            {{237, 91, 445, 137}, "pitch"},
            {{237, 137, 445, 188}, "feedback"},
        },
        {
            {27, "gain", Side::Inside},
            {33, "wet/dry", Side::Inside},
            {8, "fragment", Side::Left},
            {9, "envelope", Side::Left},
            {10, "delay", Side::Left},
            {11, "inipitch", Side::Left, 0, 0, "st"},
            {12, "finpitch", Side::Left, 0, 0, "st"},
            {13, "ranpitch", Side::Left},
            {14, "feedback", Side::Left},
            {15, "density", Side::Left},
            {16, "stereo", Side::Left},
            {3, "speedint", Side::Below},
        },
        {
            {"L", 241, 8},
            {"R", 241, 23},
            {"fragment", 17, 45, false, true},
            {"delay", 226, 174, true, true},
            {"load speed", 440, 198},
            {"intslide", 30, 198},
        },
        8,
        229,
    };
    return design;
}

}  // namespace orv::pictures
