#include "effects/helicor/HelicorEditor.h"

#include "effects/helicor/HelicorLayout.h"
#include "effects/helicor/HelicorParameters.h"

namespace orv {

HelicorPanel::HelicorPanel(AudioEffect* effect, const char* pluginName)
    : LayoutPanel(dynamic_cast<myProgramEffect*>(effect), pluginName) {
    const SteppingRule stepping = steppingFromTexts(
        [](std::int32_t i, char* text, bool up) { helicor::stepValueText(i, text, up); },
        [](std::int32_t i, const char* text) { return helicor::parseValueText(i, text); });
    build(kHelicorLayout, stepping, [this](const LayoutEntry& e) -> PanelWidget* {
        if (e.part != PanelPart::PanelButton) return nullptr;
        // The button follows its parameter when a program or a morph changes it, too.
        return addWidget(PanelButton::toggle(programEffect(), this, e.parameter, e.rect, "off", "on"));
    });
}

}  // namespace orv
