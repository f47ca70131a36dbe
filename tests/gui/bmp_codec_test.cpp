/*
 * Tests the BMP decoder and encoder against files written byte by byte by a local builder, so a
 * decoder mistake cannot be hidden by a matching encoder mistake. handMadeBmp packs a file from
 * pixels given top row first as packed red, green, blue, alpha words; sampleRgba makes such words
 * and expectPixels compares decoded colours with them. The cases cover 24- and 32-bit depth in
 * both row orders, alpha handling, bit-field headers, an encode-decode round trip, and rejection
 * of truncated, inconsistent and random input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui/draw/BmpCodec.h"
#include "tests/gui/PixelHelpers.h"

namespace orv {
namespace {

// Writes the low 16 bits least significant byte first, the byte order of every BMP header field.
void put16(std::vector<unsigned char>& v, std::uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& v, std::uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// Writes a BMP by hand, independently of the encoder: `rows` are given top row first as
// (r, g, b, a) quadruples and stored in the requested order and depth.
std::vector<unsigned char> handMadeBmp(int w, int h, int bits, bool topDown,
                                       const std::vector<std::uint32_t>& rgbaTopFirst, std::uint32_t compression = 0,
                                       std::uint32_t infoSize = 40) {
    const int bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes: a 3-pixel 24-bit row holds 9 bytes and is stored
    // in 12.
    const int stride = (w * bpp + 3) / 4 * 4;
    // Bit-field masks follow the first 40 header bytes: inside a larger header, or after a
    // 40-byte one (three masks, no alpha).
    const std::uint32_t extra = compression == 3 && infoSize == 40 ? 12 : 0;
    // The file header is 14 bytes, so a 40-byte header puts pixels at 54, or at 66 when three
    // bit-field masks follow it.
    const std::uint32_t offset = 14 + infoSize + extra;
    std::vector<unsigned char> v{'B', 'M'};
    put32(v, offset + stride * h);
    put32(v, 0);
    put32(v, offset);
    put32(v, infoSize);
    put32(v, static_cast<std::uint32_t>(w));
    // A negative height marks rows stored top row first; a positive one stores the bottom row
    // first.
    put32(v, static_cast<std::uint32_t>(topDown ? -h : h));
    put16(v, 1);
    put16(v, bits);
    put32(v, compression);
    put32(v, stride * h);
    // Four zero words fill the rest of the 40-byte header after the image size.
    for (int i = 0; i < 4; ++i) put32(v, 0);
    if (compression == 3) {
        put32(v, 0x00FF0000);
        put32(v, 0x0000FF00);
        put32(v, 0x000000FF);
        // Only a header of at least 56 bytes has room for the alpha mask: 40 + 4 * 4 = 56.
        if (infoSize >= 56) put32(v, 0xFF000000);
    }
    while (v.size() < offset) v.push_back(0);
    for (int fileRow = 0; fileRow < h; ++fileRow) {
        // Bottom-up files store picture row h - 1 first.
        const int y = topDown ? fileRow : h - 1 - fileRow;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = rgbaTopFirst[y * w + x];
            v.push_back(p >> 8 & 0xFF);   // blue
            v.push_back(p >> 16 & 0xFF);  // green
            v.push_back(p >> 24 & 0xFF);  // red
            // Only 32-bit rows carry the alpha byte.
            if (bpp == 4) v.push_back(p & 0xFF);
        }
        // Padding is 0xEE rather than zero so a decoder that reads padding as pixel data produces
        // wrong colours.
        for (int pad = w * bpp; pad < stride; ++pad) v.push_back(0xEE);
    }
    return v;
}

// Red grows by 40 per column and green by 50 per row, so every pixel of these small pictures
// differs; the low byte holds the given alpha.
std::vector<std::uint32_t> sampleRgba(int w, int h, std::uint8_t alpha) {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(static_cast<std::uint32_t>((x * 40 + 1) << 24 | (y * 50 + 2) << 16 | (x + y) << 8 | alpha));
    return px;
}

void expectPixels(const Bitmap& b, const std::vector<std::uint32_t>& rgba) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t p = rgba[y * b.width() + x];
            // Only colour is compared here; alpha is checked separately.
            ASSERT_EQ(b.pixel(x, y), rgb(p >> 24, p >> 16 & 0xFF, p >> 8 & 0xFF)) << x << "," << y;
        }
}

struct Layout {
    int bits;
    bool topDown;
};

class BmpLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(BmpLayouts, DecodesEveryPixelInItsPlace) {
    // Width 3 makes 24-bit rows need padding.
    const auto rgba = sampleRgba(3, 4, 255);
    const auto bytes = handMadeBmp(3, 4, GetParam().bits, GetParam().topDown, rgba);
    auto b = decodeBmp(bytes.data(), bytes.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 3);
    EXPECT_EQ(b->height(), 4);
    expectPixels(*b, rgba);
}

INSTANTIATE_TEST_SUITE_P(BitsAndRowOrder, BmpLayouts,
                         ::testing::Values(Layout{24, false}, Layout{24, true}, Layout{32, false}, Layout{32, true}));

TEST(BmpDecoding, ThirtyTwoBitAlphaIsKeptButAllZeroAlphaMeansOpaque) {
    auto rgba = sampleRgba(4, 2, 0);
    // Gives pixel (1,0) alpha 0x80 while all other pixels keep alpha 0.
    rgba[1] = (rgba[1] & 0xFFFFFF00u) | 0x80;
    auto withAlpha = handMadeBmp(4, 2, 32, false, rgba);
    auto b = decodeBmp(withAlpha.data(), withAlpha.size());
    ASSERT_NE(b, nullptr);
    // Once any alpha byte is nonzero, alpha is kept as stored, so pixels with alpha 0 read back as
    // fully transparent.
    ASSERT_TRUE(b->hasAlpha());
    EXPECT_EQ(b->alpha(1, 0), 0x80);
    EXPECT_EQ(b->alpha(0, 0), 0);

    const auto unused = handMadeBmp(4, 2, 32, false, sampleRgba(4, 2, 0));
    auto opaque = decodeBmp(unused.data(), unused.size());
    ASSERT_NE(opaque, nullptr);
    // A 32-bit file whose alpha bytes are all zero counts as having no alpha, and alpha then reads
    // 255.
    EXPECT_FALSE(opaque->hasAlpha());
    EXPECT_EQ(opaque->alpha(2, 1), 255);
}

TEST(BmpDecoding, BitfieldsWithALargerHeaderDecode) {
    const auto rgba = sampleRgba(2, 2, 200);
    // Compression 3 with a 108-byte header: the four masks sit inside the header at bytes 54 to 69
    // and pixel data starts at 122.
    const auto bytes = handMadeBmp(2, 2, 32, true, rgba, 3, 108);
    auto b = decodeBmp(bytes.data(), bytes.size());
    ASSERT_NE(b, nullptr);
    expectPixels(*b, rgba);
    // Alpha 200 survives because the larger header carries the alpha mask.
    EXPECT_EQ(b->alpha(1, 1), 200);
}

TEST(BmpEncoding, RoundTripsOpaqueAndTransparentPictures) {
    Bitmap picture = test::patternedBitmap(5, 3);
    const auto rgbBytes = encodeBmp(picture, BmpFormat::Rgb24);
    auto opaque = decodeBmp(rgbBytes.data(), rgbBytes.size());
    ASSERT_NE(opaque, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(opaque->pixel(x, y), picture.pixel(x, y));

    picture.setAlpha(2, 1, 0);
    picture.setAlpha(4, 2, 99);
    // Bgra32 keeps per-pixel alpha, so the values 0 and 99 set here and the default 255 must all
    // come back.
    const auto bytes = encodeBmp(picture, BmpFormat::Bgra32);
    auto icon = decodeBmp(bytes.data(), bytes.size());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->alpha(2, 1), 0);
    EXPECT_EQ(icon->alpha(4, 2), 99);
    EXPECT_EQ(icon->alpha(0, 0), 255);
    EXPECT_EQ(icon->pixel(4, 2), picture.pixel(4, 2));
}

TEST(BmpDecoding, EveryTruncationIsRejected) {
    const auto bytes = handMadeBmp(3, 3, 24, false, sampleRgba(3, 3, 255));
    // Tries every length from 0 up to one byte short, so losing only the last row's padding must
    // also be rejected.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end is caught by the sanitizers.
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(decodeBmp(cut.data(), cut.size()), nullptr) << n << " bytes";
    }
    EXPECT_NE(decodeBmp(bytes.data(), bytes.size()), nullptr);
}

TEST(BmpDecoding, InconsistentHeadersAreRejected) {
    const auto good = handMadeBmp(3, 3, 24, false, sampleRgba(3, 3, 255));
    // Overwrites width little-endian bytes at the given header offset in a copy of the good file,
    // then decodes it.
    auto patched = [&](std::size_t at, std::uint32_t value, int width = 4) {
        auto v = good;
        for (int i = 0; i < width; ++i) v.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
        return decodeBmp(v.data(), v.size());
    };
    EXPECT_EQ(patched(0, 'X', 1), nullptr);             // signature
    EXPECT_EQ(patched(10, 0xFFFFFFF0u), nullptr);       // pixel offset past the end
    EXPECT_EQ(patched(10, 4), nullptr);                 // pixel offset inside the headers
    EXPECT_EQ(patched(14, 0x7FFFFFFF), nullptr);        // header size
    EXPECT_EQ(patched(18, 0), nullptr);                 // zero width
    EXPECT_EQ(patched(18, 0x80000000u), nullptr);       // most negative width
    EXPECT_EQ(patched(22, 0x80000000u), nullptr);       // most negative height
    EXPECT_EQ(patched(18, 1000000), nullptr);           // width beyond the data
    EXPECT_EQ(patched(26, 2, 2), nullptr);              // planes
    EXPECT_EQ(patched(28, 8, 2), nullptr);              // palette pictures are not ours
    EXPECT_EQ(patched(30, 1), nullptr);                 // run-length compression
    EXPECT_EQ(decodeBmp(nullptr, 100), nullptr);
}

TEST(BmpDecoding, GarbageNeverCrashes) {
    // A fixed linear congruential sequence: the same garbage on every run.
    std::uint32_t state = 12345;
    // Lengths cycle through 0 to 199 bytes.
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> junk(static_cast<std::size_t>(round % 200));
        for (auto& b : junk) b = static_cast<unsigned char>((state = state * 1664525u + 1013904223u) >> 24);
        // Forcing the signature lets most rounds get past the first check and exercise the header
        // checks.
        if (junk.size() > 2) {
            junk[0] = 'B';
            junk[1] = 'M';
        }
        auto b = decodeBmp(junk.data(), junk.size());
        if (b) {
            // An accepted picture must be backed by at least 3 bytes per pixel, the smallest depth
            // accepted, so a decoder that invents pixels beyond its input fails here.
            EXPECT_LE(static_cast<std::size_t>(b->width()) * b->height() * 3, junk.size());
        }
    }
}

}  // namespace
}  // namespace orv
