// Helicor's processing inside both effect classes: what the voices, the limiter, the
// period buffer and the modulation do with the parameters the host sets, watched through
// the signal path the effect runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "effects/helicor/HelicorParameters.h"
#include "effects/helicor/HelicorVST.h"
#include "tests/presets/FakeHost.h"

namespace {

using namespace orv::helicor;
using orvtest::fakeHost;

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise. Each sample advances a 32-bit linear congruential state, which wraps modulo
// 2^32. Its top 24 bits are divided by 2^23 to land in [0, 2), and 1 is subtracted to give [-1,
// 1), which is then scaled by `level`. The same seed always yields the same vector, so every run
// of a test sees identical input.
std::vector<float> noise(std::size_t n, std::uint32_t seed, float level = 1.0f) {
    std::vector<float> out(n);
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) * level;
    }
    return out;
}

// `period` is in samples, not hertz, and the wave starts at phase 0. For example, a period of 100
// repeats every 100 samples, which is 441 Hz at 44100 Hz.
std::vector<float> sine(std::size_t n, double period, float level = 0.5f) {
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = level * static_cast<float>(std::sin(2.0 * kPi * i / period));
    return out;
}

struct Output {
    std::vector<float> left, right;
};

// The parameter is the build's channel count: 2 makes the stereo effect and any other value the
// mono one. SetUp gives each test a fresh effect, so no state carries over between tests.
class Processing : public testing::TestWithParam<int> {
protected:
    void SetUp() override { fx = make(); }
    static std::unique_ptr<HelicorEffect> make() {
        if (GetParam() == 2) return std::make_unique<orv::HelicorSVST>(fakeHost);
        return std::make_unique<orv::HelicorVST>(fakeHost);
    }
    // Read-only access to the processor, so tests can inspect voice positions, lines, period
    // entries and limiter values between blocks.
    const HelicorProcessor& path() const { return fx->processor(); }
    // Renders `left` (and `right` in stereo) in blocks of `block` frames.
    Output render(const std::vector<float>& left, const std::vector<float>& right, int block = 64,
                  HelicorEffect* effect = nullptr) {
        // Without an explicit effect the fixture's own is used, which lets the two-instance test
        // drive a second effect through the same helper.
        if (!effect) effect = fx.get();
        Output out{std::vector<float>(left.size()), std::vector<float>(left.size())};
        // The last block is shorter when the length is not a multiple of `block`. For example, 500
        // frames in blocks of 64 give seven full blocks and one of 52.
        for (std::size_t at = 0; at < left.size(); at += static_cast<std::size_t>(block)) {
            const auto n = static_cast<vst2::int32>(std::min<std::size_t>(block, left.size() - at));
            // processReplacing takes non-const input pointers, hence the casts. Both input
            // pointers are filled, so either build finds a valid array.
            float* inputs[2] = {const_cast<float*>(left.data()) + at, const_cast<float*>(right.data()) + at};
            float* outputs[2] = {out.left.data() + at, out.right.data() + at};
            effect->processReplacing(inputs, outputs, n);
        }
        return out;
    }
    // Feeds the same signal to both inputs.
    Output render(const std::vector<float>& both, int block = 64) { return render(both, both, block); }
    // Returns false at the first NaN or infinity found on either channel.
    static bool finite(const Output& out) {
        for (std::size_t i = 0; i < out.left.size(); ++i)
            if (!std::isfinite(out.left[i]) || !std::isfinite(out.right[i])) return false;
        return true;
    }
    // The largest magnitude from index `from` on; an empty range gives 0. std::fmax returns its
    // non-NaN operand, so NaN samples are passed over rather than propagated.
    static float peak(const std::vector<float>& x, std::size_t from = 0) {
        float p = 0.0f;
        for (std::size_t i = from; i < x.size(); ++i) p = std::fmax(p, std::fabs(x[i]));
        return p;
    }
    // Sends the normalised value that semitonesToValue gives for `s` semitones, the same value a
    // host would set.
    void semitonesFor(int32 param, double s) { fx->setParameter(param, static_cast<float>(semitonesToValue(s))); }

    std::unique_ptr<HelicorEffect> fx;
};

