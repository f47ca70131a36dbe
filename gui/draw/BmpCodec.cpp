/*
 * Converts between BMP file bytes and Bitmap. decodeBmp checks the headers against the buffer size
 * and known limits before allocating, maps each channel by a byte shift, reads rows in file order
 * into top-first image rows, and makes a second pass for alpha only when some pixel has nonzero
 * alpha. encodeBmp writes the fixed 14- and 40-byte headers, then the rows bottom-up with each row
 * padded to a multiple of four bytes.
 */
#include "gui/draw/BmpCodec.h"

#include <cstdint>

namespace orv {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgbCompression = 0;
constexpr std::uint32_t kBitfieldsCompression = 3;
// Larger pictures than this are not resources of ours; refusing them bounds the allocation.
constexpr std::int64_t kMaxSide = 16384;

// All BMP fields are little-endian, read byte by byte so alignment and host byte order do not
// matter.
std::uint32_t read16(const unsigned char* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t read32(const unsigned char* p) {
    return p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

struct Masks {
    std::uint32_t red = 0x00FF0000u, green = 0x0000FF00u, blue = 0x000000FFu, alpha = 0xFF000000u;
};

// Bit-field masks are accepted only where each channel is one whole byte, which covers
// every 32-bit BMP writer in practice and keeps decoding a plain byte shuffle.
bool byteShift(std::uint32_t mask, unsigned& shift) {
    // Accepts only a mask of one whole byte: 0x0000FF00 gives shift 8, while 0x00FFFF00 is
    // refused.
    for (unsigned s = 0; s < 32; s += 8)
        if (mask == (0xFFu << s)) {
            shift = s;
            return true;
        }
    return false;
}

}  // namespace

std::unique_ptr<Bitmap> decodeBmp(const unsigned char* data, std::size_t size) {
    // Both headers must fit before any field is read.
    if (!data || size < kFileHeaderSize + kInfoHeaderSize) return nullptr;
    if (data[0] != 'B' || data[1] != 'M') return nullptr;
    const std::uint32_t pixelOffset = read32(data + 10);
    const unsigned char* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = read32(info);
    // size is at least 54 here, so the subtraction cannot wrap; the whole info header must lie in
    // the buffer.
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) return nullptr;

    // Read as signed 32-bit and widened; a negative height marks rows stored top row first.
    const std::int64_t width = static_cast<std::int32_t>(read32(info + 4));
    const std::int64_t rawHeight = static_cast<std::int32_t>(read32(info + 8));
    const std::uint32_t planes = read16(info + 12);
    const std::uint32_t bits = read16(info + 14);
    const std::uint32_t compression = read32(info + 16);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (planes != 1 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    if (bits != 24 && bits != 32) return nullptr;

    Masks masks;
    if (compression == kBitfieldsCompression) {
        if (bits != 32) return nullptr;
        // The masks follow a 40-byte header; larger headers hold them in the same place.
        const std::size_t maskEnd = kFileHeaderSize + kInfoHeaderSize + 12;
        if (size < maskEnd) return nullptr;
        masks.red = read32(info + 40);
        masks.green = read32(info + 44);
        masks.blue = read32(info + 48);
        // An alpha mask is read only when the header reaches it; otherwise alpha is 0 and the
        // image is opaque.
        masks.alpha = infoSize >= 56 ? read32(info + 52) : 0;
    } else if (compression != kRgbCompression) {
        return nullptr;
    }
    // With BI_RGB the default masks give red shift 16, green 8, blue 0 and alpha 24.
    unsigned rs = 0, gs = 0, bs = 0, as = 0;
    if (!byteShift(masks.red, rs) || !byteShift(masks.green, gs) || !byteShift(masks.blue, bs)) return nullptr;
    const bool alphaChannel = bits == 32 && masks.alpha != 0 && byteShift(masks.alpha, as);

    const std::int64_t bytesPerPixel = bits / 8;
    // Rows are padded to four bytes: width 5 at 24 bits is 15 bytes, stored as 16.
    const std::int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const std::int64_t needed = static_cast<std::int64_t>(pixelOffset) + stride * height;
    // Pixel data may not start inside the headers, and all rows must fit in the buffer; the 64-bit
    // sum cannot overflow with sides bounded by kMaxSide.
    if (pixelOffset < kFileHeaderSize + infoSize || needed > static_cast<std::int64_t>(size)) return nullptr;

    auto bitmap = std::make_unique<Bitmap>(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    bool anyAlpha = false;
    for (std::int64_t y = 0; y < height; ++y) {
        // Bottom-up files store the bottom image row first, so file row height - 1 - y holds image
        // row y.
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        const unsigned char* src = data + pixelOffset + fileRow * stride;
        Colour* dst = bitmap->row(static_cast<std::int32_t>(y));
        for (std::int64_t x = 0; x < width; ++x, src += bytesPerPixel) {
            if (bits == 24) {
                // 24-bit pixels are stored blue, green, red.
                dst[x] = rgb(src[2], src[1], src[0]);
                continue;
            }
            const std::uint32_t word = read32(src);
            dst[x] = rgb((word >> rs) & 0xFFu, (word >> gs) & 0xFFu, (word >> bs) & 0xFFu);
            if (alphaChannel && ((word >> as) & 0xFFu) != 0) anyAlpha = true;
        }
    }
    // The second pass runs only if some pixel had nonzero alpha, so files that leave the byte at
    // zero get no alpha plane.
    if (alphaChannel && anyAlpha) {
        for (std::int64_t y = 0; y < height; ++y) {
            const std::int64_t fileRow = topDown ? y : height - 1 - y;
            const unsigned char* src = data + pixelOffset + fileRow * stride;
            for (std::int64_t x = 0; x < width; ++x, src += 4)
                bitmap->setAlpha(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                 static_cast<std::uint8_t>((read32(src) >> as) & 0xFFu));
        }
    }
    return bitmap;
}

std::vector<unsigned char> encodeBmp(const Bitmap& bitmap, BmpFormat format) {
    const std::uint32_t bytesPerPixel = format == BmpFormat::Rgb24 ? 3 : 4;
    const std::uint32_t width = static_cast<std::uint32_t>(bitmap.width());
    const std::uint32_t height = static_cast<std::uint32_t>(bitmap.height());
    // Same padding rule as decoding: width 5 at 3 bytes per pixel gives stride 16.
    const std::uint32_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<unsigned char> out;
    out.reserve(offset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // File size, two reserved zero words, then the offset of the pixel data right after both
    // headers.
    put32(out, offset + pixelBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, kInfoHeaderSize);
    put32(out, width);
    // A positive height marks the rows as stored bottom-up.
    put32(out, height);
    put16(out, 1);
    put16(out, bytesPerPixel * 8);
    put32(out, kRgbCompression);
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dots per inch, in dots per metre
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Written from the bottom image row up to match the positive height.
    for (std::int32_t y = bitmap.height() - 1; y >= 0; --y) {
        const Colour* row = bitmap.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            out.push_back(static_cast<unsigned char>(blueOf(row[x])));
            out.push_back(static_cast<unsigned char>(greenOf(row[x])));
            out.push_back(static_cast<unsigned char>(redOf(row[x])));
            // alpha() answers 255 for every pixel of a bitmap without a plane.
            if (bytesPerPixel == 4) out.push_back(bitmap.alpha(x, y));
        }
        // Zero bytes fill each row out to the stride.
        for (std::uint32_t pad = width * bytesPerPixel; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace orv
