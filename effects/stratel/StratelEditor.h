// The Stratel panels: the stereo one with a left and a right channel (each with its pad
// of centre and bandwidth, band view, edges, gain and pass/reject button) and the link
// and copy buttons between them; the mono one with a single channel.
#pragma once

#include "gui/widgets/BandView.h"
#include "gui/widgets/LayoutPanel.h"
#include "gui/widgets/PanelButton.h"

namespace orv {

class StratelStereoEditor : public LayoutPanel {
public:
    explicit StratelStereoEditor(AudioEffect* effect);

    // The momentary buttons' actions, run after their release.
    void copyLeftToRight();
    void copyRightToLeft();
    void swapChannels();
};

class StratelEditor : public LayoutPanel {
public:
    explicit StratelEditor(AudioEffect* effect);
};

}  // namespace orv
