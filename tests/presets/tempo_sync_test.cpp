/*
 * Tests tempo synchronisation in a TestEffect driven by a fake host clock. The tests cover how a
 * bar count and a note index become a duration and a display text, how stepping longer or shorter
 * walks the note table, which parameters may follow the tempo, and how a synchronised duration is
 * written into its parameter and held there. Each test starts from a default FakeTime and a new
 * effect. Tests that change the fake clock call runBlock before checking, so the effect has read
 * the new position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "tests/presets/TestEffect.h"

namespace {

using namespace orvtest;

class TempoSync : public testing::Test {
protected:
    // The clock is reset before the effect is built, so the effect starts from the default
    // position of 120 beats per minute in 4/4.
    void SetUp() override {
        fakeTime() = FakeTime{};
        effect = std::make_unique<TestEffect>();
    }
    // The fake clock is shared by the whole program, so it is reset here too; otherwise a changed
    // tempo or signature would reach the next test.
    void TearDown() override { fakeTime() = FakeTime{}; }

    // The count is set before the note, so a note index always meets the bar count meant for it.
    void setNote(int32 p, int32 count, int32 note) {
        effect->setSyncCount(p, count);
        effect->setSyncNote(p, note);
    }
    std::string syncText(int32 p) {
        char text[orv::kTextCapacity];
        effect->getSyncDisplay(p, text);
        return text;
    }

    std::unique_ptr<TestEffect> effect;
};

// At 120 beats per minute a quarter lasts 500 ms, so a whole note lasts 2000 ms. Note 13 gives
// 2000 / 12 ≈ 166.7 ms. Note 0 with count 3 gives three bars of 2000 ms each, which is 6000 ms.
TEST_F(TempoSync, DurationsFollowTheHostTempoAndSignature) {
    EXPECT_FLOAT_EQ(effect->getWholeNoteMs(), 2000.0f);  // 120 beats per minute
    setNote(kTime, 1, 8);
    EXPECT_FLOAT_EQ(effect->syncDurationMs(kTime), 500.0f);
    setNote(kTime, 1, 13);
    EXPECT_NEAR(effect->syncDurationMs(kTime), 166.7f, 0.05f);
    setNote(kTime, 3, 0);
    EXPECT_FLOAT_EQ(effect->syncDurationMs(kTime), 6000.0f);

    fakeTime().numerator = 6;
    fakeTime().denominator = 8;
    effect->runBlock();
    // In 6/8 a bar holds six eighths of 250 ms, so one bar lasts 1500 ms and three bars last 4500
    // ms.
    EXPECT_FLOAT_EQ(effect->syncDurationMs(kTime), 3.0f * 1500.0f);
}

// With no host time the whole note is 4000 ms, as at 60 beats per minute. Note 8 then gives a
// quarter of it (1000 ms), and note 0 gives one bar of 4/4.
TEST_F(TempoSync, WithoutHostTimeAWholeNoteLastsFourSeconds) {
    fakeTime().answer = false;
    TestEffect silent;
    EXPECT_FLOAT_EQ(silent.getWholeNoteMs(), 4000.0f);
    silent.setSyncNote(kTime, 8);
    EXPECT_FLOAT_EQ(silent.syncDurationMs(kTime), 1000.0f);
    silent.setSyncNote(kTime, 0);
    EXPECT_FLOAT_EQ(silent.syncDurationMs(kTime), 4000.0f);
}

// A count of 0 shows "0" whatever the note index, here 21.
TEST_F(TempoSync, DisplayShowsBarsNoteNamesOrZero) {
    setNote(kTime, 1, 14);
    EXPECT_EQ(syncText(kTime), "1/16");
    setNote(kTime, 1, 12);
    EXPECT_EQ(syncText(kTime), "./16");
    setNote(kTime, 1, 16);
    EXPECT_EQ(syncText(kTime), "T/16");
    setNote(kTime, 3, 0);
    EXPECT_EQ(syncText(kTime), "3 bar");
    setNote(kTime, 0, 21);
    EXPECT_EQ(syncText(kTime), "0");
}

// Stepping longer from the longest value below a bar gives "1 bar". Each further step adds one
// bar, and the count stops at 19.
TEST_F(TempoSync, LongerFromDottedHalfSwitchesToBarsAndStopsAtNineteen) {
    setNote(kTime, 1, 3);  // "./2"
    effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "1 bar");
    for (int i = 0; i < 17; ++i) effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "18 bar");
    effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "19 bar");
    effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "19 bar");
}

TEST_F(TempoSync, ShorterFromOneBarGivesLongestValueBelowABar) {
    setNote(kTime, 1, 0);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "./2");
    setNote(kTime, 2, 0);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "1 bar");

    // At 120 beats per minute a 3/4 bar lasts 1500 ms. "./2" also lasts 1500 ms, so it is not
    // strictly shorter than the bar, and the step falls to "T/1" (2000 × 2/3 ≈ 1333 ms).
    fakeTime().numerator = 3;  // a 3/4 bar is shorter than "./1", "1/1" and "./2"
    effect->runBlock();
    setNote(kTime, 1, 0);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "T/1");
}

// Below the shortest note the value becomes zero length, and it stays there on further steps. One
// step longer returns to "1/64".
TEST_F(TempoSync, ShorterFromTheShortestNoteGivesZeroLength) {
    setNote(kTime, 1, 21);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "0");
    EXPECT_EQ(effect->syncDurationMs(kTime), 0.0f);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "0");
    effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "1/64");
}

// Out-of-range entries are pulled back into the table. INT_MIN bars step shorter to the longest
// value below a bar, INT_MAX bars step longer to the 19-bar ceiling, and note 99 steps to note 0.
TEST_F(TempoSync, AbsurdEntriesStepBackIntoTheTable) {
    setNote(kTime, INT_MIN, 0);
    effect->syncShorter(kTime);
    EXPECT_EQ(syncText(kTime), "./2");
    setNote(kTime, INT_MAX, 0);
    effect->syncLonger(kTime);
    EXPECT_EQ(syncText(kTime), "19 bar");
    setNote(kTime, 1, 99);
    effect->syncLonger(kTime);
    EXPECT_EQ(effect->getSyncNote(kTime), 0);
}

// A parameter that may not follow the tempo ignores every sync call. It reads back note 4 and
// count 1, and so does an index past the parameters. toggleSync answers the new state.
TEST_F(TempoSync, OnlySynchronisableParametersTakePart) {
    EXPECT_TRUE(effect->canSync(kTime));
    EXPECT_TRUE(effect->canSync(kSpeed));
    EXPECT_FALSE(effect->canSync(kLevel));
    EXPECT_EQ(effect->toggleSync(kLevel), 0);
    EXPECT_EQ(effect->getSyncOn(kLevel), 0);
    effect->setSyncNote(kLevel, 12);
    EXPECT_EQ(effect->getSyncNote(kLevel), 4);
    EXPECT_EQ(effect->getSyncCount(kLevel), 1);
    EXPECT_EQ(effect->getSyncNote(99), 4);

    EXPECT_EQ(effect->toggleSync(kTime), 1);
    EXPECT_EQ(effect->toggleSync(kTime), 0);

    effect->disableSync();
    EXPECT_FALSE(effect->canSync(kTime));
    EXPECT_EQ(effect->getSyncMode(), 1);
}

// 500 ms over a 4000 ms range gives 0.125. While sync is on, host writes are ignored, and the
// chunk stores the synchronised value.
TEST_F(TempoSync, SwitchingOnAppliesTheSynchronisedValueAndHoldsIt) {
    setNote(kTime, 1, 8);  // 500 ms of 4000
    effect->setSyncOn(kTime, 1);
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 0.125f);
    effect->setParameter(kTime, 0.9f);
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 0.125f);
    std::vector<unsigned char> stored = effect->chunk(true);
    EXPECT_FLOAT_EQ(recordOf(stored).time, 0.125f);

    effect->setSyncOn(kTime, 0);
    effect->setParameter(kTime, 0.9f);
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 0.9f);
}

// Halving the tempo doubles the note to 1000 ms, which is 0.25. The value is derived again once
// for the change, and not on a later block with the same tempo.
TEST_F(TempoSync, ATempoChangeReappliesSynchronisedValuesOnce) {
    setNote(kTime, 1, 8);
    effect->setSyncOn(kTime, 1);
    fakeTime().tempo = 60.0;
    effect->derived.clear();
    effect->runBlock();
    EXPECT_FLOAT_EQ(effect->getParameter(kTime), 0.25f);
    EXPECT_EQ(std::count(effect->derived.begin(), effect->derived.end(), kTime), 1);
    effect->derived.clear();
    effect->runBlock();
    EXPECT_TRUE(effect->derived.empty());
}

// The speed range spans 30 s, so 500 ms is 0.5 / 30. The morph rate is one step per 500 ms. While
// synchronised, the display shows the note name instead of seconds.
TEST_F(TempoSync, SynchronisedSpeedSetsTheMorphRate) {
    setNote(kSpeed, 1, 8);  // 500 ms
    effect->setSyncOn(kSpeed, 1);
    EXPECT_FLOAT_EQ(effect->getParameter(kSpeed), 0.5f / 30.0f);
    EXPECT_NEAR(effect->getMorphRate(), 1.0 / 500.0, 1e-9);
    effect->setParameter(kSpeed, 0.9f);
    EXPECT_NEAR(effect->getMorphRate(), 1.0 / 500.0, 1e-9);
    char text[orv::kTextCapacity];
    effect->getParameterDisplay(kSpeed, text);
    EXPECT_STREQ(text, "1/4");
    effect->setSyncOn(kSpeed, 0);
    effect->getParameterDisplay(kSpeed, text);
    EXPECT_STREQ(text, "0.5 s");
}

}  // namespace
