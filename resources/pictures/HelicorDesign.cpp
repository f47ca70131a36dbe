// The Helicor panel: the voices with the pad of their transpositions on the left, the
// modulation and feedback sections on the right, presets along the right and the bottom.
#include "effects/helicor/HelicorLayout.h"
#include "resources/pictures/PanelDesigns.h"

namespace orv::pictures {

// Returns a PanelDesign made once, on the first call. Its members are given in aggregate order, so
// entries must stay in the order of PanelDesign's declaration.
const PanelDesign& helicorDesign() {
    // A function-local static is initialised once and lives until program exit. The layout count
    // comes from sizeof, so it follows kHelicorLayout's length. Entries that omit trailing members
    // get them value-initialised: among the captions, only the two transpositions and the preset
    // set anything past the side.
    static const PanelDesign design{
        kHelicorLayout,
        sizeof kHelicorLayout / sizeof kHelicorLayout[0],
        {
            {{2, 123, 234, 184}, "voice 1"},
            {{2, 186, 234, 246}, "voice 2"},
            {{237, 16, 461, 136}, "modulation"},
            {{237, 137, 461, 229}, "feedback"},
        },
        {
            {8, "transp1", Side::Left, 0, 0, "st"},
            {9, "delay 1", Side::Left},
            {10, "gain 1", Side::Left},
            {11, "transp2", Side::Left, 0, 0, "st"},
            {12, "delay 2", Side::Left},
            {13, "gain 2", Side::Left},
            {14, "fr mod", Side::Left},
            {15, "amp mod", Side::Left},
            {16, "ph mod", Side::Left},
            {17, "fr ran", Side::Left},
            {18, "amp ran", Side::Left},
            {19, "smooth", Side::Left},
            {20, "feedback", Side::Left},
            {21, "stereo", Side::Left},
            {22, "direct", Side::Left},
            {23, "Xfade", Side::Left},
            {24, "window", Side::Left},
            {45, "pitch d.", Side::Left},
            {4, "preset", Side::LeftUp, 5},
            {3, "speedint", Side::Left},
        },
        {
            {"transpDi", 15, 14, false, true},
            {"transp", 229, 103, true, true},
            {"load speed", 507, 243, true},
            {"intslide", 30, 250},
        },
        8,
        287,
    };
    // Every call returns the same object.
    return design;
}

}  // namespace orv::pictures
