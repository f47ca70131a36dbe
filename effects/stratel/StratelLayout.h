// The two Stratel panels: the stereo one with a left and a right channel, the mono one
// with a single channel.
#pragma once

#include "gui/widgets/LayoutEntry.h"

namespace orv {

// Stereo build, 467 x 412 panel.
inline constexpr LayoutEntry kStratelStereoLayout[] = {
    {2, {445, 7, 458, 149}, PanelPart::VerticalFader, 2},
    {3, {399, 151, 435, 164}, PanelPart::ValueDisplay, 2},
    {4, {393, 7, 440, 149}, PanelPart::PresetBar, 0},
    {5, {-1, 345, 462, 358}, PanelPart::HorizontalFader, 1},
    {6, {-3, 335, 460, 346}, PanelPart::SuperPresetBar},
    {7, {28, 29, 319, 113}, PanelPart::Fader2D, 7, 8},
    {8, {27, 134, 323, 146}, PanelPart::HorizontalFader, 5},
    {9, {26, 149, 323, 163}, PanelPart::HorizontalFader, 6},
    {10, {333, 134, 382, 147}, PanelPart::ValueDisplay, 5},
    {11, {333, 149, 381, 162}, PanelPart::ValueDisplay, 6},
    {12, {334, 115, 383, 128}, PanelPart::ValueDisplay, 4},
    {13, {343, 20, 356, 104}, PanelPart::VerticalFader, 4},
    {14, {28, 120, 321, 133}, PanelPart::BandView, 6, 5, 9},
    {15, {338, 368, 398, 383}, PanelPart::SaveButton},
    {16, {338, 388, 398, 403}, PanelPart::LoadButton},
    {17, {89, 7, 138, 20}, PanelPart::ValueDisplay, 7},
    {18, {211, 7, 260, 20}, PanelPart::ValueDisplay, 8},
    {19, {273, 6, 318, 20}, PanelPart::PanelButton, 9},
    {20, {89, 174, 138, 187}, PanelPart::ValueDisplay, 13},
    {21, {211, 174, 260, 187}, PanelPart::ValueDisplay, 14},
    {22, {273, 173, 318, 187}, PanelPart::PanelButton, 15},
    {23, {343, 187, 356, 271}, PanelPart::VerticalFader, 10},
    {24, {28, 196, 319, 280}, PanelPart::Fader2D, 13, 14},
    {25, {28, 287, 321, 300}, PanelPart::BandView, 12, 11, 15},
    {26, {27, 301, 323, 314}, PanelPart::HorizontalFader, 11},
    {27, {26, 316, 323, 330}, PanelPart::HorizontalFader, 12},
    {28, {334, 282, 383, 295}, PanelPart::ValueDisplay, 10},
    {29, {333, 301, 382, 314}, PanelPart::ValueDisplay, 11},
    {30, {333, 316, 381, 329}, PanelPart::ValueDisplay, 12},
    {31, {399, 204, 440, 219}, PanelPart::PanelButton, 17},
    {32, {399, 227, 440, 242}, PanelPart::PanelButton, 18},
    {33, {399, 250, 440, 265}, PanelPart::PanelButton, 16},
    {34, {399, 273, 440, 288}, PanelPart::PanelButton, 19},
    {35, {446, 152, 459, 166}, PanelPart::Switch, 20},
    {36, {443, 185, 457, 327}, PanelPart::VerticalFader, 3},
    {37, {399, 316, 435, 329}, PanelPart::ValueDisplay, 3},
    {38, {420, 361, 463, 405}, PanelPart::AboutButton},
};

// Mono build, 467 x 271 panel.
inline constexpr LayoutEntry kStratelMonoLayout[] = {
    {2, {445, 7, 457, 169}, PanelPart::VerticalFader, 2},
    {3, {400, 179, 436, 192}, PanelPart::ValueDisplay, 2},
    {4, {397, 7, 443, 170}, PanelPart::PresetBar, 0},
    {5, {3, 210, 466, 223}, PanelPart::HorizontalFader, 1},
    {6, {3, 199, 466, 210}, PanelPart::SuperPresetBar},
    {7, {29, 34, 319, 139}, PanelPart::Fader2D, 7, 8},
    {8, {26, 165, 323, 179}, PanelPart::HorizontalFader, 5},
    {9, {26, 180, 323, 194}, PanelPart::HorizontalFader, 6},
    {10, {330, 164, 379, 177}, PanelPart::ValueDisplay, 5},
    {11, {331, 180, 379, 193}, PanelPart::ValueDisplay, 6},
    {12, {324, 147, 352, 160}, PanelPart::ValueDisplay, 4},
    {13, {330, 29, 344, 140}, PanelPart::VerticalFader, 4},
    {14, {27, 149, 319, 160}, PanelPart::BandView, 6, 5, 9},
    {15, {351, 229, 411, 244}, PanelPart::SaveButton},
    {16, {350, 248, 410, 263}, PanelPart::LoadButton},
    {17, {89, 11, 138, 24}, PanelPart::ValueDisplay, 7},
    {18, {212, 11, 261, 24}, PanelPart::ValueDisplay, 8},
    {19, {269, 8, 313, 25}, PanelPart::PanelButton, 9},
    {20, {445, 177, 460, 192}, PanelPart::Switch, 10},
    {21, {366, 29, 380, 140}, PanelPart::VerticalFader, 3},
    {22, {360, 147, 388, 160}, PanelPart::ValueDisplay, 3},
    {23, {418, 226, 461, 267}, PanelPart::AboutButton},
};

}  // namespace orv
