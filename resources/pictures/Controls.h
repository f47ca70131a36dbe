// The small pictures shared by every panel: fader knobs, the two-dimensional fader's
// icons, button faces and preset-cell pictures.
#pragma once

#include "gui/draw/Bitmap.h"

namespace orv::pictures {

enum class KnobState { Normal, State0, State1, State2, State3 };

// A fader knob: 12 x 13 for vertical faders, 13 x 12 for horizontal ones.
Bitmap drawKnob(bool vertical, KnobState state);

// Axis marks of the two-dimensional fader's puck: none, state 0 or state 2.
enum class AxisMark { None, State0, State2 };

// A 16 x 16 puck with transparency around it; `synced` draws the tempo-sync puck.
Bitmap drawPuck(AxisMark x, AxisMark y, bool synced);

Bitmap drawButtonUp();      // 20 x 14, white captions
Bitmap drawButtonDown();    // 20 x 14, black captions
Bitmap drawCellPressed();   // 22 x 16, white or black captions
Bitmap drawStatusField();   // 45 x 16, pale cream text

}  // namespace orv::pictures
