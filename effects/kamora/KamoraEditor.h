// The Kamora panels of the stereo and the mono build, each known by its plug-in's name.
// Both are built from the same layout table: input volume, mix and level meter on top,
// then the delay, feedback and damping of resonators 1 to 5 with their master faders.
#pragma once

#include "gui/widgets/LayoutPanel.h"
#include "gui/widgets/LevelMeter.h"

namespace orv {

class KamoraPanel : public LayoutPanel {
protected:
    KamoraPanel(AudioEffect* effect, const char* pluginName);
};

class AKamora5StereoEditor : public KamoraPanel {
public:
    explicit AKamora5StereoEditor(AudioEffect* effect) : KamoraPanel(effect, "KamoraStereo") {}
};

class AKamora5Editor : public KamoraPanel {
public:
    explicit AKamora5Editor(AudioEffect* effect) : KamoraPanel(effect, "Kamora") {}
};

}  // namespace orv
