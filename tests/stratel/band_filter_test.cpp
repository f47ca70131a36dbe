// The band filter as a listener hears it: the band passes at unity, an octave outside it
// is gone, reject mode removes it, and the processing follows the per-sample algorithm
// exactly whatever the block size.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "effects/stratel/BandMapping.h"
#include "tests/stratel/filter_rig.h"
#include "tests/stratel/reference_model.h"

using namespace stratel_test;
using orv::stratel::BandFilter;
using orv::stratel::indexHz;

namespace {

constexpr std::size_t kSettle = 150000;  // the edges glide in and the sections ring out
constexpr std::size_t kWindow = 16384;

// The loss of the eight one-pole stages at `hz` for an upper edge at table index `row`.
double postChainDb(double row, double hz) {
    const double a = static_cast<float>(row) * (1.0f / 512.0f);
    const std::complex<double> z = std::polar(1.0, -2.0 * kPi * hz / kRate);
    return 8.0 * 20.0 * std::log10(std::abs(a / (1.0 - (1.0 - a) * z)));
}

class BandFilterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tablesLoaded()); }
};

struct Edges {
    double lowRow;
    double highRow;
};

TEST_F(BandFilterTest, ASineInsideTheBandPassesAtUnityBesideTheChainsKnownLoss) {
    for (const Edges e : {Edges{100, 257}, Edges{150, 400}, Edges{200, 470}, Edges{120, 511}}) {
        Band band;
        band.low = edgeValueOfRow(e.lowRow);
        band.high = edgeValueOfRow(e.highRow);
        const double hz = std::sqrt(indexHz(e.lowRow) * indexHz(e.highRow));
        FilterRig<1> rig(band);
        const auto y = rig.run(sine(hz, kSettle));
        // The tables keep the pass band within a few hundredths of a dB from row 100 up.
        EXPECT_NEAR(sineLevelDb(y, hz, kWindow), postChainDb(e.highRow, hz), 0.1)
            << "band rows " << e.lowRow << ".." << e.highRow << " at " << hz << " Hz";
    }
}

TEST_F(BandFilterTest, AnOctaveOutsideTheBandIsDownBySixtyDecibelsOnceTheEdgesSettle) {
    // Bottom rows included: their high-pass poles lie closest to z = 1, where rounding
    // noise of the sections would otherwise be heard. Everything that comes out counts.
    for (const Edges e : {Edges{3, 150}, Edges{28, 257}, Edges{47, 300}, Edges{100, 400}, Edges{250, 460}}) {
        Band band;
        band.low = edgeValueOfRow(e.lowRow);
        band.high = edgeValueOfRow(e.highRow);
        const double below = indexHz(e.lowRow) / 2.0;
        const double above = indexHz(e.highRow) * 2.0;
        FilterRig<1> lowSide(band);
        EXPECT_LT(totalLevelDb(lowSide.run(sine(below, kSettle)), kWindow), -60.0)
            << "low edge row " << e.lowRow << ", " << below << " Hz";
        FilterRig<1> highSide(band);
        EXPECT_LT(totalLevelDb(highSide.run(sine(above, kSettle)), kWindow), -60.0)
            << "high edge row " << e.highRow << ", " << above << " Hz";
    }
}

TEST_F(BandFilterTest, RejectModeRemovesASineInTheBandAndKeepsOnesOutside) {
    Band band;
    band.low = edgeValueOfRow(100);  // 85 Hz
    band.high = edgeValueOfRow(400);  // 4915 Hz
    band.reject = true;
    const double inside = 700.0;
    FilterRig<1> middle(band);
    EXPECT_LT(totalLevelDb(middle.run(sine(inside, kSettle)), kWindow), -60.0);
    for (double outside : {30.0, 12000.0}) {
        FilterRig<1> rig(band);
        EXPECT_NEAR(sineLevelDb(rig.run(sine(outside, kSettle)), outside, kWindow), 0.0, 0.5) << outside << " Hz";
    }
}

