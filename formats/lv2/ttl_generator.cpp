// Writes an LV2 bundle's descriptions (manifest.ttl, <Deliverable>.ttl, presets.ttl) from the
// deliverable's effect object itself: the port layout the plug-in uses, each parameter's
// name, default and kind (a switch or a choice is recognised from its value texts), the
// meter, the X11 UI, and the sixteen factory slots of the first program as presets.
//   usage: <generator> DELIVERABLE BUNDLE_DIRECTORY
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/effect_factory.h"
#include "formats/lv2/PortLayout.h"
#include "presets/ProgramEffect.h"

namespace {

using namespace orv;

// The generator's host answers only the version; time queries and automation get 0, so probes see
// no transport.
vst2::intptr answerEffect(vst2::AEffect*, vst2::int32 opcode, vst2::int32, vst2::intptr, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

// Effects are released through their effClose dispatch rather than by delete.
struct EffectCloser {
    void operator()(myProgramEffect* e) const {
        e->getAeffect()->dispatcher(e->getAeffect(), vst2::effClose, 0, 0, nullptr, 0.0f);
    }
};
using EffectPtr = std::unique_ptr<myProgramEffect, EffectCloser>;

// Each caller gets its own effect, so parameters swept on a probe or noise played through one do
// not change the defaults read from another. A failed build ends the program with status 1.
EffectPtr freshEffect() {
    AudioEffect* built = buildEffect(answerEffect);
    auto* effect = dynamic_cast<myProgramEffect*>(built);
    if (!effect) {
        std::fprintf(stderr, "the effect could not be built\n");
        std::exit(1);
    }
    return EffectPtr(effect);
}

// The shortest decimal (never an exponent) that reads back as the same float.
std::string decimal(float v) {
    char text[96];
    // Tries more places until the text reads back as the same float, e.g. 0.25f gives "0.2" (no
    // match) then "0.25"; a value that never matches keeps the last attempt.
    for (int places = 1; places < 60; ++places) {
        std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    return text;
}

// A Turtle string: the 0xB0 byte of our texts is the degree sign, other bytes beyond ASCII
// do not occur in names and become '?'.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        // Quotes and backslashes are escaped, e.g. a"b becomes "a\"b".
        if (*c == '"' || *c == '\\') out += '\\', out += static_cast<char>(*c);
        else if (*c == 0xB0) out += "\\u00B0";
        else if (*c < 0x20 || *c >= 0x80) out += '?';
        else out += static_cast<char>(*c);
    }
    return out + "\"";
}

// A valid, unique symbol from a name: lower-case letters, digits and single underscores.
std::string symbolFor(const char* name, std::set<std::string>& taken) {
    // Examples: "Dry/Wet Mix" gives dry_wet_mix, "2nd Osc" gives p_2nd_osc, and a parameter named
    // "Level" gives level_2 because level is already taken; runs of other characters collapse to
    // one underscore and leading ones are dropped.
    std::string base;
    for (const char* c = name; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (std::isalnum(u) && u < 0x80) base += static_cast<char>(std::tolower(u));
        else if (!base.empty() && base.back() != '_') base += '_';
    }
    while (!base.empty() && base.back() == '_') base.pop_back();
    if (base.empty()) base = "param";
    if (std::isdigit(static_cast<unsigned char>(base[0]))) base = "p_" + base;
    std::string symbol = base;
    for (int n = 2; taken.count(symbol); ++n) symbol = base + "_" + std::to_string(n);
    taken.insert(symbol);
    return symbol;
}

// A switch shows two texts over 0..1; a choice a few; anything else is a continuous value.
struct ValueRun {
    std::string text;
    float first;
    float last;
};
// The sweep visits 1001 values, 0, 0.001, up to 1.
constexpr int kSweepSteps = 1000;
constexpr std::size_t kMaxChoices = 16;

std::vector<ValueRun> valueRuns(myProgramEffect& probe, int param) {
    std::vector<ValueRun> runs;
    // Consecutive equal display texts form one run, e.g. a switch showing Off up to 0.499 and On
    // from 0.5 yields two runs. The probe's parameter is left at 1.0 afterwards.
    for (int k = 0; k <= kSweepSteps; ++k) {
        const float v = static_cast<float>(k) / kSweepSteps;
        probe.setParameter(param, v);
        char text[kTextCapacity] = {};
        probe.getParameterDisplay(param, text);
        text[kTextCapacity - 1] = '\0';
        if (!runs.empty() && runs.back().text == text) runs.back().last = v;
        else runs.push_back({text, v, v});
    }
    return runs;
}

bool distinctTexts(const std::vector<ValueRun>& runs) {
    std::set<std::string> seen;
    // An empty text or a text that returns after another (A, B, A) means the runs are no list of
    // choices.
    for (const ValueRun& r : runs)
        if (r.text.empty() || !seen.insert(r.text).second) return false;
    return true;
}

std::string toggled(const char* offText, const char* onText) {
    std::ostringstream out;
    out << " ;\n        lv2:portProperty lv2:toggled ;\n        lv2:scalePoint [ rdfs:label " << quoted(offText)
        << " ; rdf:value 0.0 ] , [ rdfs:label " << quoted(onText) << " ; rdf:value 1.0 ]";
    return out.str();
}

std::string enumeration(const std::vector<std::pair<std::string, float>>& choices) {
    std::ostringstream out;
    out << " ;\n        lv2:portProperty lv2:enumeration ;\n        lv2:scalePoint";
    for (std::size_t i = 0; i < choices.size(); ++i)
        out << (i ? " ,\n            " : " ") << "[ rdfs:label " << quoted(choices[i].first.c_str()) << " ; rdf:value "
            << decimal(choices[i].second) << " ]";
    return out.str();
}

// A switch is a value stored as a flag or one that shows two texts; the preset selector
// chooses one of the sixteen slots; a value that shows a few texts is a choice.
std::string controlKind(myProgramEffect& probe, int param) {
    const EffectDescription& desc = probe.description();
    // Slot values by example: slot 1 gets 0.5/15, about 0.033, slot 15 gets 14.5/15, about 0.967;
    // the last slot gets 1.0 since its midpoint would pass the top of the range.
    if (param == desc.presetIndex) {
        std::vector<std::pair<std::string, float>> slots;
        // Slot k answers to the values k/15 up to (k+1)/15; the middle selects it surely.
        for (int k = 0; k < kSlotCount; ++k)
            slots.push_back({"Slot " + std::to_string(k + 1), k + 1 < kSlotCount ? (k + 0.5f) / 15.0f : 1.0f});
        return enumeration(slots);
    }
    const std::vector<ValueRun> runs = valueRuns(probe, param);
    // A continuous value shows more than kMaxChoices texts over the sweep, so it gets no kind and
    // stays a plain 0 to 1 control.
    const bool texts = runs.size() >= 2 && runs.size() <= kMaxChoices && distinctTexts(runs);
    // A flag is always a toggle; its own texts are used only when the sweep found exactly two
    // distinct ones, otherwise off and on.
    if (desc.recordField[param].type == FieldType::Flag16)
        return runs.size() == 2 && texts ? toggled(runs[0].text.c_str(), runs[1].text.c_str()) : toggled("off", "on");
    if (!texts) return "";
    if (runs.size() == 2) return toggled(runs[0].text.c_str(), runs[1].text.c_str());
    std::vector<std::pair<std::string, float>> choices;
    // Each choice's value is the middle of its run, e.g. a run from 0.334 to 0.666 gives 0.5.
    for (const ValueRun& run : runs) choices.push_back({run.text, 0.5f * (run.first + run.last)});
    return enumeration(choices);
}

// The effect has a meter when its level reading moves while it plays a loud noise.
bool hasLevelMeter(myProgramEffect& effect) {
    constexpr int kFrames = 512;
    std::vector<float> in(2 * kFrames), out(2 * kFrames);
    // A fixed linear congruential sequence gives the same noise on every run; each sample is in
    // -0.5 to 0.5.
    std::uint32_t seed = 1;
    for (float& s : in) {
        seed = seed * 1664525u + 1013904223u;
        s = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    float* inputsPtr[2] = {in.data(), in.data() + kFrames};
    float* outputsPtr[2] = {out.data(), out.data() + kFrames};
    // The effect is resumed before processing, as a host would before playing.
    effect.getAeffect()->dispatcher(effect.getAeffect(), vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    float peak = 0.0f;
    for (int block = 0; block < 16; ++block) {
        effect.processReplacing(inputsPtr, outputsPtr, kFrames);
        peak = std::fmax(peak, effect.getVu());
    }
    // 16 blocks of 512 frames are played; any positive level reading counts as a meter.
    return peak > 0.0f;
}

const char* const kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A failed write ends the program with status 1 so the build step fails.
    if (!file.good()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::string audioPort(std::uint32_t index, bool input, const char* symbol, const char* name) {
    std::ostringstream out;
    out << "    [\n        a lv2:" << (input ? "InputPort" : "OutputPort") << " , lv2:AudioPort ;\n        lv2:index "
        << index << " ;\n        lv2:symbol \"" << symbol << "\" ;\n        lv2:name \"" << name << "\"\n    ]";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DELIVERABLE BUNDLE_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string deliverable = argv[1];
    const std::string bundle = argv[2];
    // These URIs must match the DSP library's descriptor and the UI library's ":ui" descriptor.
    const std::string uri = "urn:orv:" + deliverable;
    const std::string uiUri = uri + ":ui";

    EffectPtr effect = freshEffect();
    const lv2::PortLayout layout = lv2::portLayoutOf(*effect);
    float defaults[lv2::kMaxControls];
    // Defaults are read from the main effect, which is never swept or played.
    for (int c = 0; c < layout.controlCount; ++c) defaults[c] = effect->getParameter(layout.controlParam[c]);

    // The fixed port symbols are taken in advance, so a parameter named Level or Time gets a
    // suffixed symbol.
    std::set<std::string> taken = {"in", "in_l", "in_r", "out_l", "out_r", "time", "level"};
    std::vector<std::string> symbols(static_cast<std::size_t>(layout.controlCount));
    std::vector<std::string> ports;
    // Audio port indices follow PortLayout, as the plug-in's connectPort does, so both agree on
    // every index.
    if (layout.inputs == 1) {
        ports.push_back(audioPort(0, true, "in", "In"));
    } else {
        ports.push_back(audioPort(0, true, "in_l", "In L"));
        ports.push_back(audioPort(1, true, "in_r", "In R"));
    }
    ports.push_back(audioPort(layout.firstOutput(), false, "out_l", "Out L"));
    ports.push_back(audioPort(layout.firstOutput() + 1, false, "out_r", "Out R"));
    {
        std::ostringstream out;
        // The time port is optional; the plug-in ignores it when unconnected.
        out << "    [\n        a lv2:InputPort , atom:AtomPort ;\n        atom:bufferType atom:Sequence ;\n"
            << "        atom:supports time:Position ;\n        lv2:designation lv2:control ;\n        lv2:portProperty lv2:connectionOptional ;\n        lv2:index "
            << layout.timePort() << " ;\n        lv2:symbol \"time\" ;\n        lv2:name \"Time\"\n    ]";
        ports.push_back(out.str());
    }
    {
        // The sweeps run on a separate probe, so defaults and names come from an untouched effect.
        EffectPtr probe = freshEffect();
        for (int c = 0; c < layout.controlCount; ++c) {
            const int p = layout.controlParam[c];
            char name[kTextCapacity];
            lv2::trimmedParameterName(*effect, p, name);
            symbols[static_cast<std::size_t>(c)] = symbolFor(name, taken);
            std::ostringstream out;
            out << "    [\n        a lv2:InputPort , lv2:ControlPort ;\n        lv2:index " << layout.firstControl() + c
                << " ;\n        lv2:symbol \"" << symbols[static_cast<std::size_t>(c)] << "\" ;\n        lv2:name "
                << quoted(name) << " ;\n        lv2:default " << decimal(defaults[c])
                << " ;\n        lv2:minimum 0.0 ;\n        lv2:maximum 1.0" << controlKind(*probe, p) << "\n    ]";
            ports.push_back(out.str());
        }
    }
    {
        EffectPtr probe = freshEffect();
        // The level port is declared only when a meter is found; its index follows the last
        // control.
        if (hasLevelMeter(*probe)) {
            std::ostringstream out;
            out << "    [\n        a lv2:OutputPort , lv2:ControlPort ;\n        lv2:index " << layout.levelPort()
                << " ;\n        lv2:symbol \"level\" ;\n        lv2:name \"Level\" ;\n"
                << "        lv2:default 0.0 ;\n        lv2:minimum 0.0 ;\n        lv2:maximum 1.0\n    ]";
            ports.push_back(out.str());
        }
    }

    char text[kTextCapacity] = {};
    effect->getProductString(text);
    std::ostringstream plugin;
    plugin << kPrefixes << "<" << uri << ">\n    a lv2:Plugin , doap:Project ;\n    doap:name "
           << quoted((std::string(text) + (layout.inputs == 1 ? " Mono" : " Stereo")).c_str()) << " ;\n";
    effect->getVendorString(text);
    plugin << "    doap:maintainer [ foaf:name " << quoted(text) << " ] ;\n"
           << "    lv2:minorVersion 0 ;\n    lv2:microVersion " << effect->getVendorVersion() << " ;\n"
           << "    lv2:optionalFeature urid:map , lv2:hardRTCapable ;\n"
           << "    lv2:extensionData state:interface ;\n    ui:ui <" << uiUri << "> ;\n    lv2:port\n";
    // Ports are separated by commas and the last one ends the statement with a period.
    for (std::size_t i = 0; i < ports.size(); ++i) plugin << ports[i] << (i + 1 < ports.size() ? " ,\n" : " .\n");

    // The factory slots: the sound values of each, as the first program holds them.
    const EffectDescription& desc = effect->description();
    std::ostringstream manifest, presets;
    manifest << kPrefixes << "<" << uri << ">\n    a lv2:Plugin ;\n    lv2:binary <" << deliverable
             << ".so> ;\n    rdfs:seeAlso <" << deliverable << ".ttl> .\n";
    // The editor reaches the effect through the DSP instance, so the UI needs instance access.
    manifest << "\n<" << uiUri << ">\n    a ui:X11UI ;\n    ui:binary <" << deliverable << "_ui.so> ;\n"
             << "    lv2:requiredFeature ui:parent , <http://lv2plug.in/ns/ext/instance-access> ;\n"
             << "    lv2:optionalFeature ui:resize , ui:noUserResize , ui:idleInterface ;\n"
             << "    lv2:extensionData ui:idleInterface .\n";
    presets << kPrefixes;
    for (int k = 0; k < kSlotCount; ++k) {
        // One preset per slot, numbered from 1 in both URI and label.
        const std::string presetUri = uri + ":preset:" + std::to_string(k + 1);
        const std::string label = "\"Slot " + std::to_string(k + 1) + "\"";
        manifest << "\n<" << presetUri << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << uri
                 << "> ;\n    rdfs:label " << label << " ;\n    rdfs:seeAlso <presets.ttl> .\n";
        presets << "<" << presetUri << ">\n    a pset:Preset ;\n    lv2:appliesTo <" << uri << "> ;\n    rdfs:label "
                << label << " ;\n    lv2:port";
        bool first = true;
        // Each morph entry whose parameter has a control port gives that port the slot's stored
        // field value; morph parameters without a port are left out.
        for (int m = 0; m < desc.morphCount; ++m) {
            for (int c = 0; c < layout.controlCount; ++c) {
                if (layout.controlParam[c] != desc.morph[m].param) continue;
                const float value = readField(effect->workSlot(k), desc.morph[m].slot);
                presets << (first ? " " : " ,\n        ") << "[ lv2:symbol \"" << symbols[static_cast<std::size_t>(c)]
                        << "\" ; pset:value " << decimal(value) << " ]";
                first = false;
            }
        }
        presets << " .\n\n";
    }

    // All three files are written into the bundle directory, which must already exist; any failed
    // write exits with status 1.
    writeFile(bundle + "/manifest.ttl", manifest.str());
    writeFile(bundle + "/" + deliverable + ".ttl", plugin.str());
    writeFile(bundle + "/presets.ttl", presets.str());
    return 0;
}
