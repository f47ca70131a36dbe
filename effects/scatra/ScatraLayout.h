// The Scatra panel, the same for the stereo and the mono build.
#pragma once

#include "gui/widgets/LayoutEntry.h"

namespace orv {

// Control number, rectangle, kind and parameters of every control (512 x 271 panel).
inline constexpr LayoutEntry kScatraLayout[] = {
    {2, {494, 6, 507, 169}, PanelPart::VerticalFader, 2},
    {3, {454, 173, 491, 186}, PanelPart::ValueDisplay, 2},
    {4, {451, 6, 493, 169}, PanelPart::PresetBar, 0},
    {5, {3, 210, 509, 223}, PanelPart::HorizontalFader, 1},
    {6, {3, 199, 508, 210}, PanelPart::SuperPresetBar},
    {7, {14, 42, 229, 188}, PanelPart::Fader2D, 7, 5},
    {8, {307, 44, 389, 59}, PanelPart::HorizontalFader, 5},
    {9, {307, 60, 389, 75}, PanelPart::HorizontalFader, 6},
    {10, {307, 76, 389, 91}, PanelPart::HorizontalFader, 7},
    {11, {307, 92, 389, 107}, PanelPart::HorizontalFader, 8},
    {12, {307, 107, 389, 122}, PanelPart::HorizontalFader, 9},
    {13, {307, 122, 389, 137}, PanelPart::HorizontalFader, 10},
    {14, {307, 138, 389, 153}, PanelPart::HorizontalFader, 11},
    {15, {307, 154, 389, 169}, PanelPart::HorizontalFader, 12},
    {16, {307, 170, 389, 185}, PanelPart::HorizontalFader, 13},
    {17, {397, 45, 440, 58}, PanelPart::ValueDisplay, 5},
    {18, {396, 61, 440, 74}, PanelPart::ValueDisplay, 6},
    {19, {396, 77, 440, 90}, PanelPart::ValueDisplay, 7},
    {20, {396, 93, 440, 106}, PanelPart::ValueDisplay, 8},
    {21, {396, 109, 440, 122}, PanelPart::ValueDisplay, 9},
    {22, {396, 125, 440, 138}, PanelPart::ValueDisplay, 10},
    {23, {395, 140, 439, 153}, PanelPart::ValueDisplay, 11},
    {24, {395, 156, 439, 169}, PanelPart::ValueDisplay, 12},
    {25, {395, 171, 440, 185}, PanelPart::ValueDisplay, 13},
    {26, {181, 7, 225, 19}, PanelPart::ValueDisplay, 4},
    {27, {49, 6, 170, 21}, PanelPart::HorizontalFader, 4},
    {28, {252, 7, 434, 21}, PanelPart::FragmentView, 0},
    {29, {252, 22, 434, 36}, PanelPart::FragmentView, 1},
    {30, {388, 230, 448, 247}, PanelPart::SaveButton},
    {31, {495, 173, 507, 186}, PanelPart::Switch, 14},
    {32, {388, 247, 448, 264}, PanelPart::LoadButton},
    {33, {49, 21, 170, 36}, PanelPart::HorizontalFader, 3},
    {34, {181, 22, 225, 34}, PanelPart::ValueDisplay, 3},
    {35, {467, 225, 511, 267}, PanelPart::AboutButton},
};

}  // namespace orv
