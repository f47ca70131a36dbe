// The finished panel backgrounds: the plain panel, then the sections that group the
// controls, the tracks, fields and pads under the controls (from the panel's layout
// table), a label at every control naming its parameter as the host names it, and the
// effect's name as a title.
#pragma once

#include <cstddef>
#include <vector>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/widgets/LayoutEntry.h"
#include "resources/pictures/Deliverables.h"

namespace orv::pictures {

// Where a label sits beside its control.
enum class Side {
    Left,       // right-aligned, ending just left of the control, centred on its height
    Right,      // just right of the control, centred on its height
    Above,      // centred over the control
    Below,      // centred under the control
    LeftUp,     // read bottom to top, just left of the control, centred on its height
    Inside,     // in a fader's groove, centred; the knob passes over it
};

struct ControlLabel {
    int control;       // control number in the layout table
    const char* text;
    Side side;
    int dx = 0;        // extra offset, pixels
    int dy = 0;
    const char* unit = nullptr;  // written after the name, quieter, where the display shows none
};

// A label placed by hand: its cell's top-left corner, or its right end with `rightAligned`.
struct FreeLabel {
    const char* text;
    int x;
    int y;
    bool rightAligned = false;
    bool dim = false;  // axis names and hints: quieter than the names
};

// A group of controls: a box with its heading read bottom to top on a tab at its left
// edge (`tab`), or written along its top edge.
struct Section {
    Rect box;
    const char* heading;
    bool tab = true;
};

struct PanelDesign {
    const LayoutEntry* layout;
    std::size_t layoutSize;
    std::vector<Section> sections;
    std::vector<ControlLabel> labels;
    std::vector<FreeLabel> freeLabels;
    int titleX;  // top-left of the title block
    int titleY;
};

// The design of a build's panel; null for a name that has none.
const PanelDesign* panelDesignFor(const char* deliverable);

// The whole background of a build from its design.
Bitmap drawPanel(const Deliverable& d, const PanelDesign& design);

// Where a control's label goes: the rectangle its text is centred in (for LeftUp, the
// rotated text's box).
Rect labelBox(const LayoutEntry& control, const ControlLabel& label);

}  // namespace orv::pictures