TEST_F(BandFilterTest, AnUpperEdgeBelowRow47SilencesTheWetPathInPassMode) {
    Band band;
    band.high = edgeValueOfRow(40.0);
    band.low = 0.0f;
    FilterRig<1> rig(band);
    // Quiet while the edge glides down past row 47, then a full-scale sine in the band.
    std::vector<float> input(kSettle, 0.0f);
    const auto loud = sine(30.0, 20000);
    input.insert(input.end(), loud.begin(), loud.end());
    const auto y = rig.run(input);
    EXPECT_LT(peakOf(y, kSettle), 1e-9);
}

TEST_F(BandFilterTest, WetDryZeroGivesTheDryInputPlusTheNoise) {
    FilterRig<2> rig(Band{}, 0.0f);
    EXPECT_EQ(rig.filter.mix(), orv::stratel::kSilentWetMix);
    std::vector<float> right;
    const std::vector<float> silence(300, 0.0f);
    const auto left = rig.run(silence, 64, &right);
    // The noise advances once per channel and frame, left first: 3, 9, 27, ... wrapped.
    std::int16_t seed = 1;
    for (std::size_t i = 0; i < silence.size(); ++i) {
        seed = static_cast<std::int16_t>(static_cast<std::uint16_t>(seed * 3));
        EXPECT_EQ(left[i], static_cast<float>(seed) * 1e-15f) << i;
        seed = static_cast<std::int16_t>(static_cast<std::uint16_t>(seed * 3));
        EXPECT_EQ(right[i], static_cast<float>(seed) * 1e-15f) << i;
    }
    // With a signal the wet part is 1e-15 times a sample at most.
    FilterRig<1> loud(Band{}, 0.0f);
    const auto tone = sine(1000.0, 4096, 0.5);
    const auto y = loud.run(tone);
    seed = 1;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        seed = static_cast<std::int16_t>(static_cast<std::uint16_t>(seed * 3));
        ASSERT_NEAR(y[i], tone[i] + static_cast<float>(seed) * 1e-15f, 2e-15) << i;
    }
}

TEST_F(BandFilterTest, FollowsThePerSampleAlgorithmExactlyAtEveryBlockSize) {
    // Left in pass mode, right in reject mode; the targets move between two halves.
    const Band first[2] = {{0.8f, 0.2f, false, 0.85f}, {0.7f, 0.3f, true, 1.0f}};
    const Band second[2] = {{0.3f, 0.1f, true, 0.9f}, {0.95f, 0.05f, false, 0.6f}};
    const std::size_t half = 6000;
    std::vector<float> inL = sine(440.0, 2 * half), inR = sine(3100.0, 2 * half, 0.7);

    ReferenceFilter<2> reference;
    auto apply = [&](const Band* bands) {
        for (int c = 0; c < 2; ++c) {
            reference.ch[c].gainTarget = orv::stratel::gainFactor(bands[c].gain);
            reference.ch[c].highTarget = orv::stratel::edgeIndex(bands[c].high);
            reference.ch[c].lowTarget = orv::stratel::edgeIndex(bands[c].low);
            reference.ch[c].reject = bands[c].reject;
        }
    };
    reference.mix = 0.75f;
    reference.mixTarget = 0.75f;
    std::vector<float> expectL(2 * half), expectR(2 * half);
    for (std::size_t i = 0; i < 2 * half; ++i) {
        if (i == 0) apply(first);
        if (i == half) apply(second);
        const float in[2] = {inL[i], inR[i]};
        float out[2];
        reference.frame(in, out);
        expectL[i] = out[0];
        expectR[i] = out[1];
    }

    for (int block : {1, 64, 100, 4096}) {
        FilterRig<2> rig(first[0], 0.75f);
        rig.set(1, first[1]);
        const std::vector<float> headL(inL.begin(), inL.begin() + half), headR(inR.begin(), inR.begin() + half);
        const std::vector<float> tailL(inL.begin() + half, inL.end()), tailR(inR.begin() + half, inR.end());
        std::vector<float> r1, r2;
        auto l1 = rig.run(headL, block, &r1, &headR);
        rig.set(0, second[0]);
        rig.set(1, second[1]);
        auto l2 = rig.run(tailL, block, &r2, &tailR);
        l1.insert(l1.end(), l2.begin(), l2.end());
        r1.insert(r1.end(), r2.begin(), r2.end());
        EXPECT_EQ(l1, expectL) << "block " << block;
        EXPECT_EQ(r1, expectR) << "block " << block;
    }
}

