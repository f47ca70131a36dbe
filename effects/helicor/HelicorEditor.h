// The Helicor panels of the stereo and the mono build, each known by its plug-in's name.
// Both are built from the same layout table: the two voices with the pad of their
// transpositions, the modulation and feedback sections, and the "pitch d." button.
#pragma once

#include "gui/widgets/LayoutPanel.h"
#include "gui/widgets/PanelButton.h"

namespace orv {

class HelicorPanel : public LayoutPanel {
protected:
    HelicorPanel(AudioEffect* effect, const char* pluginName);
};

class HelicorSEditor : public HelicorPanel {
public:
    explicit HelicorSEditor(AudioEffect* effect) : HelicorPanel(effect, "HelicorStereo") {}
};

class HelicorEditor : public HelicorPanel {
public:
    explicit HelicorEditor(AudioEffect* effect) : HelicorPanel(effect, "Helicor") {}
};

}  // namespace orv
