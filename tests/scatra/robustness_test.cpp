// Whatever the host sends, values or samples, the output stays finite and every read
// stays inside the buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/scatra/dsp_rig.h"

using namespace scatratest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

template <int Inputs>
void expectFinite(ScatraDsp<Inputs>& dsp, const Signal& signal, long frames, int block, const char* what) {
    std::vector<float> o1, o2;
    runBlocks(dsp, signal, frames, block, o1, o2);
    for (std::size_t i = 0; i < o1.size(); ++i) {
        ASSERT_TRUE(std::isfinite(o1[i]) && std::isfinite(o2[i])) << what << ", block " << block << ", frame " << i;
        ASSERT_LT(std::fabs(o1[i]), 100.0f) << what << ", frame " << i;
        ASSERT_LT(std::fabs(o2[i]), 100.0f) << what << ", frame " << i;
    }
}

template <typename Dsp>
void expectSaneSettings(const Dsp& dsp) {
    const auto& s = dsp.settings();
    EXPECT_GE(s.grainCount, 1);
    EXPECT_LE(s.grainCount, sc::fragmentSamples(1.0f));
    EXPECT_TRUE(std::isfinite(s.envInc) && s.envInc > 0.0f && s.envInc <= 1.0f);
    EXPECT_TRUE(s.speedIni >= 0.5f && s.speedIni <= 2.0f);
    EXPECT_TRUE(std::isfinite(s.glide));
    EXPECT_TRUE(s.minDelay >= 1.0f && s.minDelay <= static_cast<float>(sc::fragmentSamples(1.0f)));
    EXPECT_TRUE(s.delayRange >= -1.0f && s.delayRange < static_cast<float>(sc::kBufferLength));
    EXPECT_TRUE(s.ranPitch > 0.0f && s.ranPitch <= 1.0f);
    EXPECT_TRUE(s.density > 0.0f && s.density <= 1.0f);
}

template <int Inputs>
void hostileValuesStayHarmless() {
    // Each hostile value is sent to one value id at a time, each on a fresh dsp so nothing carries
    // over from another id. Then one dsp is built with every value set to x.
    for (float x : {1e6f, -1e6f, 2.0f, -0.5f, kInf, -kInf, kNaN}) {
        for (int id = 0; id < sc::kValueCount; ++id) {
            auto dsp = makeDsp<Inputs>(soundWith({{sc::Feedback, 1.0f}, {sc::Delay, 0.3f}}));
            dsp->setValue(static_cast<ValueId>(id), x);
            // Any failure inside the two helpers is reported with the value and the id.
            SCOPED_TRACE(testing::Message() << "value " << x << " for " << id);
            expectSaneSettings(*dsp);
            expectFinite(*dsp, noise(), 30000, 512, "hostile value");
        }
        std::vector<float> all(sc::kValueCount, x);
        auto dsp = makeDsp<Inputs>(all);
        SCOPED_TRACE(testing::Message() << "every value " << x);
        expectSaneSettings(*dsp);
        expectFinite(*dsp, noise(), 30000, 512, "every value hostile");
    }
}

TEST(HostileValues, StereoStaysFiniteAndInsideTheBuffer) {
    hostileValuesStayHarmless<2>();
}

TEST(HostileValues, MonoStaysFiniteAndInsideTheBuffer) {
    hostileValuesStayHarmless<1>();
}

template <int Inputs>
void everySignalAndBlockSizeStaysFinite() {
    // Four settings that push feedback, fragment, pitch, envelope and density to their ends.
    const std::vector<float> sounds[] = {
        soundWith({}),
        soundWith({{sc::Feedback, 1.0f}, {sc::Fragment, 0.0f}, {sc::Envelope, 1.0f}}),
        soundWith({{sc::Feedback, 1.0f}, {sc::IniPitch, 1.0f}, {sc::FinPitch, 0.0f}, {sc::RanPitch, 1.0f},
                   {sc::Delay, 1.0f}, {sc::Fragment, 1.0f}, {sc::Density, 0.3f}, {sc::Stereo, 0.0f}}),
        soundWith({{sc::IniPitch, 0.0f}, {sc::FinPitch, 1.0f}, {sc::RanPitch, 1.0f}, {sc::Envelope, 0.05f},
                   {sc::Fragment, 0.6f}}),
    };
    for (int block : {1, 64, 4096}) {
        for (const auto& sound : sounds) {
            // A fresh dsp for silence and another for noise, so state left by one run cannot hide
            // a fault in the other.
            auto silent = makeDsp<Inputs>(sound);
            expectFinite(*silent, constant(0.0f), 20000, block, "silence");
            auto loud = makeDsp<Inputs>(sound);
            expectFinite(*loud, noise(), 50000, block, "full-scale noise");
        }
    }
}

