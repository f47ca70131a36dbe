/*
 * Draws a band filter's edges as a strip split into three columns: left of the low edge, the band,
 * and right of the high edge. paint reads the low, high and pass/reject parameters, widens a
 * too-narrow band, records what it shows, then fills each part black or copies the background
 * picture into it. updateIfChanged repaints only when a reading differs from the record, while
 * draw always repaints.
 */
#include "gui/widgets/BandView.h"

#include "gui/draw/Blit.h"
#include "gui/draw/Shapes.h"
#include "gui/editor/MyEditor.h"

namespace orv {

namespace {
// The narrowest band shown, in pixels, so that a very narrow band stays visible.
constexpr float kMinimumBandPixels = 2.0f;

// A pixel column of the strip, kept inside it for values outside 0..1.
std::int32_t columnOf(float value, float width, std::int16_t left) {
    const float x = value * width + static_cast<float>(left);
    // The negated test also sends NaN to the left end.
    if (!(x >= static_cast<float>(left))) return left;
    if (x > static_cast<float>(left) + width) return left + static_cast<std::int32_t>(width);
    return static_cast<std::int32_t>(x);
}
}  // namespace

// The strip stands one pixel above the rectangle's bottom and is two pixels shorter than it.
BandView::BandView(myEffectVST* fx, MyEditor* owner, Surface* bg, const Rect& r, std::int32_t low,
                   std::int32_t high, std::int32_t passReject)
    : effect(fx),
      editor(owner),
      background(bg),
      rect(r),
      stripHeight(static_cast<float>(r.height() - 2)),
      stripWidth(static_cast<float>(r.width())),
      leftX(static_cast<std::int16_t>(r.left)),
      baseY(static_cast<std::int16_t>(r.bottom - 1)),
      lowIndex(low),
      highIndex(high),
      passRejectIndex(passReject) {}

std::int32_t BandView::stripTop() const {
    return static_cast<std::int32_t>(static_cast<float>(baseY) - stripHeight);
}

std::int32_t BandView::mode() const {
    return effect->getParameter(passRejectIndex) >= 1.0f ? 1 : 0;
}

void BandView::draw() {
    lastLow = 0.0f;
    lastHigh = 1.0f;
    lastMode = 0;
    paint();
}

void BandView::updateIfChanged() {
    if (!effect) return;
    if (effect->getParameter(lowIndex) != lastLow || effect->getParameter(highIndex) != lastHigh ||
        mode() != lastMode)
        paint();
}

void BandView::paint() {
    if (!effect) return;
    float lo = effect->getParameter(lowIndex);
    float hi = effect->getParameter(highIndex);
    const std::int32_t reject = mode();
    // Example: width 200, lo 0.5, hi 0.505 spans 1 pixel, so hi becomes 0.5 + 2/200 = 0.51; a NaN
    // hi is replaced the same way.
    if ((hi - lo) * stripWidth < kMinimumBandPixels || hi != hi) hi = lo + kMinimumBandPixels / stripWidth;
    if (hi > 1.0f) hi = 1.0f;
    lastLow = lo;
    lastHigh = hi;
    lastMode = reject;

    // The shown values are recorded before the context check, so with no context the band still
    // counts as drawn.
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc) return;
    const std::int32_t top = stripTop();
    const std::int32_t a = columnOf(lo, stripWidth, leftX);
    const std::int32_t b = columnOf(hi, stripWidth, leftX);
    const std::int32_t right = leftX + static_cast<std::int32_t>(stripWidth);
    const Rect below{leftX, top, a, baseY};
    const Rect band{a, top, b, baseY};
    const Rect above{b, top, right, baseY};
    auto showPicture = [&](const Rect& r) { copyArea(dc, background, r, Point{r.left, r.top}, RasterOp::SrcCopy); };
    // Mode 0 passes: picture inside the band, black outside; mode 1 reverses it.
    if (reject == 0) {
        fillRect(dc, below, kBlack);
        showPicture(band);
        fillRect(dc, above, kBlack);
    } else {
        showPicture(below);
        fillRect(dc, band, kBlack);
        showPicture(above);
    }
}

}  // namespace orv
