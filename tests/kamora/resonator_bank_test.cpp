// The resonator bank in both channel counts: tuning, loop behaviour, mix, meter, state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/kamora/bank_runner.h"

using namespace kamoratest;
using orv::kamora::kLineLength;
using orv::kamora::kResonatorCount;

namespace {

// A fresh BankRunner is built for each test, with the channel count taken from the type parameter.
template <class T>
class Bank : public testing::Test {
protected:
    static constexpr int kChannels = T::value;
    BankRunner<kChannels> runner;
};

using ChannelCounts = testing::Types<std::integral_constant<int, 1>, std::integral_constant<int, 2>>;
// Names the typed variants Mono and Stereo.
struct ChannelName {
    template <class T>
    static std::string GetName(int) {
        return T::value == 1 ? "Mono" : "Stereo";
    }
};
TYPED_TEST_SUITE(Bank, ChannelCounts, ChannelName);

TYPED_TEST(Bank, AllocatesClearedLinesAndStartsSilent) {
    ASSERT_TRUE(this->runner.bank->ready());
    // The arguments are delay in samples, feedback and damping, as the echo tests below bear out.
    this->runner.isolateFirst(100.0f, 0.99f, 1.0f);
    // Only the anti-denormal noise circulates, far below anything audible.
    const auto out = this->runner.run(constant(20000, 0.0f));
    EXPECT_LT(peakOf(out), 1e-8f);
}

TYPED_TEST(Bank, RingsAtThePeriodOfItsDelay) {
    // Periods truncate the delay: 44.1 rings at 44 and 301.7 at 301.
    for (float delay : {44.1f, 88.2f, 301.7f}) {
        BankRunner<TestFixture::kChannels> r;
        r.isolateFirst(delay, 0.995f, 1.0f);
        r.settle();
        const auto out = r.run(impulse(30000));
        EXPECT_EQ(strongestPeriod(out, 1000, 21000, 10, 700), static_cast<int>(delay)) << delay;
    }
}

TYPED_TEST(Bank, ImpulseReturnsAfterTheReadDistance) {
    auto& r = this->runner;
    // 50.6 samples truncates to a read distance of 50, and feedback 0.5 halves each later trip.
    r.isolateFirst(50.6f, 0.5f, 1.0f);
    r.settle();
    EXPECT_EQ(r.bank->readDistance(0), 50);
    const auto out = r.run(impulse(200));
    // The echoes, each halved by the feedback; the DC state takes away a tiny part.
    EXPECT_NEAR(out[50], 1.0f, 1e-3f);
    EXPECT_NEAR(out[100], 0.5f, 1e-3f);
    EXPECT_NEAR(out[150], 0.25f, 1e-3f);
    EXPECT_LT(std::abs(out[49]), 1e-3f);
    EXPECT_LT(std::abs(out[75]), 1e-3f);
}

TYPED_TEST(Bank, SmoothedDelaySettlesExactlyOnTheLongestDelay) {
    auto& r = this->runner;
    r.isolateFirst(32768.0f, 0.0f, 1.0f);
    // 60000 silent samples let the glide land exactly on 32768, the read distance of a full line.
    // Suspending afterwards empties the lines so that only the impulse returns.
    r.run(constant(60000, 0.0f));
    EXPECT_EQ(r.bank->smoothedDelay(0), 32768.0f);
    EXPECT_EQ(r.bank->readDistance(0), kLineLength);
    r.bank->suspend();
    const auto out = r.run(impulse(kLineLength + 10));
    // All five resonators wait at the end of their lines here, so all five return it.
    EXPECT_NEAR(out[kLineLength], 5.0f, 1e-3f);
    EXPECT_LT(peakOf(out, 1, kLineLength), 1e-6f);
}

TYPED_TEST(Bank, DelayOfJustOverOneSampleReadsTheSampleBefore) {
    auto& r = this->runner;
    // 1.1025 truncates to one sample, so the impulse at 0 comes back only at 1.
    r.isolateFirst(1.1025f, 0.0f, 1.0f);
    r.settle();
    EXPECT_EQ(r.bank->readDistance(0), 1);
    const auto out = r.run(impulse(8));
    EXPECT_LT(std::abs(out[0]), 1e-6f);
    EXPECT_NEAR(out[1], 1.0f, 1e-3f);
    EXPECT_LT(std::abs(out[2]), 1e-3f);
}

TYPED_TEST(Bank, DelayGlidesTowardANewTarget) {
    auto& r = this->runner;
    r.isolateFirst(100.0f, 0.0f, 1.0f);
    r.settle();
    r.bank->setDelayTarget(0, 1100.0f);
    r.run(constant(1386, 0.0f));  // ln 2 / 0.0005 samples: half the way
    // Halfway from 100 to 1100 is 600.
    EXPECT_NEAR(r.bank->smoothedDelay(0), 600.0f, 2.0f);
}

TYPED_TEST(Bank, DampingAtZeroHoldsTheLowPassAndLetsNoFeedbackIn) {
    auto& r = this->runner;
    r.isolateFirst(40.3f, 0.99f, 0.3f);
    r.settle();
    // The noise fills the loop's low-pass state before the damping is set to 0.
    r.run(noise(5000));
    r.bank->setDamping(0, 0.0f);
    // One trip round the loop later, what comes back is the held low-pass state less the
    // slowly moving DC state: no ringing, only a slow drift.
    const auto out = r.run(constant(4000, 0.0f));
    float largestStep = 0.0f;
    for (std::size_t i = 100; i < out.size(); ++i) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
    EXPECT_LT(largestStep, 1e-3f);
    // The same loop with its damping kept rings on.
    BankRunner<TestFixture::kChannels> ringing;
    ringing.isolateFirst(40.3f, 0.99f, 0.3f);
    ringing.settle();
    ringing.run(noise(5000));
    const auto rung = ringing.run(constant(4000, 0.0f));
    float rungStep = 0.0f;
    for (std::size_t i = 100; i < rung.size(); ++i) rungStep = std::max(rungStep, std::abs(rung[i] - rung[i - 1]));
    EXPECT_GT(rungStep, 1e-2f);
}

TYPED_TEST(Bank, DcStateKeepsAFullFeedbackLoopFromIntegratingAnOffset) {
    auto& r = this->runner;
    r.isolateFirst(44.1f, 1.0f, 1.0f);
    r.bank->setInputGain(0.2f);
    // Settling first lets the glide reach 44.1 before the ten seconds of steady input.
    r.settle();
    const auto out = r.run(constant(441000, 1.0f), 4096);
    // Without the DC state the loop would add 0.2 per trip: some 2000 after ten seconds.
    EXPECT_LT(peakOf(out), 10.0f);
    // The mean of the last second must be near zero, not just bounded.
    double lastSecond = 0.0;
    for (std::size_t i = out.size() - 44100; i < out.size(); ++i) lastSecond += out[i];
    EXPECT_LT(std::abs(lastSecond / 44100.0), 0.05);
}

TYPED_TEST(Bank, LosslessShortLoopStaysFiniteAndBounded) {
    auto& r = this->runner;
    // Delays of 2 to 6 samples, all with feedback 1, are the shortest lossless loops. One impulse
    // starts them before a minute of noise.
    r.isolateFirst(2.0f, 1.0f, 1.0f);
    for (int k = 1; k < kResonatorCount; ++k) {
        r.bank->setDelayTarget(k, 2.0f + static_cast<float>(k));
        r.bank->setFeedback(k, 1.0f);
    }
    r.settle();
    r.run(impulse(1));
    const auto out = r.run(noise(44100 * 60), 4096);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(peakOf(out), 5000.0f);
}

TYPED_TEST(Bank, NonFiniteInputDoesNotPoisonTheLoops) {
    auto& r = this->runner;
    r.isolateFirst(20.0f, 0.9f, 1.0f);
    r.settle();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and both infinities are fed into the loops. Ten seconds of silence later, every output
    // is finite and the last second is nearly silent.
    r.run({nan, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
    const auto out = r.run(constant(441000, 0.0f), 4096);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LT(peakOf(out, out.size() - 44100), 1e-3f);
}

TYPED_TEST(Bank, WetDryTakesEffectAtOnce) {
    auto& r = this->runner;
    r.isolateFirst(32768.0f, 0.0f, 1.0f);  // nothing returns from the lines in this test
    r.settle();
    r.bank->setMix(0.25f);
    EXPECT_EQ(r.bank->mix(), 0.25f);
    // The first sample already has the new mix: 0.75 of the dry input, with nothing returning from
    // the 32768-sample line.
    auto out = r.run(constant(4, 1.0f));
    EXPECT_NEAR(out[0], 0.75f, 1e-6f);
    r.bank->setMix(0.0f);
    EXPECT_EQ(r.bank->mixTarget(), 0.0f);
    // A mix of 0 keeps 0 as its target while the mix itself stays at 1e-15, above zero.
    EXPECT_EQ(r.bank->mix(), 1e-15f);
    out = r.run(constant(4, 0.5f));
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);
}

TYPED_TEST(Bank, WetDryAtOneLeavesOnlyTheResonators) {
    auto& r = this->runner;
    r.isolateFirst(10.0f, 0.0f, 1.0f);
    r.settle();
    const auto out = r.run(impulse(20, 0.8f));
    EXPECT_LT(std::abs(out[0]), 1e-6f);  // the dry impulse is gone
    // The echo returns after 10 samples at full height, since damping 1 and feedback 0 leave it
    // unchanged.
    EXPECT_NEAR(out[10], 0.8f, 1e-3f);
}

TYPED_TEST(Bank, InputGainActsOnTheResonatorsOnly) {
    auto& r = this->runner;
    r.isolateFirst(10.0f, 0.0f, 1.0f);
    r.bank->setInputGain(0.2f);
    r.bank->setMix(0.5f);
    r.settle();
    const auto out = r.run(impulse(20));
    // Dry and wet halves come from mix 0.5; only the wet half carries the 0.2 input gain.
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);         // dry half, unscaled
    EXPECT_NEAR(out[10], 0.5f * 0.2f, 1e-4f);  // wet half of the scaled echo
}

TYPED_TEST(Bank, MeterReportsTheHighestLeftSumThenStartsBelowZero) {
    auto& r = this->runner;
    r.isolateFirst(10.0f, 0.0f, 1.0f);
    r.settle();
    // The first takePeak clears any earlier reading.
    r.bank->takePeak();
    r.run(impulse(30, 0.7f));
    EXPECT_NEAR(r.bank->takePeak(), 0.7f, 1e-3f);
    // After a read the meter restarts at −1.
    EXPECT_EQ(r.bank->takePeak(), -1.0f);
    // The meter follows the signed sum: a sum that stays below -1 leaves it at -1.
    r.run(constant(50, -20.0f));
    r.bank->takePeak();
    r.run(constant(50, -20.0f));
    EXPECT_EQ(r.bank->takePeak(), -1.0f);
}

TYPED_TEST(Bank, SuspendSilencesEveryLoop) {
    auto& r = this->runner;
    r.isolateFirst(77.0f, 0.999f, 1.0f);
    r.settle();
    r.run(noise(10000));
    EXPECT_GT(peakOf(r.run(constant(100, 0.0f))), 0.1f);
    r.bank->suspend();
    EXPECT_LT(peakOf(r.run(constant(40000, 0.0f))), 1e-8f);
}

// The outputs start at 0.25 here. Adding must give exactly 0.25 plus the replaced result for every
// sample.
TYPED_TEST(Bank, ProcessAddsWhereProcessReplacingOverwrites) {
    BankRunner<TestFixture::kChannels> adding, replacing;
    for (auto* r : {&adding, &replacing}) {
        r->isolateFirst(33.3f, 0.9f, 0.7f);
        r->settle();
    }
    const auto in = noise(3000);
    const auto replaced = replacing.run(in, 64, nullptr, nullptr, true, 0.25f);
    const auto added = adding.run(in, 64, nullptr, nullptr, false, 0.25f);
    for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(added[i], 0.25f + replaced[i]) << i;
}

// Without settle the delays are still gliding, yet blocks of 1, 64 and 4096 must give
// bit-identical output.
TYPED_TEST(Bank, BlockSizeDoesNotChangeTheResult) {
    const auto in = noise(20000);
    std::vector<float> reference;
    for (int block : {1, 64, 4096}) {
        BankRunner<TestFixture::kChannels> r;
        r.isolateFirst(123.4f, 0.98f, 0.6f);
        r.bank->setDelayTarget(3, 700.0f);
        r.bank->setFeedback(3, 0.9f);
        const auto out = r.run(in, block);
        if (reference.empty())
            reference = out;
        else
            EXPECT_EQ(out, reference) << "block " << block;
    }
}

TYPED_TEST(Bank, SilenceCarriesOnlyTheAntiDenormalNoise) {
    auto& r = this->runner;
    r.bank->setMix(0.0f);
    std::vector<float> right;
    const auto left = r.run(constant(8, 0.0f), 8, &right);
    // The 16-bit state starts at 1 and is tripled (wrapping) once per channel and sample;
    // the dry path carries the last value drawn for the sample.
    std::int32_t state = 1;
    for (int n = 0; n < 8; ++n) {
        // The value wraps to 16 bits. For example, in stereo the fourth sample's second draw is
        // 3^10 = 59049, which becomes 59049 − 65536 = −6487.
        for (int c = 0; c < TestFixture::kChannels; ++c) state = static_cast<std::int16_t>((state * 3) & 0xffff);
        EXPECT_EQ(left[n], static_cast<float>(state) * 1e-15f) << n;
        EXPECT_EQ(right[n], left[n]) << n;
    }
}

TEST(StereoBank, ChannelsRingIndependently) {
    BankRunner<2> r;
    r.isolateFirst(50.0f, 0.9f, 1.0f);
    r.settle();
    std::vector<float> right;
    const auto silent = constant(1000, 0.0f);
    // Only the left input gets the impulse; the right input gets silence.
    const auto left = r.run(impulse(1000), 256, &right, &silent);
    EXPECT_GT(peakOf(left, 1), 0.5f);
    // Right stays silent, so no loop carries signal from one channel into the other.
    EXPECT_LT(peakOf(right), 1e-8f);
}

TEST(MonoBank, SendsOneSumToBothOutputs) {
    BankRunner<1> r;
    r.isolateFirst(50.0f, 0.9f, 0.8f);
    r.bank->setMix(0.6f);
    r.settle();
    std::vector<float> right;
    const auto left = r.run(noise(2000), 256, &right);
    // The mono build writes one sum to both outputs, so they match bit for bit.
    EXPECT_EQ(left, right);
    EXPECT_GT(peakOf(left), 0.1f);
}

TEST(BankSettings, AreHeldWithinTheRangesTheLoopStaysSoundIn) {
    BankRunner<2> r;
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -3.0f, 0.0f, 0.5f, 7.0f, 1e9f};
    // Each odd value must be clamped: delay target into 1..32768, feedback, damping and input gain
    // into 0..1, and mix above 0 up to 1.
    for (float v : odd) {
        r.bank->setDelayTarget(2, v);
        r.bank->setFeedback(2, v);
        r.bank->setDamping(2, v);
        r.bank->setInputGain(v);
        r.bank->setMix(v);
        EXPECT_TRUE(r.bank->delayTarget(2) >= 1.0f && r.bank->delayTarget(2) <= 32768.0f) << v;
        EXPECT_TRUE(r.bank->feedback(2) >= 0.0f && r.bank->feedback(2) <= 1.0f) << v;
        EXPECT_TRUE(r.bank->damping(2) >= 0.0f && r.bank->damping(2) <= 1.0f) << v;
        EXPECT_TRUE(r.bank->inputGain() >= 0.0f && r.bank->inputGain() <= 1.0f) << v;
        EXPECT_TRUE(r.bank->mix() > 0.0f && r.bank->mix() <= 1.0f) << v;
    }
    // Resonator numbers outside the bank are ignored.
    r.bank->setDelayTarget(-1, 5.0f);
    r.bank->setDelayTarget(kResonatorCount, 5.0f);
    r.bank->setFeedback(kResonatorCount, 0.5f);
    r.bank->setDamping(-7, 0.5f);
    // None of the calls with indices outside 0..kResonatorCount − 1 changed a target.
    for (int k = 0; k < kResonatorCount; ++k) EXPECT_NE(r.bank->delayTarget(k), 5.0f);
}

}  // namespace
