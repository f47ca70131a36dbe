// The Helicor panel, the same for the stereo and the mono build.
#pragma once

#include "gui/widgets/LayoutEntry.h"

namespace orv {

// Control number, rectangle, kind and parameters of every control (534 x 326 panel).
inline constexpr LayoutEntry kHelicorLayout[] = {
    {2, {519, 6, 532, 225}, PanelPart::VerticalFader, 2},
    {3, {478, 230, 509, 242}, PanelPart::ValueDisplay, 2},
    {4, {472, 6, 517, 226}, PanelPart::PresetBar, 0},
    {5, {2, 262, 528, 275}, PanelPart::HorizontalFader, 1},
    {6, {2, 250, 528, 263}, PanelPart::SuperPresetBar},
    {7, {12, 13, 232, 116}, PanelPart::Fader2D, 21, 22},
    {8, {74, 128, 173, 143}, PanelPart::HorizontalFader, 3},
    {9, {74, 146, 173, 161}, PanelPart::HorizontalFader, 4},
    {10, {74, 164, 173, 179}, PanelPart::HorizontalFader, 5},
    {11, {74, 191, 174, 206}, PanelPart::HorizontalFader, 6},
    {12, {74, 208, 174, 223}, PanelPart::HorizontalFader, 7},
    {13, {74, 226, 174, 241}, PanelPart::HorizontalFader, 8},
    {14, {324, 21, 406, 36}, PanelPart::HorizontalFader, 9},
    {15, {324, 37, 406, 52}, PanelPart::HorizontalFader, 10},
    {16, {324, 53, 406, 68}, PanelPart::HorizontalFader, 11},
    {17, {324, 83, 406, 98}, PanelPart::HorizontalFader, 12},
    {18, {324, 100, 406, 115}, PanelPart::HorizontalFader, 13},
    {19, {324, 117, 406, 132}, PanelPart::HorizontalFader, 14},
    {20, {324, 140, 406, 155}, PanelPart::HorizontalFader, 15},
    {21, {324, 155, 406, 170}, PanelPart::HorizontalFader, 16},
    {22, {324, 172, 406, 187}, PanelPart::HorizontalFader, 17},
    {23, {324, 194, 406, 209}, PanelPart::HorizontalFader, 18},
    {24, {324, 212, 406, 227}, PanelPart::HorizontalFader, 19},
    {25, {187, 127, 230, 140}, PanelPart::ValueDisplay, 3},
    {26, {187, 145, 230, 158}, PanelPart::ValueDisplay, 4},
    {27, {186, 164, 229, 177}, PanelPart::ValueDisplay, 5},
    {28, {187, 188, 230, 201}, PanelPart::ValueDisplay, 6},
    {29, {187, 207, 230, 220}, PanelPart::ValueDisplay, 7},
    {30, {186, 226, 229, 239}, PanelPart::ValueDisplay, 8},
    {31, {414, 21, 459, 33}, PanelPart::ValueDisplay, 9},
    {32, {414, 37, 458, 49}, PanelPart::ValueDisplay, 10},
    {33, {414, 53, 458, 65}, PanelPart::ValueDisplay, 11},
    {34, {414, 83, 458, 95}, PanelPart::ValueDisplay, 12},
    {35, {414, 101, 459, 113}, PanelPart::ValueDisplay, 13},
    {36, {414, 118, 458, 130}, PanelPart::ValueDisplay, 14},
    {37, {414, 140, 458, 152}, PanelPart::ValueDisplay, 15},
    {38, {414, 157, 458, 169}, PanelPart::ValueDisplay, 16},
    {39, {414, 174, 458, 186}, PanelPart::ValueDisplay, 17},
    {40, {414, 197, 458, 209}, PanelPart::ValueDisplay, 18},
    {41, {414, 214, 459, 227}, PanelPart::ValueDisplay, 19},
    {42, {411, 288, 471, 302}, PanelPart::SaveButton},
    {43, {411, 302, 471, 316}, PanelPart::LoadButton},
    {45, {353, 228, 406, 242}, PanelPart::PanelButton, 20},
    {46, {520, 231, 533, 244}, PanelPart::Switch, 23},
    {47, {488, 283, 530, 323}, PanelPart::AboutButton},
};

}  // namespace orv
