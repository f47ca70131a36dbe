/*
 * Draws a two-parameter fader and turns drags over its rectangle into automated changes on two
 * parameters. The constructor copies the background under the rectangle into clean and compose,
 * which are two surfaces of the rectangle's size. Each draw rebuilds compose from clean, adds the
 * guide line and the icon, and copies the result to the screen in one step. trackMouse updates
 * each axis separately and draws once after release. setState and getState keep a per-axis sync
 * state that selects the shown icon through fader2DIconFor and showIcon.
 */
#include "gui/controls/MyFader2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/controls/PixelMath.h"
#include "gui/draw/Blit.h"
#include "gui/draw/Icon.h"
#include "gui/draw/Shapes.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"

namespace orv {

int fader2DIconFor(std::int16_t xState, std::int16_t yState) {
    // Rows: x state none, 0, 2; columns: y state none, 0, 2.
    static constexpr int kIcons[3][3] = {{125, 132, 129}, {127, 134, 131}, {126, 133, 130}};
    // Slot -1 marks a state of 1 or any other unlisted value. For example, xState 0 and yState 2
    // select row 1, column 2, which is 131.
    const auto slot = [](std::int16_t s) { return s == kNoAxisState ? 0 : s == 0 ? 1 : s == 2 ? 2 : -1; };
    const int row = slot(xState), column = slot(yState);
    return row < 0 || column < 0 ? 0 : kIcons[row][column];
}

MyFader2D::MyFader2D(myEffectVST* fx, MyEditor* owner, Surface* backgroundContext, std::int32_t xParameter,
                     std::int32_t yParameter, const Rect& r)
    : effect(fx), editor(owner), background(backgroundContext), rect(r), xIndex(xParameter), yIndex(yParameter) {
    localRect = Rect{0, 0, rect.width(), rect.height()};
    clean = std::make_unique<Surface>(localRect.right, localRect.bottom);
    compose = std::make_unique<Surface>(localRect.right, localRect.bottom);
    // Both surfaces are copied from the background at the rectangle's screen position, so they
    // line up with the screen.
    copyArea(clean.get(), background, localRect, Point{rect.left, rect.top}, RasterOp::SrcCopy);
    copyArea(compose.get(), background, localRect, Point{rect.left, rect.top}, RasterOp::SrcCopy);
    for (int i = 0; i < kFader2DIconCount; ++i) icons[i] = loadIcon(kFirstFader2DIcon + i);
    // For a 100-pixel-high rectangle, vTravel is 84 and each pixel is worth 1/84.
    vTravel = static_cast<float>(rect.height() - kIcon);
    hTravel = static_cast<float>(rect.width() - kIcon);
    yValuePerPixel = vTravel > 0.0f ? 1.0f / vTravel : 0.0f;
    xValuePerPixel = hTravel > 0.0f ? 1.0f / hTravel : 0.0f;
}

void MyFader2D::draw() {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc || !effect) return;
    dirty = 0;
    const float x = effect->getParameter(xIndex);
    const float y = effect->getParameter(yIndex);
    lastX = x;
    lastY = y;
    const std::int32_t left = truncPixel(x * hTravel + static_cast<float>(0 + kHalfIcon) - static_cast<float>(kHalfIcon));
    // Positions are local to the rectangle, with y = 1 at the top. With height 100, y = 1 gives
    // top 0 and y = 0 gives top 84.
    const std::int32_t top = truncPixel(static_cast<float>(localRect.bottom - kHalfIcon) - y * vTravel -
                                        static_cast<float>(kHalfIcon));
    lastIcon = Point{left, top};
    copyArea(compose.get(), clean.get(), localRect, Point{0, 0}, RasterOp::SrcCopy);
    // Each frame starts from the clean background, so an earlier guide line is gone
    // already and only the current one is drawn.
    guideShown = false;
    if (guideLine) {
        Point pointer{0, 0};
        editor->getMousePosition(&pointer);
        const Point knob{(left + (left + kIcon)) / 2, (top + (top + kIcon)) / 2};
        // The pointer is converted from screen coordinates to the rectangle's coordinates so that
        // it matches the icon centre.
        const Point from{pointer.x - rect.left, pointer.y - rect.top};
        compose->selectPen(kWhitePen);
        compose->setDrawMode(DrawMode::Xor);
        drawLine(compose.get(), from, knob);
        compose->setDrawMode(DrawMode::Copy);
        guideShown = from.x != knob.x || from.y != knob.y;
        guideLine = 0;
    }
    const int slot = currentIcon - kFirstFader2DIcon;
    // Only icons 125 to 134 are drawn.
    if (slot >= 0 && slot < kFader2DIconCount) drawIcon(compose.get(), left, top, icons[slot].get());
    copyArea(dc, compose.get(), rect, Point{0, 0}, RasterOp::SrcCopy);
}

void MyFader2D::updateIfChanged() {
    if (!effect) return;
    if (effect->getParameter(xIndex) != lastX || effect->getParameter(yIndex) != lastY || dirty) draw();
}

