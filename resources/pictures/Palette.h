// The family's colours: a dark, calm panel with light controls and the four text colours
// of the controls.
#pragma once

#include "gui/draw/Colour.h"

namespace orv::pictures {

constexpr Colour kPanelTop = rgb(0x3A, 0x3F, 0x48);
constexpr Colour kPanelBottom = rgb(0x2A, 0x2E, 0x35);
constexpr Colour kPanelLight = rgb(0x5A, 0x61, 0x6D);   // upper and left bevel edge
constexpr Colour kPanelShade = rgb(0x16, 0x18, 0x1C);   // lower and right bevel edge
constexpr Colour kGroove = rgb(0x1A, 0x1C, 0x21);       // fader tracks, under the knobs
constexpr Colour kOutline = rgb(0x0E, 0x0F, 0x12);

constexpr Colour kMetalLight = rgb(0xE4, 0xE6, 0xEA);
constexpr Colour kMetalDark = rgb(0x8E, 0x94, 0x9E);

// State marks of the knobs and the two-dimensional fader's puck.
constexpr Colour kState0 = rgb(0xF2, 0xB0, 0x4C);  // amber
constexpr Colour kState1 = kPaleBlue;             // tempo-synchronised
constexpr Colour kState2 = rgb(0x7C, 0xD0, 0x8E);  // green
constexpr Colour kState3 = rgb(0xE8, 0x76, 0x7A);  // rose

}  // namespace orv::pictures
