/*
 * Tests the timed morph toward a slot chosen by the preset parameter, and the slider that blends
 * between slots placed on eight positions. The Morph fixture resets the shared fake time, builds
 * an effect with a recording preset bar, and drives time through a ManualClock, so each runBlock
 * sees only the milliseconds the test advances. Progress moves at a rate set by the speed
 * parameter: at speed 1/15 a full morph takes 2000 ms. The helpers give each slot's expected level
 * and a preset value that falls in the middle of a slot's range.
 */
#include <gtest/gtest.h>

#include "tests/presets/TestEffect.h"

namespace {

using namespace orvtest;

// Slot k of the test table: level k * 5 %, time (100 - k * 5) %, mode on for odd k.
float slotLevel(int k) {
    // Slot k holds k × 5 %, so the expected level is parsed from the same percent text; slot 6
    // gives the value for "30".
    return orv::PercentKind::parse(std::to_string(k * 5).c_str());
}

float selectorFor(int slot) {
    // Centres the value in the slot's range, so trunc(15 × value) is the slot: slot 6 gives
    // 6.5/15, and 15 × that is 6.5.
    return (static_cast<float>(slot) + 0.5f) / 15.0f;
}

class Morph : public testing::Test {
protected:
    void SetUp() override {
        fakeTime() = FakeTime{};
        effect = std::make_unique<TestEffect>();
        effect->setPresetBarView(&bar);
    }
    ManualClock clock;
    RecordingBar bar;
    std::unique_ptr<TestEffect> effect;
};

TEST_F(Morph, ASlotLoadTakesTwoSecondsOfWallClockAtSpeedOneFifteenth) {
    effect->setParameter(kSpeed, 1.0f / 15.0f);
    effect->setParameter(kPreset, selectorFor(6));
    EXPECT_EQ(bar.lastStatus, 6);
    // Choosing a slot starts the morph at progress 0; the status shown on the bar changes at once.
    EXPECT_EQ(effect->progress(), 0.0);

    // Many blocks within one millisecond move nothing.
    for (int i = 0; i < 50; ++i) effect->runBlock();
    EXPECT_EQ(effect->progress(), 0.0);

    // The float nearest 1/15 makes the morph last a few nanoseconds over 2 s.
    clock.advance(500);
    effect->runBlock();
    // 500 of 2000 ms gives 0.25, and level moves a quarter of the way from its factory 0 toward
    // slot 6.
    EXPECT_NEAR(effect->progress(), 0.25, 1e-6);
    EXPECT_NEAR(effect->getParameter(kLevel), 0.25f * slotLevel(6), 1e-6);

    clock.advance(1500);
    effect->runBlock();
    EXPECT_NEAR(effect->progress(), 1.0, 1e-6);
    // At exactly 2000 ms the morph is not yet complete; one more millisecond finishes it.
    EXPECT_LT(effect->progress(), 1.0);
    clock.advance(1);
    effect->runBlock();
    EXPECT_EQ(effect->progress(), 1.0);
    EXPECT_FLOAT_EQ(effect->getParameter(kLevel), slotLevel(6));
    // Slot 6 holds time 100 - 30 = 70 %.
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 0.70f);
    // The derived parameter follows level at twice its value.
    EXPECT_FLOAT_EQ(effect->getParameter(kDerived), 2.0f * slotLevel(6));
}

TEST_F(Morph, SpeedZeroCompletesAtTheNextBlock) {
    effect->setParameter(kSpeed, 0.0f);
    effect->setParameter(kPreset, selectorFor(3));
    clock.advance(1);
    effect->runBlock();
    EXPECT_EQ(effect->progress(), 1.0);
    EXPECT_FLOAT_EQ(effect->getParameter(kLevel), slotLevel(3));
    // Slot 3 is odd, so its mode is on.
    EXPECT_EQ(effect->getParameter(kMode), 1.0f);
}

TEST_F(Morph, TheCounterWrapAroundIsHarmless) {
    clock.set(0xFFFFFF00u);
    effect->setParameter(kSpeed, 1.0f / 15.0f);
    effect->setParameter(kPreset, selectorFor(4));
    // Unsigned 32-bit subtraction gives 0x100 - 0xFFFFFF00 = 0x200, so the wrapped counter still
    // yields 512 elapsed and progress 512/2000.
    clock.set(0x00000100u);  // 512 ms later
    effect->runBlock();
    EXPECT_NEAR(effect->progress(), 512.0 / 2000.0, 1e-6);
}

