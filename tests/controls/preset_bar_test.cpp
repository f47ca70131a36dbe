// The preset bar and the super-preset bar under scripted clicks and drags, and the
// engine driving the bar through the editor.
#include <cstring>

#include "tests/controls/ControlRig.h"

namespace controls_test {
namespace {

// Helicor's bars: cells 22 x 24 pixels, the status line under them.
constexpr Rect kBar{472, 6, 517, 226};
// Eight super-preset cells span this 526-pixel-wide strip, 13 pixels tall.
constexpr Rect kSuperBar{2, 250, 528, 263};

// The integer midpoint of a rectangle, where the tests press a cell.
Point centreOf(const Rect& r) {
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::int32_t slotState(const PanelEffect& fx, int k) {
    std::int32_t state = 0;
    // memcpy reads the slot's leading int32 without alignment or aliasing concerns.
    std::memcpy(&state, fx.workSlot(k), sizeof state);
    return state;
}

float slotLevel(const PanelEffect& fx, int k) {
    float level = 0.0f;
    // The level float is read at its offset within the test slot layout.
    std::memcpy(&level, fx.workSlot(k) + offsetof(orvtest::TestSlot, level), sizeof level);
    return level;
}

class PresetBar : public Rig {
protected:
    orv::MyPreset* bar = nullptr;
    void SetUp() override {
        Rig::SetUp();
        bar = editor->addPresetBar(kBar);
    }
    // The centre of cell k, where clicks on that cell land.
    Point cell(int k) { return centreOf(bar->cellRectangle(k)); }
    // Whether cell k shows `face` fitted to it: every pixel but the number's (white or
    // black) and the last column of the left cells, where the gauge runs.
    bool showsFace(int k, int pictureId) {
        // A picture that cannot be loaded counts as not shown.
        const auto face = orv::loadPicture(pictureId);
        if (!face) return false;
        const Rect r = bar->cellRectangle(k);
        orv::Surface expected(r.width(), r.height());
        // The face is scaled to the cell's size, as the bar draws it, so the two can be compared
        // pixel by pixel.
        orv::fitBitmap(&expected, face.get(), Rect{0, 0, r.width(), r.height()});
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width() - 1; ++x) {
                const orv::Colour c = drawn(r.left + x, r.top + y);
                if (c != expected.pixel(x, y) && c != orv::kWhite && c != orv::kBlack) return false;
            }
        return true;
    }
};

TEST_F(PresetBar, CellsFillTwoColumnsAboveTheStatusLine) {
    // The left column, x 480, holds cells 0 to 7 from the top down, and the right column, x 500,
    // holds cells 8 to 15. y 190 falls in row 7, which covers 174 to 197.
    EXPECT_EQ(bar->cellAt(Point{480, 10}), 0);
    EXPECT_EQ(bar->cellAt(Point{480, 190}), 7);
    EXPECT_EQ(bar->cellAt(Point{500, 10}), 8);
    EXPECT_EQ(bar->cellAt(Point{500, 190}), 15);
    EXPECT_EQ(bar->cellAt(Point{480, 210}), -1) << "the status line is no cell";
    // Eight rows of 24 pixels below the top at 6 put the status line at 198.
    EXPECT_EQ(bar->statusRectangle().top, 6 + 8 * 24);
}

TEST_F(PresetBar, TheSixteenthCellLoadsSlotFifteen) {
    open();
    click(cell(15).x, cell(15).y);
    // The bar numbers cells from 1 in its status text: slot 15 shows as Load 16.
    EXPECT_EQ(effect->target(), 15);
    EXPECT_LT(effect->progress(), 1.0) << "a morph toward the slot has begun";
    EXPECT_STREQ(bar->statusText(), "Load 16");
    click(cell(0).x, cell(0).y);
    EXPECT_EQ(effect->target(), 0);
    EXPECT_STREQ(bar->statusText(), "Load 1");
}

TEST_F(PresetBar, CtrlClickSavesTheSoundIntoTheCellAndShowsItStored) {
    open();
    effect->setParameter(kLevel, 0.3f);
    ASSERT_TRUE(showsFace(4, orv::kEmptyCellBitmap));
    // Before saving, the cell shows the empty face with a white number.
    ASSERT_GT(countDrawn(bar->cellRectangle(4), orv::kWhite), 0);
    click(cell(4).x, cell(4).y, kCtrl);
    EXPECT_EQ(slotState(*effect, 4), orv::kSlotSaved);
    EXPECT_EQ(slotLevel(*effect, 4), 0.3f);
    EXPECT_EQ(bar->cellMode(4), 1);
    EXPECT_TRUE(showsFace(4, orv::kStoredCellBitmap));
    EXPECT_GT(countDrawn(bar->cellRectangle(4), orv::kBlack), 0) << "a stored cell's number is black";
    EXPECT_STREQ(bar->statusText(), "Save 5");
    EXPECT_EQ(effect->progress(), 1.0) << "saving starts no morph";
}

TEST_F(PresetBar, ShiftCtrlClickResetsTheCell) {
    open();
    effect->setParameter(kLevel, 0.3f);
    click(cell(9).x, cell(9).y, kCtrl);
    ASSERT_EQ(bar->cellMode(9), 1);
    click(cell(9).x, cell(9).y, kShiftCtrl);
    // After the reset the slot is no longer marked saved, and it holds the factory values for its
    // row again.
    EXPECT_NE(slotState(*effect, 9), orv::kSlotSaved);
    EXPECT_FLOAT_EQ(slotLevel(*effect, 9), 0.45f) << "factory row 9";
    EXPECT_EQ(bar->cellMode(9), 0);
    EXPECT_TRUE(showsFace(9, orv::kEmptyCellBitmap));
    EXPECT_STREQ(bar->statusText(), "Reset 10");
}

TEST_F(PresetBar, DraggingMovesThePressedHighlightAndReleasingOffTheBarDoesNothing) {
    open();
    effect->setParameter(kLevel, 0.3f);
    const double progressBefore = effect->progress();
    std::vector<std::vector<int>> pressedSeen;
    window().beforeTake = [&] {
        std::vector<int> now;
        for (int k = 0; k < 16; ++k)
            if (bar->isPressed(k)) now.push_back(k);
        pressedSeen.push_back(now);
    };
    press(cell(2).x, cell(2).y, kCtrl);
    moveTo(cell(3).x, cell(3).y);
    moveTo(cell(11).x, cell(11).y);
    moveTo(cell(11).x, cell(11).y + 1);
    moveTo(400, 100);
    release(400, 100);
    play();
    window().beforeTake = nullptr;
    ASSERT_GE(pressedSeen.size(), 5u);
    EXPECT_EQ(pressedSeen[0], std::vector<int>{2});
    EXPECT_EQ(pressedSeen[1], std::vector<int>{3});
    EXPECT_EQ(pressedSeen[2], std::vector<int>{11});
    EXPECT_EQ(pressedSeen[3], std::vector<int>{11});
    // Once the pointer leaves the bar, no cell is pressed. The release there saves nothing, even
    // with Ctrl held.
    EXPECT_TRUE(pressedSeen[4].empty());
    for (int k = 0; k < 16; ++k) {
        EXPECT_FALSE(bar->isPressed(k));
        EXPECT_NE(slotState(*effect, k), orv::kSlotSaved) << "nothing was saved";
    }
    // The status is left blank, five spaces, and no morph starts.
    EXPECT_STREQ(bar->statusText(), "     ");
    EXPECT_EQ(effect->progress(), progressBefore);
}

TEST_F(PresetBar, TheCellUnderTheReleaseIsTheOneThatActs) {
    open();
    press(cell(1).x, cell(1).y);
    moveTo(cell(6).x, cell(6).y);
    release(cell(6).x, cell(6).y);
    play();
    // The press began on cell 1, but cell 6, under the release, is the one loaded.
    EXPECT_EQ(effect->target(), 6);
    EXPECT_STREQ(bar->statusText(), "Load 7");
}

TEST_F(PresetBar, TheGaugeIsBlackAtNoughtAndWhiteAtOne) {
    open();
    const int x = bar->gaugeX();
    // Counts pixels of one colour in the gauge column, from just below its top to its bottom
    // inclusive.
    auto column = [&](orv::Colour c) {
        int n = 0;
        for (int y = bar->gaugeTop() + 1; y <= bar->gaugeBottomY(); ++y) n += drawn(x, y) == c;
        return n;
    };
    const int length = bar->gaugeBottomY() - bar->gaugeTop();
    // The gauge is the last column of the left cells: 472 + 22 - 1 = 493. It is 8 x 24 - 1 = 191
    // pixels long.
    EXPECT_EQ(x, 472 + 22 - 1);
    EXPECT_EQ(length, 8 * 24 - 1);
    bar->setProgress(0.0f);
    bar->drawProgress();
    EXPECT_EQ(column(orv::kBlack), length);
    bar->setProgress(1.0f);
    bar->drawProgress();
    EXPECT_EQ(column(orv::kWhite), length);
    bar->setProgress(0.5f);
    bar->drawProgress();
    // White from the bottom up to truncate(bottom - 191 / 2), exclusive: 96 pixels.
    EXPECT_EQ(column(orv::kWhite), 96);
    EXPECT_EQ(column(orv::kBlack), length - 96);
    EXPECT_EQ(drawn(x, bar->gaugeBottomY()), orv::kWhite) << "white rises from the bottom";
    bar->setProgress(std::nanf(""));
    bar->drawProgress();
    EXPECT_EQ(column(orv::kBlack), length) << "a progress that is not a number shows as none";
    bar->setProgress(7.0f);
    bar->drawProgress();
    // A progress above 1 shows the same as 1, full white.
    EXPECT_EQ(column(orv::kWhite), length);
}

TEST_F(PresetBar, TheEngineMarksCellsAndShowsTheSlotTheHostSelected) {
    open();
    effect->setParameter(kLevel, 0.3f);
    effect->presetAction(12, orv::kActionSave);
    effect->setProgram(1);
    effect->setProgram(0);  // selecting the program marks its stored slots
    // The cell mark updates at once, but the face is drawn only at the next idle.
    EXPECT_EQ(bar->cellMode(12), 1);
    EXPECT_EQ(bar->cellMode(11), 0);
    editor->idle();
    EXPECT_TRUE(showsFace(12, orv::kStoredCellBitmap));
    // 3.5 / 15 on parameter 0 selects slot 3, shown as Load 4 once idle runs.
    effect->setParameter(0, 3.5f / 15.0f);  // the host picks slot 3
    EXPECT_STREQ(bar->statusText(), "     ") << "nothing is drawn from the caller's thread";
    editor->idle();
    EXPECT_STREQ(bar->statusText(), "Load 4");
}

TEST(PresetBarOnAnEffect, ABarMadeLaterShowsTheStoredSlots) {
    PanelEffect fx;
    fx.presetAction(6, orv::kActionSave);
    // The bar is built after slot 6 was saved and reads the marks when it is made.
    orv::MyPanelEditor panel(&fx);
    orv::MyPreset* bar = panel.addPresetBar(kBar);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(bar->cellMode(k), k == 6 ? 1 : 0) << k;
    // Detaches the bar from the effect before the panel and its bar go out of scope.
    fx.setPresetBarView(nullptr);
}

class SuperPresetBar : public Rig {
protected:
    orv::MySuperPreset* bar = nullptr;
    void SetUp() override {
        Rig::SetUp();
        bar = editor->addSuperPresetBar(kSuperBar);
    }
    // Drags cell k vertically by `steps` moves of `pixels` each (negative: upward).
    void drag(int k, int steps, int pixels) {
        const Point c = centreOf(bar->cellRectangle(k));
        press(c.x, c.y);
        for (int i = 1; i <= steps; ++i) moveTo(c.x, c.y + i * pixels);
        release(c.x, c.y + steps * pixels);
        play();
    }
    std::string text(int k) {
        char t[16];
        // The cell's text is written into a 16-character buffer.
        bar->cellText(k, t, sizeof t);
        return t;
    }
};

TEST_F(SuperPresetBar, EightCellsFromEdgeToEdgeShowingSlotsOneToEight) {
    EXPECT_EQ(bar->cellRectangle(0).left, kSuperBar.left);
    EXPECT_EQ(bar->cellRectangle(7).right, kSuperBar.right);
    // Cell k shows slot k + 1, padded to two characters.
    EXPECT_EQ(text(0), " 1");
    EXPECT_EQ(text(7), " 8");
}

TEST_F(SuperPresetBar, InnerCellsReachOffAndStayThere) {
    open();
    // Each 5-pixel move down is one step. Cell 3 goes 3, 2, 1, 0, then off, and further moves
    // leave it off.
    drag(3, 6, 5);
    EXPECT_EQ(effect->getSuperPresetCell(3), orv::kNoSlot);
    EXPECT_EQ(text(3), "off");
    drag(6, 8, 5);
    EXPECT_EQ(effect->getSuperPresetCell(6), orv::kNoSlot);
    drag(1, 1, 5);
    // Cell 1 steps from slot 1 to 0. One more step down turns it off.
    EXPECT_EQ(effect->getSuperPresetCell(1), 0);
    drag(1, 1, 5);
    EXPECT_EQ(text(1), "off");
}

TEST_F(SuperPresetBar, EndCellsStopAtTheFirstSlot) {
    open();
    // The end cells stop at slot 0 instead of turning off. Twelve steps down from cell 7 still end
    // at slot 0.
    drag(0, 3, 5);
    EXPECT_EQ(effect->getSuperPresetCell(0), 0);
    drag(7, 12, 5);
    EXPECT_EQ(effect->getSuperPresetCell(7), 0);
    EXPECT_EQ(text(7), " 1");
}

TEST_F(SuperPresetBar, NoCellGoesAboveSixteen) {
    open();
    // A hundred pixels upward would pass 20 steps from slot 2, but the cell stops at 15, shown as
    // 16.
    drag(2, 20, -5);
    EXPECT_EQ(effect->getSuperPresetCell(2), 15);
    EXPECT_EQ(text(2), "16");
}

TEST_F(SuperPresetBar, MovesOfFourPixelsOrLessChangeNothing) {
    open();
    // The move counts only when the pointer is more than 4 pixels from the reference, which then
    // moves to it. Of the points 4, 8, 12, 16 and 20 pixels down, only 8 and 16 count.
    drag(4, 5, 4);  // each move is 4 pixels from the last reference
    EXPECT_EQ(effect->getSuperPresetCell(4), 4 - 2) << "8 pixels past a reference twice: two steps";
    drag(5, 1, -4);
    // A single 4-pixel move up is not enough to count, so cell 5 keeps slot 5.
    EXPECT_EQ(effect->getSuperPresetCell(5), 5);
}

TEST_F(SuperPresetBar, ShowsAssignmentsTheEngineChanged) {
    open();
    const Rect r = bar->cellRectangle(5);
    std::vector<orv::Colour> before;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) before.push_back(drawn(x, y));
    // The engine changes cell 5 directly, and the next editor update must redraw that cell.
    effect->setSuperPresetCell(5, 12);
    editor->update();
    int changed = 0;
    std::size_t i = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) changed += before[i++] != drawn(x, y);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(text(5), "13");
    // The editor reads back the value the engine set.
    EXPECT_EQ(editor->getSuperPresetCell(5), 12);
    // Setting -1 through the editor turns the cell off in the engine.
    editor->setSuperPresetCell(5, -1);
    EXPECT_EQ(effect->getSuperPresetCell(5), orv::kNoSlot);
}

}  // namespace
}  // namespace controls_test