std::int32_t MyFader2D::clampY(std::int32_t y, std::int32_t lo, std::int32_t hi) const {
    // clampY admits lo+1..hi and clampX admits lo..hi-1. With height 100, yLo is 8 and yHi is 92,
    // so a pointer at y 0 gives 9 and a value of 83/84.
    if (y <= lo) return lo + 1;
    if (y > hi) return hi;
    return y;
}

std::int32_t MyFader2D::clampX(std::int32_t x, std::int32_t lo, std::int32_t hi) const {
    if (x < lo) return lo;
    if (x >= hi) return hi - 1;
    return x;
}

void MyFader2D::trackMouse() {
    if (!effect || !editor) return;
    Point pointer{0, 0};
    editor->getMousePosition(&pointer);
    const std::int32_t yLo = rect.top + kHalfIcon, yHi = rect.bottom - kHalfIcon;
    const std::int32_t xLo = rect.left + kHalfIcon, xHi = rect.right - kHalfIcon;
    std::int32_t lastAppliedX = -1, lastAppliedY = -1;
    float smoothX = static_cast<float>(pointer.x);
    float smoothY = static_cast<float>(pointer.y);

    // Ctrl locks the axis along which the press lies nearer to the current values.
    bool xLocked = false, yLocked = false;
    if (editor->isControlHeld()) {
        // This uses lastX and lastY from the last draw. For example, with current values 0.5 and
        // 0.5, a press mapping to x 0.9 and y 0.55 gives dx 0.4 > dy 0.05, so y is locked and only
        // x follows.
        const float dy = std::fabs(lastY - static_cast<float>(yHi - pointer.y) * yValuePerPixel);
        const float dx = std::fabs(lastX - static_cast<float>(pointer.x - xLo) * xValuePerPixel);
        if (dx > dy)
            yLocked = true;
        else
            xLocked = true;
    }
    const bool fine = editor->isShiftHeld();
    constexpr float kStep = 16.0f;

    do {
        editor->getMousePosition(&pointer);
        float distance = 0.0f;
        if (fine) {
            // lastApplied starts at -1, so the first fine step is small. When distance does not
            // exceed kStep, the icon jumps straight to the pointer.
            const float dy = static_cast<float>(pointer.y - lastAppliedY);
            const float dx = static_cast<float>(pointer.x - lastAppliedX);
            distance = 10.0f * std::sqrt(dy * dy + dx * dx);
        }
        std::int32_t y = clampY(pointer.y, yLo, yHi);
        // y is compared before smoothing, while lastAppliedY holds the smoothed value.
        if (y != lastAppliedY && !yLocked) {
            if (fine) {
                smoothY += (static_cast<float>(y) - smoothY) * kStep / std::max(distance, kStep);
                y = clampY(truncPixel(smoothY), yLo, yHi);
                guideLine = 1;
            }
            effect->setParameterAutomated(yIndex, static_cast<float>(yHi - y) * yValuePerPixel);
            editor->parameterChanged(yIndex);
            editor->update();
            lastAppliedY = y;
        }
        std::int32_t x = clampX(pointer.x, xLo, xHi);
        // The editor idles only when x has no change to apply, even if y changed on this pass.
        if (x == lastAppliedX || xLocked) {
            editor->idle();
        } else {
            if (fine) {
                smoothX += (static_cast<float>(x) - smoothX) * kStep / std::max(distance, kStep);
                x = clampX(truncPixel(smoothX), xLo, xHi);
                guideLine = 1;
            }
            effect->setParameterAutomated(xIndex, static_cast<float>(x - xLo) * xValuePerPixel);
            editor->parameterChanged(xIndex);
            editor->update();
            lastAppliedX = x;
        }
    } while (editor->isButtonStillDown());
    // This draw shows the final values, plus the guide line if a fine step has set it since the
    // last draw.
    draw();
}

void MyFader2D::showIcon(int id) {
    // Any other id, including the 0 returned for an unlisted pair, leaves the icon unchanged.
    if (id >= kFirstFader2DIcon && id < kFirstFader2DIcon + kFader2DIconCount) currentIcon = id;
}

void MyFader2D::setState(std::int32_t active, std::int32_t state, std::int32_t axis) {
    dirty = 1;
    // own refers to the state of the chosen axis, so the assignments below change xState or yState
    // directly.
    std::int16_t& own = axis == 0 ? xState : yState;
    if (!active) {
        own = kNoAxisState;
        showIcon(fader2DIconFor(xState, yState));
    } else if (state == 1) {
        // Here the axis state is not recorded, so a later call on either axis can replace the
        // synchronised icon.
        showIcon(kSynchronisedIcon);
    } else if (state == 0 || state == 2) {
        own = static_cast<std::int16_t>(state);
        showIcon(fader2DIconFor(xState, yState));
    }
    if (editor) editor->postUpdate();
}

void MyFader2D::getState(std::int32_t* active, std::int32_t* state) {
    // Only the synchronised icon is reported; the recorded axis states are not.
    const bool synchronised = currentIcon == kSynchronisedIcon;
    if (active) *active = synchronised ? 1 : 0;
    if (state) *state = synchronised ? 1 : 4;
}

}  // namespace orv
