// The byte layouts in which Windows libraries carry pictures, and their conversion to and
// from the BMP file the picture decoder reads. Portable code: the Windows resource loader
// uses it at run time, and a build-time tool on Linux uses it to write the icon files
// that the resource compiler takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::platform::win32 {

using Bytes = std::vector<unsigned char>;

// A BITMAP resource is a BMP file without its 14-byte file header. Answers the BMP file
// (header put back in front), or nothing when the bytes are no device-independent bitmap.
Bytes bmpFileFromDib(const unsigned char* dib, std::size_t size);

// The picture of one ICON image (an info header with the height of picture and mask
// together, the 32-bit pixel block, the 1-bit mask): the 32-bit BMP file of the picture
// alone, its alpha kept. Nothing for other depths or damaged bytes.
Bytes bmpFileFromIconImage(const unsigned char* image, std::size_t size);

// The reverse, for the resource compiler: a 32-bit BMP file (bottom-up, 40-byte info
// header) as one ICON image: height doubled in the header and an all-visible mask after
// the pixels (alpha decides). Nothing for any other input.
Bytes iconImageFromBmpFile(const unsigned char* bmp, std::size_t size);

// An .ico file holding the one image iconImageFromBmpFile makes.
Bytes icoFileFromBmpFile(const unsigned char* bmp, std::size_t size);

// The ICON resource number of the image a group icon lists for `size` x `size` pixels
// (the deepest one if there are several), or of its first image when none has that
// size; -1 for a damaged or empty group.
int iconIdFromGroup(const unsigned char* group, std::size_t groupSize, int size);

}  // namespace orv::platform::win32
