// Colours as 0x00RRGGBB, the pixel format of every surface.
#pragma once

#include <cstdint>

namespace orv {

using Colour = std::uint32_t;

constexpr Colour rgb(unsigned r, unsigned g, unsigned b) {
    return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned redOf(Colour c) { return (c >> 16) & 0xFFu; }
constexpr unsigned greenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(Colour c) { return c & 0xFFu; }

// The panel colours used by every control.
constexpr Colour kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr Colour kBlack = rgb(0x00, 0x00, 0x00);
constexpr Colour kPaleCream = rgb(0xFF, 0xEE, 0xCC);
constexpr Colour kPaleBlue = rgb(0xCC, 0xEE, 0xFF);

}  // namespace orv
