// The random choices at each grain start (audible or not, where it starts reading) and
// the fragment report the panel draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/scatra/dsp_rig.h"

using namespace scatratest;

namespace {

// One grain start as seen by grainStarts: the frame it was noticed on, which of the four voices
// started, a copy of that voice's state one frame after the start, and the writer index at that
// frame.
struct GrainStart {
    long frame;
    int voice;
    sc::GrainVoice state;
    std::int32_t write;
};

// Every grain start in `frames` frames, seen one frame after it (each voice that a
// hand-over restarted has amp 0 before its first run, or has run once since).
template <int Inputs>
std::vector<GrainStart> grainStarts(ScatraDsp<Inputs>& dsp, long frames, const Signal& signal = constant(0.0f)) {
    std::vector<GrainStart> starts;
    // Snapshot all four voices before the first frame, so the first frame already has a previous
    // state to compare against.
    sc::GrainVoice before[4];
    for (int v = 0; v < 4; ++v) before[v] = dsp.voice(v);
    runFrames(dsp, signal, frames, [&](long n, float, float) {
        for (int v = 0; v < 4; ++v) {
            const sc::GrainVoice& now = dsp.voice(v);
            // A restart is an active voice whose countdown is back at or above grainCount - 1 and
            // either rose since the last frame or belongs to a voice that was inactive. For
            // example, with grainCount 100 a countdown going from 3 to 99 counts, while 99 falling
            // to 98 does not.
            const bool restarted = now.active && now.countdown >= dsp.settings().grainCount - 1 &&
                                   (before[v].countdown < now.countdown || !before[v].active);
            if (restarted) starts.push_back({n, v, now, dsp.writeIndex()});
            // Keep the previous state up to date on every frame, not only on restarts, or a slowly
            // falling countdown would later look like a rise.
            before[v] = now;
        }
    });
    return starts;
}

// At density 1 every grain start must be flagged audible; Fragment 0 gives the shortest grains, so
// one second holds many starts.
TEST(Density, FullDensitySoundsEveryGrain) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::Density, 1.0f}, {sc::Delay, 0.3f}}));
    const auto starts = grainStarts(*dsp, 44100);
    // Guards against a loop that checks nothing, which would pass vacuously.
    ASSERT_GT(starts.size(), 1000u);
    for (const auto& s : starts) ASSERT_EQ(s.state.audible, 1) << "frame " << s.frame;
}

TEST(Density, ZeroDensitySilencesAlmostEveryGrain) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::Density, 0.0f}}));
    // Five seconds gives enough starts that a handful of audible ones stays a small share.
    const auto starts = grainStarts(*dsp, 5 * 44100);
    ASSERT_GT(starts.size(), 5000u);
    long audible = 0;
    // audible is summed as a count, so each start adds 0 or 1.
    for (const auto& s : starts) audible += s.state.audible;
    // Only a draw of exactly 0 sounds: about one grain in 32768.
    EXPECT_LE(audible, 5);
    // With a steady input the output is then silent apart from the grains that did sound.
    std::vector<float> o1, o2;
    // A fresh instance, so the grain choices made during the first run do not carry over into this
    // output check.
    auto quiet = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::Density, 0.0f}}));
    runBlocks(*quiet, constant(0.5f), 44100, 512, o1, o2);
    long loud = 0;
    // Counts output samples above a small threshold; zero density should leave nearly all of them
    // at or under it.
    for (float v : o1) loud += std::fabs(v) > 1e-6f;
    EXPECT_LT(loud, 200);
}

TEST(Density, HalfDensitySoundsAboutHalfTheGrains) {
    auto dsp = makeDsp<1>(soundWith({{sc::Fragment, 0.0f}, {sc::Density, 0.5f}}));
    const auto starts = grainStarts(*dsp, 44100);
    ASSERT_GT(starts.size(), 1000u);
    long audible = 0;
    for (const auto& s : starts) audible += s.state.audible;
    // Share of audible starts; the 0.05 tolerance below allows for random spread over about a
    // thousand draws.
    const double share = static_cast<double>(audible) / static_cast<double>(starts.size());
    EXPECT_NEAR(share, 0.5, 0.05);
}

