// When grains start, how their envelopes meet, and how fast they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/scatra/dsp_rig.h"

using namespace scatratest;

namespace {

// Frames at which a voice of the first pair hands over to its partner.
template <int Inputs>
std::vector<long> handOvers(ScatraDsp<Inputs>& dsp, long frames, std::vector<float>* pairLevel = nullptr,
                            std::vector<int>* bothSounding = nullptr) {
    // Frame indices at which either voice of pair 0 is active with countdown 0.
    std::vector<long> frames_at;
    runFrames(dsp, constant(0.0f), frames, [&](long n, float, float) {
        const auto& a = dsp.voice(0);
        const auto& b = dsp.voice(1);
        // An active voice at countdown 0 marks the frame where its partner takes over.
        if ((a.active && a.countdown == 0) || (b.active && b.countdown == 0)) frames_at.push_back(n);
        // The pair's level only counts voices that are active, so a finished voice with a leftover
        // amp does not add to it.
        if (pairLevel) pairLevel->push_back((a.active ? a.amp : 0.0f) + (b.active ? b.amp : 0.0f));
        // Set to 1 on frames where both voices of the pair are active and audible at once, which
        // is what the overlap share below counts.
        if (bothSounding) bothSounding->push_back(a.active && b.active && a.amp > 0.0f && b.amp > 0.0f);
    });
    return frames_at;
}

TEST(GrainTiming, WithoutEnvelopeGrainsAbutEveryFragment) {
    const float fragment = sc::fragmentValueForMs(50.0);
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, fragment}, {sc::Envelope, 0.0f}}));
    // The fragment length in samples, which is the grain period when there is no envelope.
    const std::int32_t period = sc::fragmentSamples(fragment);
    ASSERT_EQ(dsp->settings().grainCount, period);
    std::vector<float> level;
    const auto at = handOvers(*dsp, 20 * period, &level);
    ASSERT_GE(at.size(), 18u);
    // The first hand-over comes period - 1 frames after the reset.
    EXPECT_EQ(at.front(), period - 1) << "the first grain starts at the reset";
    for (std::size_t i = 1; i < at.size(); ++i) {
        const long gap = at[i] - at[i - 1];
        // Gaps may come out one frame short, so both period and period - 1 are accepted.
        EXPECT_TRUE(gap == period || gap == period - 1) << "gap " << gap << " at " << i;
    }
    // Rectangular grains: the pair is either fully on or, for one frame at a boundary, off.
    long silent = 0;
    for (long n = 0; n < static_cast<long>(level.size()); ++n) {
        // With no envelope a voice's amp is 0 or 1, so the pair's level is either 1 or 0.
        if (level[n] == 1.0f) continue;
        ASSERT_EQ(level[n], 0.0f) << "frame " << n;
        // A silent frame is allowed only on a hand-over frame.
        ASSERT_TRUE(std::find(at.begin(), at.end(), n) != at.end()) << "a gap away from a boundary, frame " << n;
        ++silent;
    }
    EXPECT_LE(silent, static_cast<long>(at.size()));
}

TEST(GrainTiming, FullEnvelopeOverlapsFallAndRise) {
    const float fragment = sc::fragmentValueForMs(100.0);
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, fragment}, {sc::Envelope, 1.0f}}));
    // Fragment length in samples as a double, at 44.1 samples per millisecond.
    const double d = sc::fragmentMs(fragment) * 44.1;
    const std::int32_t count = dsp->settings().grainCount;
    EXPECT_NEAR(count, 0.5 * d, 1.0) << "the next grain starts half a fragment later";
    std::vector<float> level;
    std::vector<int> both;
    const auto at = handOvers(*dsp, 30 * count, &level, &both);
    ASSERT_GE(at.size(), 25u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        const long gap = at[i] - at[i - 1];
        EXPECT_TRUE(gap == count || gap == count - 1) << "gap " << gap;
    }
    // After each hand-over the old grain falls for 0.4 D while the new one rises.
    const long from = at[2];
    const long to = at.back();
    long overlapping = 0;
    for (long n = from; n < to; ++n) overlapping += both[n];
    const double share = static_cast<double>(overlapping) / static_cast<double>(to - from);
    // The old grain falls for 0.4 D of each 0.5 D period. For 100 ms, D is 4410, count is about
    // 2205 and the fall about 1764 frames, which gives a share of 0.8.
    EXPECT_NEAR(share, 0.4 / 0.5, 0.02);
    // Equal ramps: the crossfade keeps the pair's level at one.
    const float inc = dsp->settings().envInc;
    for (long n = from; n < to; ++n) {
        // The level may stray from one by about one envelope step, since the rising and falling
        // ramps are out of step by at most a frame.
        ASSERT_GE(level[n], 1.0f - 1.01f * inc) << n;
        ASSERT_LE(level[n], 1.0f + 1.01f * inc) << n;
    }
}

TEST(GrainTiming, BothPairsShareTheirBoundaries) {
    // The mono build, so both pairs read the same input and only their timing is compared.
    auto dsp = makeDsp<1>(soundWith({{sc::Fragment, sc::fragmentValueForMs(30.0)}, {sc::Envelope, 0.3f}}));
    long mismatches = 0;
    long boundaries = 0;
    runFrames(*dsp, constant(0.0f), 44100, [&](long, float, float) {
        const bool first = (dsp->voice(0).active && dsp->voice(0).countdown == 0) ||
                           (dsp->voice(1).active && dsp->voice(1).countdown == 0);
        const bool second = (dsp->voice(2).active && dsp->voice(2).countdown == 0) ||
                            (dsp->voice(3).active && dsp->voice(3).countdown == 0);
        boundaries += first;
        // A mismatch is a frame where only one of the two pairs hands over.
        mismatches += first != second;
    });
    EXPECT_GT(boundaries, 30);
    EXPECT_EQ(mismatches, 0);
}

