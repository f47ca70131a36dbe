// The eight LV2 plug-ins in a lilv host: block sizes, in-place buffers, bad input, the
// time port, state saved and restored through lilv, broken states and the presets.
#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <limits>
#include <thread>

#include "effects/helicor/HelicorParameters.h"
#include "effects/helicor/HelicorRecord.h"
#include "tests/lv2/Lv2TestHost.h"

// Scatra seeds its random source from the time of day: one fixed second for every
// instance of this program makes two instances comparable.
extern "C" std::time_t time(std::time_t* out) {
    if (out) *out = 1700000000;
    return 1700000000;
}

namespace {

using namespace orvlv2;
using Audio = std::vector<std::vector<float>>;

constexpr int kFrames = 8192;

// Three sound controls away from their defaults (the first three ports are the preset
// selector, the slider and the morph speed).
// The host's side of a lilv state: the ports' values as floats, with the plug-in's own state.
LilvState* saveState(Instance& instance) {
    auto portValue = [](const char* symbol, void* user, std::uint32_t* size, std::uint32_t* type) -> const void* {
        auto* self = static_cast<Instance*>(user);
        *size = sizeof(float);
        *type = urids().map(LV2_ATOM__Float);
        return &self->portValueAt(self->portIndex(symbol));
    };
    UridMap& u = urids();
    return lilv_state_new_from_instance(instance.plugin(), instance.lilv(), u.mapFeatureData(), nullptr, nullptr,
                                        nullptr, nullptr, portValue, &instance, 0, u.features());
}

void restoreState(const LilvState* state, Instance& instance) {
    auto setPort = [](const char* symbol, void* user, const void* value, std::uint32_t size, std::uint32_t) {
        auto* self = static_cast<Instance*>(user);
        if (size == sizeof(float)) std::memcpy(&self->portValueAt(self->portIndex(symbol)), value, sizeof(float));
    };
    lilv_state_restore(state, instance.lilv(), setPort, &instance, 0, urids().features());
}

void setSoundControls(Instance& instance) {
    const auto& symbols = instance.controlSymbols();
    const float values[] = {0.3f, 0.71f, 0.55f};
    for (int i = 0; i < 3; ++i) instance.control(symbols[static_cast<std::size_t>(3 + i)]) = values[i];
}

void expectFinite(const Audio& audio) {
    for (const auto& channel : audio)
        for (float s : channel) ASSERT_TRUE(std::isfinite(s));
}

class EveryBuild : public testing::TestWithParam<const char*> {
protected:
    Audio input() { return noise(Instance(GetParam()).inputs(), kFrames); }
};

TEST_P(EveryBuild, PlaysBlocksOf1And64And4096FramesAlike) {
    const Audio in = input();
    Instance reference(GetParam());
    setSoundControls(reference);
    const Audio expected = reference.play(in, 4096);
    expectFinite(expected);
    for (int block : {1, 64}) {
        Instance instance(GetParam());
        setSoundControls(instance);
        EXPECT_EQ(instance.play(in, block), expected) << "blocks of " << block;
    }
}

TEST_P(EveryBuild, GivesTheSameSamplesInPlaceAsWithSeparateBuffers) {
    const Audio in = input();
    Instance separate(GetParam()), inPlace(GetParam());
    setSoundControls(separate);
    setSoundControls(inPlace);
    EXPECT_EQ(inPlace.play(in, 64, true), separate.play(in, 64));
}

TEST_P(EveryBuild, IgnoresNonFiniteControlsEmptyRunsAndMissingBuffers) {
    const Audio in = input();
    Instance plain(GetParam()), odd(GetParam());
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    int k = 0;
    for (const std::string& symbol : odd.controlSymbols()) odd.control(symbol) = bad[k++ % 3];
    EXPECT_EQ(odd.play(in, 512), plain.play(in, 512));

    // Nothing is written for 0 frames, nor while an audio buffer is missing.
    std::vector<float> out[2] = {std::vector<float>(64, 7.0f), std::vector<float>(64, 7.0f)};
    odd.connect(odd.portIndex("out_l"), out[0].data());
    odd.connect(odd.portIndex("out_r"), out[1].data());
    odd.run(0);
    odd.connect(odd.portIndex(odd.inputs() == 1 ? "in" : "in_l"), nullptr);
    odd.run(64);
    for (const auto& channel : out) EXPECT_EQ(channel, std::vector<float>(64, 7.0f));
}

TEST_P(EveryBuild, PlaysWithoutAnyHostFeatureAndOffersNoStateThere) {
    Instance bare(GetParam(), 48000.0, false);
    ASSERT_TRUE(bare.ok());
    bare.connect(bare.portIndex("time"), nullptr);
    setSoundControls(bare);
    expectFinite(bare.play(input(), 256));
    EXPECT_TRUE(bare.bank().empty());
}

TEST_P(EveryBuild, StateSavedWithLilvRestoresBankAndSoundInAFreshInstance) {
    UridMap& u = urids();
    Instance original(GetParam());
    setSoundControls(original);
    original.activate();
    LilvState* saved = saveState(original);
    ASSERT_NE(saved, nullptr);
    // Through the text a host writes into its project file and reads back.
    LV2_URID_Unmap unmap = {&u, [](LV2_URID_Unmap_Handle h, LV2_URID id) { return static_cast<UridMap*>(h)->unmap(id); }};
    char* text = lilv_state_to_string(world(), u.mapFeatureData(), &unmap, saved, "urn:orv:test:state", nullptr);
    lilv_state_free(saved);
    ASSERT_NE(text, nullptr);
    LilvState* reread = lilv_state_new_from_string(world(), u.mapFeatureData(), text);
    lilv_free(text);
    ASSERT_NE(reread, nullptr);

    Instance restored(GetParam());
    restoreState(reread, restored);
    lilv_state_free(reread);

    EXPECT_EQ(restored.bank(), original.bank());
    const Audio in = input();
    EXPECT_EQ(restored.play(in, 256), original.play(in, 256));
}

// The host saves its port values with the state; restoring both must not let the ports
// undo what changed inside the plug-in (here a slot loaded by the preset selector over a
// sound value the host had set before).
TEST_P(EveryBuild, RestoredStateIsNotUndoneByTheHostsSavedControlValues) {
    Instance original(GetParam());
    const auto& controls = original.controlSymbols();
    original.control(controls[2]) = 0.0f;  // morph time 0: a slot loads at once
    original.control(controls[3]) = 0.9f;
    original.activate();
    original.control(controls[0]) = 3.5f / 15.0f;
    original.play(noise(original.inputs(), 64), 64);
    // A morph of time 0 ends at the first block a millisecond later.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    original.play(noise(original.inputs(), 64), 64);
    LilvState* saved = saveState(original);
    ASSERT_NE(saved, nullptr);
    Instance restored(GetParam());
    restoreState(saved, restored);
    lilv_state_free(saved);
    EXPECT_EQ(restored.control(controls[3]), 0.9f) << "the host's value came back to the port";
    restored.play(noise(restored.inputs(), 64), 64);
    EXPECT_EQ(restored.bank(), original.bank());
}

// A retrieve function that answers one property as the test sets it up.
struct StoredProperty {
    const void* data;
    std::size_t size;
    std::uint32_t type;
};
const void* retrieveStored(LV2_State_Handle handle, std::uint32_t, std::size_t* size, std::uint32_t* type,
                           std::uint32_t* flags) {
    const auto* p = static_cast<const StoredProperty*>(handle);
    *size = p->size;
    *type = p->type;
    *flags = LV2_STATE_IS_POD;
    return p->data;
}

LV2_State_Status restoreFrom(Instance& instance, const StoredProperty& property) {
    return instance.stateInterface()->restore(lilv_instance_get_handle(instance.lilv()), retrieveStored,
                                              const_cast<StoredProperty*>(&property), 0, urids().features());
}

TEST_P(EveryBuild, RefusesBrokenStatesAndStaysAsItWas) {
    Instance instance(GetParam());
    setSoundControls(instance);
    instance.activate();
    instance.play(input(), 64);
    const std::vector<unsigned char> bank = instance.bank();
    ASSERT_FALSE(bank.empty());
    const std::uint32_t chunk = urids().map(LV2_ATOM__Chunk);
    std::vector<unsigned char> longer(bank);
    longer.resize(bank.size() + 4);

    EXPECT_EQ(restoreFrom(instance, {nullptr, 0, chunk}), LV2_STATE_ERR_NO_PROPERTY);
    EXPECT_EQ(restoreFrom(instance, {bank.data(), bank.size(), urids().map(LV2_ATOM__String)}), LV2_STATE_ERR_BAD_TYPE);
    EXPECT_NE(restoreFrom(instance, {bank.data(), bank.size() - 1, chunk}), LV2_STATE_SUCCESS);
    EXPECT_NE(restoreFrom(instance, {bank.data(), bank.size() / 2, chunk}), LV2_STATE_SUCCESS);
    EXPECT_NE(restoreFrom(instance, {longer.data(), longer.size(), chunk}), LV2_STATE_SUCCESS);
    EXPECT_NE(restoreFrom(instance, {bank.data(), 0, chunk}), LV2_STATE_SUCCESS);
    EXPECT_EQ(instance.bank(), bank);

    // A bank of the right size full of noise is the effect's loader's to tame.
    std::vector<unsigned char> hostile(bank.size());
    std::uint32_t seed = 7;
    for (unsigned char& b : hostile) b = static_cast<unsigned char>((seed = seed * 1664525u + 1013904223u) >> 24);
    EXPECT_EQ(restoreFrom(instance, {hostile.data(), hostile.size(), chunk}), LV2_STATE_SUCCESS);
    expectFinite(instance.play(input(), 512));
    EXPECT_EQ(restoreFrom(instance, {bank.data(), bank.size(), chunk}), LV2_STATE_SUCCESS);
    EXPECT_EQ(instance.bank(), bank);
}

TEST_P(EveryBuild, OffersItsSixteenFactorySlotsAsPresets) {
    LilvNode* presetClass = lilv_new_uri(world(), LV2_PRESETS__Preset);
    LilvNodes* presets = lilv_plugin_get_related(pluginOf(GetParam()), presetClass);
    EXPECT_EQ(lilv_nodes_size(presets), 16u);
    // Applying one moves the sound away from the defaults and leaves it playable.
    LilvNode* second = lilv_new_uri(world(), (std::string("urn:orv:") + GetParam() + ":preset:2").c_str());
    lilv_world_load_resource(world(), second);
    LilvState* preset = lilv_state_new_from_world(world(), urids().mapFeatureData(), second);
    ASSERT_NE(preset, nullptr);
    Instance instance(GetParam()), plain(GetParam());
    restoreState(preset, instance);
    const Audio in = input();
    const Audio out = instance.play(in, 512);
    expectFinite(out);
    EXPECT_NE(out, plain.play(in, 512));
    lilv_state_free(preset);
    lilv_node_free(second);
    lilv_nodes_free(presets);
    lilv_node_free(presetClass);
}

INSTANTIATE_TEST_SUITE_P(Lv2, EveryBuild, testing::ValuesIn(kDeliverables),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(Lv2Instantiation, AnswersNullForARateThatIsNotPositiveAndFinite) {
    for (const char* deliverable : kDeliverables)
        for (double rate : {0.0, -44100.0, std::nan(""), HUGE_VAL, 1e300})
            EXPECT_FALSE(Instance(deliverable, rate).ok()) << deliverable << " at " << rate;
}

// Helicor's first delay synchronised to a quarter note (or a bar) follows the tempo and
// the signature of the time port; figures that are not positive and finite change nothing.
TEST(Lv2Tempo, ASynchronisedDelayFollowsTheTimePort) {
    using orv::helicor::HelicorRecord;
    Instance helicor("Helicor");
    helicor.activate();
    std::vector<unsigned char> bank = helicor.bank();
    auto setSync = [&](std::int32_t noteIndex) {
        const orv::TempoSyncEntry entry{1, 1, 1, noteIndex};
        std::memcpy(bank.data() + offsetof(HelicorRecord, sync) + orv::helicor::kDelay1 * sizeof entry, &entry,
                    sizeof entry);
        ASSERT_EQ(restoreFrom(helicor, {bank.data(), bank.size(), urids().map(LV2_ATOM__Chunk)}), LV2_STATE_SUCCESS);
    };
    auto delayAfter = [&](double bpm, double perBar, double unit) {
        helicor.sendPosition(bpm, perBar, unit);
        helicor.play(noise(1, 64), 64);
        float delay;
        const std::size_t at = offsetof(HelicorRecord, values) + (orv::helicor::kDelay1 - orv::helicor::kFirstValueParam) * 4;
        std::memcpy(&delay, helicor.bank().data() + at, sizeof delay);
        return delay;
    };
    setSync(8);  // a quarter note
    const float at120 = delayAfter(120, 4, 4);
    EXPECT_GT(at120, 0.0f);
    EXPECT_NEAR(delayAfter(90, NAN, NAN) / at120, 120.0 / 90.0, 1e-5);
    for (double bad : {0.0, -30.0, HUGE_VAL}) EXPECT_NEAR(delayAfter(bad, NAN, NAN) / at120, 120.0 / 90.0, 1e-5);

    setSync(0);  // one bar
    const float fourFour = delayAfter(120, 4, 4);
    EXPECT_NEAR(delayAfter(NAN, 3, 4) / fourFour, 0.75, 1e-5);
    EXPECT_NEAR(delayAfter(NAN, -3, 0) / fourFour, 0.75, 1e-5);
}

}  // namespace