TEST(StartPosition, LiesTheHeadStartPlusARandomDelayBehindTheWriter) {
    const float delay = sc::delayValueForMs(500.0);
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, sc::fragmentValueForMs(20.0)}, {sc::Delay, delay},
                                     {sc::IniPitch, 0.8f}}));
    const float minDelay = dsp->settings().minDelay;
    const float range = dsp->settings().delayRange;
    // IniPitch 0.8 reads faster than the writer, so the head start must exceed the one-sample
    // minimum for this test to mean anything.
    ASSERT_GT(minDelay, 1.0f);
    const auto starts = grainStarts(*dsp, 4 * 44100);
    ASSERT_GT(starts.size(), 300u);
    long wrapped = 0;
    float nearest = 1e9f, farthest = 0.0f;
    for (const auto& s : starts) {
        ASSERT_GE(s.state.pos, 0.0f);
        ASSERT_LT(s.state.pos, 131072.0f);
        // Seen at most one run after its start: undo that run to find where it began.
        const double begun = s.state.amp == 0.0f ? s.state.pos : s.state.pos - s.state.speed;
        // Adding the buffer length before the modulo brings a rounded position just below 0 back
        // into 0..131071.
        const long first = (std::lround(begun) + 131072L) % 131072L;
        // Distance from the start back to the writer, taken around the ring: write 10 and first
        // 131000 give (10 - 131000 + 131072) % 131072 = 82.
        const long behind = (static_cast<long>(s.write) - first + 131072L) % 131072L;
        // The slack of one sample below and two above covers the rounding in lround and in the
        // casts of minDelay and range.
        ASSERT_GE(behind, static_cast<long>(minDelay) - 1) << "frame " << s.frame;
        ASSERT_LE(behind, static_cast<long>(minDelay + range) + 2) << "frame " << s.frame;
        nearest = std::min(nearest, static_cast<float>(behind));
        farthest = std::max(farthest, static_cast<float>(behind));
        // A start at a higher index than the writer must have wrapped past index 0 to the end of
        // the buffer.
        wrapped += first > s.write;
    }
    EXPECT_LT(nearest, minDelay + 0.1f * range) << "draws should reach the near end";
    EXPECT_GT(farthest, minDelay + 0.9f * range) << "draws should reach the far end";
    EXPECT_GT(wrapped, 10) << "early starts lie before index 0 and wrap to the end of the buffer";
}

TEST(StartPosition, ZeroDelayStartsRightBehindTheHeadStart) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::Delay, 0.0f}}));
    // With zero delay the random range is -1 and the head start is one sample.
    EXPECT_FLOAT_EQ(dsp->settings().delayRange, -1.0f);
    EXPECT_FLOAT_EQ(dsp->settings().minDelay, 1.0f);
    int seen = 0;
    for (const auto& s : grainStarts(*dsp, 10000)) {
        // Grains that have run once have moved by speed, so only unrun ones show their exact
        // start.
        if (s.state.amp != 0.0f) continue;  // only grains started this frame and not yet run
        const long behind = (static_cast<long>(s.write) - static_cast<long>(s.state.pos) + 131072L) % 131072L;
        ASSERT_LE(behind, 1) << "frame " << s.frame;
        // distance holds the unwrapped float difference between writer and start, not the ring
        // distance used just above.
        ASSERT_FLOAT_EQ(s.state.distance, static_cast<float>(s.write) - s.state.pos);
        ++seen;
    }
    EXPECT_GT(seen, 50);
}

TEST(StartPosition, ReadPositionWrapsAtTheBufferEnd) {
    // Fragment 1 with IniPitch and FinPitch 1 makes long grains that read at the top speed, so
    // voice 0 must pass the buffer end within 200000 frames.
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 1.0f}, {sc::Envelope, 0.0f}, {sc::IniPitch, 1.0f},
                                     {sc::FinPitch, 1.0f}}));
    int wraps = 0;
    float last = dsp->voice(0).pos;
    runFrames(*dsp, constant(0.0f), 200000, [&](long, float, float) {
        for (int v = 0; v < 4; ++v) {
            ASSERT_GE(dsp->voice(v).pos, 0.0f);
            ASSERT_LT(dsp->voice(v).pos, 131072.0f);
        }
        const auto& v = dsp->voice(0);
        // A countdown below grainCount - 1 means the voice has run since its start, so a drop in
        // pos is a wrap and not a restart elsewhere.
        const bool running = v.active && v.countdown < dsp->settings().grainCount - 1;
        if (running && v.pos < last) {
            // After a wrap pos must equal the previous position plus one step of speed, less the
            // buffer length; 0.02 allows for float error at positions near 131072.
            ASSERT_NEAR(v.pos, last + v.speed - 131072.0f, 0.02f);
            ++wraps;
        }
        last = v.pos;
    });
    EXPECT_GE(wraps, 1);
}