// Frequency of a sine by its upward zero crossings between frames `from` and `to`.
double crossingFrequency(const std::vector<float>& s, long from, long to) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (long n = from + 1; n < to; ++n) {
        if (s[n - 1] < 0.0f && s[n] >= 0.0f) {
            // Linear interpolation of the crossing time: s[n-1] = -0.2 and s[n] = 0.6 put it a
            // quarter of the way past frame n - 1.
            const double t = static_cast<double>(n - 1) + s[n - 1] / (s[n - 1] - s[n]);
            // The first crossing only sets the origin; each later one adds a full period, so
            // crossings counts whole periods between first and last.
            if (first < 0.0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    }
    // Periods times the sample rate over the time they span; fewer than two crossings give 0.
    return crossings > 0 ? crossings * 44100.0 / (last - first) : 0.0;
}

TEST(Pitch, TwelveSemitonesUpReadsAtDoubleSpeed) {
    const float up = sc::pitchValueForSemitones(12.0);
    const float fragment = sc::fragmentValueForMs(400.0);
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, fragment}, {sc::Envelope, 0.0f}, {sc::IniPitch, up},
                                     {sc::FinPitch, up}}));
    std::vector<float> out;
    std::vector<long> at;
    runFrames(*dsp, sine(441.0), 3 * 44100, [&](long n, float o1, float) {
        out.push_back(o1);
        if ((dsp->voice(0).active && dsp->voice(0).countdown == 0) ||
            (dsp->voice(1).active && dsp->voice(1).countdown == 0))
            at.push_back(n);
        // While voice 0 runs, equal IniPitch and FinPitch leave no glide, so its speed must stay
        // exactly 2.
        if (dsp->voice(0).active && dsp->voice(0).countdown > 0) {
            ASSERT_FLOAT_EQ(dsp->voice(0).speed, 2.0f);
        }
    });
    ASSERT_GE(at.size(), 4u);
    // Inside a grain, away from its boundaries, the sine comes out an octave up.
    for (std::size_t i = 1; i + 1 < at.size(); ++i)
        EXPECT_NEAR(crossingFrequency(out, at[i] + 10, at[i + 1] - 10), 882.0, 882.0 * 0.002) << "grain " << i;
}

TEST(Pitch, GlideMovesTheSpeedFromStartToEndOverOneFragment) {
    const float fragment = sc::fragmentValueForMs(200.0);
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, fragment}, {sc::Envelope, 0.0f}, {sc::IniPitch, 0.0f},
                                     {sc::FinPitch, 1.0f}}));
    const std::int32_t length = sc::fragmentSamples(fragment);
    const float glide = dsp->settings().glide;
    // The glide from 0.5 to 2 spreads the 1.5 difference over the fragment's samples.
    EXPECT_NEAR(glide, 1.5f / static_cast<float>(length), 1e-7f);
    runFrames(*dsp, constant(0.0f), 1);
    // After one frame the speed is one glide step above 0.5.
    EXPECT_NEAR(dsp->voice(0).speed, 0.5f + glide, 1e-6f);
    runFrames(*dsp, constant(0.0f), length - 3);
    // length - 2 frames have now run, so the speed lies about two glide steps short of 2. For 200
    // ms, length is 8820 and glide about 1.7e-4, which is well inside 0.001.
    EXPECT_NEAR(dsp->voice(0).speed, 2.0f, 0.001f);
}

TEST(Pitch, RandomDeviationStaysWithinAnOctaveEachWay) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::RanPitch, 1.0f}, {sc::IniPitch, 0.9f},
                                     {sc::FinPitch, 0.9f}}));
    std::set<float> speeds;
    runFrames(*dsp, constant(0.0f), 20000, [&](long, float, float) {
        // A grain has run exactly one frame when its countdown is one below the full count.
        for (int v = 0; v < 4; ++v) {
            const auto& voice = dsp->voice(v);
            if (voice.active && voice.countdown == dsp->settings().grainCount - 1) {
                // Subtracting one glide step recovers the speed the grain started at, before its
                // single run.
                ASSERT_GE(voice.speed - voice.glide, 0.5f - 1e-6f);
                ASSERT_LE(voice.speed - voice.glide, 2.0f + 1e-6f);
                speeds.insert(voice.speed);
            }
        }
    });
    // Many distinct start speeds show that the random deviation is in effect.
    EXPECT_GT(speeds.size(), 50u) << "random pitch should vary the start speed";
}

TEST(Pitch, WithoutRandomPitchEveryGrainStartsAtTheSameSpeed) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::IniPitch, 0.7f}, {sc::FinPitch, 0.7f}}));
    std::set<float> speeds;
    runFrames(*dsp, constant(0.0f), 20000, [&](long, float, float) {
        for (int v = 0; v < 4; ++v)
            if (dsp->voice(v).active) speeds.insert(dsp->voice(v).speed);
    });
    // Equal IniPitch and FinPitch with no random pitch leave glide at zero, so every active voice
    // keeps one speed.
    EXPECT_EQ(speeds.size(), 1u);
}

}  // namespace
