// What happens after the voices: gain, feedback through the limiter, the stereo blend,
// the wet/dry mix, and the difference between the two builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/scatra/dsp_rig.h"

using namespace scatratest;

namespace {

// Different material on the two inputs, so that the channels can be told apart.
Signal twoSines() {
    return [](int c, long n) {
        return 0.5f * static_cast<float>(std::sin(2.0 * kPi * (c ? 613.0 : 211.0) * n / 44100.0));
    };
}

TEST(StereoBlend, ZeroGivesBothOutputsTheSameWetSignal) {
    auto dsp = makeDsp<2>(soundWith({{sc::Stereo, 0.0f}, {sc::Delay, 0.1f}}));
    std::vector<float> o1, o2;
    runBlocks(*dsp, twoSines(), 30000, 256, o1, o2);
    EXPECT_EQ(o1, o2);
    float peak = 0.0f;
    for (float v : o1) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << "the blend is not silence";
}

TEST(StereoBlend, FullSeparationKeepsEachChannelToItsOwnInput) {
    auto dsp = makeDsp<2>(soundWith({{sc::Stereo, 1.0f}}));
    std::vector<float> o1, o2;
    runBlocks(*dsp, twoSines(), 30000, 256, o1, o2);
    // Feed the left input alone to a second instance: the left output must not change,
    // the right one must fall silent.
    auto leftOnly = makeDsp<2>(soundWith({{sc::Stereo, 1.0f}}));
    std::vector<float> l1, l2;
    const Signal twoSinesLeft = [](int c, long n) { return c ? 0.0f : twoSines()(0, n); };
    runBlocks(*leftOnly, twoSinesLeft, 30000, 256, l1, l2);
    float diff = 0.0f, rightPeak = 0.0f;
    for (std::size_t i = 0; i < o1.size(); ++i) {
        diff = std::max(diff, std::fabs(o1[i] - l1[i]));
        rightPeak = std::max(rightPeak, std::fabs(l2[i]));
    }
    EXPECT_LT(diff, 1e-9f);
    EXPECT_LT(rightPeak, 1e-9f);
}

TEST(StereoBlend, HalfwayMixesAQuarterOfTheOtherChannel) {
    auto apart = makeDsp<2>(soundWith({{sc::Stereo, 1.0f}}));
    auto blended = makeDsp<2>(soundWith({{sc::Stereo, 0.5f}}));
    std::vector<float> a1, a2, b1, b2;
    runBlocks(*apart, twoSines(), 20000, 128, a1, a2);
    runBlocks(*blended, twoSines(), 20000, 128, b1, b2);
    for (std::size_t i = 0; i < a1.size(); ++i) {
        ASSERT_NEAR(b1[i], 0.75f * a1[i] + 0.25f * a2[i], 1e-6f) << i;
        ASSERT_NEAR(b2[i], 0.75f * a2[i] + 0.25f * a1[i], 1e-6f) << i;
    }
}

// The level below which the given share of the samples lie.
float quantile(std::vector<float> v, double share) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(share * static_cast<double>(v.size() - 1))];
}

TEST(Feedback, FullFeedbackHoldsTheFedBackLevelNearTheLimit) {
    auto dsp = makeDsp<2>(soundWith({{sc::Feedback, 1.0f}, {sc::Delay, 0.2f}, {sc::Fragment, 0.3f}}));
    // One second of loud noise, then silence: the buffer keeps circulating what it holds.
    const Signal burst = [n = noise()](int c, long i) { return i < 44100 ? n(c, i) : 0.0f; };
    std::vector<float> loud, later;
    runFrames(*dsp, burst, 8 * 44100, [&](long n, float, float) {
        const float fb = std::fabs(dsp->fedBackSample());
        if (n > 22050 && n < 44100) loud.push_back(fb);
        if (n > 6 * 44100) later.push_back(fb);
    });
    for (const auto* part : {&loud, &later}) {
        // Nearly every sample stays at or under 0.7; a new peak overshoots for a sample
        // or two before the limiter catches it.
        EXPECT_GT(quantile(*part, 0.995), 0.6f);
        EXPECT_LT(quantile(*part, 0.995), 0.76f);
        EXPECT_LT(quantile(*part, 1.0), 1.2f);
        EXPECT_GT(quantile(*part, 0.5), 0.1f) << "the circulating signal is held up, not dying away";
    }
    EXPECT_LT(dsp->limiterGain(), 1.0f);
}