TEST_F(Morph, AnyOtherParameterFreezesTheValuesReached) {
    // Uses the factory speed 1/15, so 1000 ms reaches half the morph.
    effect->setParameter(kPreset, selectorFor(8));
    clock.advance(1000);
    effect->runBlock();
    const float reached = effect->getParameter(kLevel);
    EXPECT_GT(reached, 0.0f);
    effect->setParameter(kTime, 0.3f);
    // Setting time ends the morph at once; the level reached so far is kept and no later block
    // moves it.
    EXPECT_EQ(effect->progress(), 1.0);
    clock.advance(1000);
    effect->runBlock();
    EXPECT_EQ(effect->getParameter(kLevel), reached);
    EXPECT_EQ(effect->getParameter(kTime), 0.3f);
}

TEST_F(Morph, SettingTheSpeedChangesOnlyTheRateOfTheRest) {
    effect->setParameter(kSpeed, 1.0f / 15.0f);
    effect->setParameter(kPreset, selectorFor(8));
    clock.advance(1000);
    effect->runBlock();
    EXPECT_NEAR(effect->progress(), 0.5, 1e-6);
    // Progress is kept and only the rate changes: 250 ms at 1/1000 per ms adds 0.25 to 0.5.
    effect->setParameter(kSpeed, 1.0f / 30.0f);  // 1 s for a whole morph
    EXPECT_NEAR(effect->progress(), 0.5, 1e-6);
    clock.advance(250);
    effect->runBlock();
    EXPECT_NEAR(effect->progress(), 0.75, 1e-6);
}

TEST_F(Morph, LoadSpeedTakesTheSlotsSpeed) {
    effect->setParameter(kSpeed, 0.5f);
    // With load speed off, a slot load keeps the speed the host set.
    effect->setParameter(kPreset, selectorFor(2));
    EXPECT_EQ(effect->getParameter(kSpeed), 0.5f);
    effect->setParameter(kLoadSpeed, 0.7f);
    // Load speed is a switch, so 0.7 reads back as 1.0.
    EXPECT_EQ(effect->getParameter(kLoadSpeed), 1.0f);
    effect->setParameter(kPreset, selectorFor(2));
    EXPECT_FLOAT_EQ(effect->getParameter(kSpeed), kSlotSpeed);
}

TEST_F(Morph, ThePresetParameterChoosesSlotTruncOfFifteenTimesValue) {
    const struct {
        float value;
        int slot;
    } cases[] = {{0.0f, 0}, {0.5f, 7}, {1.0f, 15}, {15.5f / 15.0f, 15}, {40.0f, 15}, {-2.0f, 0}};
    for (const auto& c : cases) {
        effect->setParameter(kPreset, c.value);
        EXPECT_EQ(effect->target(), c.slot) << c.value;
        EXPECT_EQ(bar.lastStatus, c.slot);
    }
    // The preset parameter reads back as 0 whatever was sent.
    EXPECT_EQ(effect->getParameter(kPreset), 0.0f);
}

TEST_F(Morph, ACompletedMorphMovesTheSliderAndTheNextSliderMoveOnlyRearms) {
    effect->setParameter(kSpeed, 0.0f);
    effect->setParameter(kPreset, selectorFor(3));  // position 3 holds slot 3
    clock.advance(1);
    effect->runBlock();
    // Slot 3 sits at position 3, so the completed morph moves the slider to 3/7 and leaves it
    // disarmed.
    EXPECT_FLOAT_EQ(effect->getParameter(kSlider), 3.0f / 7.0f);
    EXPECT_FALSE(effect->isSlideArmed());

    const float level = effect->getParameter(kLevel);
    // The first slider move after a completed morph only arms it; the sound stays, and the second
    // move blends.
    effect->setParameter(kSlider, 0.0f);
    EXPECT_EQ(effect->getParameter(kLevel), level);
    EXPECT_TRUE(effect->isSlideArmed());
    effect->setParameter(kSlider, 0.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(kLevel), slotLevel(0));
}