// Voice 0's gain at 0 must keep its output at exactly 0 after every 500-sample chunk, not just at
// the end. Meanwhile voice 1, transposed 3 semitones, must still sound, so the silence is specific
// to the voice whose gain is down.
TEST_P(Processing, AVoiceAtTheBottomOfItsGainOutputsNothing) {
    fx->setParameter(kGain1, 0.0f);
    semitonesFor(kTransp2, 3.0);
    const std::vector<float> in = noise(20000, 7);
    for (std::size_t at = 0; at < in.size(); at += 500) {
        render(std::vector<float>(in.begin() + at, in.begin() + at + 500));
        ASSERT_EQ(path().voiceOutput(0), 0.0f) << at;
    }
    EXPECT_NE(path().voiceOutput(1), 0.0f);
}

// Full feedback with both voices silent: nothing is fed back, so the line holds only the input,
// and once the direct gain settles the output equals the input.
TEST_P(Processing, SilentVoicesFeedNothingBackAndLeaveTheDryPath) {
    fx->setParameter(kGain1, 0.0f);
    fx->setParameter(kGain2, 0.0f);
    fx->setParameter(kFeedback, 1.0f);
    // At level 0.8 the samples stay in [-0.8, 0.8). The 40000 samples leave 35000 for the direct
    // gain's glide before the comparison window starts.
    const std::vector<float> in = noise(40000, 3, 0.8f);
    const Output out = render(in);
    // Only the input and the anti-denormal noise reach the line.
    EXPECT_NEAR(path().line(0)[path().writeIndex()], in.back(), 1e-9f);
    // Once the direct gain has glided to 1 (a float glide stops 6e-5 short), the output is
    // the input.
    for (std::size_t i = 35000; i < in.size(); ++i) {
        ASSERT_NEAR(out.left[i], in[i], 1e-4f) << i;
        ASSERT_NEAR(out.right[i], in[i], 1e-4f) << i;
    }
}

// A direct setting of 0 maps to a dry gain of 0.01, not 0. With a constant input of 1.0 and both
// voices silent, each output sample equals that gain: 1 × 0.01.
TEST_P(Processing, DirectAtZeroKeepsTheDryPathAtOnePercent) {
    fx->setParameter(kGain1, 0.0f);
    fx->setParameter(kGain2, 0.0f);
    fx->setParameter(kDirect, 0.0f);
    const Output out = render(std::vector<float>(40000, 1.0f));
    EXPECT_NEAR(path().smoothedDirect(), 0.01f, 1e-6f);
    EXPECT_NEAR(out.left.back(), 0.01f, 1e-6f);
    EXPECT_NEAR(out.right.back(), 0.01f, 1e-6f);
}

// Even at 0 semitones the voice's rate is 0.0001 per sample, as asserted at the end. Each
// 64-sample block therefore moves the tap by 64 × 0.0001 = 0.0064. When it passes its window it
// jumps back by about one 22-sample window.
TEST_P(Processing, TranspositionZeroStillCreepsAndJumps) {
    fx->setParameter(kWindow, 0.0f);  // one-sample-short windows: a jump every 22 samples of creep
    // A first block is rendered before `previous` is read, so every comparison in the loop is
    // between two processed states.
    render(std::vector<float>(64, 0.0f));
    float previous = path().voice(0).position;
    int jumps = 0;
    for (int block = 0; block < 4000; ++block) {
        render(std::vector<float>(64, 0.0f));
        const float now = path().voice(0).position;
        // A drop in position can only be a jump; every other block must show exactly the steady
        // creep.
        if (now < previous) {
            ++jumps;
            EXPECT_NEAR(previous - now, 22.0f, 1.0f);
        } else {
            ASSERT_NEAR(now - previous, 64 * 0.0001f, 1e-4f) << block;
        }
        previous = now;
    }
    EXPECT_EQ(path().voice(0).rate, 0.0001f);
    EXPECT_GE(jumps, 1);
}

