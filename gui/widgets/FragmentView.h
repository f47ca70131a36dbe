// The fragment view of a fragment replayer's panel: the envelope of the fragment that one
// voice pair plays now, as a trapezoid over the buffer (start to end along the bottom,
// shortened at the top by the fade ramps), the background picture inside it and black
// around. Without a fragment it shows a 2-pixel sliver at its left end.
// Threads: UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/controls/MyPanelEditor.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// Answers the fragment of voice pair `channel` (start, end and fade, each 0..1) and
// whether there is one.
using FragmentReport = std::function<bool(std::int32_t channel, float* start, float* end, float* fade)>;

class FragmentView : public PanelWidget {
public:
    FragmentView(MyEditor* editor, Surface* background, const Rect& rect, std::int32_t channel,
                 FragmentReport report);

    const Rect& rectangle() const override { return rect; }
    // The whole strip first, then the fragment reported now.
    void draw() override;
    // The fragment reported now; nothing is drawn when it has not changed.
    void updateIfChanged() override;

    void drawFragment(float start, float end, float fade);
    std::int32_t voicePair() const { return channel; }
    float shownStart() const { return lastStart; }
    float shownEnd() const { return lastEnd; }
    float shownFade() const { return lastFade; }
    std::int32_t stripTop() const;
    std::int32_t stripBase() const { return baseY; }

private:
    MyEditor* editor;
    Surface* background;
    Rect rect;
    float viewHeight;
    float viewWidth;
    std::int16_t leftX;
    std::int16_t baseY;
    std::int32_t channel;
    FragmentReport report;
    float lastStart = 0.0f;
    float lastEnd = 0.0f;
    float lastFade = -1.0f;
};

}  // namespace orv
