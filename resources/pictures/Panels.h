// The per-build pictures: the panel background and the about picture.
#pragma once

#include "gui/draw/Bitmap.h"
#include "resources/pictures/Deliverables.h"

namespace orv::pictures {

constexpr int kAboutWidth = 410;
constexpr int kAboutHeight = 465;

// The plain panel of the build's size: dark gradient, bevelled edge, accent line on top.
Bitmap drawBackground(const Deliverable& d);

// Family, effect and version, and a short guide to the mouse gestures.
Bitmap drawAbout(const Deliverable& d);

}  // namespace orv::pictures
