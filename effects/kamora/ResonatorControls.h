// The live sound values of Kamora (normalised, as the host and the programs hold them)
// and the rule of which derived numbers each of them moves: a resonator's delay, feedback
// and damping follow its own value and the matching master value.
#pragma once

#include <cstdint>

#include "effects/kamora/KamoraParameters.h"
#include "effects/kamora/ResonatorMapping.h"

namespace orv::kamora {

class ResonatorControls {
public:
    // True for the parameters kept here: "wet/dry", " Volume " and the 18 resonator values.
    static bool isSoundParameter(std::int32_t p) { return p >= kWetDry && p <= kFirstFilter + kResonatorCount - 1; }

    float value(std::int32_t p) const { return isSoundParameter(p) ? values_[p - kWetDry] : 0.0f; }

    // Stores a value without handing anything on (for setting many, then `applyAll`).
    void store(std::int32_t p, float v) {
        if (isSoundParameter(p)) values_[p - kWetDry] = v;
    }

    // Hands the bank everything that follows from the stored values.
    template <class Bank>
    void applyAll(Bank& bank) {
        bank.setMix(mixTarget(value(kWetDry)));
        bank.setInputGain(inputGain(value(kVolume)));
        for (int k = 0; k < kResonatorCount; ++k) {
            applyDelay(bank, k);
            applyFeedback(bank, k);
            applyDamping(bank, k);
        }
    }

    // Stores the value and hands the bank what follows from it.
    template <class Bank>
    void set(Bank& bank, std::int32_t p, float v) {
        if (!isSoundParameter(p)) return;
        store(p, v);
        if (p == kWetDry) {
            bank.setMix(mixTarget(v));
        } else if (p == kVolume) {
            bank.setInputGain(inputGain(v));
        } else if (p == kMasterDelay) {
            for (int k = 0; k < kResonatorCount; ++k) applyDelay(bank, k);
        } else if (isDelay(p)) {
            applyDelay(bank, p - kFirstDelay);
        } else if (p == kMasterResonance) {
            for (int k = 0; k < kResonatorCount; ++k) applyFeedback(bank, k);
        } else if (isResonance(p)) {
            applyFeedback(bank, p - kFirstResonance);
        } else if (p == kMasterFilter) {
            for (int k = 0; k < kResonatorCount; ++k) applyDamping(bank, k);
        } else {
            applyDamping(bank, p - kFirstFilter);
        }
    }

private:
    template <class Bank>
    void applyDelay(Bank& bank, int k) {
        bank.setDelayTarget(k, delayTargetSamples(value(kMasterDelay), value(kFirstDelay + k)));
    }
    template <class Bank>
    void applyFeedback(Bank& bank, int k) {
        bank.setFeedback(k, feedbackCoefficient(value(kMasterResonance), value(kFirstResonance + k)));
    }
    template <class Bank>
    void applyDamping(Bank& bank, int k) {
        bank.setDamping(k, dampingCoefficient(value(kMasterFilter), value(kFirstFilter + k)));
    }

    float values_[kFirstFilter + kResonatorCount - kWetDry] = {};
};

}  // namespace orv::kamora
