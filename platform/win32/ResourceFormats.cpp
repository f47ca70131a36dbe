/*
 * Converts between Windows picture layouts and BMP files. Each conversion reads the 40-byte info
 * header into InfoHeader, checks it, and works out from it where the pixels start and how many
 * bytes they take. Multi-byte fields are little-endian and go through read16/read32 and
 * write16/write32. Every result is a new vector, and an empty vector means the input was refused.
 */
#include "platform/win32/ResourceFormats.h"

#include <cstring>

namespace orv::platform::win32 {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint32_t read32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void write32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void write16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// The fields of an info header that decide where the pixels start and how many bytes they take.
struct InfoHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;

    std::size_t tableSize() const {
        // A 40-byte header with bitfields compression is followed by three 4-byte colour masks;
        // larger headers hold the masks inside themselves.
        if (compression == kBiBitfields && headerSize == kInfoHeaderSize) return 12;
        // At 8 bits or fewer a palette follows, with coloursUsed entries, or 2^bitCount entries
        // when coloursUsed is zero, at 4 bytes each. So 8 bits with coloursUsed 0 gives 1024
        // bytes.
        if (bitCount <= 8) return 4u * (coloursUsed ? coloursUsed : 1u << bitCount);
        return 4u * coloursUsed;
    }
    // Rows are padded to whole 32-bit words: a width of 10 at 24 bits is 240 bits, rounded up to
    // 256, so each row takes 32 bytes.
    std::size_t rowBytes() const { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }
};

bool readInfoHeader(const unsigned char* p, std::size_t size, InfoHeader& h) {
    if (!p || size < kInfoHeaderSize) return false;
    h.headerSize = read32(p);
    if (h.headerSize < kInfoHeaderSize || h.headerSize > size) return false;
    h.width = static_cast<std::int32_t>(read32(p + 4));
    h.height = static_cast<std::int32_t>(read32(p + 8));
    h.bitCount = read16(p + 14);
    h.compression = read32(p + 16);
    h.coloursUsed = read32(p + 32);
    // Planes must be 1, the width must run from 1 to 32768, and the height must be non-zero within
    // ±32768, where a negative height means rows run top-down. At most 256 palette entries are
    // allowed. A width of at least 1 keeps rowBytes above zero for the divisions below.
    if (read16(p + 12) != 1 || h.width <= 0 || h.width > 0x8000 || h.height == 0 || h.height < -0x8000 ||
        h.height > 0x8000 || h.coloursUsed > 256)
        return false;
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    return h.compression == kBiRgb || h.compression == kBiBitfields;
}

Bytes withFileHeader(const unsigned char* dib, std::size_t size, std::size_t pixelOffset) {
    Bytes file(kFileHeaderSize + size);
    file[0] = 'B';
    // The reserved bytes 6 to 9 stay zero from the vector's initialisation. Offset 2 holds the
    // whole file size, and offset 10 holds where the pixels start, counted from the file's first
    // byte.
    file[1] = 'M';
    write32(&file[2], static_cast<std::uint32_t>(file.size()));
    write32(&file[10], static_cast<std::uint32_t>(kFileHeaderSize + pixelOffset));
    std::memcpy(file.data() + kFileHeaderSize, dib, size);
    return file;
}

}  // namespace

Bytes bmpFileFromDib(const unsigned char* dib, std::size_t size) {
    InfoHeader h;
    if (!readInfoHeader(dib, size, h)) return {};
    const std::size_t pixelOffset = h.headerSize + h.tableSize();
    const std::size_t rows = static_cast<std::size_t>(h.height < 0 ? -h.height : h.height);
    // The bytes after the table are divided by the row size rather than rows being multiplied by
    // it, so a large height cannot overflow the check.
    if (pixelOffset > size || (size - pixelOffset) / h.rowBytes() < rows) return {};
    return withFileHeader(dib, size, pixelOffset);
}

Bytes bmpFileFromIconImage(const unsigned char* image, std::size_t size) {
    InfoHeader h;
    if (!readInfoHeader(image, size, h) || h.bitCount != 32 || h.compression != kBiRgb || h.height <= 0 ||
        h.height % 2 != 0 || h.headerSize != kInfoHeaderSize)
        return {};
    // An icon image's header height counts picture and mask together, so a 16x16 image arrives
    // with height 32. That gives 16 rows of 64 bytes, 1024 pixel bytes, and the mask after them is
    // left out.
    const std::size_t rows = static_cast<std::size_t>(h.height / 2);
    const std::size_t pixelBytes = rows * h.rowBytes();
    if (size - kInfoHeaderSize < pixelBytes) return {};
    Bytes file = withFileHeader(image, kInfoHeaderSize + pixelBytes, kInfoHeaderSize);
    unsigned char* info = file.data() + kFileHeaderSize;
    // The copied header gets the picture's own height at offset 8 and its pixel byte count at
    // offset 20.
    write32(info + 8, static_cast<std::uint32_t>(rows));
    write32(info + 20, static_cast<std::uint32_t>(pixelBytes));
    return file;
}

