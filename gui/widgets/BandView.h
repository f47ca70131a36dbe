// The band view of a band filter's panel: a strip whose horizontal axis is the normalised
// edge value (0 at the left end, 1 at the right). The pass band shows the background
// picture and the rest is black; in reject mode it is the other way round. A band is
// never drawn narrower than 2 pixels. Threads: UI thread only.
#pragma once

#include <cstdint>

#include "core/myEffectVST.h"
#include "gui/controls/MyPanelEditor.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

class BandView : public PanelWidget {
public:
    BandView(myEffectVST* effect, MyEditor* editor, Surface* background, const Rect& rect, std::int32_t lowIndex,
             std::int32_t highIndex, std::int32_t passRejectIndex);

    const Rect& rectangle() const override { return rect; }
    // Forgets what it showed and draws the band afresh.
    void draw() override;
    // Draws when an edge or the mode differs from what is shown.
    void updateIfChanged() override;
    bool showsParameter(std::int32_t i) const override {
        return i == lowIndex || i == highIndex || i == passRejectIndex;
    }

    std::int32_t lowParameter() const { return lowIndex; }
    std::int32_t highParameter() const { return highIndex; }
    std::int32_t modeParameter() const { return passRejectIndex; }
    // The band as drawn last: edges after the 2-pixel widening, and the mode.
    float shownLow() const { return lastLow; }
    float shownHigh() const { return lastHigh; }
    std::int32_t shownMode() const { return lastMode; }
    // Rows the strip covers: from top to base, base excluded.
    std::int32_t stripTop() const;
    std::int32_t stripBase() const { return baseY; }

private:
    void paint();
    std::int32_t mode() const;

    myEffectVST* effect;
    MyEditor* editor;
    Surface* background;
    Rect rect;
    float stripHeight;
    float stripWidth;
    std::int16_t leftX;
    std::int16_t baseY;
    std::int32_t lowIndex;
    std::int32_t highIndex;
    std::int32_t passRejectIndex;
    float lastLow = 0.0f;
    float lastHigh = 1.0f;
    std::int32_t lastMode = 0;
};

}  // namespace orv
