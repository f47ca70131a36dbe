/*
 * Builds either Kamora panel from the shared layout table, stepping and parsing value texts
 * through the Kamora parameter functions. Only the level-meter entry is created by this callback;
 * the callback returns nullptr for every other entry.
 */
#include "effects/kamora/KamoraEditor.h"

#include "effects/kamora/KamoraLayout.h"
#include "effects/kamora/KamoraParameters.h"

namespace orv {

KamoraPanel::KamoraPanel(AudioEffect* effect, const char* pluginName)
    : LayoutPanel(dynamic_cast<myProgramEffect*>(effect), pluginName) {
    const SteppingRule stepping = steppingFromTexts(
        [](std::int32_t i, char* text, bool up) { kamora::stepValueText(i, text, up); },
        [](std::int32_t i, const char* text) { return kamora::parseValueText(i, text); });
    build(kKamoraLayout, stepping, [this](const LayoutEntry& e) -> PanelWidget* {
        if (e.part != PanelPart::LevelMeter) return nullptr;
        return addWidget(std::make_unique<LevelMeter>(this, backgroundContext(), e.rect));
    });
}

}  // namespace orv
