// Helicor's signal path, written once over the channel count. Every input sample goes into
// a circular delay line (stereo: one per input; mono: one line that both voices read) together
// with the limited difference of the two voices' last outputs; the voices read it back
// through moving taps, and the dry signal and both voices are mixed onto two outputs.
//
// Threads: `process` runs on the audio thread and never allocates; it reads the parameter
// side's quantities once per block. `clear` runs while the host has processing suspended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dsp/DenormalNoise.h"
#include "effects/helicor/HelicorModulation.h"
#include "effects/helicor/HelicorState.h"
#include "effects/helicor/PeriodDetector.h"
#include "effects/helicor/TransposerVoice.h"

namespace orv::helicor {

class HelicorProcessor {
public:
    // Allocates one delay line per input channel (1 or 2) and the period buffer, cleared;
    // `ready()` is false when that failed.
    explicit HelicorProcessor(int inputChannels);
    HelicorProcessor(const HelicorProcessor&) = delete;
    HelicorProcessor& operator=(const HelicorProcessor&) = delete;

    bool ready() const { return lines_ && periods_; }
    int channels() const { return channels_; }

    // Clears the delay lines and the period buffer over their full length.
    void clear();

    // [audio thread] One block: reads inputs[0] (and inputs[1] in stereo), writes outputs[0]
    // and outputs[1], overwriting them when `replacing`, else adding to them. A block of no
    // frames changes nothing.
    void process(HelicorState& settings, float sampleRate, const float* const* inputs, float* const* outputs,
                 std::int32_t frames, bool replacing);

    // For inspection.
    const TransposerVoice& voice(int v) const { return voices_[v]; }
    const PeriodDetector& detector() const { return detector_; }
    const HelicorModulation& modulation() const { return modulation_; }
    const float* line(int channel) const { return lines_.get() + static_cast<std::size_t>(channel) * kLineLength; }
    const std::int16_t* periods() const { return periods_.get(); }
    std::int32_t writeIndex() const { return write_; }
    float voiceOutput(int v) const { return voiceOut_[v]; }
    float limiterTarget() const { return limiterTarget_; }
    float limiterGain() const { return limiterGain_; }
    float smoothedDirect() const { return direct_; }
    float smoothedCross() const { return cross_; }

private:
    struct BlockSettings {
        VoiceSettings voice[2];
        float directTarget;
        float crossTarget;
        float feedback;
        float defaultPeriod;
        bool pitchDetect;
    };

    void beginBlock(HelicorState& settings, float sampleRate, std::int32_t frames, BlockSettings& block);
    template <int Channels>
    void run(const BlockSettings& block, const float* const* inputs, float* const* outputs, std::int32_t frames,
             bool replacing);

    int channels_;
    std::unique_ptr<float[]> lines_;
    std::unique_ptr<std::int16_t[]> periods_;
    HelicorModulation modulation_;
    TransposerVoice voices_[2];
    PeriodDetector detector_;
    DenormalNoise noise_;
    std::int32_t write_ = 0;
    float voiceOut_[2] = {};  // the last sample of each voice: the next sample's feedback
    float direct_ = 0.0f;
    float cross_ = 0.0f;
    float limiterTarget_ = 1.0f;
    float limiterGain_ = 1.0f;
};

}  // namespace orv::helicor
