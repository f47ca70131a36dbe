// A value display: the parameter's text on a black field. Dragging up or down steps
// the value through the editor's steppers; Shift+Ctrl toggles tempo synchronisation.
// Threads: UI thread only.
#pragma once

#include <cstdint>

#include "core/myEffectVST.h"
#include "gui/draw/Rect.h"

namespace orv {

class MyEditor;

class MyValueDisplay {
public:
    MyValueDisplay(myEffectVST* effect, MyEditor* editor, std::int32_t index, const Rect& rect);

    // Fills the field black and writes the editor's text for the value, pale blue while
    // the parameter is synchronised (or marked state 1), pale cream otherwise.
    void draw();
    void updateIfChanged();
    // Steps once per move of more than the dead zone: 0 pixels, or 5 while synchronised.
    void trackMouse();
    void setState(std::int32_t active, std::int32_t state);

    std::int32_t parameterIndex() const { return index; }
    const Rect& rectangle() const { return rect; }
    std::int16_t stateNumber() const { return state; }
    std::int16_t activeFlag() const { return active; }

private:
    myEffectVST* effect;
    MyEditor* editor;
    Rect rect;
    std::int32_t index;
    float lastValue = -1.0f;
    std::int16_t dirty = 0;
    std::int16_t state = 0;
    std::int16_t active = 0;
};

}  // namespace orv
