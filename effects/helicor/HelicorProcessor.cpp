/*
 * Runs one Helicor block in two stages. beginBlock takes over the restart requests, advances the
 * modulation once and copies the shared quantities into a BlockSettings. run<Channels> then
 * processes every frame with the state held in locals and stores it back at the end. Each frame
 * writes input, feedback and denormal noise into the line, stores a period estimate beside it, and
 * mixes both voices with the smoothed dry and cross gains.
 */
#include "effects/helicor/HelicorProcessor.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "dsp/SaneSample.h"

namespace orv::helicor {

namespace {

// A one-pole glide of 0.0005 per sample covers about 63% of a jump in 2000 samples.
constexpr float kMixSmoothing = 0.0005f;  // direct gain, cross-mix and limiter gain, per sample
constexpr float kLimiterRecovery = 0.125f;
constexpr std::int32_t kNoiseFactor = 3;
// A host rate that is not a positive number is taken as the reference rate.
constexpr float kFallbackRate = 44100.0f;
// The cross-mix may glide to exactly 0; below this distance it lands on its target instead
// of decaying into denormal numbers, which are slow to compute with.
constexpr float kLandingDistance = 1e-20f;

}  // namespace

// Any count but 2 is run as mono. The nothrow allocations leave a null pointer on failure, which
// ready() reports, and the trailing () zeroes both buffers.
HelicorProcessor::HelicorProcessor(int inputChannels) : channels_(inputChannels == 2 ? 2 : 1) {
    lines_.reset(new (std::nothrow) float[static_cast<std::size_t>(channels_) * kLineLength]());
    periods_.reset(new (std::nothrow) std::int16_t[kLineLength]());
}

void HelicorProcessor::clear() {
    if (!ready()) return;
    std::fill_n(lines_.get(), static_cast<std::size_t>(channels_) * kLineLength, 0.0f);
    std::fill_n(periods_.get(), kLineLength, std::int16_t{0});
}

void HelicorProcessor::process(HelicorState& settings, float sampleRate, const float* const* inputs,
                               float* const* outputs, std::int32_t frames, bool replacing) {
    // Besides skipping empty work, the frame test keeps the rate / frames division in beginBlock
    // from dividing by zero.
    if (frames <= 0 || !ready()) return;
    BlockSettings block;
    beginBlock(settings, sampleRate, frames, block);
    if (channels_ == 2)
        run<2>(block, inputs, outputs, frames, replacing);
    else
        run<1>(block, inputs, outputs, frames, replacing);
}

void HelicorProcessor::beginBlock(HelicorState& settings, float sampleRate, std::int32_t frames,
                                  BlockSettings& block) {
    // exchange reads and clears each flag in one atomic step, so a request set meanwhile is kept
    // for the next block.
    for (int v = 0; v < 2; ++v)
        if (settings.restartVoice[v].exchange(false, std::memory_order_acq_rel)) voices_[v].restart = true;
    if (settings.restartRandom.exchange(false, std::memory_order_acq_rel)) modulation_.restartRandom();

    // Zero, negative, infinite or NaN rates become 44100.
    const float rate = std::isfinite(sampleRate) && sampleRate > 0.0f ? sampleRate : kFallbackRate;
    float rates[2];
    // Blocks per second: 48000 Hz in blocks of 512 frames gives 93.75, positive and finite as
    // advance requires.
    modulation_.advance(settings, rate / static_cast<float>(frames), rates);
    voices_[0].setRate(rates[0]);
    voices_[1].setRate(rates[1]);

    // Stored as whole samples, like the period buffer: the default 264.6 becomes 264.
    const float fallbackPeriod = static_cast<float>(PeriodDetector::storedPeriod(settings.defaultPeriod));
    for (int v = 0; v < 2; ++v) {
        block.voice[v].gainTarget = settings.voice[v].gainTarget;
        block.voice[v].baseDelay = settings.voice[v].baseDelay;
        block.voice[v].crossfade = settings.crossfade;
        block.voice[v].fallbackPeriod = fallbackPeriod;
    }
    block.directTarget = settings.directTarget;
    block.crossTarget = settings.crossTarget;
    block.feedback = settings.feedbackAmount;
    block.defaultPeriod = settings.defaultPeriod;
    block.pitchDetect = settings.pitchDetect;
}

template <int Channels>
void HelicorProcessor::run(const BlockSettings& block, const float* const* inputs, float* const* outputs,
                           std::int32_t frames, bool replacing) {
    const float* inLeft = inputs[0];
    // In mono both inputs and both line pointers name channel 0, so the two voices read one line;
    // two outputs are written either way.
    const float* inRight = inputs[Channels - 1];
    float* lineLeft = lines_.get();
    float* lineRight = lines_.get() + (Channels - 1) * kLineLength;
    std::int16_t* periods = periods_.get();
    float* outLeft = outputs[0];
    float* outRight = outputs[1];

    // The state lives in locals for the block: the line stores could otherwise alias it.
    TransposerVoice voice1 = voices_[0];
    TransposerVoice voice2 = voices_[1];
    PeriodDetector detector = detector_;
    DenormalNoise noise = noise_;
    std::int32_t write = write_;
    float out1 = voiceOut_[0];
    float out2 = voiceOut_[1];
    float direct = direct_;
    float cross = cross_;
    float limiterTarget = limiterTarget_;
    float limiterGain = limiterGain_;

    for (std::int32_t n = 0; n < frames; ++n) {
        // Both inputs are read before any output is written: hosts may process in place.
        const float left = saneSample(inLeft[n]);
        const float right = Channels == 2 ? saneSample(inRight[n]) : left;

        direct += (block.directTarget - direct) * kMixSmoothing;
        cross += (block.crossTarget - cross) * kMixSmoothing;

        // The voices' difference returns into the line; the limiter's target falls by
        // whatever the feedback exceeds 0.125 each sample and recovers by the shortfall.
        const float feedback = (out2 - out1) * block.feedback * limiterGain;
        float target = limiterTarget + kLimiterRecovery - std::fabs(feedback);
        // Held to 0..1, so with no feedback the target climbs from 0 back to 1 within eight
        // samples.
        if (target > 1.0f) target = 1.0f;
        limiterTarget = target > 0.0f ? target : 0.0f;
        limiterGain += (limiterTarget - limiterGain) * kMixSmoothing;

        // The index advances before the store, so write always names the newest sample, the one
        // the voices measure their taps from.
        write = (write + 1) & kLineMask;
        float mixLeft;
        float mixRight;
        if constexpr (Channels == 2) {
            const float noiseLeft = noise.advance(kNoiseFactor);
            const float noiseRight = noise.advance(kNoiseFactor);
            lineLeft[write] = left + feedback + noiseLeft;
            lineRight[write] = right + feedback + noiseRight;
            // The detector hears the sum of both channels, so one period buffer serves both
            // voices.
            periods[write] = detector.step(left + right + noiseRight, block.defaultPeriod, block.pitchDetect);
            mixLeft = direct * left + noiseRight;
            mixRight = direct * right + noiseRight;
        } else {
            const float noiseSample = noise.advance(kNoiseFactor);
            lineLeft[write] = left + feedback + noiseSample;
            periods[write] = detector.step(left + noiseSample, block.defaultPeriod, block.pitchDetect);
            mixLeft = direct * (left + noiseSample);
            mixRight = mixLeft;
        }

        // Each voice goes fully to its own side and by cross to the other: with stereo at 1, cross
        // is 0 and the voices stay apart.
        out1 = voice1.run(lineLeft, periods, write, block.voice[0]);
        mixLeft += out1;
        mixRight += cross * out1;
        out2 = voice2.run(lineRight, periods, write, block.voice[1]);
        mixLeft += cross * out2;
        mixRight += out2;

        if (replacing) {
            outLeft[n] = mixLeft;
            outRight[n] = mixRight;
        } else {
            outLeft[n] += mixLeft;
            outRight[n] += mixRight;
        }
    }

    if (std::fabs(cross - block.crossTarget) < kLandingDistance) cross = block.crossTarget;
    voices_[0] = voice1;
    voices_[1] = voice2;
    detector_ = detector;
    noise_ = noise;
    write_ = write;
    voiceOut_[0] = out1;
    voiceOut_[1] = out2;
    direct_ = direct;
    cross_ = cross;
    limiterTarget_ = limiterTarget;
    limiterGain_ = limiterGain;
}

}  // namespace orv::helicor
