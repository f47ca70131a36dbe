// The value-text parsers of every build: what a user types into a value display, the
// texts the steppers move up and down, and the display of any value (NaN and infinities
// included), for the shared kinds and for each effect's own families, at every parameter
// index and beyond the list. Texts live in buffers of exactly the size the controls use.
//
// Input: family, parameter index, operation, modifier code, a value (4 bytes), then the
// text (at most 63 bytes are used).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "effects/helicor/HelicorParameters.h"
#include "effects/kamora/KamoraParameters.h"
#include "effects/scatra/ScatraParameters.h"
#include "effects/stratel/StratelParameters.h"
#include "presets/ValueKinds.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using namespace orvfuzz;
using orv::kValueTextSize;

// Family picks which set of functions parse, step and display call; StratelStereo and StratelMono
// reach the same Stratel functions with a channel count of 2 or 1.
enum Family { Shared, Helicor, StratelStereo, StratelMono, Scatra, Kamora, FamilyCount };
// StepUp and StepDown rewrite the text before it is checked, while Display and PanelText overwrite
// it with a value's display; PanelText differs from Display only for the two Stratel families.
enum Operation { Parse, StepUp, StepDown, Display, PanelText, OperationCount };

// Indexed by Family, this is each list's length; the index byte is reduced modulo the count plus 4
// and then shifted down by 2, so Scatra's 15 gives indexes -2 through 16.
constexpr int kParamCount[FamilyCount] = {6, 24, 21, 11, 15, 24};
const char* const kFamilyName[FamilyCount] = {"shared", "Helicor", "Stratel stereo", "Stratel mono", "Scatra",
                                              "Kamora"};

// Aborting makes libFuzzer record the input as a crash; the text printed must carry a closing
// zero, which is why checkTerminated passes a fixed string instead of the buffer.
[[noreturn]] void failText(int family, int index, const char* what, const char* text) {
    std::fprintf(stderr, "orv fuzz: %s parameter %d: %s \"%s\"\n", kFamilyName[family], index, what, text);
    std::abort();
}

// These are the two decibel kinds for shared indexes 2 and 3, chosen by index - 2.
const orv::DecibelKind kGains[] = {{-40.0, 0.0}, {-96.0, 12.0}};

// Every index outside 0 to 4, negative or past the list, falls to SwitchKind, so such indexes
// still run a parser.
float parseShared(int index, const char* text) {
    switch (index) {
    case 0:
        return orv::SecondsKind::parse(text);
    case 1:
        return orv::PercentKind::parse(text);
    case 2:
    case 3:
        return kGains[index - 2].parse(text);
    case 4:
        return orv::SliderKind::parse(text);
    default:
        return orv::SwitchKind::parse(text);
    }
}

// Only the seconds, percent and gain kinds step; any other index leaves the text as it was, so the
// checks that follow see the input text itself.
void stepShared(int index, char* text, bool up) {
    switch (index) {
    case 0:
        up ? orv::SecondsKind::stepUp(text) : orv::SecondsKind::stepDown(text);
        return;
    case 1:
        up ? orv::PercentKind::stepUp(text) : orv::PercentKind::stepDown(text);
        return;
    case 2:
    case 3:
        up ? kGains[index - 2].stepUp(text) : kGains[index - 2].stepDown(text);
        return;
    default:
        return;
    }
}

// As in parseShared, any index outside 0 to 4 displays through SwitchKind.
void displayShared(int index, float v, char* text) {
    switch (index) {
    case 0:
        return orv::SecondsKind::display(v, text);
    case 1:
        return orv::PercentKind::display(v, text);
    case 2:
    case 3:
        return kGains[index - 2].display(v, text);
    case 4:
        return orv::SliderKind::display(v, text);
    default:
        return orv::SwitchKind::display(v, text);
    }
}

// Effect families receive the index unchanged, negatives and those past the list included; the
// default case is Kamora, since the family is always reduced below FamilyCount.
float parse(int family, int index, const char* text) {
    switch (family) {
    case Shared:
        return parseShared(index, text);
    case Helicor:
        return orv::helicor::parseValueText(index, text);
    case StratelStereo:
        return orv::stratel::parseValueText(2, index, text);
    case StratelMono:
        return orv::stratel::parseValueText(1, index, text);
    case Scatra:
        return orv::scatra::parseValueText(index, text);
    default:
        return orv::kamora::parseValueText(index, text);
    }
}

void step(int family, int index, char* text, bool up) {
    switch (family) {
    case Shared:
        return stepShared(index, text, up);
    case Helicor:
        return orv::helicor::stepValueText(index, text, up);
    case StratelStereo:
        return orv::stratel::stepValueText(2, index, text, up);
    case StratelMono:
        return orv::stratel::stepValueText(1, index, text, up);
    case Scatra:
        return orv::scatra::stepValueText(index, text, up);
    default:
        return orv::kamora::stepValueText(index, text, up);
    }
}

