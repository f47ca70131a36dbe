/*
 * Draws a fader knob for one parameter and turns mouse drags on its track into automated parameter
 * changes. The constructor fixes the orientation, the knob pictures and the pixel geometry that
 * knobRectFor, trackMouse and the value conversion all share. draw maps the parameter's value to a
 * knob rectangle, blits the knob and repaints from the background only the strip the old knob
 * uncovered, which relies on lastKnob from the previous draw. trackMouse writes values to the
 * effect and signals the editor on each step; on release it calls draw so that any fine-mode guide
 * line is erased. setState marks the control dirty so that updateIfChanged redraws.
 */
#include "gui/controls/MyFader.h"

#include <algorithm>
#include <cmath>

#include "gui/controls/PixelMath.h"
#include "gui/draw/Blit.h"
#include "gui/draw/Shapes.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"
#include "platform/tick.h"

namespace orv {

MyFader::MyFader(myEffectVST* fx, MyEditor* owner, Surface* backgroundContext, std::int32_t parameter,
                 const Rect& r)
    : effect(fx), editor(owner), background(backgroundContext), rect(r), index(parameter) {
    // A square track is horizontal.
    vertical = rect.width() < rect.height() ? 1 : 0;
    // Entry 0 of each table is the normal knob and entries 1 to 4 are the pictures for states 0 to
    // 3.
    const int* ids = vertical ? kVerticalKnobBitmaps : kHorizontalKnobBitmaps;
    normalKnob = loadPicture(ids[0]);
    for (int s = 0; s < 4; ++s) stateKnobs[s] = loadPicture(ids[s + 1]);
    currentKnob = normalKnob.get();
    // The knob's width and height are taken from the right and bottom of its bitmap rectangle.
    const Rect knob = bitmapRect(normalKnob.get());
    knobWidth = knob.right;
    knobHeight = knob.bottom;
    verticalTravel = static_cast<float>(rect.height() - knobHeight);
    horizontalTravel = static_cast<float>(rect.width() - knobWidth);
    // half insets the usable track at both ends, so the knob's centre stays on the track. For
    // example, a 100-pixel-high track with a 20-pixel knob gives half 10, travel 80 and 1/80 per
    // pixel.
    half = (vertical ? knobHeight : knobWidth) / 2;
    const float axisTravel = vertical ? verticalTravel : horizontalTravel;
    // A track no longer than its knob has nowhere to go: every position means 0.
    valuePerPixel = axisTravel > 0.0f ? 1.0f / axisTravel : 0.0f;
}

Rect MyFader::knobRectFor(float v) const {
    Rect k{};
    if (vertical) {
        k.left = rect.left + 1;
        k.right = k.left + knobWidth;
        // For a vertical track, value 1 puts the knob at the top. With bottom 100, half 10 and
        // travel 80, v = 0 gives top 80 and v = 1 gives top 0.
        k.top = truncPixel(static_cast<float>(rect.bottom - half) - v * verticalTravel - static_cast<float>(half));
        k.bottom = k.top + knobHeight;
    } else {
        k.top = rect.top + 1;
        k.bottom = k.top + knobHeight;
        k.left = truncPixel(v * horizontalTravel + static_cast<float>(rect.left + half) - static_cast<float>(half));
        k.right = k.left + knobWidth;
    }
    return k;
}

Rect MyFader::uncoveredStrip(const Rect& knob) const {
    const Rect& old = lastKnob;
    // lastKnob starts all zero, so the first draw restores nothing.
    if (old.bottom == 0) return Rect{0, 0, 0, 0};  // nothing drawn before
    if (vertical) {
        // The strip is the part of the old knob that the new one does not cover: below the new
        // knob when it moved up, above it otherwise. An unmoved knob gives a strip of zero height.
        if (knob.top < old.top) return Rect{knob.left, std::max(old.top, knob.bottom), knob.right, old.bottom};
        return Rect{knob.left, old.top, knob.right, std::min(old.bottom, knob.top)};
    }
    if (old.left < knob.left) return Rect{old.left, knob.top, std::min(old.right, knob.left), knob.bottom};
    return Rect{std::max(old.left, knob.right), knob.top, old.right, knob.bottom};
}

void MyFader::drawGuideLine(Surface* dc, const Rect& knob) {
    // The pen and draw mode are restored afterwards so other drawing on the shared context is
    // unaffected.
    const Pen previousPen = dc->selectPen(kWhitePen);
    dc->setDrawMode(DrawMode::Xor);
    // Exclusive-or: the line on the screen disappears when drawn once more.
    if (guideKnobPoint.x != -1) drawLine(dc, guidePointerPoint, guideKnobPoint);
    guideKnobPoint = Point{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2};
    if (!guideLineEnd) {
        editor->getMousePosition(&guidePointerPoint);
        drawLine(dc, guidePointerPoint, guideKnobPoint);
    } else {
        // At the end of a drag, no new line is drawn and both points are made equal, so
        // guideLineShown reports false.
        guidePointerPoint = guideKnobPoint;
    }
    dc->setDrawMode(DrawMode::Copy);
    dc->selectPen(previousPen);
    guideLine = 0;
    guideLineEnd = 0;
}

void MyFader::draw() {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc || !effect) return;
    dirty = 0;
    const float v = effect->getParameter(index);
    lastValue = v;
    const Rect knob = knobRectFor(v);
    const Rect strip = uncoveredStrip(knob);
    // The guide line is drawn before the knob and the strip is restored after it. The strip never
    // overlaps the new knob rectangle, so this order keeps the knob intact.
    if (guideLine) drawGuideLine(dc, knob);
    fitBitmap(dc, currentKnob, knob);
    copyArea(dc, background, strip, Point{strip.left, strip.top}, RasterOp::SrcCopy);
    lastKnob = knob;
}

