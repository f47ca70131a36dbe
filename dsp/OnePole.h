// Per-sample one-pole smoothing of a value toward its target.
#pragma once

namespace orv {

inline void approach(float& current, float target, float rate) {
    current += (target - current) * rate;
}

}  // namespace orv
