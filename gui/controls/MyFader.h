// A fader: a bitmap knob on a vertical or horizontal track, bound to one parameter.
// Dragging sets the parameter; Ctrl-click resets it to its default; Shift+Ctrl toggles
// its tempo synchronisation; Shift drags finely, the knob creeping toward the pointer
// with a guide line between the two. Threads: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/myEffectVST.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

class MyEditor;

// Knob pictures: normal and states 0 to 3, for each orientation.
constexpr int kVerticalKnobBitmaps[5] = {105, 123, 108, 124, 122};
constexpr int kHorizontalKnobBitmaps[5] = {109, 120, 118, 121, 119};

class MyFader {
public:
    MyFader(myEffectVST* effect, MyEditor* editor, Surface* background, std::int32_t index, const Rect& rect);

    // Draws the knob where the parameter's value places it and restores the track strip
    // that it left.
    void draw();
    // Draws when the value differs from the one drawn last, or after a state change.
    void updateIfChanged();
    // Runs with the button pressed inside the track, until it is released.
    void trackMouse();
    // Active with state 0..3 shows that state's knob (1: tempo-synchronised); inactive
    // the normal knob; a larger state keeps the current one.
    void setState(std::int32_t active, std::int32_t state);
    // (1, state) for a state's knob, (0, 4) for the normal knob.
    void getState(std::int32_t* active, std::int32_t* state) const;

    std::int32_t parameterIndex() const { return index; }
    const Rect& rectangle() const { return rect; }
    bool isVertical() const { return vertical != 0; }
    float travel() const { return vertical ? verticalTravel : horizontalTravel; }
    const Rect& knobRectangle() const { return lastKnob; }
    // Whether a fine-mode guide line is on the screen now.
    bool guideLineShown() const;

private:
    Rect knobRectFor(float value) const;
    Rect uncoveredStrip(const Rect& knob) const;
    void drawGuideLine(Surface* dc, const Rect& knob);
    std::int32_t clampAlongAxis(std::int32_t p, std::int32_t lo, std::int32_t hi) const;

    myEffectVST* effect;
    MyEditor* editor;
    Surface* background;
    static constexpr std::int32_t kNormalKnob = 4;
    const Bitmap* currentKnob = nullptr;
    std::int32_t knobState = kNormalKnob;  // which picture currentKnob is
    std::unique_ptr<Bitmap> normalKnob;
    std::unique_ptr<Bitmap> stateKnobs[4];
    Rect rect;
    Rect lastKnob{0, 0, 0, 0};
    std::int16_t vertical = 0;
    float verticalTravel = 0.0f;
    float horizontalTravel = 0.0f;
    float valuePerPixel = 0.0f;
    std::int32_t knobHeight = 0;
    std::int32_t knobWidth = 0;
    std::int32_t half = 0;
    std::int32_t index;
    float lastValue = -1.0f;
    std::int16_t guideLine = 0;
    std::int16_t guideLineEnd = 0;
    Point guideKnobPoint{-1, -1};
    Point guidePointerPoint{-1, -1};
    std::int16_t dirty = 0;
};

}  // namespace orv
