/*
 * Runs a granular delay: each sample writes the input plus the limited feedback and noise into a
 * circular buffer per channel, and two pairs of grain voices read it back, pair 0 from the first
 * buffer, pair 1 from the second. Within a pair, a grain whose countdown runs out starts fading
 * and starts its partner, so one grain fades while the next rises. setValue derives GrainSettings
 * or a target from each value; mix, gain and feedback glide to their targets per sample.
 */
#include "effects/scatra/ScatraDsp.h"

#include <cmath>
#include <new>

#include "dsp/OnePole.h"

namespace orv::scatra {

namespace {

constexpr float kSmoothingRate = 0.0005f;
constexpr float kLimiterCeiling = 0.7f;
constexpr float kLimiterRecovery = 0.0001f;
constexpr float kLimiterAttack = 0.125f;
constexpr float kLength = static_cast<float>(kBufferLength);

// Host samples beyond any real signal are held to this size, and NaN becomes silence:
// a single bad sample would otherwise live on in the buffer and the feedback path.
constexpr float kInputLimit = 1e9f;

inline float saneInput(float x) {
    // NaN fails both the range test and both limit tests, so it falls through to silence;
    // +infinity becomes 1e9.
    if (x >= -kInputLimit && x <= kInputLimit) return x;
    if (x > kInputLimit) return kInputLimit;
    if (x < -kInputLimit) return -kInputLimit;
    return 0.0f;
}

inline float linearRead(const float* buffer, float pos) {
    // The mask keeps the read inside the buffer whatever the position holds.
    const auto whole = static_cast<std::int32_t>(pos);
    // Truncation gives the whole index for the non-negative positions the voices keep; pos 5.25
    // returns 0.75 of sample 5 plus 0.25 of sample 6.
    const float frac = pos - static_cast<float>(whole);
    const float a = buffer[whole & kIndexMask];
    const float b = buffer[(whole + 1) & kIndexMask];
    return a + (b - a) * frac;
}

}  // namespace

template <int Inputs>
ScatraDsp<Inputs>::ScatraDsp() {
    for (auto& buffer : buffers_) {
        buffer.reset(new (std::nothrow) float[kBufferLength]());
        // Stops at the first failed allocation, skipping the defaults and the reset; process
        // checks ready() before touching the buffers.
        if (!buffer) return;
    }
    float defaults[kValueCount];
    defaultValues(defaults);
    applyValues(defaults);
    reset(1);
}

template <int Inputs>
void ScatraDsp<Inputs>::recomputeEnvelope() {
    settings_.grainCount = grainCountFor(values_[Fragment], values_[Envelope]);
    settings_.envInc = envelopeIncrementFor(values_[Fragment], values_[Envelope]);
}

template <int Inputs>
void ScatraDsp<Inputs>::recomputePitch() {
    const PitchSettings pitch =
        pitchSettingsFor(values_[Fragment], values_[IniPitch], values_[FinPitch], values_[RanPitch]);
    settings_.speedIni = pitch.speedIni;
    settings_.glide = pitch.glide;
    settings_.minDelay = pitch.minDelay;
}

template <int Inputs>
void ScatraDsp<Inputs>::setValue(ValueId id, float x) {
    if (id < 0 || id >= kValueCount) return;
    values_[id] = x;
    switch (id) {
    case Fragment:
        // The fragment length feeds both the envelope and the pitch settings, so both are derived
        // again.
        recomputeEnvelope();
        recomputePitch();
        break;
    case Envelope:
        recomputeEnvelope();
        break;
    case Delay:
        settings_.delayRange = delayRangeFor(x);
        break;
    case IniPitch:
    case FinPitch:
        recomputePitch();
        break;
    case RanPitch:
        // The head start keeps the random amount it was last computed with.
        settings_.ranPitch = nonZero(usable(x));
        break;
    case Feedback:
        feedbackTarget_ = nonZero(usable(x));
        break;
    case Density:
        settings_.density = nonZero(usable(x));
        break;
    case Stereo:
        stereoBlend_ = stereoBlendFor(x);
        break;
    case Gain:
        gainTarget_ = gainTargetFor(x);
        break;
    case WetDry:
        mixTarget_ = usable(x);
        mixCurrent_ = nonZero(mixTarget_);
        break;
    default:
        break;
    }
}

template <int Inputs>
void ScatraDsp<Inputs>::applyValues(const float* values) {
    for (int id = 0; id < kValueCount; ++id) setValue(static_cast<ValueId>(id), values[id]);
    // A final pass once every value is stored, so the pitch settings use the final fragment and
    // pitch values whatever order the ids come in.
    recomputePitch();
}

template <int Inputs>
void ScatraDsp<Inputs>::reset(std::uint32_t seed) {
    // The same seed repeats the same draws. Voices 0 and 2 start rising grains at the write
    // position; their partners wait inactive until handed over, and the wet share then glides up
    // from 0.
    random_.seed(seed);
    const auto here = static_cast<float>(write_);
    for (int pair = 0; pair < 2; ++pair) {
        GrainVoice& first = voices_[2 * pair];
        first = GrainVoice{};
        first.active = 1;
        first.audible = 1;
        first.inc = settings_.envInc;
        first.countdown = settings_.grainCount;
        first.speed = settings_.speedIni;
        first.glide = settings_.glide;
        first.pos = here;
        GrainVoice& second = voices_[2 * pair + 1];
        second = GrainVoice{};
        second.audible = 1;
        second.pos = here;
    }
    mixCurrent_ = 0.0f;
}

template <int Inputs>
void ScatraDsp<Inputs>::startGrain(GrainVoice& voice) {
    const GrainSettings& s = settings_;
    voice.active = 1;
    voice.amp = 0.0f;
    voice.countdown = s.grainCount;
    voice.inc = s.envInc;
    voice.speed = s.speedIni;
    voice.glide = s.glide;
    // The draws come in a fixed order: pitch deviation, start position, density.
    if (s.ranPitch != 0.0f) {
        // A draw u scales the speed by 1 + (1.5u - 0.5) * ranPitch, held to 0.5..2; with ranPitch
        // 1 and speedIni 1, u = 0.9 gives 1.85.
        const float speed = ((1.5f * random_.drawUnit() - 0.5f) * s.ranPitch + 1.0f) * voice.speed;
        voice.speed = speed < 0.5f ? 0.5f : (speed > 2.0f ? 2.0f : speed);
    }
    const auto here = static_cast<float>(write_);
    const float start = here - s.minDelay - s.delayRange * random_.drawUnit();
    // Truncating and masking folds a start before index 0 back into the buffer and makes the read
    // position whole.
    voice.pos = static_cast<float>(static_cast<std::int32_t>(start) & kIndexMask);
    voice.distance = here - voice.pos;
    // Exactly 1 skips the third draw, so how many draws a grain takes depends on density.
    if (s.density == 1.0f)
        voice.audible = 1;
    else
        voice.audible = random_.drawUnit() < s.density ? 1 : 0;
}

template <int Inputs>
inline void ScatraDsp<Inputs>::runVoice(int index, const float* buffer, float& sum) {
    GrainVoice& v = voices_[index];
    if (!v.active) return;
    // The envelope rises by inc until it reaches 1 and is then held there.
    if (v.amp < 1.0f)
        v.amp += v.inc;
    else
        v.amp = 1.0f;
    if (v.amp <= 0.0f) {
        v.active = 0;
        v.amp = 0.0f;
        return;
    }
    // Only the step onto zero hands over. The immediate negative step drops amp below 1; without
    // it the hold above would keep it at 1 and the grain would never end.
    if (--v.countdown == 0) {
        v.inc = -settings_.envInc;
        v.amp += v.inc;
        startGrain(voices_[index ^ 1]);
    }
    // Silent grains still advance their envelope and position, so handovers keep their timing.
    if (v.audible) sum += linearRead(buffer, v.pos) * v.amp;
    v.speed += v.glide;
    v.pos += v.speed;
    // A glide or a random deviation can make the speed negative late in a falling grain,
    // so the position wraps both ways.
    if (v.pos >= kLength)
        v.pos -= kLength;
    else if (v.pos < 0.0f)
        v.pos += kLength;
}

template <int Inputs>
template <bool Replacing>
void ScatraDsp<Inputs>::run(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    const float* in1 = inputs[0];
    const float* in2 = inputs[Inputs - 1];
    float* out1 = outputs[0];
    float* out2 = outputs[1];
    float* buffer1 = buffers_[0].get();
    float* buffer2 = buffers_[Inputs - 1].get();
    for (std::int32_t i = 0; i < frames; ++i) {
        approach(mixCurrent_, mixTarget_, kSmoothingRate);
        approach(gainCurrent_, gainTarget_, kSmoothingRate);
        approach(feedbackCurrent_, feedbackTarget_, kSmoothingRate);

        const float x1 = saneInput(in1[i]);
        const float x2 = Inputs == 2 ? saneInput(in2[i]) : x1;
        write_ = (write_ + 1) & kIndexMask;
        // fbSample_ is the previous sample's limited output, so the loop has a one-sample delay,
        // and both buffers get the same sum of the two channels.
        const float fed = feedbackCurrent_ * fbSample_;
        float noise2;
        if constexpr (Inputs == 2) {
            const float noise1 = noise_.peek(3);
            buffer1[write_] = x1 + fed + noise1;
            noise2 = noise_.advance(9);
            buffer2[write_] = x2 + fed + noise2;
        } else {
            noise2 = noise_.advance(3);
            buffer1[write_] = x1 + fed + noise2;
        }

        float sum1 = 0.0f;
        float sum2 = 0.0f;
        runVoice(0, buffer1, sum1);
        runVoice(1, buffer1, sum1);
        runVoice(2, buffer2, sum2);
        runVoice(3, buffer2, sum2);

        const float g1 = sum1 * gainCurrent_;
        const float g2 = sum2 * gainCurrent_;
        fbSample_ = (g1 + g2) * limiter_;
        // Below the 0.7 ceiling the limiter gain recovers by 0.0001 of the margin per sample;
        // above it, it drops by an eighth of the excess, so 0.9 lowers it by 0.025; it stays
        // within 0..1.
        const float margin = kLimiterCeiling - std::fabs(fbSample_);
        limiter_ += margin > 0.0f ? margin * kLimiterRecovery : margin * kLimiterAttack;
        limiter_ = limiter_ > 1.0f ? 1.0f : (limiter_ > 0.0f ? limiter_ : 0.0f);

        const float b = stereoBlend_;
        const float dry = 1.0f - mixCurrent_;
        // Blend 0 keeps each channel's grains, 0.5 mixes both equally and 1 swaps them; both dry
        // parts carry noise2, the noise written with the last buffer.
        const float o1 = ((1.0f - b) * g1 + b * g2) * mixCurrent_ + (x1 + noise2) * dry;
        const float o2 = ((1.0f - b) * g2 + b * g1) * mixCurrent_ + (x2 + noise2) * dry;
        if (Replacing) {
            out1[i] = o1;
            out2[i] = o2;
        } else {
            out1[i] += o1;
            out2[i] += o2;
        }
    }
}

template <int Inputs>
void ScatraDsp<Inputs>::process(const float* const* inputs, float* const* outputs, std::int32_t frames,
                                bool replacing) {
    if (!ready()) return;
    if (replacing)
        run<true>(inputs, outputs, frames);
    else
        run<false>(inputs, outputs, frames);
}

template <int Inputs>
GrainReport ScatraDsp<Inputs>::reportGrain(int channel) const {
    GrainReport report;
    report.fade = usable(values_[Envelope]);
    // fade is filled before the channel check, so an invalid channel still reports it, with
    // everything else 0.
    if (channel != 0 && channel != 1) return report;
    const GrainVoice* v = &voices_[2 * channel];
    // A voice that is inactive or past its handover gives way to its partner.
    if (!(v->active && v->countdown >= 1)) v = &voices_[2 * channel + 1];
    const float fragment = usable(values_[Fragment]);
    const auto index = static_cast<std::int32_t>(v->pos) & kIndexMask;
    // With fragment 0, a read index of half the buffer gives start 0.5; end adds half the
    // fragment, and both are capped at 1.
    const float start = static_cast<float>(index) / ((1.0f + fragment) * kLength);
    report.start = start < 1.0f ? start : 1.0f;
    const float end = fragment * 0.5f + report.start;
    report.end = end < 1.0f ? end : 1.0f;
    report.audible = v->audible != 0;
    return report;
}

template class ScatraDsp<1>;
template class ScatraDsp<2>;

}  // namespace orv::scatra
