// Value displays stepped by vertical drags, the tempo-sync toggle on them, the steppers'
// limits, and the two-state switch.
#include "gui/controls/ValueSteppers.h"
#include "tests/controls/ControlRig.h"

namespace controls_test {
namespace {

// The press points used below, (490, 236), (200, 133) and (430, 27), fall inside the level, time
// and speed fields, and the drags count pixels from those points.
constexpr Rect kLevelField{478, 230, 509, 242};
constexpr Rect kTimeField{187, 127, 230, 140};
constexpr Rect kSpeedField{414, 21, 459, 33};

class ValueDisplay : public Rig {};

TEST_F(ValueDisplay, StepsOncePerPixelOfVerticalMovement) {
    // From 50 %, the five moves up step to 55 % and the three down to 52 %. The sideways move
    // changes and records nothing, and two more moves up end at 54 %. That makes ten recorded
    // values, the fifth (index 4) being 55 %.
    editor->addValueDisplay(kLevel, kLevelField, orv::percentStepping());
    effect->setParameter(kLevel, 0.5f);
    open();
    press(490, 236);
    for (int y = 235; y >= 231; --y) moveTo(490, y);  // five pixels up
    for (int y = 232; y <= 234; ++y) moveTo(490, y);  // three down
    moveTo(495, 234);                                  // sideways: no step
    moveTo(495, 233);                                  // the drag goes on after a pause
    moveTo(495, 232);
    release(495, 232);
    play();
    EXPECT_EQ(effect->getParameter(kLevel), orv::PercentKind::parse("54 %"));
    const std::vector<float> v = valuesOf(kLevel);
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[4], orv::PercentKind::parse("55 %"));
}

TEST_F(ValueDisplay, ShiftCtrlSynchronisesAndThenStepsOncePerMoreThanFivePixels) {
    orv::MyValueDisplay* display = editor->addValueDisplay(kTime, kTimeField, orv::percentStepping());
    open();
    ASSERT_EQ(effect->getSyncNote(kTime), 4);
    press(200, 133, kShiftCtrl);
    // Twelve pixels up with Shift and Ctrl: the press switches synchronisation on, and the drag
    // then takes one step per six pixels, so two steps.
    for (int i = 1; i <= 12; ++i) moveTo(200, 133 - i);
    release(200, 121);
    play();
    EXPECT_EQ(effect->getSyncOn(kTime), 1);
    // The display's state number turns to 1 along with the effect's sync flag.
    EXPECT_EQ(display->stateNumber(), 1);
    EXPECT_EQ(display->activeFlag(), 1) << "the editor was told the parameter is synchronised";
    // Two steps longer from "T/1": "./2", then a whole note fills the bar: 1 bar.
    EXPECT_EQ(effect->getSyncNote(kTime), 0);
    EXPECT_EQ(effect->getSyncCount(kTime), 1);
    char text[orv::kValueTextSize];
    editor->formatValueText(kTime, text);
    EXPECT_STREQ(text, "1 bar");
    EXPECT_GT(countDrawn(kTimeField, orv::kPaleBlue), 0) << "a synchronised value reads pale blue";
    EXPECT_EQ(countDrawn(kTimeField, orv::kPaleCream), 0);

    // Five pixels: still inside the dead zone.
    press(200, 133);
    for (int i = 1; i <= 5; ++i) moveTo(200, 133 + i);
    release(200, 138);
    play();
    EXPECT_EQ(effect->getSyncNote(kTime), 0);
    // A plain drag, without modifiers, keeps the synchronised stepping: six pixels, one past the
    // dead zone, give one step.
    press(200, 133);
    for (int i = 1; i <= 6; ++i) moveTo(200, 133 + i);
    release(200, 139);
    play();
    EXPECT_EQ(effect->getSyncNote(kTime), 3) << "one step shorter: the longest value below a bar";
}

TEST_F(ValueDisplay, ShiftCtrlOnAValueThatCannotSyncJustSteps) {
    editor->addValueDisplay(kLevel, kLevelField, orv::percentStepping());
    effect->setParameter(kLevel, 0.1f);
    open();
    press(490, 236, kShiftCtrl);
    // Level has no sync, so the press switches nothing and one pixel gives one plain step, from 10
    // % to 11 %.
    moveTo(490, 235);
    release(490, 235);
    play();
    EXPECT_EQ(effect->getSyncOn(kLevel), 0);
    EXPECT_EQ(effect->getParameter(kLevel), orv::PercentKind::parse("11 %"));
}

TEST_F(ValueDisplay, TheSecondsStepperStaysWithinNoughtAndThirtySeconds) {
    editor->addValueDisplay(kSpeed, kSpeedField, orv::secondsStepping());
    // The stepper spans 0 to 30 s over the parameter's 0 to 1, so this is 28.5 s; four Shift steps
    // up must end at exactly 1.0f and not beyond it.
    effect->setParameter(kSpeed, 28.5f / 30.0f);
    open();
    press(430, 27, kShift);
    for (int i = 1; i <= 4; ++i) moveTo(430, 27 - i);
    release(430, 23);
    play();
    EXPECT_EQ(effect->getParameter(kSpeed), 1.0f);
    char text[orv::kValueTextSize];
    editor->formatValueText(kSpeed, text);
    EXPECT_STREQ(text, "30.0 s");

    // 0.2 s, set straight on the effect; four plain steps down must stop at exactly 0.0f.
    effect->setParameter(kSpeed, 0.2f / 30.0f);
    press(430, 27);
    for (int i = 1; i <= 4; ++i) moveTo(430, 27 + i);
    release(430, 31);
    play();
    EXPECT_EQ(effect->getParameter(kSpeed), 0.0f);
    editor->formatValueText(kSpeed, text);
    EXPECT_STREQ(text, "0.0 s");
}

TEST_F(ValueDisplay, ThePercentStepperStaysWithinNoughtAndAHundred) {
    editor->addValueDisplay(kLevel, kLevelField, orv::percentStepping());
    effect->setParameter(kLevel, 0.93f);
    open();
    press(490, 236, kShift);
    // From 93 %, the first move reaches 98 %, the next would be 103 % and clamps to 1.0f, and the
    // third stays there. Clamped moves are still recorded, so three values appear.
    for (int i = 1; i <= 3; ++i) moveTo(490, 236 - i);
    release(490, 233);
    play();
    const std::vector<float> up = valuesOf(kLevel);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0], orv::PercentKind::parse("98 %")) << "Shift steps by 5";
    EXPECT_EQ(up[1], 1.0f);
    EXPECT_EQ(up[2], 1.0f);

    effect->setParameter(kLevel, 0.02f);
    // Drops the first drag's recorded changes, so the checks below count only the changes of the
    // next drag.
    editor->changes.clear();
    press(490, 236, kCtrl);  // Ctrl alone steps finely
    // From 2 %, the first move gives 1 % and the second 0, and the last is still clamped at 0.0f.
    for (int i = 1; i <= 4; ++i) moveTo(490, 236 + i);
    release(490, 240);
    play();
    const std::vector<float> down = valuesOf(kLevel);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0], orv::PercentKind::parse("1 %"));
    EXPECT_EQ(down[1], 0.0f);
    EXPECT_EQ(down[3], 0.0f);
}

