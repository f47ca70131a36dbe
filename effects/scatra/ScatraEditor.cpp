/*
 * Builds the two Scatra panels. Each build's constructor makes a fragment-report callable for its
 * input count and passes it to the shared panel constructor. That constructor builds every control
 * from kScatraLayout, with text stepping and parsing taken from the parameter texts, and creates a
 * FragmentView only for layout entries of that part.
 */
#include "effects/scatra/ScatraEditor.h"

#include "effects/scatra/ScatraEffect.h"
#include "effects/scatra/ScatraLayout.h"
#include "effects/scatra/ScatraParameters.h"

namespace orv {

namespace {
// The fragment report of a build with `Inputs` inputs; reports nothing for another effect.
template <int Inputs>
FragmentReport reportOf(AudioEffect* effect) {
    // The cast gives null when the effect is not the build with this many inputs, and the callable
    // then answers false for every channel.
    auto* fx = dynamic_cast<scatra::ScatraEffect<Inputs>*>(effect);
    return [fx](std::int32_t channel, float* start, float* end, float* fade) {
        return fx && fx->reportGrain(channel, start, end, fade);
    };
}
}  // namespace

ScatraPanel::ScatraPanel(AudioEffect* effect, const char* pluginName, FragmentReport report)
    : LayoutPanel(dynamic_cast<myProgramEffect*>(effect), pluginName) {
    const SteppingRule stepping =
        steppingFromTexts([](std::int32_t i, char* text, bool up) { scatra::stepValueText(i, text, up); },
                          [](std::int32_t i, const char* text) { return scatra::parseValueText(i, text); });
    // Only FragmentView entries are created here; for every other part this returns null.
    build(kScatraLayout, stepping, [this, &report](const LayoutEntry& e) -> PanelWidget* {
        if (e.part != PanelPart::FragmentView) return nullptr;
        return addWidget(std::make_unique<FragmentView>(this, backgroundContext(), e.rect, e.parameter, report));
    });
}

ScatraStereoEditor::ScatraStereoEditor(AudioEffect* effect)
    : ScatraPanel(effect, "ScatraStereo", reportOf<2>(effect)) {}

ScatraEditor::ScatraEditor(AudioEffect* effect) : ScatraPanel(effect, "Scatra", reportOf<1>(effect)) {}

}  // namespace orv
