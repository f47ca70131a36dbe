// A two-dimensional fader: a 16 x 16 icon moved over a rectangle, its x position driving
// one parameter and its y position (top = 1) another. Ctrl locks the drag to one axis,
// Shift drags finely. The icon shows the tempo-sync states of the two axes.
// Composes in private surfaces and copies to the screen once per draw.
// Threads: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/myEffectVST.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

class MyEditor;

constexpr int kFirstFader2DIcon = 125;
constexpr int kFader2DIconCount = 10;
constexpr int kSynchronisedIcon = 128;
constexpr std::int16_t kNoAxisState = -1;

// The icon for a pair of axis states (each none, 0 or 2); 0 for another pair.
int fader2DIconFor(std::int16_t xState, std::int16_t yState);

class MyFader2D {
public:
    MyFader2D(myEffectVST* effect, MyEditor* editor, Surface* background, std::int32_t xIndex, std::int32_t yIndex,
              const Rect& rect);
    virtual ~MyFader2D() = default;

    virtual void trackMouse();
    virtual void draw();
    virtual void updateIfChanged();
    // Axis 0 is x, any other y. Active with state 0 or 2 records the state for that axis;
    // active with state 1 shows the synchronised icon without recording; inactive clears
    // the axis's state.
    virtual void setState(std::int32_t active, std::int32_t state, std::int32_t axis);
    // (1, 1) while the synchronised icon is shown, (0, 4) otherwise.
    virtual void getState(std::int32_t* active, std::int32_t* state);

    std::int32_t xParameter() const { return xIndex; }
    std::int32_t yParameter() const { return yIndex; }
    const Rect& rectangle() const { return rect; }
    int iconShown() const { return currentIcon; }
    std::int16_t axisState(std::int32_t axis) const { return axis == 0 ? xState : yState; }
    float horizontalTravel() const { return hTravel; }
    float verticalTravel() const { return vTravel; }
    // Where the icon was drawn last, in the rectangle's own coordinates.
    Point iconPosition() const { return lastIcon; }
    // Whether the last draw joined pointer and icon with a fine-mode guide line.
    bool guideLineShown() const { return guideShown; }

private:
    void showIcon(int id);
    std::int32_t clampY(std::int32_t y, std::int32_t lo, std::int32_t hi) const;
    std::int32_t clampX(std::int32_t x, std::int32_t lo, std::int32_t hi) const;

    myEffectVST* effect;
    MyEditor* editor;
    Surface* background;
    std::unique_ptr<Surface> clean;    // the background under the rectangle
    std::unique_ptr<Surface> compose;  // where a frame is put together
    int currentIcon = kFirstFader2DIcon;
    std::unique_ptr<Bitmap> icons[kFader2DIconCount];
    Rect rect;
    Rect localRect;
    static constexpr std::int32_t kIcon = 16;
    static constexpr std::int32_t kHalfIcon = 8;
    float vTravel = 0.0f;
    float hTravel = 0.0f;
    float yValuePerPixel = 0.0f;
    float xValuePerPixel = 0.0f;
    std::int32_t xIndex;
    std::int32_t yIndex;
    float lastX = -1.0f;
    float lastY = -1.0f;
    std::int16_t guideLine = 0;  // the next draw shows the guide line
    bool guideShown = false;
    std::int16_t dirty = 0;
    std::int16_t xState = kNoAxisState;
    std::int16_t yState = kNoAxisState;
    Point lastIcon{0, 0};
};

}  // namespace orv