Bytes iconImageFromBmpFile(const unsigned char* bmp, std::size_t size) {
    if (!bmp || size < kFileHeaderSize + kInfoHeaderSize || bmp[0] != 'B' || bmp[1] != 'M') return {};
    const unsigned char* dib = bmp + kFileHeaderSize;
    InfoHeader h;
    if (!readInfoHeader(dib, size - kFileHeaderSize, h) || h.headerSize != kInfoHeaderSize || h.bitCount != 32 ||
        h.compression != kBiRgb || h.height <= 0 || h.coloursUsed != 0)
        return {};
    const std::size_t pixelOffset = read32(bmp + 10);
    const std::size_t rows = static_cast<std::size_t>(h.height);
    const std::size_t pixelBytes = rows * h.rowBytes();
    if (pixelOffset < kFileHeaderSize + kInfoHeaderSize || pixelOffset > size || size - pixelOffset < pixelBytes)
        return {};
    // The mask has one bit per pixel, with rows padded to 32 bits. A width of 16 gives 4 bytes a
    // row, so a 16x16 image takes 40 + 1024 + 64 = 1128 bytes.
    const std::size_t maskRowBytes = ((static_cast<std::size_t>(h.width) + 31) / 32) * 4;
    Bytes image(kInfoHeaderSize + pixelBytes + rows * maskRowBytes, 0);
    std::memcpy(image.data(), dib, kInfoHeaderSize);
    write32(&image[8], static_cast<std::uint32_t>(2 * rows));
    write32(&image[20], static_cast<std::uint32_t>(pixelBytes + rows * maskRowBytes));
    std::memcpy(image.data() + kInfoHeaderSize, bmp + pixelOffset, pixelBytes);
    return image;
}

Bytes icoFileFromBmpFile(const unsigned char* bmp, std::size_t size) {
    const Bytes image = iconImageFromBmpFile(bmp, size);
    if (image.empty()) return {};
    const std::int32_t width = static_cast<std::int32_t>(read32(&image[4]));
    // The image header holds the doubled height, so it is halved back for the directory entry.
    const std::int32_t height = static_cast<std::int32_t>(read32(&image[8])) / 2;
    constexpr std::size_t kDirSize = 6 + 16;
    Bytes ico(kDirSize + image.size(), 0);
    write16(&ico[2], 1);  // an icon, not a cursor
    write16(&ico[4], 1);  // one image
    // A directory entry stores 256 as 0 in its one-byte size fields.
    ico[6] = static_cast<unsigned char>(width >= 256 ? 0 : width);
    ico[7] = static_cast<unsigned char>(height >= 256 ? 0 : height);
    write16(&ico[10], 1);   // planes
    write16(&ico[12], 32);  // bits per pixel
    write32(&ico[14], static_cast<std::uint32_t>(image.size()));
    // The single image follows the 6-byte directory header and its one 16-byte entry, so it starts
    // at offset 22.
    write32(&ico[18], static_cast<std::uint32_t>(kDirSize));
    std::memcpy(ico.data() + kDirSize, image.data(), image.size());
    return ico;
}

int iconIdFromGroup(const unsigned char* group, std::size_t groupSize, int size) {
    constexpr std::size_t kGroupHeader = 6;
    constexpr std::size_t kGroupEntry = 14;
    if (!group || groupSize < kGroupHeader || read16(group) != 0 || read16(group + 2) != 1) return -1;
    const std::size_t count = read16(group + 4);
    // The group header holds a reserved 0, then type 1, then the entry count. The size check
    // divides, so a large count cannot overflow.
    if (count == 0 || (groupSize - kGroupHeader) / kGroupEntry < count) return -1;
    int chosen = -1;
    int chosenDepth = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* e = group + kGroupHeader + i * kGroupEntry;
        const int w = e[0] ? e[0] : 256;
        const int h = e[1] ? e[1] : 256;
        // Each entry has width and height bytes (0 meaning 256), the bit depth at offset 6 and the
        // resource number at offset 12.
        const int depth = read16(e + 6);
        // Only a strictly deeper match replaces the current one, so among equally deep matches the
        // first listed is kept. For example, 16x16 at 8 bits (number 5), 16x16 at 32 bits (number
        // 6) and 32x32 (number 7) give 6 for size 16.
        if (w == size && h == size && depth > chosenDepth) {
            chosen = read16(e + 12);
            chosenDepth = depth;
        }
    }
    return chosen >= 0 ? chosen : read16(group + kGroupHeader + 12);
}

}  // namespace orv::platform::win32
