// Faders driven by scripted presses and drags: end values, reachable values, the
// Ctrl reset, Shift fine mode with its guide line, tempo-sync toggling, knob pictures
// and the strip of track the knob leaves.
#include <cmath>
#include <set>

#include "tests/controls/ControlRig.h"
#include "tests/presets/FakeHost.h"

namespace controls_test {
namespace {

// Helicor's long vertical fader and one of its horizontal ones.
constexpr Rect kVerticalTrack{519, 6, 532, 225};
constexpr Rect kHorizontalTrack{74, 128, 173, 143};
// Integer midpoints: 1051 / 2 gives 525 for the vertical knob column, and 271 / 2 gives 135 for
// the horizontal row.
constexpr int kVerticalCentre = (519 + 532) / 2;
constexpr int kHorizontalCentre = (128 + 143) / 2;

class Fader : public Rig {};

// The press at y 100 lands inside the track, so it gives a value strictly between the ends. The
// moves to y 2 and 0 lie above the knob's top limit, and 300 and 320 lie below the bottom one.
// Each of these clamps and still records a value.
TEST_F(Fader, VerticalTrackAboveReadsOneBelowReadsZeroAndEveryPassSetsItAgain) {
    orv::MyFader* fader = editor->addFader(kLevel, kVerticalTrack);
    open();
    ASSERT_TRUE(fader->isVertical());
    press(kVerticalCentre, 100);
    moveTo(kVerticalCentre, 2);
    moveTo(kVerticalCentre, 0);
    moveTo(kVerticalCentre, 300);
    moveTo(kVerticalCentre, 320);
    release(kVerticalCentre, 320);
    play();
    const std::vector<float> v = valuesOf(kLevel);
    // Releasing adds no value of its own, so five values means one for the press and one for each
    // move, even when the value repeats.
    ASSERT_EQ(v.size(), 5u) << "the press and each of the four moves set the value";
    EXPECT_GT(v[0], 0.0f);
    EXPECT_LT(v[0], 1.0f);
    EXPECT_EQ(v[1], 1.0f);
    EXPECT_EQ(v[2], 1.0f);
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_EQ(v[4], 0.0f);
    // The parameter ends at the last value recorded.
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);
}

// Drags across every pixel of the track and back; the values met must be exactly the
// multiples k / travel and must include every one of them.
void expectValuesAreTravelSteps(const std::vector<float>& values, float travel) {
    ASSERT_FALSE(values.empty());
    const float perPixel = 1.0f / travel;
    std::set<int> reached;
    for (float v : values) {
        // Rounding recovers the pixel index. With a travel of 206, a value of 0.5 gives k = 103.
        const int k = static_cast<int>(std::lround(v * travel));
        // Exact float equality holds only if the fader computes each value as the index times 1 /
        // travel, the same way as here.
        EXPECT_EQ(v, static_cast<float>(k) * perPixel) << "value " << v << " is not a whole pixel step";
        reached.insert(k);
    }
    // The set holds distinct indices, so a size of travel + 1 together with the ends checked below
    // means every step from 0 to travel was met.
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(travel) + 1);
    EXPECT_EQ(*reached.begin(), 0);
    EXPECT_EQ(*reached.rbegin(), static_cast<int>(travel));
}

TEST_F(Fader, ReachableValuesAreExactlyWholeStepsOfTheTravel) {
    orv::MyFader* vertical = editor->addFader(kLevel, kVerticalTrack);
    orv::MyFader* horizontal = editor->addFader(kTime, kHorizontalTrack);
    open();
    // From the model in fineDragPositions, the knob runs from top + 7 to bottom - 6, so travel is
    // height - 13. The vertical fader gives 219 - 13 = 206.
    EXPECT_EQ(vertical->travel(), static_cast<float>(kVerticalTrack.height() - 13));
    EXPECT_EQ(horizontal->travel(), static_cast<float>(kHorizontalTrack.width() - 13));

    press(kVerticalCentre, 10);
    // The sweep starts above the top limit and ends past the bottom one, so both end values are
    // among those recorded.
    for (int y = 0; y <= 240; ++y) moveTo(kVerticalCentre, y);
    release(kVerticalCentre, 240);
    play();
    expectValuesAreTravelSteps(valuesOf(kLevel), vertical->travel());

    press(80, kHorizontalCentre);
    // The horizontal sweep, from x 60 to 190, likewise overshoots both ends of the 74 to 173
    // track.
    for (int x = 60; x <= 190; ++x) moveTo(x, kHorizontalCentre);
    release(190, kHorizontalCentre);
    play();
    expectValuesAreTravelSteps(valuesOf(kTime), horizontal->travel());
}

