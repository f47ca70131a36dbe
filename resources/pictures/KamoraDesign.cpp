// The Kamora panel: input volume, mix and level meter on top, the master row and the
// five resonators below it, each with its delay, feedback and damping.
#include "effects/kamora/KamoraLayout.h"
#include "resources/pictures/PanelDesigns.h"

namespace orv::pictures {

// Returns a PanelDesign made once, on the first call, with members in aggregate order as in
// helicorDesign.
const PanelDesign& kamoraDesign() {
    // The static is initialised once and its members omitted from a brace entry are
    // value-initialised. That is why only "masters" passes false, and only the three master
    // captions, the filters and "InterSpd" fill fields after the side.
    static const PanelDesign design{
        kKamoraLayout,
        sizeof kKamoraLayout / sizeof kKamoraLayout[0],
        {
            {{2, 29, 501, 62}, "masters", false},
            {{1, 63, 501, 150}, "resonators 1-5"},
        },
        {
            {2, "Volume", Side::Left},
            {50, "wet/dry", Side::Left},
            {10, "mast del", Side::Above, 0, 0, "x"},
            {16, "mast res", Side::Above, 0, 0, "x"},
            {22, "mast fil", Side::Above, 0, 0, "x"},
            {11, "del 1", Side::Left},
            {12, "del 2", Side::Left},
            {13, "del 3", Side::Left},
            {14, "del 4", Side::Left},
            {15, "del 5", Side::Left},
            {17, "res 1", Side::Left},
            {18, "res 2", Side::Left},
            {19, "res 3", Side::Left},
            {20, "res 4", Side::Left},
            {21, "res 5", Side::Left},
            {23, "filter 1", Side::Left, 2},
            {24, "filter 2", Side::Left, 2},
            {25, "filter 3", Side::Left, 2},
            {26, "filter 4", Side::Left, 2},
            {27, "filter 5", Side::Left, 2},
            {5, "InterSpd", Side::Below, 0, -2},
        },
        {
            {"level", 360, 15, true},
            {"load speed", 496, 156},
            {"SuperS", 35, 156},
        },
        8,
        190,
    };
    // Every call returns the same object.
    return design;
}

}  // namespace orv::pictures
