#include "effects/helicor/HelicorEditor.h"

#include "effects/helicor/HelicorLayout.h"
#include "effects/helicor/HelicorParameters.h"
#include "gui/widgets/PanelBuilder.h"

namespace orv {

HelicorPanel::HelicorPanel(AudioEffect* effect, const char* pluginName)
    : MyPanelEditor(dynamic_cast<myProgramEffect*>(effect), pluginName) {
    const SteppingRule stepping = steppingFromTexts(
        [](std::int32_t i, char* text, bool up) { helicor::stepValueText(i, text, up); },
        [](std::int32_t i, const char* text) { return helicor::parseValueText(i, text); });
    buildPanel(*this, kHelicorLayout, stepping, [this](const LayoutEntry& e) {
        if (e.part != PanelPart::PanelButton) return;
        // The panel follows the parameter when a program or a morph changes it too.
        auto button = PanelButton::toggle(programEffect(), this, e.parameter, e.rect, "off", "on");
        pitchButton = button.get();
        addWidget(std::move(button));
    });
}

}  // namespace orv
