/*
 * Derives the port layout from the effect's parameter names: each parameter with a non-blank name,
 * up to kMaxControls, gets a control port in parameter order.
 */
#include "formats/lv2/PortLayout.h"

#include <cstring>

namespace orv::lv2 {

void trimmedParameterName(AudioEffect& effect, int index, char* text) {
    text[0] = '\0';
    effect.getParameterName(index, text);
    // Terminates the text even when the effect filled the whole buffer.
    text[kTextCapacity - 1] = '\0';
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
}

PortLayout portLayoutOf(AudioEffect& effect) {
    PortLayout layout;
    layout.inputs = effect.getAeffect()->numInputs;
    const int params = effect.getAeffect()->numParams;
    for (int p = 0; p < params && layout.controlCount < kMaxControls; ++p) {
        char name[kTextCapacity];
        trimmedParameterName(effect, p, name);
        const char* first = name;
        while (*first == ' ') ++first;
        if (*first) layout.controlParam[layout.controlCount++] = p;
    }
    return layout;
}

}  // namespace orv::lv2
