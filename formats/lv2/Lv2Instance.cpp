/*
 * Drives the built effect through its VST 2 interface on behalf of an LV2 host. create builds the
 * effect, fixes the port layout from it, maps the URIs and sets the instance as the effect's user
 * so answerEffect can reach it; connectPort then stores buffer pointers by layout index. Each run
 * reads the block's time:Position events into the time record, applies the controls the host
 * changed and processes the block, and activate applies controls before resuming. State is the
 * effect's bank chunk: restore loads it and sets controlsRestored, so the next applyControls takes
 * the host's port values as already seen instead of applying them.
 */
#include "formats/lv2/Lv2Instance.h"

#include <lv2/atom/util.h>
#include <lv2/time/time.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "formats/effect_factory.h"

namespace orv::lv2 {

namespace {

// The key under which save stores the bank chunk and restore looks it up; it is mapped with the
// other URIs in mapUris.
constexpr char kBankPropertyUri[] = "urn:orv:state:bank";
// Nothing in the effects depends on the announced block size; this is what they are told.
constexpr vst2::int32 kAnnouncedBlockSize = 4096;

// The effect calls its host for the version, the time and (from its editor, on the UI
// thread) automation; the instance stands behind the record's `user` field once the effect
// exists (during construction nothing is known).
vst2::intptr answerEffect(vst2::AEffect* aeffect, vst2::int32 opcode, vst2::int32 index, vst2::intptr, void*,
                          float opt) {
    // Automation and time queries reach the instance through the record's user field; the version
    // query answers 2400 and every other opcode answers 0.
    switch (opcode) {
    case vst2::audioMasterAutomate:
        if (auto* instance = aeffect ? static_cast<Lv2Instance*>(aeffect->user) : nullptr)
            instance->parameterAutomated(index, opt);
        return 0;
    case vst2::audioMasterVersion:
        return 2400;
    case vst2::audioMasterGetTime: {
        const auto* instance = aeffect ? static_cast<const Lv2Instance*>(aeffect->user) : nullptr;
        // The record's address goes back to the effect as an intptr; 0 tells it no time is known,
        // since timeInfo answers null until a valid tempo or signature has arrived.
        return instance ? reinterpret_cast<vst2::intptr>(instance->timeInfo()) : 0;
    }
    default:
        return 0;
    }
}

// Walks the null-terminated feature array; a null array or an absent URI answers null.
const void* featureData(const LV2_Feature* const* features, const char* uri) {
    for (; features && *features; ++features)
        if (!std::strcmp((*features)->URI, uri)) return (*features)->data;
    return nullptr;
}

// A signature figure a VST 2 time record can carry: positive, finite and whole-numbered.
bool signatureFigure(double x, vst2::int32& figure) {
    // The range is 1 to 65536 and values are rounded to the nearest whole number: 3.0 gives 3, 6.7
    // gives 7, while 0.5, NaN or infinity are refused.
    if (!std::isfinite(x) || x < 1.0 || x > 65536.0) return false;
    figure = static_cast<vst2::int32>(std::lround(x));
    return true;
}

}  // namespace

Lv2Instance* Lv2Instance::create(double sampleRate, const LV2_Feature* const* features) {
    const float rate = static_cast<float>(sampleRate);
    // The rate is checked as a double and again as a float, so NaN fails the first test and a
    // finite double too large for a float, such as 1e300, fails the second.
    if (!(sampleRate > 0.0) || !std::isfinite(rate)) return nullptr;
    AudioEffect* built = buildEffect(answerEffect);
    auto* effect = dynamic_cast<myProgramEffect*>(built);
    // Only a myProgramEffect can be driven here; anything else that was built is released through
    // its own effClose dispatch.
    if (!effect) {
        if (built) built->getAeffect()->dispatcher(built->getAeffect(), vst2::effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }
    auto* instance = new (std::nothrow) Lv2Instance;
    if (!instance) {
        effect->getAeffect()->dispatcher(effect->getAeffect(), vst2::effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }
    // The layout is taken before lastSeen is filled; lastSeen starts at the effect's current
    // values, so ports the host leaves at those values change nothing at the first applyControls.
    instance->effect = effect;
    instance->fillEditorLink();
    instance->layout = portLayoutOf(*effect);
    for (int c = 0; c < instance->layout.controlCount; ++c)
        instance->lastSeen[c] = effect->getParameter(instance->layout.controlParam[c]);
    // NaN marks no pending panel write, and since NaN never compares equal, no port value can
    // match it.
    for (std::atomic<float>& wrote : instance->panelWrote) wrote.store(NAN, std::memory_order_relaxed);
    instance->mapUris(static_cast<LV2_URID_Map*>(const_cast<void*>(featureData(features, LV2_URID__map))));
    vst2::AEffect* aeffect = effect->getAeffect();
    // user is set before the sample rate and block size are sent, so any host query those calls
    // raise already reaches the instance.
    aeffect->user = instance;
    aeffect->dispatcher(aeffect, vst2::effSetSampleRate, 0, 0, nullptr, rate);
    aeffect->dispatcher(aeffect, vst2::effSetBlockSize, 0, kAnnouncedBlockSize, nullptr, 0.0f);
    return instance;
}

Lv2Instance::~Lv2Instance() {
    // The instance owns the effect and releases it through effClose when destroyed.
    vst2::AEffect* aeffect = effect->getAeffect();
    aeffect->dispatcher(aeffect, vst2::effClose, 0, 0, nullptr, 0.0f);
}

void Lv2Instance::mapUris(LV2_URID_Map* map) {
    // Without a map or its function hasMap stays false: the time port is then ignored and save and
    // restore answer LV2_STATE_ERR_NO_FEATURE.
    if (!map || !map->map) return;
    hasMap = true;
    auto m = [map](const char* u) { return map->map(map->handle, u); };
    uri.atomBlank = m(LV2_ATOM__Blank);
    uri.atomObject = m(LV2_ATOM__Object);
    uri.atomFloat = m(LV2_ATOM__Float);
    uri.atomDouble = m(LV2_ATOM__Double);
    uri.atomInt = m(LV2_ATOM__Int);
    uri.atomLong = m(LV2_ATOM__Long);
    uri.atomChunk = m(LV2_ATOM__Chunk);
    uri.timePosition = m(LV2_TIME__Position);
    uri.beatsPerMinute = m(LV2_TIME__beatsPerMinute);
    uri.beatsPerBar = m(LV2_TIME__beatsPerBar);
    uri.beatUnit = m(LV2_TIME__beatUnit);
    uri.bankProperty = m(kBankPropertyUri);
}

void Lv2Instance::connectPort(std::uint32_t port, void* data) {
    // Ranges by example, stereo with 3 controls: inputs 0 and 1, outputs 2 and 3, time 4, controls
    // 5 to 7, level 8; in mono everything moves down one. Ports past the level port are ignored.
    if (port < layout.firstOutput()) {
        audioIn[port] = static_cast<const float*>(data);
    } else if (port < layout.timePort()) {
        audioOut[port - layout.firstOutput()] = static_cast<float*>(data);
    } else if (port == layout.timePort()) {
        timeSequence = static_cast<const LV2_Atom_Sequence*>(data);
    } else if (port < layout.levelPort()) {
        control[port - layout.firstControl()] = static_cast<const float*>(data);
    } else if (port == layout.levelPort()) {
        level = static_cast<float*>(data);
    }
}

void Lv2Instance::adoptControlsAsSeen() {
    for (int c = 0; c < layout.controlCount; ++c)
        if (control[c] && std::isfinite(*control[c])) lastSeen[c] = *control[c];
    for (std::atomic<float>& wrote : panelWrote) wrote.store(NAN, std::memory_order_relaxed);
    // Pending panel writes are dropped as well, since the restored state supersedes them.
    controlsRestored = false;
}

void Lv2Instance::applyControls() {
    // The flag set by restore is consumed here, once, before the comparison below.
    if (controlsRestored) adoptControlsAsSeen();
    // A control is applied only when the host changed it: values the plug-in changes itself
    // (morphs, the slider, the preset selector, the editor) stay until the host moves the port.
    for (int c = 0; c < layout.controlCount; ++c) {
        if (!control[c]) continue;
        const float value = *control[c];
        // A non-finite value is skipped without updating lastSeen, so the next finite value is
        // still compared with the last good one.
        if (!std::isfinite(value) || value == lastSeen[c]) continue;
        lastSeen[c] = value;
        float wrote = panelWrote[c].load(std::memory_order_acquire);
        // The host playing back the panel's own write, e.g. the panel wrote 0.25 and the port now
        // reads 0.25: the exchange returns the slot to NaN and the value, already in effect, is
        // not set again.
        if (value == wrote && panelWrote[c].compare_exchange_strong(wrote, NAN, std::memory_order_acq_rel)) continue;
        // A change of the host's own: an earlier panel value it may still echo is history.
        panelWrote[c].compare_exchange_strong(wrote, NAN, std::memory_order_acq_rel);
        effect->setParameter(layout.controlParam[c], value);
    }
}

void Lv2Instance::activate() {
    // Values set before the start are in place when the effect resumes, as with a VST 2 host.
    applyControls();
    vst2::AEffect* aeffect = effect->getAeffect();
    // effMainsChanged with 1 resumes the effect; deactivate sends 0 to suspend it.
    aeffect->dispatcher(aeffect, vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
}

void Lv2Instance::deactivate() {
    vst2::AEffect* aeffect = effect->getAeffect();
    aeffect->dispatcher(aeffect, vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
}

bool Lv2Instance::readNumber(const LV2_Atom* atom, double& value) const {
    if (!atom) return false;
    // Each type is taken only when its body is large enough; Int and Long are widened to double. A
    // null atom or any other type answers false and leaves value untouched.
    if (atom->type == uri.atomFloat && atom->size >= sizeof(float))
        value = reinterpret_cast<const LV2_Atom_Float*>(atom)->body;
    else if (atom->type == uri.atomDouble && atom->size >= sizeof(double))
        value = reinterpret_cast<const LV2_Atom_Double*>(atom)->body;
    else if (atom->type == uri.atomInt && atom->size >= sizeof(int32_t))
        value = reinterpret_cast<const LV2_Atom_Int*>(atom)->body;
    else if (atom->type == uri.atomLong && atom->size >= sizeof(int64_t))
        value = static_cast<double>(reinterpret_cast<const LV2_Atom_Long*>(atom)->body);
    else
        return false;
    return true;
}

void Lv2Instance::readPosition(const LV2_Atom_Object* position) {
    const LV2_Atom* bpm = nullptr;
    const LV2_Atom* perBar = nullptr;
    const LV2_Atom* unit = nullptr;
    // Keys absent from the object leave their pointers null, which readNumber refuses; the 0 ends
    // the key list.
    lv2_atom_object_get(position, uri.beatsPerMinute, &bpm, uri.beatsPerBar, &perBar, uri.beatUnit, &unit, 0);
    double x = 0.0;
    // A tempo or signature that is not positive and finite keeps the last valid one.
    if (readNumber(bpm, x) && std::isfinite(x) && x > 0.0) {
        time.tempo = x;
        time.flags |= vst2::kVstTempoValid;
        timeKnown = true;
    }
    vst2::int32 upper = 0;
    vst2::int32 lower = 0;
    // Numerator and denominator are set only together, so a position carrying only beatsPerBar
    // leaves the signature as it was.
    if (readNumber(perBar, x) && signatureFigure(x, upper) &&
        readNumber(unit, x) && signatureFigure(x, lower)) {
        time.timeSigNumerator = upper;
        time.timeSigDenominator = lower;
        time.flags |= vst2::kVstTimeSigValid;
        timeKnown = true;
    }
}

void Lv2Instance::readTimePort() {
    if (!hasMap || !timeSequence) return;
    // Events are read in order at the start of the block, so the last valid position in the block
    // wins for the whole block.
    LV2_ATOM_SEQUENCE_FOREACH (timeSequence, event) {
        const LV2_Atom& body = event->body;
        // Both Object and Blank atoms can carry a time:Position object.
        if (body.type != uri.atomObject && body.type != uri.atomBlank) continue;
        const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&body);
        if (object->body.otype == uri.timePosition) readPosition(object);
    }
}

void Lv2Instance::run(std::uint32_t frames) {
    // The frame count is passed as a 32-bit signed count, so counts above INT_MAX are not
    // processed.
    if (frames == 0 || frames > static_cast<std::uint32_t>(INT_MAX)) return;
    // Only as many inputs as the layout declares must be connected; both outputs always must be.
    for (int i = 0; i < layout.inputs; ++i)
        if (!audioIn[i]) return;
    if (!audioOut[0] || !audioOut[1]) return;
    readTimePort();
    applyControls();
    // The effect reads its inputs and writes its outputs sample by sample, so an output
    // may be the very buffer of an input.
    float* inputs[2] = {const_cast<float*>(audioIn[0]), const_cast<float*>(audioIn[1])};
    effect->processReplacing(inputs, audioOut, static_cast<vst2::int32>(frames));
    // The meter port is optional; when connected it gets the effect's level after the block.
    if (level) *level = effect->getVu();
}

bool Lv2Instance::acceptedBankSize(std::size_t size) const {
    // Accepted sizes are the program count times the current record size, or times the previous
    // description's record size when that is nonzero; e.g. 16 programs of 200-byte records make
    // 3200 bytes.
    const std::size_t programs = static_cast<std::size_t>(effect->getNumPrograms());
    const std::size_t earlier = effect->description().previous.recordSize;
    return size == programs * static_cast<std::size_t>(effect->recordSize()) ||
           (earlier != 0 && size == programs * earlier);
}

LV2_State_Status Lv2Instance::save(LV2_State_Store_Function store, LV2_State_Handle handle) {
    if (!hasMap) return LV2_STATE_ERR_NO_FEATURE;
    if (!store) return LV2_STATE_ERR_UNKNOWN;
    void* bank = nullptr;
    // The false argument asks getChunk for the whole bank rather than one program.
    const vst2::int32 size = effect->getChunk(&bank, false);
    if (size <= 0 || !bank) return LV2_STATE_ERR_UNKNOWN;
    // Stored as plain and portable data, so the host may copy it and write it out as it likes.
    return store(handle, uri.bankProperty, bank, static_cast<std::size_t>(size), uri.atomChunk,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2Instance::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle) {
    if (!hasMap) return LV2_STATE_ERR_NO_FEATURE;
    if (!retrieve) return LV2_STATE_ERR_UNKNOWN;
    std::size_t size = 0;
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    const void* bank = retrieve(handle, uri.bankProperty, &size, &type, &flags);
    // The type is checked before the size, so a property of another type is refused even when its
    // size would fit.
    if (!bank) return LV2_STATE_ERR_NO_PROPERTY;
    if (type != uri.atomChunk) return LV2_STATE_ERR_BAD_TYPE;
    // The size says whether this is a bank of ours; the effect's loader then checks the rest.
    if (!acceptedBankSize(size)) return LV2_STATE_ERR_UNKNOWN;
    // The size passed is one of the accepted bank sizes, so it fits the 32-bit count.
    effect->setChunk(const_cast<void*>(bank), static_cast<vst2::int32>(size), false);
    // Marks the host's current port values to be adopted by the next applyControls rather than
    // applied over the restored bank.
    controlsRestored = true;
    return LV2_STATE_SUCCESS;
}

}  // namespace orv::lv2