// Full feedback with voices 7 up and 5 down on full-scale noise. The limiter's target must reach 0
// in some block, and its smoothed gain must fall below one half.
TEST_P(Processing, TheLimiterMutesRunawayFeedback) {
    fx->setParameter(kFeedback, 1.0f);
    semitonesFor(kTransp1, 7.0);
    semitonesFor(kTransp2, -5.0);
    // 690 blocks of 64 make 44160 samples, about one second at 44100 Hz.
    const std::vector<float> loud = noise(690 * 64, 5);
    float lowestTarget = 1.0f;
    float lowestGain = 1.0f;
    for (std::size_t at = 0; at < loud.size(); at += 64) {
        render(std::vector<float>(loud.begin() + at, loud.begin() + at + 64));
        // The limiter values are read after each 64-sample block, because only the state between
        // blocks is visible and a brief minimum would be missed otherwise.
        lowestTarget = std::fmin(lowestTarget, path().limiterTarget());
        lowestGain = std::fmin(lowestGain, path().limiterGain());
    }
    EXPECT_EQ(lowestTarget, 0.0f);
    EXPECT_LT(lowestGain, 0.5f);
    // Through the loud second and the silence after it the loop stays bounded.
    const Output after = render(std::vector<float>(88200, 0.0f));
    EXPECT_TRUE(finite(after));
    EXPECT_LT(peak(after.left), 4.0f);
}

TEST_P(Processing, PitchDetectionOffFillsThePeriodBufferWithTheDefaultPeriod) {
    const float window = 0.4f;
    const float xfade = 0.3f;
    fx->setParameter(kWindow, window);
    fx->setParameter(kXfade, xfade);
    render(sine(5000, 100.0));
    // Window length in samples: windowMs gives milliseconds, and 44.1 is the number of samples per
    // millisecond at 44100 Hz.
    const double w = windowMs(window) * 44.1;
    // Maps the crossfade setting 0..1 onto 0.55..1. Here 0.45 × 0.3 + 0.55 = 0.685.
    const double xf = 0.45 * xfade + 0.55;
    // The default period is w × (1 − xf/2), here w × 0.6575, truncated toward zero by the int16
    // cast.
    const auto expected = static_cast<std::int16_t>(w - xf * w * 0.5);
    // Walks back 5000 entries from the write index. Masking with kLineMask turns a negative index
    // into one counted back from the buffer's end.
    for (int back = 0; back < 5000; ++back)
        ASSERT_EQ(path().periods()[(path().writeIndex() - back) & kLineMask], expected) << back;
}

// Detection on, with a window of 0 giving a default period of 22. The 60-sample sine (735 Hz at
// 44100 Hz) falls within the measurable 22..88 range, so the last 1000 entries must read 60 ± 1.
TEST_P(Processing, PitchDetectionOnFollowsASteadyTone) {
    fx->setParameter(kPitchD, 1.0f);
    fx->setParameter(kWindow, 0.0f);  // default period 22 samples: periods up to 88 are measured
    render(sine(44100, 60.0));
    for (int back = 0; back < 1000; ++back)
        ASSERT_NEAR(path().periods()[(path().writeIndex() - back) & kLineMask], 60, 1) << back;
}

TEST_P(Processing, ARateChangingSignDuringACrossfadeSwapsTheTaps) {
    fx->setParameter(kXfade, 1.0f);
    semitonesFor(kTransp1, -5.0);  // a growing delay
    int blocks = 0;
    // Wait for a jump, then let the crossfade run a little.
    while (!path().voice(0).crossfading && blocks++ < 10000) render(std::vector<float>(1, 0.1f));
    ASSERT_TRUE(path().voice(0).crossfading);
    for (int n = 0; n < 10; ++n) render(std::vector<float>(1, 0.1f));
    ASSERT_TRUE(path().voice(0).crossfading);
    // Taken as a copy, because the next render changes the voice.
    const TransposerVoice before = path().voice(0);

    semitonesFor(kTransp1, 5.0);  // now shrinking
    render(std::vector<float>(1, 0.1f));
    const TransposerVoice& after = path().voice(0);
    ASSERT_LT(after.rate, 0.0f);
    EXPECT_TRUE(after.crossfading);
    // One sample has run since the swap: the new main tap starts from where the old tap was and
    // has moved by one step of the negative rate.
    EXPECT_FLOAT_EQ(after.position, before.oldTapDistance() + after.rate);
    EXPECT_NEAR(after.oldTapDistance(), before.position + after.rate, 1e-3f);
    // The gains trade places too: the tap that was fading out now fades in, each moved by one
    // crossfade step.
    EXPECT_FLOAT_EQ(after.newTapGain, before.oldTapGain + after.crossfadeStep);
    EXPECT_FLOAT_EQ(after.oldTapGain, before.newTapGain - after.crossfadeStep);
}

