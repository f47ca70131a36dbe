// What the program engine asks of the panel's preset bar when one exists. The editor
// implements it and registers itself with the effect; without it (no editor, window
// closed) the engine works the same and nothing is drawn.
#pragma once

#include <cstdint>

namespace orv {

class PresetBarView {
public:
    // [UI thread] Cell k is shown as stored (state 1) or empty (any other state).
    virtual void markPresetCell(std::int32_t cell, std::int32_t state) = 0;
    // [UI thread] Redraw the whole bar at the next update / now.
    virtual void requestPresetBarRedraw() = 0;
    virtual void redrawPresetBar() = 0;
    // [UI thread] Status line "Load <slot + 1>".
    virtual void showPresetStatus(std::int32_t slot) = 0;

protected:
    ~PresetBarView() = default;
};

}  // namespace orv
