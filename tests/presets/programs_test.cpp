/*
 * Tests the programs an effect holds: their factory contents, saving and resetting slots,
 * switching, naming, copying, and the description checks that guard every record access. The
 * Programs fixture resets the shared fake time, builds a fresh effect with a recording preset bar,
 * and can build a factory record for comparison. Slot saves and resets write both the working slot
 * and the current program's record, and switching programs restores each program's own
 * assignments, slots and parameter values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/presets/TestEffect.h"

namespace {

using namespace orvtest;

class Programs : public testing::Test {
protected:
    void SetUp() override {
        fakeTime() = FakeTime{};
        effect = std::make_unique<TestEffect>();
        effect->setPresetBarView(&bar);
    }
    std::vector<unsigned char> freshRecord() {
        std::vector<unsigned char> r(sizeof(TestRecord));
        // buildInitialRecord fills a record from the test description alone, the reference every
        // factory check compares against.
        orv::buildInitialRecord(testDescription(), r.data());
        return r;
    }
    RecordingBar bar;
    std::unique_ptr<TestEffect> effect;
};

TEST(Description, TheEngineRefusesDescriptionsThatReachOutside) {
    EXPECT_TRUE(orv::descriptionIsSound(testDescription()));
    orv::EffectDescription d = testDescription();
    // A 24-byte name at ten bytes from the end would run past the record, so the description is
    // refused.
    d.layout.nameOffset = sizeof(TestRecord) - 10;
    EXPECT_FALSE(orv::descriptionIsSound(d));
    d = testDescription();
    // A float field two bytes before the slot end overruns it by two bytes.
    d.morph[1].slot = orv::floatAt(sizeof(TestSlot) - 2);
    EXPECT_FALSE(orv::descriptionIsSound(d));
    d = testDescription();
    // Each of these single changes is refused on its own, with everything else left as the sound
    // test description.
    d.syncableMask |= 1u << kSlider;
    EXPECT_FALSE(orv::descriptionIsSound(d));
    d = testDescription();
    d.loadSpeedIndex = kSpeed;
    EXPECT_FALSE(orv::descriptionIsSound(d));
}

TEST_F(Programs, EveryProgramStartsFromRowZeroTheConstantsAndFactorySlots) {
    for (int32 p = 0; p < 5; ++p) {
        const auto* rec = reinterpret_cast<const TestRecord*>(effect->programRecord(p));
        EXPECT_STREQ(rec->name, "Init Test");
        EXPECT_EQ(rec->level, 0.0f);
        EXPECT_EQ(rec->time, 1.0f);
        EXPECT_FLOAT_EQ(rec->speed, 1.0f / 15.0f);
        EXPECT_EQ(rec->loadSpeed, 0);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(rec->assignment[i], i);
        EXPECT_EQ(rec->sync[kTime].syncable, 1);
        EXPECT_EQ(rec->sync[kSpeed].syncable, 1);
        EXPECT_EQ(rec->sync[kLevel].syncable, 0);
        EXPECT_EQ(rec->sync[kLevel].count, 1);
        EXPECT_EQ(rec->sync[kLevel].noteIndex, 4);
        // Factory slot 9 has state 2, level 9 × 5 % and mode on because 9 is odd.
        EXPECT_EQ(rec->slots[9].state, 2);
        EXPECT_FLOAT_EQ(rec->slots[9].level, 0.45f);
        EXPECT_EQ(rec->slots[9].mode, 1);
        EXPECT_EQ(rec->slots[8].mode, 0);
        EXPECT_FLOAT_EQ(rec->slots[9].speed, kSlotSpeed);
    }
    EXPECT_FLOAT_EQ(effect->getParameterDefault(kTime), 1.0f);
    EXPECT_FLOAT_EQ(effect->getParameterDefault(kSpeed), 1.0f / 15.0f);
    EXPECT_EQ(effect->getParameterDefault(kDerived), 0.0f);
    // The factory speed gives a morph rate of 1/2000 per millisecond, a two-second morph.
    EXPECT_NEAR(effect->getMorphRate(), 1.0 / 2000.0, 1e-10);
}

TEST_F(Programs, SaveThenResetRestoresTheSlotsOwnFactoryRow) {
    const std::vector<unsigned char> fresh = freshRecord();
    const auto& factory = reinterpret_cast<const TestRecord*>(fresh.data())->slots[5];
    effect->setParameter(kLevel, 0.9f);
    effect->setParameter(kMode, 1.0f);
    effect->presetAction(5, orv::kActionSave);
    const auto* saved = reinterpret_cast<const TestSlot*>(effect->workSlot(5));
    // Saving marks the slot as state 1 and copies the current values into it.
    EXPECT_EQ(saved->state, 1);
    EXPECT_EQ(saved->level, 0.9f);
    EXPECT_EQ(saved->mode, 1);
    // The save also writes through to program 0's stored record.
    EXPECT_EQ(std::memcmp(effect->programRecord(0) + offsetof(TestRecord, slots) + 5 * sizeof(TestSlot), saved,
                          sizeof(TestSlot)),
              0);

    // Reset brings back the slot's own factory row in both the working slot and the stored record.
    effect->presetAction(5, orv::kActionReset);
    EXPECT_EQ(std::memcmp(effect->workSlot(5), &factory, sizeof(TestSlot)), 0);
    EXPECT_EQ(std::memcmp(effect->programRecord(0) + offsetof(TestRecord, slots) + 5 * sizeof(TestSlot), &factory,
                          sizeof(TestSlot)),
              0);
    // The factory slot differs from the record's level, so reset is not copying the current sound.
    EXPECT_NE(factory.level, reinterpret_cast<const TestRecord*>(fresh.data())->level);
}

TEST_F(Programs, ChangingProgramKeepsEachProgramsSliderAssignmentsAndSlots) {
    effect->setSuperPresetCell(3, 12);
    effect->setParameter(kLevel, 0.8f);
    effect->presetAction(2, orv::kActionSave);
    effect->setProgram(1);
    EXPECT_EQ(effect->getSuperPresetCell(3), 3);
    // Cell state 2 marks the factory slot in the new program; 1 marks the slot saved in program 0.
    EXPECT_EQ(bar.cellStates[2], 2);
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);
    const auto* first = reinterpret_cast<const TestRecord*>(effect->programRecord(0));
    // Leaving program 0 stored its shown assignment in its record.
    EXPECT_EQ(first->assignment[3], 12);

    const int requests = bar.redrawRequests;
    effect->setProgram(0);
    // Each program change asks the bar for one redraw.
    EXPECT_EQ(bar.redrawRequests, requests + 1);
    EXPECT_EQ(effect->getSuperPresetCell(3), 12);
    EXPECT_EQ(bar.cellStates[2], 1);
    EXPECT_EQ(effect->getParameter(kLevel), 0.8f);
    // An index outside the five programs is ignored.
    effect->setProgram(7);
    EXPECT_EQ(effect->getProgram(), 0);

    // Selecting the current program again keeps what is shown.
    effect->setSuperPresetCell(4, 13);
    effect->setSyncOn(kTime, 1);
    // Reselecting the current program does not reload its record, so unsaved cell and sync changes
    // stay.
    effect->setProgram(0);
    EXPECT_EQ(effect->getSuperPresetCell(4), 13);
    EXPECT_EQ(effect->getSyncOn(kTime), 1);
}

TEST_F(Programs, NamesAreHeldToTwentyThreeCharacters) {
    effect->setProgramName("a name well beyond twenty-three characters");
    // Names are cut to 23 characters, leaving room for the terminator in 24 bytes.
    EXPECT_EQ(effect->name(), "a name well beyond twen");
    char text[orv::kTextCapacity] = "unchanged";
    EXPECT_TRUE(effect->getProgramNameIndexed(0, 4, text));
    EXPECT_STREQ(text, "Init Test");
    // Indices outside 0 to 4 return false.
    EXPECT_FALSE(effect->getProgramNameIndexed(0, 5, text));
    EXPECT_FALSE(effect->getProgramNameIndexed(0, -1, text));
}

TEST_F(Programs, CopyProgramCopiesTheWholeRecordWithTheShownAssignments) {
    effect->setProgramName("Copied");
    effect->setSuperPresetCell(6, orv::kNoSlot);
    effect->setParameter(kTime, 0.42f);
    EXPECT_TRUE(effect->copyProgram(3));
    EXPECT_EQ(std::memcmp(effect->programRecord(3), effect->programRecord(0), sizeof(TestRecord)), 0);
    // The copy carries the currently shown empty cell 6, not an older stored value.
    EXPECT_EQ(reinterpret_cast<const TestRecord*>(effect->programRecord(3))->assignment[6], -1);
    EXPECT_FALSE(effect->copyProgram(5));
    EXPECT_FALSE(effect->copyProgram(-1));
}

TEST_F(Programs, HostValuesThatAreNotFiniteAreIgnored) {
    effect->setParameter(kLevel, 0.4f);
    // NaN and infinities leave level at 0.4, and parameter indices outside the range are ignored;
    // reading index 99 gives 0.
    effect->setParameter(kLevel, std::nanf(""));
    effect->setParameter(kLevel, INFINITY);
    effect->setParameter(kSlider, -INFINITY);
    effect->setParameter(99, 0.5f);
    effect->setParameter(-1, 0.5f);
    EXPECT_EQ(effect->getParameter(kLevel), 0.4f);
    EXPECT_EQ(effect->getParameter(kSlider), 0.0f);
    EXPECT_EQ(effect->getParameter(99), 0.0f);
}

}  // namespace