// Modulation depths and rates at their maximum, with the whole 65536-frame vector rendered as one
// block six times. After every block the LFO phase must lie in [0, 1023].
TEST_P(Processing, TheOscillatorStaysInItsTableWithFastRatesAndLongBlocks) {
    fx->setParameter(kFrMod, 1.0f);
    fx->setParameter(kAmpMod, 1.0f);
    fx->setParameter(kAmpRan, 1.0f);
    fx->setParameter(kFrRan, 1.0f);
    const std::vector<float> in = noise(65536, 4, 0.5f);
    for (int block = 0; block < 6; ++block) {
        const Output out = render(in, 65536);
        ASSERT_TRUE(finite(out)) << block;
        ASSERT_GE(path().modulation().phase(), 0.0f);
        ASSERT_LE(path().modulation().phase(), 1023.0f);
    }
}

// Each bad rate is applied in turn to the same effect: NaN, 0, negative, infinite, tiny and huge.
// For each, eight 512-frame blocks of noise must still give finite output.
TEST_P(Processing, OddHostSampleRatesKeepTheOutputFinite) {
    fx->setParameter(kAmpMod, 1.0f);
    fx->setParameter(kAmpRan, 1.0f);
    const float rates[] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, -44100.0f,
                           std::numeric_limits<float>::infinity(), 1e-30f, 1e30f};
    for (float rate : rates) {
        fx->setSampleRate(rate);
        const Output out = render(noise(4096, 2), 512);
        ASSERT_TRUE(finite(out)) << rate;
    }
}

// NaN and ±infinity are placed at samples 100, 200 and 300 under full feedback. The block
// containing them and a later 20000 clean samples must both stay finite, so no non-finite value is
// kept in a line.
TEST_P(Processing, BadInputSamplesDoNotPoisonTheLines) {
    fx->setParameter(kFeedback, 1.0f);
    semitonesFor(kTransp1, 3.0);
    std::vector<float> in = noise(20000, 8, 0.5f);
    in[100] = std::numeric_limits<float>::quiet_NaN();
    in[200] = std::numeric_limits<float>::infinity();
    in[300] = -std::numeric_limits<float>::infinity();
    const Output out = render(in);
    EXPECT_TRUE(finite(out));
    const Output later = render(noise(20000, 9, 0.5f));
    EXPECT_TRUE(finite(later));
}

// After suspend, every entry of each channel's line (two lines in stereo, one in mono) and every
// period entry must be 0.
TEST_P(Processing, SuspendClearsTheLinesAndThePeriodBuffer) {
    render(noise(10000, 1));
    fx->suspend();
    for (int c = 0; c < GetParam(); ++c)
        for (std::int32_t i = 0; i < kLineLength; ++i) ASSERT_EQ(path().line(c)[i], 0.0f) << c << " " << i;
    for (std::int32_t i = 0; i < kLineLength; ++i) ASSERT_EQ(path().periods()[i], 0) << i;
}

// Drives a bare processor directly. A zero-frame call must leave everything alone: the phase, the
// random value, both restart requests, the output buffer and the write index. The next one-frame
// call must then act on all of them.
TEST_P(Processing, AnEmptyBlockLeavesTheModulationAndItsRequestsAlone) {
    HelicorProcessor processor(GetParam());
    ASSERT_TRUE(processor.ready());
    HelicorState settings;
    settings.lfoHz = 5.0f;
    settings.randomAmount = 1.0f;
    settings.restartRandom = true;
    settings.restartVoice[0] = true;
    float in[1] = {0.5f}, outL[1] = {9.0f}, outR[1] = {9.0f};
    const float* inputs[2] = {in, in};
    float* outputs[2] = {outL, outR};
    processor.process(settings, 44100.0f, inputs, outputs, 0, true);
    EXPECT_EQ(processor.modulation().phase(), 0.0f);
    EXPECT_EQ(processor.modulation().random(0).value, 0.0f);
    EXPECT_TRUE(settings.restartRandom.load());
    EXPECT_TRUE(settings.restartVoice[0].load());
    // The 9.0 placed in the output survives, so an empty block writes nothing.
    EXPECT_EQ(outL[0], 9.0f);
    EXPECT_EQ(processor.writeIndex(), 0);

    processor.process(settings, 44100.0f, inputs, outputs, 1, true);
    EXPECT_GT(processor.modulation().phase(), 0.0f);
    EXPECT_NE(processor.modulation().random(0).value, 0.0f);
    EXPECT_FALSE(settings.restartRandom.load());
    EXPECT_FALSE(settings.restartVoice[0].load());
    EXPECT_TRUE(processor.voice(0).crossfading) << "the restart request became a jump";
}

