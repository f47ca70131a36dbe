// A small LV2 host on lilv for the tests: one world holding the eight bundles of the
// build, a URID map, and instances with their ports connected to buffers of their own.
#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvlv2 {

extern const char* const kDeliverables[8];

// Maps URIs to numbers and back, for the URID features.
class UridMap {
public:
    UridMap();
    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;
    LV2_URID_Map* mapFeatureData() { return &mapData; }
    const LV2_Feature* const* features() const { return featureList; }

private:
    std::vector<std::string> uris;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
    LV2_Feature mapFeature;
    LV2_Feature unmapFeature;
    const LV2_Feature* featureList[3];
};

// The lilv world with the build's bundles loaded (once per test program).
LilvWorld* world();
UridMap& urids();
const LilvPlugin* pluginOf(const std::string& deliverable);

class Instance {
public:
    // `withMap`: offer the URID map (lv2apply offers no feature at all).
    explicit Instance(const std::string& deliverable, double rate = 44100.0, bool withMap = true);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    bool ok() const { return instance != nullptr; }
    const LilvPlugin* plugin() const { return lilvPlugin; }
    LilvInstance* lilv() { return instance; }
    int inputs() const { return static_cast<int>(audioIn.size()); }
    std::uint32_t portIndex(const char* symbol) const;
    // The control input ports, in index order, by symbol.
    const std::vector<std::string>& controlSymbols() const { return controls; }
    float& control(const std::string& symbol) { return portValue[portIndex(symbol.c_str())]; }
    float& portValueAt(std::uint32_t index) { return portValue[index]; }

    void activate();
    // Plays `input` (one vector per input) in blocks of `block`; answers the two outputs.
    // In place: each output is the buffer its input (or the first input) was copied into.
    std::vector<std::vector<float>> play(const std::vector<std::vector<float>>& input, int block, bool inPlace = false);
    void run(std::uint32_t frames) { lilv_instance_run(instance, frames); }
    void connect(std::uint32_t port, void* data) { lilv_instance_connect_port(instance, port, data); }

    // Sends one time:Position with these figures (any may be omitted as NaN) before the next run.
    void sendPosition(double bpm, double beatsPerBar, double beatUnit);
    // The state interface, as a host reaches it.
    const LV2_State_Interface* stateInterface() const;
    // The bank the plug-in saves as its state (empty when it saves none).
    std::vector<unsigned char> bank();

private:
    void connectAll();

    const LilvPlugin* lilvPlugin = nullptr;
    LilvInstance* instance = nullptr;
    std::vector<float> portValue;
    std::vector<std::string> controls;
    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<std::uint32_t> audioInPort, audioOutPort;
    std::uint32_t timePort = 0;
    alignas(8) std::uint64_t timeBuffer[256] = {};
    bool active = false;
};

// Fresh noise, one vector per channel.
std::vector<std::vector<float>> noise(int channels, int frames, std::uint32_t seed = 1);

}  // namespace orvlv2
