// Writing pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>

namespace orvfx {

// Writes width x height pixels (0x00RRGGBB, top row first) as an 8-bit RGB PNG; answers
// false with `error` set when it cannot.
bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, std::string& error);

}  // namespace orvfx