TEST_F(Fader, CtrlClickResetsToTheDefaultAndDoesNotDrag) {
    editor->addFader(kLevel, kVerticalTrack);
    editor->addFader(kTime, kHorizontalTrack);
    open();
    effect->setParameter(kLevel, 0.7f);
    effect->setParameter(kTime, 0.3f);
    press(kVerticalCentre, 100, kCtrl);
    moveTo(kVerticalCentre, 0);  // a drag would give 1
    release(kVerticalCentre, 0);
    play();
    EXPECT_EQ(effect->getParameter(kLevel), effect->getParameterDefault(kLevel));
    // The Ctrl press records the reset value only; the move after it does not drag.
    EXPECT_EQ(valuesOf(kLevel).size(), 1u);

    press(120, kHorizontalCentre, kCtrl);
    moveTo(0, kHorizontalCentre);  // a drag would give 0
    release(0, kHorizontalCentre);
    play();
    // The time default is 1, so the reset moves it from the 0.3 set above. The move toward 0 would
    // have pulled it the other way.
    EXPECT_EQ(effect->getParameterDefault(kTime), 1.0f);
    EXPECT_EQ(effect->getParameter(kTime), 1.0f);
}

// The knob position after each pass of a fine drag, computed from the rule: the knob
// moves toward the pointer by S / max(10 x distance, S) of the way.
std::vector<int> fineDragPositions(int pressAt, const std::vector<Point>& pointer, int lo, int hi, int half,
                                   int centreLine) {
    // With half 6 the step is 12 pixels. A pointer within 1.2 pixels of the knob therefore moves
    // it all the way.
    const float step = static_cast<float>(2 * half);
    float smoothed = static_cast<float>(pressAt);
    // The distance is measured from the knob's last position, not from the previous pointer point.
    // It starts at -1, so the first pass sees a far pointer and barely moves.
    int last = -1;
    std::vector<int> out;
    for (const Point& p : pointer) {
        // A pointer level with the knob yields no pass, so there can be fewer expected values than
        // pointer points.
        if (p.y == last) continue;
        const float d = 10.0f * std::sqrt(static_cast<float>((p.y - last) * (p.y - last)) +
                                          static_cast<float>((p.x - centreLine) * (p.x - centreLine)));
        int target = p.y <= lo ? lo + 1 : (p.y > hi ? hi : p.y);
        // For example, the first move from 150 toward 40 gives d = 1100. The smoothed value gains
        // (40 - 150) x 12 / 1100 = -1.2 and becomes 148.8, which is knob 148.
        smoothed += (static_cast<float>(target) - smoothed) * step / std::max(d, step);
        int position = static_cast<int>(smoothed);
        // The knob is clamped like the target: at most hi, and one past lo.
        position = position <= lo ? lo + 1 : (position > hi ? hi : position);
        out.push_back(position);
        last = position;
    }
    return out;
}

