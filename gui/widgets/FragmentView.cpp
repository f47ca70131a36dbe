/*
 * Draws one voice pair's current fragment as a picture-filled trapezoid in a black strip.
 * updateIfChanged asks the report callback for start, end and fade, falling back to a sliver at
 * the left end. drawFragment clamps them to 0..1, skips drawing when they match the recorded
 * values, widens a span under 2 pixels, then copies the picture over start..end and blacks out the
 * areas outside the sloped sides.
 */
#include "gui/widgets/FragmentView.h"

#include "gui/draw/Blit.h"
#include "gui/draw/Shapes.h"
#include "gui/editor/MyEditor.h"

namespace orv {

namespace {
// The narrowest fragment shown, in pixels.
constexpr float kMinimumFragmentPixels = 2.0f;

// What a view shows without a fragment: a sliver at the left end.
constexpr float kNoFragment[3] = {0.0f, 0.0f, 0.5f};

// Values outside 0..1 (or not numbers) are drawn at the nearer end of the strip.
float unit(float v) {
    // The negated test sends NaN to 0 as well as negatives.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

FragmentView::FragmentView(MyEditor* owner, Surface* bg, const Rect& r, std::int32_t voicePair,
                           FragmentReport source)
    : editor(owner),
      background(bg),
      rect(r),
      viewHeight(static_cast<float>(r.height() - 4)),
      viewWidth(static_cast<float>(r.width())),
      leftX(static_cast<std::int16_t>(r.left)),
      baseY(static_cast<std::int16_t>(r.bottom - 2)),
      channel(voicePair),
      report(std::move(source)) {}

std::int32_t FragmentView::stripTop() const {
    return static_cast<std::int32_t>(static_cast<float>(baseY) - viewHeight);
}

// Paints the full-span, full-fade shape first, a triangle peaking mid-strip, before the reported
// fragment.
void FragmentView::draw() {
    drawFragment(0.0f, 1.0f, 1.0f);
    updateIfChanged();
}

void FragmentView::updateIfChanged() {
    float start = 0.0f, end = 0.0f, fade = 0.0f;
    if (report && report(channel, &start, &end, &fade))
        drawFragment(start, end, fade);
    else
        drawFragment(kNoFragment[0], kNoFragment[1], kNoFragment[2]);
}

void FragmentView::drawFragment(float start, float end, float fade) {
    start = unit(start);
    end = unit(end);
    fade = unit(fade);
    if (start == lastStart && end == lastEnd && fade == lastFade) return;
    // The ramp uses the span before widening. Example: width 200, start 0.2, end 0.6, fade 0.5
    // gives 0.4*0.5*200*0.5 = 20 pixels, so with leftX 0 the bottom runs 40..120 and the top
    // 60..100; fade 1 makes the sides meet mid-span.
    const float ramp = (end - start) * 0.5f * viewWidth * fade;
    if (viewWidth * (end - start) < kMinimumFragmentPixels) end = start + kMinimumFragmentPixels / viewWidth;
    if (end > 1.0f) end = 1.0f;
    lastStart = start;
    lastEnd = end;
    lastFade = fade;

    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc) return;
    const std::int32_t top = stripTop();
    const std::int32_t xs = static_cast<std::int32_t>(start * viewWidth + static_cast<float>(leftX));
    const std::int32_t xe = static_cast<std::int32_t>(end * viewWidth + static_cast<float>(leftX));
    const std::int32_t right = leftX + static_cast<std::int32_t>(viewWidth);
    copyArea(dc, background, Rect{xs, top, xe, baseY}, Point{xs, top}, RasterOp::SrcCopy);
    const Point before[4] = {{leftX, baseY},
                             {xs, baseY},
                             {static_cast<std::int32_t>(static_cast<float>(xs) + ramp), top},
                             {leftX, top}};
    const Point after[4] = {{xe, baseY},
                            {static_cast<std::int32_t>(static_cast<float>(xe) - ramp), top},
                            {right, top},
                            {right, baseY}};
    fillPolygon(dc, before, 4, kBlack);
    fillPolygon(dc, after, 4, kBlack);
}

}  // namespace orv
