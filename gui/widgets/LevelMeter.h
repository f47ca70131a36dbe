// The level meter of a panel: a bar whose lit part (the background picture) runs from the
// left to the level on a -96..0 dB scale; the rest is black. It reads the editor's
// getVu, redraws only when the level changed and at most once every 2 milliseconds.
// Threads: UI thread only.
#pragma once

#include <cstdint>

#include "gui/controls/MyPanelEditor.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// Where level `u` (linear, 1 = 0 dB) sits on the meter: 0 at -96 dB or below, 1 at 0 dB
// and above.
float meterPosition(float u);

class LevelMeter : public PanelWidget {
public:
    LevelMeter(MyEditor* editor, Surface* background, const Rect& rect);

    const Rect& rectangle() const override { return rect; }
    // Starts afresh: as if the bar were fully lit, then shows the level read now.
    void draw() override { drawLevel(true); }
    void updateIfChanged() override { drawLevel(false); }

    void drawLevel(bool reset);
    float shownLevel() const { return lastLevel; }

private:
    MyEditor* editor;
    Surface* background;
    Rect rect;
    float lastLevel = 1.0f;
    std::uint32_t lastDrawTick = 0;
    bool waiting = false;  // the next redraw waits until 2 ms after lastDrawTick
};

}  // namespace orv