TEST_F(Fader, FineModeCreepsTowardAFarPointerAndLeavesNoGuideLine) {
    orv::MyFader* fader = editor->addFader(kLevel, kVerticalTrack);
    open();
    // These limits are 12 and 219, the range the model clamps to.
    const int lo = kVerticalTrack.top + 6, hi = kVerticalTrack.bottom - 6;
    std::vector<Point> pointer{{kVerticalCentre, 150}};
    for (int i = 0; i < 6; ++i) pointer.push_back({kVerticalCentre, 40});  // far above
    for (int i = 0; i < 3; ++i) pointer.push_back({kVerticalCentre + 120, 40});  // far aside too
    press(pointer[0].x, pointer[0].y, kShift);
    for (std::size_t i = 1; i < pointer.size(); ++i) moveTo(pointer[i].x, pointer[i].y);
    release(pointer.back().x, pointer.back().y);

    std::vector<bool> lineWhileDragging;
    // Each pass records whether the guide line is shown at that moment.
    editor->afterChange = [&](int32) { lineWhileDragging.push_back(fader->guideLineShown()); };
    play();

    const std::vector<int> expected = fineDragPositions(150, pointer, lo, hi, 6, kVerticalCentre);
    const std::vector<float> values = valuesOf(kLevel);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], static_cast<float>(hi - expected[i]) * (1.0f / fader->travel())) << "pass " << i;
    // Far from the track the knob moves about a pixel per pass, not to the pointer.
    EXPECT_GT(expected.back(), 130);
    EXPECT_LT(expected.back(), 150);
    ASSERT_FALSE(lineWhileDragging.empty());
    EXPECT_TRUE(lineWhileDragging.back()) << "a guide line joins pointer and knob while dragging";
    EXPECT_FALSE(fader->guideLineShown());
    // After the release, the drawn pixels over the track and the area to its left must equal a
    // fresh repaint.
    EXPECT_EQ(differencesFromRepaint(Rect{400, 0, 534, 250}), 0) << "nothing of the line is left";
}

TEST_F(Fader, FineModeNearThePointerMovesAllTheWay) {
    editor->addFader(kLevel, kVerticalTrack);
    open();
    press(kVerticalCentre, 100, kShift);
    moveTo(kVerticalCentre, 101);  // 10 x distance 1 is within one step: the whole way
    release(kVerticalCentre, 101);
    play();
    const std::vector<float> v = valuesOf(kLevel);
    ASSERT_EQ(v.size(), 2u);
    // Travel 206 and hi 219, so the press at 100 reads 119 / 206 and the move to 101 reads 118 /
    // 206.
    const float perPixel = 1.0f / static_cast<float>(kVerticalTrack.height() - 13);
    const int hi = kVerticalTrack.bottom - 6;
    EXPECT_EQ(v[0], static_cast<float>(hi - 100) * perPixel);
    EXPECT_EQ(v[1], static_cast<float>(hi - 101) * perPixel);
}

TEST_F(Fader, HorizontalFineDragLeavesNoGuideLineEither) {
    editor->addFader(kTime, kHorizontalTrack);
    open();
    press(100, kHorizontalCentre, kShift);
    // The repeated move checks a pass where the pointer stands still off the track.
    moveTo(160, kHorizontalCentre + 60);
    moveTo(160, kHorizontalCentre + 60);
    moveTo(170, kHorizontalCentre + 60);
    release(170, kHorizontalCentre + 60);
    play();
    EXPECT_EQ(differencesFromRepaint(Rect{0, 100, 300, 250}), 0);
}

// A track 30 wide and 30 tall counts as horizontal; 29 wide and 30 tall counts as vertical.
TEST_F(Fader, ASquareTrackIsHorizontal) {
    orv::MyFader* square = editor->addFader(kLevel, Rect{10, 10, 40, 40});
    orv::MyFader* tall = editor->addFader(kLevel, Rect{50, 10, 79, 40});
    EXPECT_FALSE(square->isVertical());
    EXPECT_TRUE(tall->isVertical());
}

