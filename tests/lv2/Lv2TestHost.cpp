/*
 * Hosts the build's LV2 plug-ins through lilv so tests can drive them like a real host. `world()`
 * loads every bundle once, and `pluginOf` finds a plug-in in it by its `urn:orv:` URI. `Instance`
 * sorts the plug-in's ports into audio, control and time ports and gives each its own buffer. It
 * then plays audio in blocks, writes time positions into the atom buffer with the forge, and reads
 * back saved state. `UridMap` is one shared map, used both as the plug-in's URID feature and by
 * the forge, so both agree on every number.
 */
#include "tests/lv2/Lv2TestHost.h"

#include <lv2/atom/forge.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace orvlv2 {

// Kept in this order because `world()` loads these bundles and the jalv test runs one case per
// name.
const char* const kDeliverables[8] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                                      "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

// The handles and feature list point into this object itself, so it must stay at one address;
// `urids()` keeps a single static one.
UridMap::UridMap() {
    mapData = {this, [](LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*>(h)->map(uri); }};
    unmapData = {this, [](LV2_URID_Unmap_Handle h, LV2_URID u) { return static_cast<UridMap*>(h)->unmap(u); }};
    mapFeature = {LV2_URID__map, &mapData};
    unmapFeature = {LV2_URID__unmap, &unmapData};
    featureList[0] = &mapFeature;
    featureList[1] = &unmapFeature;
    featureList[2] = nullptr;
}

// URIDs are index plus one, so 0 is never handed out: the first new URI gets 1, and mapping it
// again finds it and answers 1 again.
LV2_URID UridMap::map(const char* uri) {
    for (std::size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri) return static_cast<LV2_URID>(i + 1);
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

// 0 and any number not yet handed out answer nullptr.
const char* UridMap::unmap(LV2_URID urid) const {
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

UridMap& urids() {
    static UridMap map;
    return map;
}

// The lambda runs on the first call only; each bundle path is ORV_LV2_DIR/<name>.lv2/, ending in
// the slash lilv expects of a bundle URI.
LilvWorld* world() {
    static LilvWorld* loaded = [] {
        LilvWorld* w = lilv_world_new();
        for (const char* deliverable : kDeliverables) {
            const std::string path = std::string(ORV_LV2_DIR) + "/" + deliverable + ".lv2/";
            LilvNode* bundle = lilv_new_file_uri(w, nullptr, path.c_str());
            lilv_world_load_bundle(w, bundle);
            lilv_node_free(bundle);
        }
        return w;
    }();
    return loaded;
}

// Answers null for an unknown name; the URI node is freed once the lookup is done.
const LilvPlugin* pluginOf(const std::string& deliverable) {
    LilvNode* uri = lilv_new_uri(world(), ("urn:orv:" + deliverable).c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world()), uri);
    lilv_node_free(uri);
    return plugin;
}

// An unknown plug-in throws, but a failed instantiation only returns early, leaving `ok()` false
// and no ports connected. Without the map the plug-in gets an empty feature list.
Instance::Instance(const std::string& deliverable, double rate, bool withMap) {
    lilvPlugin = pluginOf(deliverable);
    if (!lilvPlugin) throw std::runtime_error("no plug-in " + deliverable);
    const LV2_Feature* none[] = {nullptr};
    instance = lilv_plugin_instantiate(lilvPlugin, rate, withMap ? urids().features() : none);
    if (!instance) return;
    LilvWorld* w = world();
    LilvNode* audioClass = lilv_new_uri(w, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri(w, LV2_CORE__ControlPort);
    LilvNode* inputClass = lilv_new_uri(w, LV2_CORE__InputPort);
    const std::uint32_t count = lilv_plugin_get_num_ports(lilvPlugin);
    // Every port gets a float slot, audio and time ports included; control inputs start at their
    // declared default, or 0 without one.
    portValue.assign(count, 0.0f);
    for (std::uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(lilvPlugin, i);
        // Any port that is neither audio nor control is taken as the time port; with several, the
        // last one wins.
        const bool input = lilv_port_is_a(lilvPlugin, port, inputClass);
        if (lilv_port_is_a(lilvPlugin, port, audioClass)) {
            (input ? audioInPort : audioOutPort).push_back(i);
        } else if (lilv_port_is_a(lilvPlugin, port, controlClass)) {
            if (input) {
                LilvNode* def = nullptr;
                lilv_port_get_range(lilvPlugin, port, &def, nullptr, nullptr);
                portValue[i] = def ? lilv_node_as_float(def) : 0.0f;
                lilv_node_free(def);
                // Symbols are kept for control inputs only, in index order, which is what
                // `controlSymbols` answers.
                controls.emplace_back(lilv_node_as_string(lilv_port_get_symbol(lilvPlugin, port)));
            }
        } else {
            timePort = i;
        }
    }
    lilv_node_free(audioClass);
    lilv_node_free(controlClass);
    lilv_node_free(inputClass);
    // Buffers hold 4096 frames, so `play` needs `block` of at most 4096.
    audioIn.assign(audioInPort.size(), std::vector<float>(4096));
    audioOut.assign(audioOutPort.size(), std::vector<float>(4096));
    // Writes an empty sequence so the time port holds a valid atom before the first run.
    sendPosition(NAN, NAN, NAN);
    connectAll();
}

Instance::~Instance() {
    if (!instance) return;
    if (active) lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

std::uint32_t Instance::portIndex(const char* symbol) const {
    LilvNode* node = lilv_new_string(world(), symbol);
    const LilvPort* port = lilv_plugin_get_port_by_symbol(lilvPlugin, node);
    lilv_node_free(node);
    if (!port) throw std::runtime_error(std::string("no port ") + symbol);
    return lilv_port_get_index(lilvPlugin, port);
}

// The first loop connects every port to its slot; the later calls then rebind the audio and time
// ports to their own buffers.
void Instance::connectAll() {
    for (std::uint32_t i = 0; i < portValue.size(); ++i) connect(i, &portValue[i]);
    for (std::size_t c = 0; c < audioInPort.size(); ++c) connect(audioInPort[c], audioIn[c].data());
    for (std::size_t c = 0; c < audioOutPort.size(); ++c) connect(audioOutPort[c], audioOut[c].data());
    connect(timePort, timeBuffer);
}

void Instance::activate() {
    lilv_instance_activate(instance);
    active = true;
}

// Frames come from input[0], and extra plug-in inputs reuse the last given vector. Two outputs are
// always read, so the plug-in needs at least two output ports. For 1000 frames and block 256, it
// runs 256, 256, 256, then 232.
std::vector<std::vector<float>> Instance::play(const std::vector<std::vector<float>>& input, int block, bool inPlace) {
    if (!active) activate();
    const std::size_t frames = input[0].size();
    std::vector<std::vector<float>> out(2, std::vector<float>(frames));
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(block)) {
        const std::size_t n = std::min(frames - start, static_cast<std::size_t>(block));
        for (std::size_t c = 0; c < audioIn.size(); ++c)
            std::copy_n(input[std::min(c, input.size() - 1)].begin() + static_cast<long>(start), n, audioIn[c].begin());
        for (std::size_t c = 0; c < 2; ++c)
            connect(audioOutPort[c], inPlace && c < audioIn.size() ? audioIn[c].data() : audioOut[c].data());
        run(static_cast<std::uint32_t>(n));
        // An empty sequence again: a position is sent once.
        sendPosition(NAN, NAN, NAN);
        for (std::size_t c = 0; c < 2; ++c) {
            const float* from = inPlace && c < audioIn.size() ? audioIn[c].data() : audioOut[c].data();
            std::copy_n(from, n, out[c].begin() + static_cast<long>(start));
        }
    }
    // Rebinds the outputs to their own buffers so later runs no longer write over the inputs.
    for (std::size_t c = 0; c < 2; ++c) connect(audioOutPort[c], audioOut[c].data());
    return out;
}

// Builds one sequence in the 2048-byte time buffer with a single event at frame 0. Each NaN field
// is left out, all three NaN give an empty sequence, and beatUnit is truncated to an integer.
void Instance::sendPosition(double bpm, double beatsPerBar, double beatUnit) {
    UridMap& u = urids();
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, u.mapFeatureData());
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<std::uint8_t*>(timeBuffer), sizeof timeBuffer);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head(&forge, &sequence, 0);
    if (!std::isnan(bpm) || !std::isnan(beatsPerBar) || !std::isnan(beatUnit)) {
        lv2_atom_forge_frame_time(&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge, &object, 0, u.map(LV2_TIME__Position));
        if (!std::isnan(bpm)) {
            lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatsPerMinute));
            lv2_atom_forge_float(&forge, static_cast<float>(bpm));
        }
        if (!std::isnan(beatsPerBar)) {
            lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatsPerBar));
            lv2_atom_forge_float(&forge, static_cast<float>(beatsPerBar));
        }
        if (!std::isnan(beatUnit)) {
            lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatUnit));
            lv2_atom_forge_int(&forge, static_cast<std::int32_t>(beatUnit));
        }
        lv2_atom_forge_pop(&forge, &object);
    }
    lv2_atom_forge_pop(&forge, &sequence);
}