TEST(Feedback, WithoutFeedbackTheBufferEmptiesOnceTheInputStops) {
    auto dsp = makeDsp<2>(soundWith({{sc::Feedback, 0.0f}, {sc::Delay, 0.2f}, {sc::Fragment, 0.3f}}));
    const Signal burst = [n = noise()](int c, long i) { return i < 44100 ? n(c, i) : 0.0f; };
    float peakLater = 0.0f;
    runFrames(*dsp, burst, 8 * 44100, [&](long n, float o1, float o2) {
        if (n > 6 * 44100) peakLater = std::max({peakLater, std::fabs(o1), std::fabs(o2)});
    });
    EXPECT_LT(peakLater, 1e-6f);
}

TEST(Feedback, LimiterFallsFastAboveTheLimitAndRecoversSlowly) {
    auto dsp = makeDsp<2>(soundWith({{sc::Feedback, 0.0f}, {sc::Envelope, 0.0f}}));
    // Let the gain settle, play loud, then quiet: the limiter gain drops, then climbs back
    // by a ten-thousandth of the margin per sample.
    runFrames(*dsp, constant(0.0f), 44100);
    ASSERT_EQ(dsp->limiterGain(), 1.0f);
    runFrames(*dsp, constant(0.9f), 4000);
    const float squeezed = dsp->limiterGain();
    EXPECT_NEAR(squeezed * 2.0f * 0.9f, 0.7f, 0.01f) << "two channels of 0.9 are held to 0.7";
    runFrames(*dsp, constant(0.0f), 4000);
    // In silence the margin is 0.7 a sample, so recovery takes about 1 / 0.00007 samples.
    EXPECT_GT(dsp->limiterGain(), squeezed);
    EXPECT_LT(dsp->limiterGain(), 1.0f);
    EXPECT_NEAR(dsp->limiterGain() - squeezed, 0.7f * 0.0001f * 4000.0f, 0.02f);
}

TEST(WetDry, DryPassesTheInputAndWetReplacesIt) {
    auto dry = makeDsp<2>(soundWith({{sc::WetDry, 0.0f}, {sc::Delay, 0.2f}}));
    std::vector<float> d1, d2;
    runBlocks(*dry, twoSines(), 20000, 64, d1, d2);
    for (long i = 20000 - 5000; i < 20000; ++i) {
        // The mix settles toward 0 (1e-15 at most): the output is the input and the tiny noise.
        ASSERT_NEAR(d1[i], twoSines()(0, i), 1e-6f);
        ASSERT_NEAR(d2[i], twoSines()(1, i), 1e-6f);
    }
    auto half = makeDsp<2>(soundWith({{sc::WetDry, 0.5f}, {sc::Delay, 0.2f}}));
    auto wet = makeDsp<2>(soundWith({{sc::WetDry, 1.0f}, {sc::Delay, 0.2f}}));
    std::vector<float> h1, h2, w1, w2;
    runBlocks(*half, twoSines(), 20000, 64, h1, h2);
    runBlocks(*wet, twoSines(), 20000, 64, w1, w2);
    for (long i = 0; i < 20000; ++i) ASSERT_NEAR(h1[i], 0.5f * w1[i] + 0.5f * twoSines()(0, i), 1e-5f) << i;
}

TEST(WetDry, AfterAResetTheMixFadesInFromDry) {
    auto dsp = makeDsp<2>(soundWith({{sc::Delay, 0.2f}}));
    dsp->reset(3);
    runFrames(*dsp, constant(0.0f), 1);
    EXPECT_NEAR(dsp->currentMix(), 0.0005f, 1e-7f);
    runFrames(*dsp, constant(0.0f), 9999);
    EXPECT_NEAR(dsp->currentMix(), 1.0f - std::pow(1.0f - 0.0005f, 10000.0f), 1e-3f);
}

TEST(Gain, SettlesOnTheTargetAndScalesTheWetSignal) {
    auto full = makeDsp<2>(soundWith({{sc::Gain, 1.0f}}));
    auto low = makeDsp<2>(soundWith({{sc::Gain, sc::gainValueForDb(-20.0)}}));
    std::vector<float> f1, f2, l1, l2;
    runBlocks(*full, twoSines(), 60000, 512, f1, f2);
    runBlocks(*low, twoSines(), 60000, 512, l1, l2);
    // The float smoothing stops within a few ulps' worth of steps of its target.
    EXPECT_NEAR(full->currentGain(), 1.0f, 1e-4f);
    EXPECT_NEAR(low->currentGain(), 0.1f, 1e-5f);
    for (long i = 50000; i < 60000; ++i) ASSERT_NEAR(l1[i], 0.1f * f1[i], 1e-4f * std::fabs(f1[i]) + 1e-7f) << i;
}

