// The Scatra panels of the stereo and the mono build, each known by its plug-in's name.
// Both are built from the same layout table: levels, the fragment views of the two voice
// pairs, the pad of delay and fragment length, and the fragment, pitch and feedback faders.
#pragma once

#include "gui/widgets/FragmentView.h"
#include "gui/widgets/LayoutPanel.h"

namespace orv {

class ScatraPanel : public LayoutPanel {
protected:
    ScatraPanel(AudioEffect* effect, const char* pluginName, FragmentReport report);
};

class ScatraStereoEditor : public ScatraPanel {
public:
    explicit ScatraStereoEditor(AudioEffect* effect);
};

class ScatraEditor : public ScatraPanel {
public:
    explicit ScatraEditor(AudioEffect* effect);
};

}  // namespace orv