// Null when the plug-in offers no state extension.
const LV2_State_Interface* Instance::stateInterface() const {
    return static_cast<const LV2_State_Interface*>(lilv_instance_get_extension_data(instance, LV2_STATE__interface));
}

// Each `store` call replaces what was kept before, so only the last property stored survives; the
// result is empty when nothing is stored.
std::vector<unsigned char> Instance::bank() {
    std::vector<unsigned char> saved;
    auto store = [](LV2_State_Handle handle, std::uint32_t, const void* value, std::size_t size, std::uint32_t,
                    std::uint32_t) {
        auto* target = static_cast<std::vector<unsigned char>*>(handle);
        const auto* bytes = static_cast<const unsigned char*>(value);
        target->assign(bytes, bytes + size);
        return LV2_STATE_SUCCESS;
    };
    stateInterface()->save(lilv_instance_get_handle(instance), store, &saved, LV2_STATE_IS_POD, urids().features());
    return saved;
}

// A linear congruential step per sample. The top 24 bits over 2^23 give 0..2, which becomes
// -0.5..0.5. Channels draw one after another from the same sequence, and the same seed gives the
// same noise.
std::vector<std::vector<float>> noise(int channels, int frames, std::uint32_t seed) {
    std::vector<std::vector<float>> out(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)));
    for (auto& channel : out)
        for (float& s : channel) {
            seed = seed * 1664525u + 1013904223u;
            s = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
    return out;
}

}  // namespace orvlv2