void MyFader::updateIfChanged() {
    if (!effect) return;
    // The comparison is exact. lastValue starts at -1, so the first call draws unless the
    // parameter reads exactly -1.
    if (effect->getParameter(index) != lastValue || dirty) draw();
}

std::int32_t MyFader::clampAlongAxis(std::int32_t p, std::int32_t lo, std::int32_t hi) const {
    if (vertical) {
        // Vertical positions range over lo+1..hi and horizontal ones over lo..hi-1. With lo 10 and
        // hi 90, a vertical p of 5 gives 11, and a horizontal p of 95 gives 89.
        if (p <= lo) return lo + 1;
        if (p > hi) return hi;
        return p;
    }
    if (p < lo) return lo;
    if (p >= hi) return hi - 1;
    return p;
}

void MyFader::trackMouse() {
    if (!effect || !editor) return;
    Point pointer{0, 0};
    editor->getMousePosition(&pointer);
    std::uint32_t lastUpdate = platform::tickCount();

    if (editor->isControlHeld()) {
        // Ctrl-click only resets the parameter and does not start a drag.
        effect->setParameterAutomated(index, effect->getParameterDefault(index));
        editor->parameterChanged(index);
        return;
    }
    if (editor->isShiftControlHeld() && effect->canSync(index)) {
        const std::int32_t on = effect->toggleSync(index);
        // Toggling sync shows the state-1 knob and then carries on into an ordinary drag.
        setState(on ? 1 : 0, 1);
    }
    const bool fine = editor->isShiftHeld();

    const std::int32_t lo = vertical ? rect.top + half : rect.left + half;
    const std::int32_t hi = vertical ? rect.bottom - half : rect.right - half;
    const std::int32_t centreLine = vertical ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    std::int32_t lastApplied = -1;
    float smoothed = static_cast<float>(vertical ? pointer.y : pointer.x);
    // The knob moves at most this far in one pass of a fine drag.
    const float step = static_cast<float>(2 * half);

    do {
        editor->getMousePosition(&pointer);
        const std::int32_t p = vertical ? pointer.y : pointer.x;
        const std::int32_t q = vertical ? pointer.x : pointer.y;
        float distance = 0.0f;
        if (fine) {
            const float along = static_cast<float>(p - lastApplied);
            const float across = static_cast<float>(q - centreLine);
            distance = 10.0f * std::sqrt(along * along + across * across);
        }
        // continue in a do-while still checks the button, so the loop idles until the pointer
        // moves along the axis or the button is released.
        if (p == lastApplied) {
            editor->idle();
            continue;
        }
        std::int32_t position = clampAlongAxis(p, lo, hi);
        if (fine) {
            // smoothed moves toward the pointer by step/max(distance, step) of the gap. With step
            // 20 and the pointer 30 pixels along and on the centre line, distance is 300 and the
            // knob covers 1/15 of the gap. Because lastApplied starts at -1, the first pass moves
            // only slightly.
            smoothed += (static_cast<float>(position) - smoothed) * step / std::max(distance, step);
            position = clampAlongAxis(truncPixel(smoothed), lo, hi);
            guideLine = 1;
        }
        // With lo 10, hi 90 and 1/80 per pixel, a vertical position of 11 gives 79/80 and a
        // position of 90 gives 0.
        const float value = static_cast<float>(vertical ? hi - position : position - lo) * valuePerPixel;
        effect->setParameterAutomated(index, value);
        editor->parameterChanged(index);
        editor->updateIfDue(lastUpdate);
        lastApplied = position;
    } while (editor->isButtonStillDown());

    // This final draw erases the guide line with XOR and marks it ended.
    if (vertical || fine) {
        guideLine = 1;
        guideLineEnd = 1;
        draw();
        if (!vertical) editor->drawAll(nullptr);
    }
}

void MyFader::setState(std::int32_t active, std::int32_t state) {
    dirty = 1;
    if (!active) {
        currentKnob = normalKnob.get();
        knobState = kNormalKnob;
    } else if (state >= 0 && state <= 3) {
        // An active call with a state outside 0..3 keeps the current picture but still marks the
        // fader dirty.
        currentKnob = stateKnobs[state].get();
        knobState = state;
    }
    if (editor) editor->postUpdate();
}

void MyFader::getState(std::int32_t* active, std::int32_t* state) const {
    if (active) *active = knobState == kNormalKnob ? 0 : 1;
    if (state) *state = knobState;
}

bool MyFader::guideLineShown() const {
    // This is true only after a line has been drawn whose two ends differ.
    return guideKnobPoint.x != -1 &&
           (guideKnobPoint.x != guidePointerPoint.x || guideKnobPoint.y != guidePointerPoint.y);
}

}  // namespace orv
