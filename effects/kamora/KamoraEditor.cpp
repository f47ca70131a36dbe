#include "effects/kamora/KamoraEditor.h"

#include "effects/kamora/KamoraLayout.h"
#include "effects/kamora/KamoraParameters.h"
#include "gui/widgets/PanelBuilder.h"

namespace orv {

KamoraPanel::KamoraPanel(AudioEffect* effect, const char* pluginName)
    : MyPanelEditor(dynamic_cast<myProgramEffect*>(effect), pluginName) {
    const SteppingRule stepping = steppingFromTexts(
        [](std::int32_t i, char* text, bool up) { kamora::stepValueText(i, text, up); },
        [](std::int32_t i, const char* text) { return kamora::parseValueText(i, text); });
    buildPanel(*this, kKamoraLayout, stepping, [this](const LayoutEntry& e) {
        if (e.part != PanelPart::LevelMeter) return;
        auto made = std::make_unique<LevelMeter>(this, backgroundContext(), e.rect);
        meter = made.get();
        addWidget(std::move(made));
    });
}

}  // namespace orv
