// Windows BMP files, the format of the picture resources, so that a Windows build can
// carry the same bytes as BITMAP resources.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "gui/draw/Bitmap.h"

namespace orv {

// Reads an uncompressed 24- or 32-bit BMP (bottom-up or top-down; BI_RGB, or BI_BITFIELDS
// with the usual byte masks). The fourth byte of a 32-bit pixel is its alpha, unless every
// pixel has alpha 0 (files that leave the byte unused), in which case the image is opaque.
// Any other, truncated or inconsistent input gives null; nothing is read out of bounds.
std::unique_ptr<Bitmap> decodeBmp(const unsigned char* data, std::size_t size);

enum class BmpFormat {
    Rgb24,   // opaque pictures
    Bgra32,  // pictures with transparency: the same 32-bit bottom-up pixel block an icon carries
};

// Writes a bottom-up BMP with a 40-byte info header; Bgra32 stores each pixel's alpha
// (255 where the bitmap has no alpha plane).
std::vector<unsigned char> encodeBmp(const Bitmap& bitmap, BmpFormat format);

}  // namespace orv
