#include "gui/widgets/LevelMeter.h"

#include <cmath>

#include "gui/draw/Blit.h"
#include "gui/draw/Shapes.h"
#include "gui/editor/MyEditor.h"
#include "platform/tick.h"

namespace orv {

namespace {
constexpr float kFloorDb = -96.0f;
constexpr std::uint32_t kRedrawIntervalMs = 2;
// getVu's answer when no new level was measured since the last call.
constexpr float kNoNewLevel = -1.0f;
}  // namespace

float meterPosition(float u) {
    const float db = u > 0.0f ? 20.0f * std::log10(u) : kFloorDb;
    const float position = db * (1.0f / 96.0f) + 1.0f;
    if (!(position >= 0.0f)) return 0.0f;
    return position > 1.0f ? 1.0f : position;
}

LevelMeter::LevelMeter(MyEditor* owner, Surface* bg, const Rect& r) : editor(owner), background(bg), rect(r) {}

void LevelMeter::drawLevel(bool reset) {
    if (!editor) return;
    if (reset) {
        lastLevel = 1.0f;
        waiting = false;
    }
    const std::uint32_t now = platform::tickCount();
    // Unsigned differences stay right when the counter wraps.
    if (waiting && now - lastDrawTick < kRedrawIntervalMs) return;
    float v = editor->getVu();
    // A fresh bar with nothing measured yet shows silence, not a full level.
    if (v == kNoNewLevel && reset) v = 0.0f;
    if (v == kNoNewLevel || v == lastLevel) return;
    const float before = meterPosition(lastLevel);
    const float after = meterPosition(v);
    lastLevel = v;
    Surface* dc = editor->currentContext();
    if (dc) {
        const std::int32_t edge = rect.left + static_cast<std::int32_t>(static_cast<float>(rect.width()) * after);
        if (before < after) {
            const Rect lit{rect.left, rect.top, edge, rect.bottom};
            if (!lit.isEmpty()) copyArea(dc, background, lit, Point{lit.left, lit.top}, RasterOp::SrcCopy);
        } else {
            fillRect(dc, Rect{edge, rect.top, rect.right, rect.bottom}, kBlack);
        }
    }
    lastDrawTick = now;
    waiting = true;
}

}  // namespace orv
