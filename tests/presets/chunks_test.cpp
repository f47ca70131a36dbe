/*
 * Tests how the effect exports and imports its state as host chunks and as preset files. A preset
 * chunk is one program's record and a bank chunk holds all five, and most tests read the result
 * back through a second instance or the effect's own getters. The Chunks fixture resets the shared
 * fake time and builds a fresh effect. Its personalise helper moves program 0 away from the
 * factory in name, parameters, slider assignments, sync and one saved slot, so that any field lost
 * on the way shows as a difference. PresetFiles adds a temporary file per test, which writePreset
 * and readPreset use as a two-word header followed by the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "tests/presets/TestEffect.h"

namespace {

using namespace orvtest;

// Size in bytes of one program's chunk; a bank chunk is five of these.
constexpr std::size_t kRecord = sizeof(TestRecord);

class Chunks : public testing::Test {
protected:
    void SetUp() override {
        // The fake clock is shared state, so it is reset before each effect is built and no test
        // sees the time left by another.
        fakeTime() = FakeTime{};
        effect = std::make_unique<TestEffect>();
    }
    // Gives program 0 content that differs from the factory in every part of the record.
    void personalise(TestEffect& fx) {
        fx.setProgramName("My sound");
        fx.setParameter(kLevel, 0.61f);
        fx.setParameter(kMode, 1.0f);
        fx.setParameter(kSpeed, 0.2f);
        fx.setParameter(kLoadSpeed, 1.0f);
        // Cell 2 gets a slot other than its factory slot 2, and cell 5 is emptied; kNoSlot reads
        // back as -1 in the round-trip test.
        fx.setSuperPresetCell(2, 14);
        fx.setSuperPresetCell(5, orv::kNoSlot);
        // Note index 12 with sync on makes the time value come from the tempo table; the
        // round-trip test checks the derived value, not a stored one.
        fx.sync(kTime).noteIndex = 12;
        fx.setSyncOn(kTime, 1);
        // Saving into slot 9 makes the slot table part of what must survive a round trip.
        fx.presetAction(9, orv::kActionSave);
    }
    std::unique_ptr<TestEffect> effect;
};

TEST_F(Chunks, APresetIsOneRecordAndABankFive) {
    EXPECT_EQ(effect->chunk(true).size(), kRecord);
    EXPECT_EQ(effect->chunk(false).size(), 5 * kRecord);
    void* data = nullptr;
    // With a null out-pointer getChunk reports size 0 rather than a length.
    EXPECT_EQ(effect->getChunk(nullptr, true), 0);
    EXPECT_EQ(effect->getChunk(&data, true), static_cast<int32>(kRecord));
    // The returned pointer is program 0's live record, so the host reads the effect's own storage.
    EXPECT_EQ(data, effect->programRecord(0));
}

TEST_F(Chunks, APresetChunkRoundTripsByteForByteIntoAnotherInstance) {
    personalise(*effect);
    const std::vector<unsigned char> saved = effect->chunk(true);
    // recordOf takes a mutable vector, so const_cast is used here only to read assignment[2].
    EXPECT_EQ(recordOf(*const_cast<std::vector<unsigned char>*>(&saved)).assignment[2], 14);

    TestEffect other;
    other.putChunk(saved, true);
    // Exporting again from the other instance must give the same bytes, so loading altered
    // nothing.
    EXPECT_EQ(other.chunk(true), saved);
    EXPECT_EQ(other.name(), "My sound");
    EXPECT_EQ(other.getSuperPresetCell(2), 14);
    EXPECT_EQ(other.getSuperPresetCell(5), -1);
    EXPECT_EQ(other.getParameter(kLevel), 0.61f);
    EXPECT_EQ(other.getSyncOn(kTime), 1);
    // The expected time is derived from the tempo-sync entry that personalise set, not from the
    // stored float.
    EXPECT_FLOAT_EQ(other.getParameter(kTime), 2000.0f * 3.0f / 32.0f / 4000.0f);
    EXPECT_EQ(other.getParameter(kLoadSpeed), 1.0f);
}

TEST_F(Chunks, ABankChunkRoundTripsAllPrograms) {
    personalise(*effect);
    effect->setProgram(3);
    effect->setProgramName("Third");
    effect->setParameter(kTime, 0.15f);
    // The bank is taken while program 3 is current, so it holds both the personalised program 0
    // and the renamed program 3.
    const std::vector<unsigned char> saved = effect->chunk(false);

    TestEffect other;
    other.putChunk(saved, false);
    EXPECT_EQ(other.chunk(false), saved);
    char text[orv::kTextCapacity];
    // Program names are read back by index, which shows the bank load placed each record in its
    // own program.
    other.getProgramNameIndexed(0, 3, text);
    EXPECT_STREQ(text, "Third");
}

TEST_F(Chunks, TheHostMayHandBackTheEffectsOwnBytes) {
    personalise(*effect);
    const std::vector<unsigned char> before = effect->chunk(false);
    void* data = nullptr;
    // data points at bytes the effect itself holds, so setChunk must load from the storage it is
    // about to overwrite.
    const int32 size = effect->getChunk(&data, false);
    effect->setChunk(data, size, false);
    EXPECT_EQ(effect->chunk(false), before);
}

TEST_F(Chunks, NullEmptyOrUnknownSizesChangeNothing) {
    personalise(*effect);
    const std::vector<unsigned char> before = effect->chunk(false);
    // kRecord + 4 bytes match neither a preset nor a bank size.
    std::vector<unsigned char> junk(kRecord + 4, 0xAB);
    // Each call returns 0 and leaves state alone: a null pointer, a zero size, an unknown size,
    // and preset-sized bytes offered as a bank.
    EXPECT_EQ(effect->setChunk(nullptr, static_cast<int32>(kRecord), true), 0);
    EXPECT_EQ(effect->setChunk(junk.data(), 0, true), 0);
    EXPECT_EQ(effect->setChunk(junk.data(), static_cast<int32>(kRecord + 4), true), 0);
    EXPECT_EQ(effect->setChunk(junk.data(), static_cast<int32>(kRecord), false), 0);
    EXPECT_EQ(effect->chunk(false), before);
    EXPECT_EQ(effect->getParameter(kLevel), 0.61f);
}

// Twelve bytes hold three floats; the first two land on level and time, and every other part of
// the record goes back to the factory, undoing personalise.
TEST_F(Chunks, TheEarlierFormatKeepsItsLeadingValuesAndFactoryDefaultsElsewhere) {
    personalise(*effect);
    const float earlier[3] = {0.25f, 0.75f, 123.0f};
    std::vector<unsigned char> bytes(12);
    std::memcpy(bytes.data(), earlier, 12);
    EXPECT_EQ(effect->setChunk(bytes.data(), 12, true), 0);
    EXPECT_EQ(effect->getParameter(kLevel), 0.25f);
    EXPECT_EQ(effect->getParameter(kTime), 0.75f);
    EXPECT_EQ(effect->name(), "Init Test");
    // Factory cell 2 holds slot 2, so the personalised 14 is gone.
    EXPECT_EQ(effect->getSuperPresetCell(2), 2);

    // A 60-byte bank is five 12-byte records of the earlier format, one per program.
    std::vector<unsigned char> bank(60);
    for (int p = 0; p < 5; ++p) std::memcpy(bank.data() + 12 * p, earlier, 12);
    effect->putChunk(bank, false);
    const auto* fourth = reinterpret_cast<const TestRecord*>(effect->programRecord(4));
    EXPECT_EQ(fourth->time, 0.75f);
}

TEST_F(Chunks, AHostileRecordIsSanitisedWhereUsedAndKeptElsewhere) {
    // Starts from the effect's own factory chunk so that only the listed fields are hostile.
    std::vector<unsigned char> bytes = effect->chunk(true);
    TestRecord& r = recordOf(bytes);
    r.level = std::numeric_limits<float>::quiet_NaN();
    r.time = std::numeric_limits<float>::infinity();
    r.slider = std::numeric_limits<float>::quiet_NaN();
    r.speed = -std::numeric_limits<float>::infinity();
    r.assignment[0] = 99;
    r.assignment[7] = -1000;
    r.sync[kTime] = {0, 7, INT32_MIN, 12345};  // on, with a note far outside the table
    r.sync[kLevel] = {1, 1, 3, 2};              // claims a parameter that cannot follow the tempo
    r.slots[3].level = std::numeric_limits<float>::quiet_NaN();
    r.slots[3].sync[kTime] = {1, 1, INT32_MAX, -4};
    r.modePadding = 0x5A5A;
    // Filling all 24 name bytes leaves no terminator; name() still stops at 23 characters.
    std::memset(r.name, 'x', sizeof r.name);  // no closing zero
    effect->putChunk(bytes, true);

    EXPECT_EQ(effect->name(), std::string(23, 'x'));
    for (int32 p = 0; p < kTestParams; ++p) EXPECT_TRUE(std::isfinite(effect->getParameter(p))) << p;
    // A NaN level falls back to the factory default 0 rather than staying NaN.
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);  // its factory default
    // Out-of-range assignments 99 and -1000 both read back as an empty cell.
    EXPECT_EQ(effect->getSuperPresetCell(0), -1);
    EXPECT_EQ(effect->getSuperPresetCell(7), -1);
    // The level entry claims to follow the tempo, but level is not syncable in the description, so
    // sync stays off.
    EXPECT_EQ(effect->getSyncOn(kLevel), 0);
    EXPECT_EQ(effect->getSyncOn(kTime), 1);
    // The note index far outside the table is read as note 4 and sync on is kept, so the derived
    // duration stays finite.
    EXPECT_EQ(effect->getSyncNote(kTime), 4);
    EXPECT_TRUE(std::isfinite(effect->syncDurationMs(kTime)));
    EXPECT_TRUE(std::isfinite(effect->getMorphRate()));

    // What was not used stays as it came; the entries in use come back sanitised.
    std::vector<unsigned char> after = effect->chunk(true);
    // The padding and the raw unterminated name bytes go back out exactly as they came in.
    EXPECT_EQ(recordOf(after).modePadding, 0x5A5A);
    EXPECT_EQ(std::memcmp(recordOf(after).name, r.name, sizeof r.name), 0);
    // The level entry's syncable claim is cleared, while its note index 2 is kept.
    EXPECT_EQ(recordOf(after).sync[kLevel].syncable, 0);
    EXPECT_EQ(recordOf(after).sync[kLevel].noteIndex, 2);
    EXPECT_EQ(recordOf(after).assignment[0], -1);

    // Loading and sliding through the hostile slot keeps every value finite.
    effect->setParameter(kSpeed, 0.0f);
    // Speed 0 and a selector value of 3.5/15 choose slot 3, whose NaN level and extreme sync entry
    // are then loaded on the next block.
    effect->setParameter(kPreset, 3.5f / 15.0f);
    effect->runBlock();
    // Positions 0 and 7 both hold the hostile slot, so the slider blend at 0.3 also reads its
    // values.
    effect->setSuperPresetCell(0, 3);
    effect->setSuperPresetCell(7, 3);
    effect->setParameter(kSlider, 0.3f);
    for (int32 p = 0; p < kTestParams; ++p) EXPECT_TRUE(std::isfinite(effect->getParameter(p))) << p;

}

// Each test gets its own temporary file, closed in TearDown; a failed tmpfile stops the test
// before any use.
class PresetFiles : public Chunks {
protected:
    void SetUp() override {
        Chunks::SetUp();
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override { std::fclose(file); }
    void writeWords(std::initializer_list<std::int32_t> words) {
        // Writes each word as four raw bytes in host byte order, the form readPreset expects for
        // its header.
        for (std::int32_t w : words) std::fwrite(&w, 4, 1, file);
    }
    std::FILE* file = nullptr;
};

TEST_F(PresetFiles, SavingAndReadingBackYieldsTheSameRecord) {
    personalise(*effect);
    const std::vector<unsigned char> saved = effect->chunk(true);
    effect->writePreset(file);
    // The file is two header words of four bytes, then one record.
    EXPECT_EQ(std::ftell(file), static_cast<long>(8 + kRecord));

    std::rewind(file);
    std::int32_t header[2];
    ASSERT_EQ(std::fread(header, 4, 2, file), 2u);
    EXPECT_EQ(header[0], vst2::fourChars('T', 'e', 's', 't'));
    // The second header word counts the record in 32-bit words, not bytes.
    EXPECT_EQ(header[1], static_cast<std::int32_t>(kRecord / 4));

    TestEffect other;
    RecordingBar bar;
    other.setPresetBarView(&bar);
    // The file is left positioned past the header, and readPreset still loads the whole record.
    other.readPreset(file);
    EXPECT_EQ(other.chunk(true), saved);
    // A file load redraws the attached preset bar exactly once.
    EXPECT_EQ(bar.redraws, 1);
    EXPECT_EQ(other.getSuperPresetCell(2), 14);
}

TEST_F(PresetFiles, AHeaderOnlyFileLoadsTheFactoryDefaults) {
    personalise(*effect);
    // A header with no record bytes after it loads the factory record in full, not the
    // personalised one.
    writeWords({vst2::fourChars('T', 'e', 's', 't'), static_cast<std::int32_t>(kRecord / 4)});
    effect->readPreset(file);
    std::vector<unsigned char> fresh(kRecord);
    orv::buildInitialRecord(testDescription(), fresh.data());
    EXPECT_EQ(effect->chunk(true), fresh);
    EXPECT_EQ(effect->name(), "Init Test");
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);
}

TEST_F(PresetFiles, AShortFileKeepsDefaultsInTheWordsItDoesNotReach) {
    // A single float after the header reaches only level, the first record word.
    writeWords({vst2::fourChars('T', 'e', 's', 't'), static_cast<std::int32_t>(kRecord / 4)});
    const float level = 0.8f;
    std::fwrite(&level, 4, 1, file);
    effect->setParameter(kTime, 0.1f);
    effect->readPreset(file);
    EXPECT_EQ(effect->getParameter(kLevel), 0.8f);
    // Time was set to 0.1 before the load, but the factory 1.0 fills every word the file does not
    // reach.
    EXPECT_EQ(effect->getParameter(kTime), 1.0f);
}

TEST_F(PresetFiles, FilesOfAnotherBuildOrSizeAreIgnored) {
    personalise(*effect);
    const std::vector<unsigned char> before = effect->chunk(false);
    // The last id character differs, so the file belongs to another build.
    writeWords({vst2::fourChars('T', 'e', 's', 'x'), static_cast<std::int32_t>(kRecord / 4)});
    effect->readPreset(file);
    // Each rewind overwrites the same eight bytes, so every read sees only a header with its own
    // fault.
    std::rewind(file);
    // One word more than the record is refused, not read as a short or long file.
    writeWords({vst2::fourChars('T', 'e', 's', 't'), static_cast<std::int32_t>(kRecord / 4 + 1)});
    effect->readPreset(file);
    std::rewind(file);
    // A word count far beyond the record size is refused as well.
    writeWords({vst2::fourChars('T', 'e', 's', 't'), static_cast<std::int32_t>(0x40000000 + kRecord / 4)});
    effect->readPreset(file);
    // None of the three reads changed any program.
    EXPECT_EQ(effect->chunk(false), before);
}

}  // namespace
