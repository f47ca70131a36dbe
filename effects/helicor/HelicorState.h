// The processing quantities Helicor's parameter setter derives and its signal processing
// reads. The setter (UI or audio thread) writes each as a single 32-bit store; the
// processing reads each once at the start of a block, without locks.
#pragma once

#include <atomic>

namespace orv::helicor {

struct HelicorVoiceTargets {
    float baseRate = 0.0001f;   // 1 - 2^(semitones / 12); 0.0001 instead of 0, so the taps still creep
    float baseDelay = 0.0f;     // samples: v * 131072
    float gainTarget = 1.0f;    // 10^(2v - 2); a voice at 0.01 or below is not computed
};

struct HelicorState {
    HelicorVoiceTargets voice[2];
    float directTarget = 1.0f;    // 10^(2v - 2): the dry path never falls below 0.01
    float crossTarget = 0.0f;     // 1 - "stereo"
    float feedbackAmount = 0.0f;
    float lfoHz = 1.0f;           // h("fr mod ")
    float depth = 0.0f;           // 0.6 * "amp mod"
    float phaseOffset = 0.5f;     // "ph mod ", 0..1 of a cycle
    float randomHz = 0.1f;        // h("fr ran "), at least 0.1
    float randomAmount = 0.0f;
    float smoothing = 0.5f;       // 1 - "smooth "
    float crossfade = 1.0f;       // Xf = 0.55 + 0.45 * "Xfade "
    float windowSamples = 529.2f; // w("window") * 44.1
    float defaultPeriod = 264.6f; // W - Xf * W * 0.5
    bool pitchDetect = false;     // "pitch d." is on for any value but 0

    // Requests from the setter that the processing takes over (and clears) at its next
    // block: set a voice's restart flag; restart both random countdowns at 0.
    std::atomic<bool> restartVoice[2] = {false, false};
    std::atomic<bool> restartRandom{false};
};

}  // namespace orv::helicor