TEST_F(Fader, ShiftCtrlTogglesTempoSyncAndShowsItsKnob) {
    orv::MyFader* timeFader = editor->addFader(kTime, kHorizontalTrack);
    orv::MyFader* levelFader = editor->addFader(kLevel, kVerticalTrack);
    open();
    click(120, kHorizontalCentre, kShiftCtrl);
    EXPECT_EQ(effect->getSyncOn(kTime), 1);
    int32 active = -1, state = -1;
    // While sync is on the fader reports itself active in state 1.
    timeFader->getState(&active, &state);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(state, 1);
    click(120, kHorizontalCentre, kShiftCtrl);
    EXPECT_EQ(effect->getSyncOn(kTime), 0);
    timeFader->getState(&active, &state);
    EXPECT_EQ(active, 0);
    // Once inactive it reports state 4, as it does after setState(0, 2) further down.
    EXPECT_EQ(state, 4);

    click(kVerticalCentre, 100, kShiftCtrl);  // the level cannot follow the tempo
    levelFader->getState(&active, &state);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(effect->getSyncOn(kLevel), 0);
    EXPECT_FALSE(valuesOf(kLevel).empty()) << "the press still drags";
}

TEST_F(Fader, StatesSelectTheirKnobPictures) {
    orv::MyFader* fader = editor->addFader(kLevel, kVerticalTrack);
    open();
    // ids[s] is the picture expected on the knob in state s.
    const int ids[] = {123, 108, 124, 122};
    for (int s = 0; s < 4; ++s) {
        fader->setState(1, s);
        editor->update();
        int32 active = 0, state = 0;
        fader->getState(&active, &state);
        EXPECT_EQ(active, 1);
        EXPECT_EQ(state, s);
        const auto picture = orv::loadPicture(ids[s]);
        ASSERT_NE(picture, nullptr);
        const Rect k = fader->knobRectangle();
        int differing = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) differing += drawn(k.left + x, k.top + y) != picture->pixel(x, y);
        EXPECT_EQ(differing, 0) << "state " << s;
    }
    fader->setState(1, 9);  // no picture of its own: keeps the last one
    int32 active = 0, state = 0;
    fader->getState(&active, &state);
    EXPECT_EQ(state, 3);
    fader->setState(0, 2);
    fader->getState(&active, &state);
    EXPECT_EQ(active, 0);
    // An inactive fader reports state 4 whatever state was passed.
    EXPECT_EQ(state, 4);
}

TEST_F(Fader, AMovedKnobLeavesTheBackgroundBehind) {
    orv::MyFader* fader = editor->addFader(kLevel, kVerticalTrack);
    // Value 0 puts the knob at the bottom end of the track before the editor opens.
    effect->setParameter(kLevel, 0.0f);
    open();
    const Rect before = fader->knobRectangle();
    effect->setParameter(kLevel, 0.5f);
    editor->update();
    const Rect after = fader->knobRectangle();
    // At 0.5 the knob sits wholly above its old place, so every old pixel must show background.
    ASSERT_LT(after.bottom, before.top);
    for (int y = before.top; y < before.bottom; ++y)
        for (int x = before.left; x < before.right; ++x) EXPECT_EQ(drawn(x, y), backgroundAt(x, y)) << x << "," << y;
    // And back down over part of where it was.
    effect->setParameter(kLevel, 0.48f);
    editor->update();
    const Rect lower = fader->knobRectangle();
    ASSERT_GT(lower.top, after.top);
    ASSERT_LT(lower.top, after.bottom);
    for (int y = after.top; y < lower.top; ++y)
        for (int x = after.left; x < after.right; ++x) EXPECT_EQ(drawn(x, y), backgroundAt(x, y));
}

TEST_F(Fader, DragRefreshesTheOtherControlsAtMostEveryTwoMilliseconds) {
    orvtest::ManualClock clock;
    editor->addFader(kLevel, kVerticalTrack);
    open();
    // The clock advances only through this hook, so pass n is seen at n - 1 milliseconds.
    editor->afterChange = [&](int32) { clock.advance(1); };  // each pass takes a millisecond
    press(kVerticalCentre, 100);
    for (int i = 1; i <= 8; ++i) moveTo(kVerticalCentre, 100 - i);
    release(kVerticalCentre, 92);
    play();
    // One value for the press and one for each of the eight moves.
    EXPECT_EQ(valuesOf(kLevel).size(), 9u);
    EXPECT_EQ(editor->updatesDuringPress, 3) << "passes 3, 6 and 9 are more than 2 ms after the last refresh";
}

}  // namespace
}  // namespace controls_test