TEST(Signals, StereoOutputIsFiniteForSilenceAndNoiseAtEveryBlockSize) {
    everySignalAndBlockSizeStaysFinite<2>();
}

TEST(Signals, MonoOutputIsFiniteForSilenceAndNoiseAtEveryBlockSize) {
    everySignalAndBlockSizeStaysFinite<1>();
}

TEST(Signals, NonFiniteInputSamplesDoNotPoisonTheBuffer) {
    auto dsp = makeDsp<2>(soundWith({{sc::Feedback, 1.0f}, {sc::WetDry, 0.5f}}));
    // Every 1000 frames the input carries a NaN at offset 0, an infinity at 500 (with opposite
    // signs on the two channels) and 3e38, close to the largest float, at 700. The other frames
    // are noise; the init-capture keeps a copy of the noise signal.
    const Signal spiky = [n = noise()](int c, long i) {
        if (i % 1000 == 0) return kNaN;
        if (i % 1000 == 500) return c ? -kInf : kInf;
        if (i % 1000 == 700) return 3e38f;
        return n(c, i);
    };
    std::vector<float> o1, o2;
    runBlocks(*dsp, spiky, 4 * 44100, 256, o1, o2);
    for (std::size_t i = 0; i < o1.size(); ++i) ASSERT_TRUE(std::isfinite(o1[i]) && std::isfinite(o2[i])) << i;
    // Beyond the output, the check covers every stored sample of both buffers, the fed-back
    // sample, and a limiter gain inside [0, 1].
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < sc::kBufferLength; ++i) ASSERT_TRUE(std::isfinite(dsp->buffer(b)[i])) << i;
    EXPECT_TRUE(std::isfinite(dsp->fedBackSample()));
    EXPECT_TRUE(dsp->limiterGain() >= 0.0f && dsp->limiterGain() <= 1.0f);
}

TEST(Signals, ValuesChangedWhileGrainsRunKeepReadsInBounds) {
    // Long falls with a fast glide can drive a voice's speed below zero; the reads must
    // still land inside the buffer and the output stay finite.
    auto dsp = makeDsp<2>(soundWith({{sc::Fragment, 0.0f}, {sc::Envelope, 0.0f}, {sc::IniPitch, 1.0f},
                                     {sc::FinPitch, 0.0f}, {sc::RanPitch, 1.0f}}));
    std::vector<float> o1, o2;
    // 40 rounds of 997 frames, each in one block. Between rounds, Fragment flips between 0 and 1,
    // and Envelope drops to 0 on every third round, while grains are still playing. All four
    // voices' positions are checked after each change.
    for (int round = 0; round < 40; ++round) {
        runBlocks(*dsp, noise(), 997, 997, o1, o2);
        for (float v : o1) ASSERT_TRUE(std::isfinite(v));
        dsp->setValue(sc::Fragment, round % 2 ? 0.0f : 1.0f);
        dsp->setValue(sc::Envelope, round % 3 ? 1.0f : 0.0f);
        for (int v = 0; v < 4; ++v) {
            ASSERT_GE(dsp->voice(v).pos, 0.0f);
            ASSERT_LT(dsp->voice(v).pos, 131072.0f);
        }
    }
}

TEST(Allocation, BuffersStartCleared) {
    // ready() must hold before the buffers are read. Every sample of both buffers must be exactly
    // 0.
    sc::ScatraDsp<2> dsp;
    ASSERT_TRUE(dsp.ready());
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < sc::kBufferLength; ++i) ASSERT_EQ(dsp.buffer(b)[i], 0.0f);
}

}  // namespace