TEST_F(ValueDisplay, ShowsTheEffectTextInPaleCreamOnBlack) {
    editor->addValueDisplay(kLevel, kLevelField, orv::percentStepping());
    open();
    const int cream = countDrawn(kLevelField, orv::kPaleCream);
    const int black = countDrawn(kLevelField, orv::kBlack);
    EXPECT_GT(cream, 4);
    // Cream and black together cover the whole field, so no pixel of another colour is drawn in
    // it.
    EXPECT_EQ(cream + black, kLevelField.width() * kLevelField.height()) << "the field is black under the text";
    // The state number 1 marks the value like a synchronised one.
    editor->setControlState(kLevel, 1, 1);
    editor->update();
    // Exactly the text's pixels turn pale blue: their count matches the cream count taken before.
    EXPECT_EQ(countDrawn(kLevelField, orv::kPaleBlue), cream);
    editor->setControlState(kLevel, 0, 1);
    editor->update();
    EXPECT_EQ(countDrawn(kLevelField, orv::kPaleBlue), 0);
}

class Switch : public Rig {};

TEST_F(Switch, EachPressFlipsTheValueAndTheFace) {
    const Rect area{520, 231, 533, 244};
    orv::MySwitch* button = editor->addSwitch(kLoadSpeed, area);
    open();
    ASSERT_EQ(effect->getParameter(kLoadSpeed), 0.0f);
    const auto up = orv::loadPicture(113);
    const auto down = orv::loadPicture(112);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // Draws the face scaled into a surface the size of the switch and compares it pixel by pixel
    // with the screen; a single differing pixel means the face is not shown.
    auto showsFace = [&](const orv::Bitmap& face) {
        orv::Surface expected(area.width(), area.height());
        orv::fitBitmap(&expected, &face, Rect{0, 0, area.width(), area.height()});
        int differing = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) differing += drawn(area.left + x, area.top + y) != expected.pixel(x, y);
        return differing == 0;
    };
    // At 0.0f the switch shows the up picture; a click sets 1.0f and the down picture, and a
    // second click brings both back.
    EXPECT_TRUE(showsFace(*up));
    click(525, 236);
    EXPECT_EQ(effect->getParameter(kLoadSpeed), 1.0f);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(showsFace(*down));
    click(525, 236);
    EXPECT_EQ(effect->getParameter(kLoadSpeed), 0.0f);
    EXPECT_TRUE(showsFace(*up));
}

TEST_F(Switch, APressFlipsWhatIsShownAfterTheHostChangedIt) {
    editor->addSwitch(kLoadSpeed, Rect{520, 231, 533, 244});
    open();
    effect->setParameter(kLoadSpeed, 1.0f);
    editor->idle();  // the host's change reaches the panel
    // The press flips from the 1.0f the host set, as refreshed by idle(), so it lands on 0.0f
    // rather than on 1.0f.
    click(525, 236);
    EXPECT_EQ(effect->getParameter(kLoadSpeed), 0.0f);
}

}  // namespace
}  // namespace controls_test
