// What the pictures need to know about each build: its name, what the about picture
// says about it, its accent colour and the size of its panel.
#pragma once

#include <cstddef>

#include "gui/draw/Colour.h"

namespace orv::pictures {

struct Deliverable {
    const char* name;         // the library's name, also the window-class name
    const char* title;        // effect name on the about picture
    const char* channels;     // "Stereo" or "Mono"
    const char* description;  // one line under the title
    Colour accent;
    int panelWidth;
    int panelHeight;
};

extern const Deliverable kDeliverables[];
extern const std::size_t kDeliverableCount;

const char* const kFamilyName = "Orv";
const char* const kVendorName = "Sel-Orv";
const char* const kVersionText = "version 2";

}  // namespace orv::pictures
