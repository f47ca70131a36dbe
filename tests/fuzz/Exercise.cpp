#include "tests/fuzz/Exercise.h"

#include <vector>

#include "core/myEffectVST.h"
#include "tests/fuzz/VirtualClock.h"

namespace orvfuzz {

namespace {

constexpr int kPresetParam = 0;
constexpr int kSliderParam = 1;
constexpr int kSpeedParam = 2;
constexpr int kPrograms = 5;

void play(Instance& instance, int frames, FuzzInput& choices) {
    const auto signal = static_cast<Signal>(choices.byte() % static_cast<int>(Signal::Count));
    instance.process(frames, true, signal, 1.0f, choices.u32());
}

}  // namespace

const std::vector<std::uint32_t>& panelPixels(Instance& instance) {
    // One buffer for every drawing: a panel's worth of fresh pages on every call would cost
    // more than the drawing.
    static std::vector<std::uint32_t> pixels;
    pixels.clear();
    vst2::ERect* rect = nullptr;
    if (instance.host().dispatch(vst2::effEditGetRect, 0, 0, &rect) == 0 || !rect) return pixels;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) fail(instance.build(), "editor size", width);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    orv::OrvEditorPixels target{width, height, pixels.data()};
    if (instance.host().dispatch(orv::effOrvDrawEditor, 0, 0, &target) != 1)
        fail(instance.build(), "the editor did not draw at its own size", width);
    return pixels;
}

void exerciseLoadedState(Instance& instance, FuzzInput& choices) {
    if (!instance) return;
    play(instance, 64, choices);
    instance.checkValuesAndTheirTexts();
    // A bank chunk leaves four programs untouched until they are selected.
    for (int p = 0; p < kPrograms; ++p) {
        instance.host().dispatch(vst2::effSetProgram, 0, p);
        play(instance, 257, choices);
        instance.checkValuesAndTheirTexts();
    }
    instance.host().dispatch(vst2::effSetProgram, 0, choices.byte() % kPrograms);

    // A slot of the loaded program, morphed to over at most 0.3 s of (virtual) time.
    instance.host().setParameter(kSpeedParam, choices.unitFloat() * 0.01f);
    instance.host().setParameter(kPresetParam, static_cast<float>(choices.byte() % 16) / 15.0f);
    for (int step = 0; step < 3; ++step) {
        advanceVirtualMilliseconds(1 + choices.byte() * 2u);
        play(instance, 1 + choices.byte(), choices);
    }
    advanceVirtualMilliseconds(60000);
    play(instance, 100, choices);

    // The slider between the loaded slots; the first move after a morph only re-arms it.
    for (int move = 0; move < 3; ++move) {
        instance.host().setParameter(kSliderParam, choices.unitFloat());
        play(instance, 1 + choices.byte(), choices);
    }
    instance.checkParametersAndTexts();
    if (choices.flag()) panelPixels(instance);
    instance.checkBankRoundTrip();
}

}  // namespace orvfuzz