// Two instances given identical settings must render bit-identical output. That holds only if each
// has its own random sequence starting from the same state.
TEST_P(Processing, TwoInstancesRenderTheSameRandomModulation) {
    auto other = make();
    for (HelicorEffect* effect : {fx.get(), other.get()}) {
        effect->setParameter(kAmpRan, 1.0f);
        effect->setParameter(kFrRan, 0.8f);
        effect->setParameter(kSmooth, 0.0f);
    }
    const std::vector<float> in = noise(20000, 12, 0.5f);
    // Interleaved, so that a shared generator would give the two different draws.
    for (std::size_t at = 0; at < in.size(); at += 1000) {
        const std::vector<float> part(in.begin() + at, in.begin() + at + 1000);
        // The pieces alternate between the two instances: 1000 samples each, in 100-frame blocks.
        const Output a = render(part, part, 100, fx.get());
        const Output b = render(part, part, 100, other.get());
        ASSERT_EQ(a.left, b.left) << at;
        ASSERT_EQ(a.right, b.right) << at;
    }
    // Confirms the random source actually drew, so the equality above compared real modulation.
    EXPECT_NE(path().modulation().random(0).value, 0.0f);
}

TEST_P(Processing, VoicesReadTheLineOfTheirChannel) {
    // Identical voices on the two lines: in the mono build one line feeds both, in the
    // stereo build each input has its own.
    fx->setParameter(kStereo, 1.0f);
    const std::vector<float> left = noise(20000, 21, 0.5f);
    const std::vector<float> right = noise(20000, 22, 0.5f);
    const Output out = render(left, right);
    EXPECT_TRUE(finite(out));
    if (GetParam() == 1) {
        EXPECT_EQ(path().voiceOutput(0), path().voiceOutput(1));
    } else {
        EXPECT_NE(path().voiceOutput(0), path().voiceOutput(1));
        // The newest entry of each line is its own channel's last input. The 1e-9 tolerance covers
        // the anti-denormal noise.
        EXPECT_NEAR(path().line(0)[path().writeIndex()], left.back(), 1e-9f);
        EXPECT_NEAR(path().line(1)[path().writeIndex()], right.back(), 1e-9f);
    }
}

// Only voice 1 sounds, with no dry signal. With cross-mix 1 the two sides match within 1e-4 over
// the last 1000 samples. With cross-mix 0 the left side stays loud and the right side nearly
// silent.
TEST_P(Processing, TheCrossMixSendsEachVoiceToTheOtherSide) {
    fx->setParameter(kGain2, 0.0f);
    fx->setParameter(kDirect, 0.0f);
    fx->setParameter(kStereo, 0.0f);  // cross-mix 1: voice 1 on both sides
    const Output full = render(noise(30000, 30, 0.5f));
    for (std::size_t i = 29000; i < 30000; ++i) ASSERT_NEAR(full.left[i], full.right[i], 1e-4f) << i;
    fx->setParameter(kStereo, 1.0f);  // cross-mix 0: voice 1 on the left only
    // The 100000 samples give the cross-mix glide time to reach exactly 0 before the last 1000 are
    // measured.
    const Output none = render(noise(100000, 31, 0.5f));
    EXPECT_GT(peak(none.left, 99000), 0.1f);
    EXPECT_LT(peak(none.right, 99000), 0.02f);
    EXPECT_EQ(path().smoothedCross(), 0.0f) << "the glide lands on 0 instead of lingering in denormals";
}

// Runs every test on the stereo build first, then the mono one, named by channel count.
INSTANTIATE_TEST_SUITE_P(Builds, Processing, testing::Values(2, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 2 ? "Stereo" : "Mono"; });

}  // namespace
