#include "effects/stratel/StratelEditor.h"

#include "effects/stratel/StratelLayout.h"
#include "effects/stratel/StratelParameters.h"
#include "gui/widgets/PanelBuilder.h"

namespace orv {

namespace {

// Stereo parameter indexes the buttons move.
enum : std::int32_t {
    kLeftGain = 4, kLeftHigh = 5, kLeftLow = 6, kLeftMode = 9,
    kRightGain = 10, kRightHigh = 11, kRightLow = 12, kRightMode = 15,
    kLink = 16, kCopyLeftToRight = 17, kCopyRightToLeft = 18, kFlip = 19,
};

SteppingRule stratelStepping(int channels) {
    return steppingFromTexts(
        [channels](std::int32_t i, char* text, bool up) { stratel::stepValueText(channels, i, text, up); },
        [channels](std::int32_t i, const char* text) { return stratel::parseValueText(channels, i, text); });
}

// The widgets both panels share: the band views and the pass/reject buttons.
bool addChannelWidget(MyPanelEditor& editor, myProgramEffect* fx, const LayoutEntry& e) {
    if (e.part == PanelPart::BandView) {
        editor.addWidget(
            std::make_unique<BandView>(fx, &editor, editor.backgroundContext(), e.rect, e.parameter, e.second, e.third));
        return true;
    }
    if (e.part == PanelPart::PanelButton && (e.parameter == kLeftMode || e.parameter == kRightMode)) {
        editor.addWidget(PanelButton::toggle(fx, &editor, e.parameter, e.rect, "pass", "reject"));
        return true;
    }
    return false;
}

}  // namespace

StratelStereoEditor::StratelStereoEditor(AudioEffect* effect)
    : MyPanelEditor(dynamic_cast<myProgramEffect*>(effect), "StratelStereo") {
    buildPanel(*this, kStratelStereoLayout, stratelStepping(2), [this](const LayoutEntry& e) {
        if (addChannelWidget(*this, programEffect(), e)) return;
        if (e.part != PanelPart::PanelButton) return;
        switch (e.parameter) {
        case kLink:
            addWidget(PanelButton::toggle(programEffect(), this, e.parameter, e.rect, "link", "link"));
            break;
        case kCopyLeftToRight:
            addWidget(PanelButton::momentary(programEffect(), this, e.parameter, e.rect, "L->R",
                                             [this] { copyLeftToRight(); }));
            break;
        case kCopyRightToLeft:
            addWidget(PanelButton::momentary(programEffect(), this, e.parameter, e.rect, "R->L",
                                             [this] { copyRightToLeft(); }));
            break;
        case kFlip:
            addWidget(PanelButton::momentary(programEffect(), this, e.parameter, e.rect, "flip",
                                             [this] { swapChannels(); }));
            break;
        default:
            break;
        }
    });
}

// An edge is clamped to the other one while that still has its old value; so the first
// edge is set again once the second has its new value, and both land.
void StratelStereoEditor::copyLeftToRight() {
    myProgramEffect* fx = programEffect();
    if (!fx) return;
    fx->setParameter(kRightHigh, fx->getParameter(kLeftHigh));
    fx->setParameter(kRightLow, fx->getParameter(kLeftLow));
    fx->setParameter(kRightHigh, fx->getParameter(kLeftHigh));
    fx->setParameter(kRightMode, fx->getParameter(kLeftMode));
    fx->setParameter(kRightGain, fx->getParameter(kLeftGain));
}

void StratelStereoEditor::copyRightToLeft() {
    myProgramEffect* fx = programEffect();
    if (!fx) return;
    fx->setParameter(kLeftHigh, fx->getParameter(kRightHigh));
    fx->setParameter(kLeftLow, fx->getParameter(kRightLow));
    fx->setParameter(kLeftHigh, fx->getParameter(kRightHigh));
    fx->setParameter(kLeftMode, fx->getParameter(kRightMode));
    fx->setParameter(kLeftGain, fx->getParameter(kRightGain));
}

void StratelStereoEditor::swapChannels() {
    myProgramEffect* fx = programEffect();
    if (!fx) return;
    const float high = fx->getParameter(kLeftHigh);
    const float low = fx->getParameter(kLeftLow);
    const float mode = fx->getParameter(kLeftMode);
    const float gain = fx->getParameter(kLeftGain);
    fx->setParameter(kLeftLow, fx->getParameter(kRightLow));
    fx->setParameter(kLeftHigh, fx->getParameter(kRightHigh));
    fx->setParameter(kLeftLow, fx->getParameter(kRightLow));
    fx->setParameter(kLeftMode, fx->getParameter(kRightMode));
    fx->setParameter(kLeftGain, fx->getParameter(kRightGain));
    fx->setParameter(kRightHigh, high);
    fx->setParameter(kRightLow, low);
    fx->setParameter(kRightHigh, high);
    fx->setParameter(kRightMode, mode);
    fx->setParameter(kRightGain, gain);
}

StratelEditor::StratelEditor(AudioEffect* effect) : MyPanelEditor(dynamic_cast<myProgramEffect*>(effect), "Stratel") {
    buildPanel(*this, kStratelMonoLayout, stratelStepping(1),
               [this](const LayoutEntry& e) { addChannelWidget(*this, programEffect(), e); });
}

}  // namespace orv