TEST(Reset, StartsOneVoicePerPairAtTheWriter) {
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.3f}}));
    // Running noise first moves the writer away from its initial index, so the position check
    // below is not trivially met.
    runFrames(*dsp, noise(), 12345);
    dsp->reset(5);
    const auto& s = dsp->settings();
    for (int pair = 0; pair < 2; ++pair) {
        // Voices 2 * pair and 2 * pair + 1 make up one pair; after a reset only the first of each
        // pair is running.
        const auto& first = dsp->voice(2 * pair);
        const auto& second = dsp->voice(2 * pair + 1);
        EXPECT_EQ(first.active, 1);
        EXPECT_EQ(first.audible, 1);
        EXPECT_EQ(first.amp, 0.0f);
        EXPECT_EQ(first.inc, s.envInc);
        EXPECT_EQ(first.countdown, s.grainCount);
        EXPECT_EQ(first.speed, s.speedIni);
        EXPECT_EQ(first.pos, static_cast<float>(dsp->writeIndex()));
        EXPECT_EQ(second.active, 0);
        EXPECT_EQ(second.audible, 1);
        EXPECT_EQ(second.countdown, 0);
        EXPECT_EQ(second.speed, 1.0f);
    }
    EXPECT_EQ(dsp->currentMix(), 0.0f) << "the mix fades in after a reset";
}

TEST(Report, AnswersWithinZeroToOneAndFollowsTheSoundingVoice) {
    const float fragment = 0.4f;
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, fragment}, {sc::Envelope, 0.3f}, {sc::Delay, 0.5f},
                                     {sc::Density, 0.5f}}));
    long checked = 0;
    runFrames(*dsp, noise(), 3 * 44100, [&](long n, float, float) {
        // Checks only every 97th frame to keep the test fast while still visiting many grain
        // phases.
        if (n % 97) return;
        for (int channel = 0; channel < 2; ++channel) {
            const sc::GrainReport r = dsp->reportGrain(channel);
            ASSERT_GE(r.start, 0.0f);
            ASSERT_LE(r.start, 1.0f);
            ASSERT_GE(r.end, r.start);
            ASSERT_LE(r.end, 1.0f);
            ASSERT_FLOAT_EQ(r.fade, 0.3f);
            const auto& a = dsp->voice(2 * channel);
            // The report follows the first voice of the channel's pair while it is active with
            // countdown at least 1, and its partner otherwise.
            const auto& chosen = a.active && a.countdown >= 1 ? a : dsp->voice(2 * channel + 1);
            // Expected start: the whole part of pos over (1 + fragment) times the buffer length,
            // capped at 1. With pos 65536 and fragment 0.4 that is 65536 / 183500.8, about 0.357,
            // and the end is 0.357 + 0.2 = 0.557.
            const float start = std::min(1.0f, static_cast<float>(static_cast<long>(chosen.pos)) /
                                                   ((1.0f + fragment) * 131072.0f));
            ASSERT_FLOAT_EQ(r.start, start);
            ASSERT_FLOAT_EQ(r.end, std::min(1.0f, fragment * 0.5f + start));
            ASSERT_EQ(r.audible, chosen.audible != 0);
            ++checked;
        }
    });
    EXPECT_GT(checked, 2000);
}

TEST(Report, HostileFragmentValuesStillAnswerWithinZeroToOne) {
    auto dsp = makeDsp<1>(soundWith({}));
    runFrames(*dsp, noise(), 5000);
    for (float x : {-1.0f, -1e6f, 1e6f, std::numeric_limits<float>::quiet_NaN(),
                    -std::numeric_limits<float>::infinity()}) {
        // The same hostile value goes into both Fragment and Envelope, since the report draws its
        // width and fade from them.
        dsp->setValue(sc::Fragment, x);
        dsp->setValue(sc::Envelope, x);
        // Channels -1 and 2 lie on either side of the two that exist, so the report is also
        // checked for out-of-range channels.
        for (int channel = -1; channel < 3; ++channel) {
            const sc::GrainReport r = dsp->reportGrain(channel);
            EXPECT_TRUE(r.start >= 0.0f && r.start <= 1.0f) << x << " channel " << channel;
            EXPECT_TRUE(r.end >= 0.0f && r.end <= 1.0f) << x << " channel " << channel;
            EXPECT_TRUE(r.fade >= 0.0f && r.fade <= 1.0f) << x << " channel " << channel;
        }
    }
    EXPECT_FALSE(dsp->reportGrain(2).audible) << "there is no third channel";
}

}  // namespace
