/*
 * Builds the stereo and mono panels from their layout tables through a per-entry widget factory
 * that returns null for entries it does not handle. Both panels share the band views and
 * pass/reject toggles. The stereo panel adds link, copy and flip buttons. The copy and flip
 * actions set edge parameters in an order that lets both edges land even though each edge is
 * clamped against the other.
 */
#include "effects/stratel/StratelEditor.h"

#include "effects/stratel/StratelLayout.h"
#include "effects/stratel/StratelParameters.h"

namespace orv {

namespace {

// Stereo parameter indexes the buttons move.
enum : std::int32_t {
    kLeftGain = 4,
    kLeftHigh = 5,
    kLeftLow = 6,
    kLeftMode = 9,
    kRightGain = 10,
    kRightHigh = 11,
    kRightLow = 12,
    kRightMode = 15,
    kLink = 16,
    kCopyLeftToRight = 17,
    kCopyRightToLeft = 18,
    kFlip = 19,
};

// The lambdas capture the channel count, so one pair of text functions serves both builds.
SteppingRule stratelStepping(int channels) {
    return steppingFromTexts(
        [channels](std::int32_t i, char* text, bool up) { stratel::stepValueText(channels, i, text, up); },
        [channels](std::int32_t i, const char* text) { return stratel::parseValueText(channels, i, text); });
}

// The widgets both panels share: the band views and the pass/reject buttons.
PanelWidget* addChannelWidget(MyPanelEditor& editor, myProgramEffect* fx, const LayoutEntry& e) {
    // Returns null when the entry is not a band view or a mode button, so the caller can try its
    // own widgets next.
    if (e.part == PanelPart::BandView)
        return editor.addWidget(std::make_unique<BandView>(fx, &editor, editor.backgroundContext(), e.rect, e.parameter,
                                                           e.second, e.third));
    if (e.part == PanelPart::PanelButton && (e.parameter == kLeftMode || e.parameter == kRightMode))
        return editor.addWidget(PanelButton::toggle(fx, &editor, e.parameter, e.rect, "pass", "reject"));
    return nullptr;
}

}  // namespace

// `dynamic_cast` gives null when the effect is not a myProgramEffect. That is why each button
// action checks `fx`.
StratelStereoEditor::StratelStereoEditor(AudioEffect* effect)
    : LayoutPanel(dynamic_cast<myProgramEffect*>(effect), "StratelStereo") {
    build(kStratelStereoLayout, stratelStepping(2), [this](const LayoutEntry& e) -> PanelWidget* {
        if (PanelWidget* w = addChannelWidget(*this, programEffect(), e)) return w;
        if (e.part != PanelPart::PanelButton) return nullptr;
        myProgramEffect* fx = programEffect();
        switch (e.parameter) {
            case kLink:
                return addWidget(PanelButton::toggle(fx, this, e.parameter, e.rect, "link", "link"));
            case kCopyLeftToRight:
                return addWidget(
                    PanelButton::momentary(fx, this, e.parameter, e.rect, "L->R", [this] { copyLeftToRight(); }));
            case kCopyRightToLeft:
                return addWidget(
                    PanelButton::momentary(fx, this, e.parameter, e.rect, "R->L", [this] { copyRightToLeft(); }));
            case kFlip:
                return addWidget(
                    PanelButton::momentary(fx, this, e.parameter, e.rect, "flip", [this] { swapChannels(); }));
            default:
                return nullptr;
        }
    });
}

// An edge is clamped to the other one while that still has its old value; so the first
// edge is set again once the second has its new value, and both land.
void StratelStereoEditor::copyLeftToRight() {
    // Example: left edges 0.3/0.2, right edges 0.8/0.7. Setting right High to 0.3 is held at the
    // old Low of 0.7. Low then takes 0.2, and the second High call lands at 0.3.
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

// The left values are saved first, because they are overwritten before the right channel is set.
void StratelStereoEditor::swapChannels() {
    myProgramEffect* fx = programEffect();
    if (!fx) return;
    const float high = fx->getParameter(kLeftHigh);
    const float low = fx->getParameter(kLeftLow);
    const float mode = fx->getParameter(kLeftMode);
    const float gain = fx->getParameter(kLeftGain);
    // Low is set before and after High, the reverse of the copy order. Low lands whether the new
    // band lies above or below the old one.
    fx->setParameter(kLeftLow, fx->getParameter(kRightLow));
    fx->setParameter(kLeftHigh, fx->getParameter(kRightHigh));
    fx->setParameter(kLeftLow, fx->getParameter(kRightLow));
    fx->setParameter(kLeftMode, fx->getParameter(kRightMode));
    fx->setParameter(kLeftGain, fx->getParameter(kRightGain));
    // The saved values are set in the copy order, High before and after Low.
    fx->setParameter(kRightHigh, high);
    fx->setParameter(kRightLow, low);
    fx->setParameter(kRightHigh, high);
    fx->setParameter(kRightMode, mode);
    fx->setParameter(kRightGain, gain);
}

StratelEditor::StratelEditor(AudioEffect* effect) : LayoutPanel(dynamic_cast<myProgramEffect*>(effect), "Stratel") {
    build(kStratelMonoLayout, stratelStepping(1),
          [this](const LayoutEntry& e) { return addChannelWidget(*this, programEffect(), e); });
}

}  // namespace orv
