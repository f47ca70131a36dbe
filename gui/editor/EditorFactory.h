// Creating an effect's editor inside the effect's constructor: a failure (out of memory
// or anything thrown while the pictures load) gives null instead of an exception, so the
// constructor can mark the construction failed.
#pragma once

#include <new>

#include "core/AudioEffect.h"

namespace orv {

template <typename EditorType>
EditorType* makeEditor(AudioEffect* effect) noexcept {
    try {
        return new (std::nothrow) EditorType(effect);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace orv