void display(int family, int index, float v, char* text, bool panel) {
    switch (family) {
    case Shared:
        return displayShared(index, v, text);
    case Helicor:
        return orv::helicor::displayValue(index, v, text);
    case StratelStereo:
    case StratelMono: {
        const int channels = family == StratelStereo ? 2 : 1;
        return panel ? orv::stratel::panelText(channels, index, v, text)
                     : orv::stratel::displayValue(channels, index, v, text);
    }
    case Scatra:
        return orv::scatra::displayValue(index, v, text);
    default:
        return orv::kamora::displayValue(index, v, text);
    }
}

// Families whose parse rules promise a value within 0..1; the others (Helicor's and
// Kamora's unlimited families) promise a finite one.
bool parsesWithinUnit(int family) {
    return family == Shared || family == StratelStereo || family == StratelMono || family == Scatra;
}

// The finiteness test comes first, so a NaN is reported as not finite and not as outside 0..1.
void checkParsed(int family, int index, const char* text) {
    const float v = parse(family, index, text);
    if (!std::isfinite(v)) failText(family, index, "parses to a value that is not finite:", text);
    if (parsesWithinUnit(family) && !(v >= 0.0f && v <= 1.0f))
        failText(family, index, "parses outside 0..1:", text);
}

// The whole buffer is searched, so a text fails only if no byte within kValueTextSize is zero.
void checkTerminated(int family, int index, const char* text, const char* what) {
    if (!std::memchr(text, 0, kValueTextSize)) failText(family, index, what, "(no closing zero)");
}

// Writing index + 2 cancels the target's shift of -2, which holds for every in-list index because
// it stays below the count plus 4; the modifier byte is 0, the float's bits go low byte first, and
// the text has no closing zero.
Bytes makeInput(int family, int index, int operation, float value, const std::string& text) {
    Bytes input{static_cast<std::uint8_t>(family), static_cast<std::uint8_t>(index + 2),
                static_cast<std::uint8_t>(operation), 0};
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) input.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    input.insert(input.end(), text.begin(), text.end());
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const int family = in.byte() % FamilyCount;
    // Two indexes below the list and two above it.
    const int index = static_cast<int>(in.byte() % (kParamCount[family] + 4)) - 2;
    const int operation = in.byte() % OperationCount;
    // The modifier code is global and is set before any parser runs, so stepping and parsing see
    // it; it is reset to zero at the end.
    const std::uint8_t modifiers[] = {0, orv::kModifierShift, orv::kModifierCtrl, orv::kModifierShiftCtrl};
    orv::setModifierCode(modifiers[in.byte() % 4]);
    // Any bit pattern is possible here, NaN and infinities included, and only the display
    // operations use it.
    const float value = in.rawFloat();

    // Exactly the controls' buffer size, so a write past it is caught.
    std::unique_ptr<char[]> text(new char[kValueTextSize]);
    // Zeroing first and taking at most kValueTextSize - 1 bytes keeps the last byte zero, and any
    // bytes that take leaves unwritten also stay zero.
    std::memset(text.get(), 0, kValueTextSize);
    in.take(text.get(), kValueTextSize - 1);

    switch (operation) {
    // Parse needs no termination check, because the buffer was built with a closing zero.
    case Parse:
        checkParsed(family, index, text.get());
        break;
    case StepUp:
    case StepDown:
        step(family, index, text.get(), operation == StepUp);
        checkTerminated(family, index, text.get(), "a stepped text");
        checkParsed(family, index, text.get());
        break;
    // Whatever a display writes must parse back under the same family's rules, so displaying a NaN
    // must not yield a text that parses outside 0..1.
    default:
        display(family, index, value, text.get(), operation == PanelText);
        checkTerminated(family, index, text.get(), "a displayed value");
        checkParsed(family, index, text.get());
        break;
    }
    // Without this reset the code would carry into the next input run in the same process.
    orv::setModifierCode(0);
    return 0;
}

std::vector<Bytes> orvfuzz::seedInputs() {
    const char* const texts[] = {"    0", "  12", " 100", " 0.23", "-12.1", "-96 dB", "-\xB0", "30.0 s",
                                 "1e308", "-1e308", "nan", "inf", "0x1p3", "  20000 Hz", "on", "off",
                                 "1/4", "", "+", "-", ".", "1e-320", "99999999999999999999"};
    std::vector<Bytes> seeds;
    // Each text is chosen as entry (family + index + operation) % 23; for example, family 1, index
    // 2 and operation 3 take entry 6.
    for (int family = 0; family < FamilyCount; ++family)
        for (int index = 0; index < kParamCount[family]; ++index)
            for (int operation = 0; operation < OperationCount; ++operation)
                seeds.push_back(makeInput(family, index, operation, 0.37f, texts[(family + index + operation) % 23]));
    // This runs every text through Kamora index 5 as a parse.
    for (const char* text : texts) seeds.push_back(makeInput(Kamora, 5, Parse, 0.0f, text));
    // Past findings: numbers near the largest double once parsed to infinite values
    // (Kamora's master and damping values, Helicor's transpositions).
    for (int family = 0; family < FamilyCount; ++family)
        for (int index = 0; index < kParamCount[family]; ++index)
            for (const char* huge : {"1e308", "-1e308p!"}) seeds.push_back(makeInput(family, index, Parse, 0.0f, huge));
    // With 101 in-list indexes this gives 505 + 23 + 202 = 730 seeds.
    return seeds;
}