TEST_F(BandFilterTest, StartsSilentAndFadesIn) {
    BandFilter<1> filter;
    filter.reset();
    const auto& s = filter.state(0);
    EXPECT_EQ(s.gain, 0.0f);
    EXPECT_EQ(s.lowPassIndex, 100.0f);
    EXPECT_EQ(s.highPassIndex, 100.0f);
    EXPECT_EQ(filter.targets(0).highIndex, 400.0f);
    EXPECT_EQ(filter.targets(0).lowIndex, 100.0f);
    EXPECT_EQ(filter.mix(), 0.0f);

    FilterRig<1> rig(Band{0.9f, 0.1f, false, 96.0f / 108.0f});
    const auto y = rig.run(sine(1000.0, 4000));
    // The gain glides up from 0 over a few hundred samples.
    EXPECT_LT(peakOf(std::vector<float>(y.begin(), y.begin() + 20), 0), 0.1);
    EXPECT_GT(peakOf(y, 3000), 0.5);
}

TEST_F(BandFilterTest, ANonFiniteInputSampleDoesNotStayInTheFilter) {
    FilterRig<2> rig(Band{});
    std::vector<float> input = sine(700.0, 4096);
    input[100] = std::numeric_limits<float>::quiet_NaN();
    input[200] = std::numeric_limits<float>::infinity();
    rig.run(input, 1024);
    std::vector<float> right;
    const auto left = rig.run(sine(700.0, 20000), 1024, &right);
    for (std::size_t i = 0; i < left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(left[i])) << i;
        ASSERT_TRUE(std::isfinite(right[i])) << i;
    }
    EXPECT_GT(peakOf(left, 15000), 0.5);
}

TEST_F(BandFilterTest, EdgeValuesFromOutsideStayWithinTheTables) {
    BandFilter<2> filter;
    filter.reset();
    for (float bad : {1e6f, -3.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        filter.setHighEdge(0, bad);
        filter.setLowEdge(1, bad);
        EXPECT_GE(filter.targets(0).highIndex, 3.0f) << bad;
        EXPECT_LE(filter.targets(0).highIndex, 511.0f) << bad;
        EXPECT_GE(filter.targets(1).lowIndex, 3.0f) << bad;
        EXPECT_LE(filter.targets(1).lowIndex, 511.0f) << bad;
        filter.setGain(0, bad);
        EXPECT_TRUE(std::isfinite(filter.targets(0).gain)) << bad;
        EXPECT_LE(filter.targets(0).gain, std::pow(10.0f, 0.6f) * 1.0001f) << bad;
    }
    filter.setHighEdge(0, 1e6f);
    EXPECT_EQ(filter.targets(0).highIndex, 511.0f);
    filter.setHighEdge(0, -1e6f);
    EXPECT_EQ(filter.targets(0).highIndex, 3.0f);
}

TEST_F(BandFilterTest, ThePeakIsHeldUntilItIsTaken) {
    FilterRig<1> rig(Band{}, 0.0f);  // dry: the output is the input
    std::vector<float> input(512, 0.0f);
    input[37] = -0.75f;
    rig.run(input);
    EXPECT_FLOAT_EQ(rig.filter.takePeak(), 0.75f);
    EXPECT_LT(rig.filter.takePeak(), 1e-9f);
}

}  // namespace
