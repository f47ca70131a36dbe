// The two-dimensional fader: where drags take its two values, the Ctrl axis lock, the
// icon chosen by the axis states, and a frame composed over the clean background.
#include "tests/controls/ControlRig.h"

namespace controls_test {
namespace {

// Helicor's two-dimensional fader: travel 204 across and 87 up.
constexpr Rect kArea{12, 13, 232, 116};

class Fader2D : public Rig {
protected:
    orv::MyFader2D* pad = nullptr;
    void SetUp() override {
        Rig::SetUp();
        pad = editor->addFader2D(kTime, kLevel, kArea);
    }
};

TEST_F(Fader2D, EndsReachZeroButStopOnePixelShortAtTopAndRight) {
    open();
    EXPECT_EQ(pad->horizontalTravel(), 204.0f);
    EXPECT_EQ(pad->verticalTravel(), 87.0f);
    press(100, 60);
    moveTo(500, 0);
    release(500, 0);
    play();
    EXPECT_EQ(effect->getParameter(kTime), 203.0f * (1.0f / 204.0f));
    EXPECT_EQ(effect->getParameter(kLevel), 86.0f * (1.0f / 87.0f));
    press(100, 60);
    moveTo(0, 300);
    release(0, 300);
    play();
    EXPECT_EQ(effect->getParameter(kTime), 0.0f);
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);
}

TEST_F(Fader2D, CtrlMovesAlongTheAxisWhereThePressLiesFarther) {
    effect->setParameter(kTime, 0.5f);
    effect->setParameter(kLevel, 0.5f);
    open();
    const int xAtHalf = kArea.left + 8 + 102;
    const int yAtHalf = kArea.bottom - 8 - 43;
    // Far off in x, close in y: only x follows, even for a diagonal drag.
    press(xAtHalf + 60, yAtHalf + 2, kCtrl);
    moveTo(xAtHalf + 70, yAtHalf + 30);
    moveTo(xAtHalf + 80, yAtHalf - 30);
    release(xAtHalf + 80, yAtHalf - 30);
    play();
    EXPECT_EQ(effect->getParameter(kTime), 182.0f * (1.0f / 204.0f));
    EXPECT_EQ(effect->getParameter(kLevel), 0.5f);
    EXPECT_TRUE(valuesOf(kLevel).empty());

    // Far off in y: only y follows.
    editor->changes.clear();
    press(kArea.left + 8 + 182 + 1, yAtHalf - 30, kCtrl);
    moveTo(20, yAtHalf - 35);
    release(20, yAtHalf - 35);
    play();
    EXPECT_EQ(effect->getParameter(kTime), 182.0f * (1.0f / 204.0f));
    EXPECT_TRUE(valuesOf(kTime).empty());
    EXPECT_EQ(effect->getParameter(kLevel), 78.0f * (1.0f / 87.0f));
}

TEST_F(Fader2D, WithoutCtrlBothAxesFollow) {
    open();
    press(50, 50);
    moveTo(60, 40);
    release(60, 40);
    play();
    EXPECT_EQ(effect->getParameter(kTime), static_cast<float>(60 - 20) * (1.0f / 204.0f));
    EXPECT_EQ(effect->getParameter(kLevel), static_cast<float>(108 - 40) * (1.0f / 87.0f));
}

TEST_F(Fader2D, AxisStatesChooseTheIcon) {
    open();
    struct Step {
        int active, state, axis, icon;
    };
    const Step steps[] = {
        {1, 0, 0, 127},  // x 0
        {1, 2, 1, 131},  // x 0, y 2
        {1, 2, 0, 130},  // x 2, y 2
        {1, 0, 1, 133},  // x 2, y 0
        {1, 1, 0, 128},  // synchronised: its own icon, nothing recorded
        {0, 0, 0, 132},  // x cleared: none, y 0
        {0, 0, 1, 125},  // both clear
        {1, 2, 1, 129},  // y 2 alone
        {1, 2, 1, 129},  // the same state again stays with y
    };
    for (const Step& s : steps) {
        pad->setState(s.active, s.state, s.axis);
        EXPECT_EQ(pad->iconShown(), s.icon) << s.active << s.state << s.axis;
    }
    EXPECT_EQ(pad->axisState(1), 2);
    EXPECT_EQ(pad->axisState(0), orv::kNoAxisState) << "the y axis keeps its own state";
    int32 active = -1, state = -1;
    pad->getState(&active, &state);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(state, 4);
    pad->setState(1, 1, 1);
    pad->getState(&active, &state);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(state, 1);
    for (std::int16_t x : {-1, 0, 2})
        for (std::int16_t y : {-1, 0, 2}) EXPECT_NE(orv::fader2DIconFor(x, y), 0);
    EXPECT_EQ(orv::fader2DIconFor(1, 0), 0);
}

TEST_F(Fader2D, DrawsTheStateIconAtItsValuesOverTheCleanBackground) {
    effect->setParameter(kTime, 1.0f);
    effect->setParameter(kLevel, 1.0f);
    open();
    EXPECT_EQ(pad->iconPosition().x, 204);
    EXPECT_EQ(pad->iconPosition().y, 0) << "value 1 is at the top";
    pad->setState(1, 2, 0);
    editor->update();
    const auto icon = orv::loadIcon(126);
    ASSERT_NE(icon, nullptr);
    const int left = kArea.left + 204, top = kArea.top;
    int opaqueMatches = 0, opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (icon->alpha(x, y) == 255) {
                ++opaque;
                opaqueMatches += drawn(left + x, top + y) == icon->pixel(x, y);
            }
    ASSERT_GT(opaque, 0);
    EXPECT_EQ(opaqueMatches, opaque);
    // Away from the icon the rectangle shows the background.
    int differing = 0;
    for (int y = kArea.top; y < kArea.bottom; ++y)
        for (int x = kArea.left; x < kArea.right; ++x)
            if (x < left || y >= top + 16) differing += drawn(x, y) != backgroundAt(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(Fader2D, FineDragShowsAGuideLineOnlyWhileDragging) {
    open();
    bool lineSeen = false;
    editor->afterChange = [&](int32) { lineSeen = lineSeen || pad->guideLineShown(); };
    press(100, 60, kShift);
    for (int i = 0; i < 5; ++i) moveTo(200, 30);
    release(200, 30);
    play();
    EXPECT_TRUE(lineSeen);
    EXPECT_FALSE(pad->guideLineShown());
    EXPECT_EQ(differencesFromRepaint(kArea), 0);
    // Fine mode creeps: five passes toward a pointer 100 pixels away cover little ground.
    EXPECT_LT(effect->getParameter(kTime), 100.0f / 204.0f);
    EXPECT_GT(effect->getParameter(kTime), 80.0f / 204.0f);
}

}  // namespace
}  // namespace controls_test