TEST(Builds, MonoFeedsBothPairsFromItsOneInput) {
    auto mono = makeDsp<1>(soundWith({{sc::Delay, 0.3f}, {sc::Stereo, 1.0f}}));
    std::vector<float> o1, o2;
    // The second input holds something loud: the mono build must never hear it.
    const Signal leftOnly = [](int c, long n) { return c ? 1.0f : 0.5f * static_cast<float>(std::sin(0.05 * n)); };
    runBlocks(*mono, leftOnly, 44100, 100, o1, o2);
    float peak1 = 0.0f, peak2 = 0.0f, diff = 0.0f;
    for (std::size_t i = 20000; i < o1.size(); ++i) {
        peak1 = std::max(peak1, std::fabs(o1[i]));
        peak2 = std::max(peak2, std::fabs(o2[i]));
        diff = std::max(diff, std::fabs(o1[i] - o2[i]));
    }
    EXPECT_GT(peak1, 0.3f);
    EXPECT_LT(peak1, 0.6f);
    EXPECT_GT(peak2, 0.3f);
    EXPECT_LT(peak2, 0.6f);
    EXPECT_GT(diff, 0.05f) << "the two pairs make their own random choices";
}

TEST(Builds, MonoDryPartUsesTheOneInputOnBothOutputs) {
    auto mono = makeDsp<1>(soundWith({{sc::WetDry, 0.0f}}));
    std::vector<float> o1, o2;
    const Signal leftOnly = [](int c, long n) { return c ? 0.75f : static_cast<float>(n % 100) * 0.01f; };
    runBlocks(*mono, leftOnly, 2000, 50, o1, o2);
    for (std::size_t i = 0; i < o1.size(); ++i) {
        ASSERT_NEAR(o1[i], leftOnly(0, static_cast<long>(i)), 1e-6f);
        ASSERT_EQ(o1[i], o2[i]);
    }
}

TEST(Process, AddingAndReplacingAgree) {
    const auto sound = soundWith({{sc::Delay, 0.1f}, {sc::RanPitch, 0.3f}});
    auto replacing = makeDsp<2>(sound, 9);
    auto adding = makeDsp<2>(sound, 9);
    std::vector<float> in1(300), in2(300), r1(300), r2(300), a1(300, 0.25f), a2(300, -0.5f);
    const Signal n = noise();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 300; ++i) {
            in1[i] = n(0, i);
            in2[i] = n(1, i);
        }
        const float* inputs[2] = {in1.data(), in2.data()};
        float* rOut[2] = {r1.data(), r2.data()};
        float* aOut[2] = {a1.data(), a2.data()};
        std::fill(a1.begin(), a1.end(), 0.25f);
        std::fill(a2.begin(), a2.end(), -0.5f);
        replacing->process(inputs, rOut, 300, true);
        adding->process(inputs, aOut, 300, false);
        for (int i = 0; i < 300; ++i) {
            ASSERT_FLOAT_EQ(a1[i], 0.25f + r1[i]);
            ASSERT_FLOAT_EQ(a2[i], -0.5f + r2[i]);
        }
    }
}

TEST(Noise, KeepsTheBuffersAwayFromDenormalsInSilence) {
    for (float feedback : {0.0f, 1.0f}) {
        auto dsp = makeDsp<2>(soundWith({{sc::Feedback, feedback}}));
        runFrames(*dsp, constant(0.0f), 140000);
        for (int b = 0; b < 2; ++b) {
            const float* buffer = dsp->buffer(b);
            long zeros = 0;
            for (int i = 0; i < sc::kBufferLength; ++i) {
                ASSERT_NE(std::fpclassify(buffer[i]), FP_SUBNORMAL) << "buffer " << b << " index " << i;
                zeros += buffer[i] == 0.0f;
            }
            if (feedback == 0.0f) {
                EXPECT_EQ(zeros, 0) << "every written sample carries the noise, buffer " << b;
            }
        }
    }
}

}  // namespace