TEST_F(Morph, AMorphTargetOnNoSliderPositionLeavesTheSliderAlone) {
    effect->setParameter(kSlider, 0.25f);
    effect->setParameter(kSpeed, 0.0f);
    // Slot 12 is on no position under the factory assignments, so the slider has nowhere to move.
    effect->setParameter(kPreset, selectorFor(12));
    clock.advance(1);
    effect->runBlock();
    EXPECT_FLOAT_EQ(effect->getParameter(kSlider), 0.25f);
}

class Slider : public Morph {};

TEST_F(Slider, AtOneGivesExactlyTheSlotAtPositionSeven) {
    effect->setSuperPresetCell(7, 11);
    // The slider value times 7 gives the position, so 1.0 is position 7, which now holds slot 11.
    effect->setParameter(kSlider, 1.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(kLevel), slotLevel(11));
    EXPECT_EQ(effect->getParameter(kMode), 1.0f);
}

TEST_F(Slider, BetweenTwoPositionsBlendsTheirSlots) {
    effect->setParameter(kSlider, 0.5f / 7.0f);
    EXPECT_NEAR(effect->getParameter(kLevel), 0.5f * (slotLevel(0) + slotLevel(1)), 1e-6);
    // 4.25 lies a quarter past position 4, giving 0.75 of slot 4 and 0.25 of slot 5.
    effect->setParameter(kSlider, 4.25f / 7.0f);
    EXPECT_NEAR(effect->getParameter(kLevel), 0.75f * slotLevel(4) + 0.25f * slotLevel(5), 1e-6);
}

TEST_F(Slider, SkipsPositionsThatHoldNoSlot) {
    for (int i = 1; i <= 3; ++i) effect->setSuperPresetCell(i, orv::kNoSlot);
    effect->setSuperPresetCell(4, 10);
    // Position 1 lies a quarter of the way from 0 to 4, the nearest positions that hold slots.
    effect->setParameter(kSlider, 1.0f / 7.0f);  // a quarter of the way from position 0 to 4
    EXPECT_NEAR(effect->getParameter(kLevel), 0.75f * slotLevel(0) + 0.25f * slotLevel(10), 1e-6);
}

TEST_F(Slider, NoSlotOnOneSideLeavesTheSoundAsItIs) {
    for (int i = 4; i <= 7; ++i) effect->setSuperPresetCell(i, orv::kNoSlot);
    effect->setParameter(kLevel, 0.33f);
    // Position 5.5 has no filled position above it, so nothing is blended.
    effect->setParameter(kSlider, 5.5f / 7.0f);
    EXPECT_EQ(effect->getParameter(kLevel), 0.33f);
    effect->setSuperPresetCell(7, 9);
    effect->setSuperPresetCell(0, orv::kNoSlot);
    effect->setSuperPresetCell(1, orv::kNoSlot);
    effect->setSuperPresetCell(2, orv::kNoSlot);
    effect->setSuperPresetCell(3, orv::kNoSlot);
    // Position 0.7 now has no filled position below it, with the same result.
    effect->setParameter(kSlider, 0.1f);
    EXPECT_EQ(effect->getParameter(kLevel), 0.33f);
}

TEST_F(Slider, SyncEntriesComeWholeFromTheNearerSlot) {
    effect->setParameter(kSpeed, 0.0f);
    effect->sync(kTime).syncOn = 1;
    effect->sync(kTime).noteIndex = 8;
    // Sync entries are not blended: the nearer position's slot supplies the whole entry, on flag
    // and note together.
    effect->presetAction(1, orv::kActionSave);  // slot 1 now follows the tempo ("1/4")
    effect->setSyncOn(kTime, 0);
    // Position 0.6 is nearer to 1, so slot 1's tempo-derived time is taken.
    effect->setParameter(kSlider, 0.6f / 7.0f);  // nearer to position 1
    EXPECT_EQ(effect->getSyncOn(kTime), 1);
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 500.0f / 4000.0f);
    effect->setParameter(kSlider, 0.4f / 7.0f);  // nearer to position 0
    EXPECT_EQ(effect->getSyncOn(kTime), 0);
}

}  // namespace
