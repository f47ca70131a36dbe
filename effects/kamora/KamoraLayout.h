// The Kamora panel, the same for the stereo and the mono build.
#pragma once

#include "gui/widgets/LayoutEntry.h"

namespace orv {

// Control number, rectangle, kind and parameters of every control (573 x 231 panel).
inline constexpr LayoutEntry kKamoraLayout[] = {
    {2, {41, 14, 121, 27}, PanelPart::HorizontalFader, 4},
    {3, {1, 167, 567, 182}, PanelPart::HorizontalFader, 1},
    {4, {555, 9, 566, 130}, PanelPart::VerticalFader, 2},
    {5, {511, 133, 544, 146}, PanelPart::ValueDisplay, 2},
    {6, {507, 6, 552, 132}, PanelPart::PresetBar, 0},
    {7, {127, 16, 165, 27}, PanelPart::ValueDisplay, 4},
    {8, {364, 15, 494, 27}, PanelPart::LevelMeter},
    {9, {1, 157, 566, 168}, PanelPart::SuperPresetBar},
    {10, {40, 44, 123, 58}, PanelPart::HorizontalFader, 5},
    {11, {40, 68, 123, 82}, PanelPart::HorizontalFader, 6},
    {12, {40, 85, 123, 99}, PanelPart::HorizontalFader, 7},
    {13, {40, 101, 123, 115}, PanelPart::HorizontalFader, 8},
    {14, {40, 116, 123, 130}, PanelPart::HorizontalFader, 9},
    {15, {40, 132, 123, 146}, PanelPart::HorizontalFader, 10},
    {16, {206, 43, 288, 57}, PanelPart::HorizontalFader, 11},
    {17, {206, 67, 288, 81}, PanelPart::HorizontalFader, 12},
    {18, {206, 83, 288, 97}, PanelPart::HorizontalFader, 13},
    {19, {206, 99, 288, 113}, PanelPart::HorizontalFader, 14},
    {20, {206, 115, 288, 129}, PanelPart::HorizontalFader, 15},
    {21, {206, 131, 288, 145}, PanelPart::HorizontalFader, 16},
    {22, {371, 43, 452, 57}, PanelPart::HorizontalFader, 17},
    {23, {370, 67, 451, 81}, PanelPart::HorizontalFader, 18},
    {24, {370, 83, 451, 97}, PanelPart::HorizontalFader, 19},
    {25, {370, 99, 451, 113}, PanelPart::HorizontalFader, 20},
    {26, {370, 115, 451, 129}, PanelPart::HorizontalFader, 21},
    {27, {370, 131, 451, 145}, PanelPart::HorizontalFader, 22},
    {28, {126, 45, 164, 58}, PanelPart::ValueDisplay, 5},
    {29, {126, 69, 164, 80}, PanelPart::ValueDisplay, 6},
    {30, {126, 85, 164, 97}, PanelPart::ValueDisplay, 7},
    {31, {126, 101, 164, 113}, PanelPart::ValueDisplay, 8},
    {32, {126, 117, 164, 129}, PanelPart::ValueDisplay, 9},
    {33, {126, 133, 164, 145}, PanelPart::ValueDisplay, 10},
    {34, {291, 45, 330, 57}, PanelPart::ValueDisplay, 11},
    {35, {291, 68, 331, 80}, PanelPart::ValueDisplay, 12},
    {36, {291, 85, 331, 97}, PanelPart::ValueDisplay, 13},
    {37, {292, 101, 331, 113}, PanelPart::ValueDisplay, 14},
    {38, {291, 118, 330, 129}, PanelPart::ValueDisplay, 15},
    {39, {291, 133, 330, 145}, PanelPart::ValueDisplay, 16},
    {40, {455, 44, 495, 56}, PanelPart::ValueDisplay, 17},
    {41, {455, 69, 496, 80}, PanelPart::ValueDisplay, 18},
    {42, {456, 84, 495, 97}, PanelPart::ValueDisplay, 19},
    {43, {456, 101, 495, 114}, PanelPart::ValueDisplay, 20},
    {44, {455, 117, 496, 129}, PanelPart::ValueDisplay, 21},
    {45, {455, 133, 496, 145}, PanelPart::ValueDisplay, 22},
    {46, {456, 189, 516, 204}, PanelPart::SaveButton},
    {47, {456, 205, 516, 220}, PanelPart::LoadButton},
    {48, {556, 132, 569, 146}, PanelPart::Switch, 23},
    {49, {291, 16, 329, 27}, PanelPart::ValueDisplay, 3},
    {50, {207, 14, 287, 27}, PanelPart::HorizontalFader, 3},
    {51, {527, 186, 569, 226}, PanelPart::AboutButton},
};

}  // namespace orv
