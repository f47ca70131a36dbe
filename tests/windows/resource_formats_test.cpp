// The conversions between the picture files the generator writes and the forms Windows
// libraries carry them in: a BITMAP resource (a BMP without its file header) and an icon
// image (height doubled, mask appended).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gui/draw/BmpCodec.h"
#include "platform/win32/ResourceFormats.h"

using namespace orv;
using namespace orv::platform::win32;

namespace {

// A 16 x 16 icon picture with every alpha from clear to opaque and distinct colours.
Bytes iconPicture() {
    // The loops visit each of the 256 pixels once, and x * 16 + y runs through 0 to 255 without
    // repeats, so every alpha value from clear to opaque appears exactly once (pixel 3,5 has 53).
    Bitmap icon(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            icon.setPixel(x, y, rgb(x * 16, y * 16, (x + y) * 8));
            icon.setAlpha(x, y, static_cast<std::uint8_t>((x * 16 + y) & 0xFF));
        }
    // The 32-bit encoding keeps the alpha channel, which the icon conversions below need.
    return encodeBmp(icon, BmpFormat::Bgra32);
}

// Reads four bytes at `at` as a little-endian unsigned value, the byte order of the BMP and icon
// header fields checked below.
std::uint32_t word32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

TEST(BitmapResource, FileHeaderPutBackGivesTheOriginalFile) {
    // At 13 pixels of 3 bytes a row holds 39 bytes, so each row carries one byte of padding to
    // reach 40.
    Bitmap picture(13, 7);  // odd width: rows padded to four bytes
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) picture.setPixel(x, y, rgb(x * 19, y * 30, 200));
    const Bytes file = encodeBmp(picture, BmpFormat::Rgb24);
    // The first 14 bytes of a BMP file are its file header, so the rest is the resource form, and
    // rebuilding the header must give back the same bytes.
    EXPECT_EQ(bmpFileFromDib(file.data() + 14, file.size() - 14), file);
    const Bytes withAlpha = iconPicture();
    EXPECT_EQ(bmpFileFromDib(withAlpha.data() + 14, withAlpha.size() - 14), withAlpha);
}

TEST(BitmapResource, ShortOrDamagedResourcesGiveNothing) {
    const Bytes file = encodeBmp(Bitmap(5, 5, kWhite), BmpFormat::Rgb24);
    const unsigned char* dib = file.data() + 14;
    const std::size_t size = file.size() - 14;
    // Every strictly shorter prefix, including the empty one, must be refused rather than read
    // past its end.
    for (std::size_t cut = 0; cut < size; ++cut) EXPECT_TRUE(bmpFileFromDib(dib, cut).empty()) << cut;
    Bytes wrongHeader(dib, dib + size);
    // Byte 0 is the low byte of the info header size. A 5 x 5 picture at 24 bits has 16-byte rows,
    // so 40 + 80 = 120 bytes in all, and a claimed header of 200 bytes reaches beyond them.
    wrongHeader[0] = 200;  // header size beyond the data
    EXPECT_TRUE(bmpFileFromDib(wrongHeader.data(), wrongHeader.size()).empty());
    EXPECT_TRUE(bmpFileFromDib(nullptr, 100).empty());
}

TEST(IconResource, ImageHasDoubledHeightAndAVisibleMaskAfterThePixels) {
    const Bytes bmp = iconPicture();
    const Bytes image = iconImageFromBmpFile(bmp.data(), bmp.size());
    // The size is the 40-byte info header, then 1024 pixel bytes, then a one-bit mask whose
    // 16-pixel rows take 2 bytes, padded to 4: 40 + 1024 + 64.
    ASSERT_EQ(image.size(), 40u + 16 * 16 * 4 + 16 * 4);
    // Width sits at offset 4 and height at offset 8 of the info header. The icon form reports 32,
    // the picture's 16 rows plus 16 mask rows.
    EXPECT_EQ(word32(image, 4), 16u);
    EXPECT_EQ(word32(image, 8), 32u);
    // Offset 54 is 14 + 40, the start of the file's pixels, so the pixel bytes must be carried
    // over unchanged after the icon image's 40-byte header.
    EXPECT_TRUE(std::equal(bmp.begin() + 54, bmp.end(), image.begin() + 40));
    // Every mask byte after the 1024 pixel bytes is zero, so no pixel is masked out and the alpha
    // channel alone decides what shows.
    for (std::size_t i = 40 + 1024; i < image.size(); ++i) ASSERT_EQ(image[i], 0) << "mask byte " << i;
}

TEST(IconResource, PictureComesBackUnchangedWithItsAlpha) {
    const Bytes bmp = iconPicture();
    const Bytes image = iconImageFromBmpFile(bmp.data(), bmp.size());
    const Bytes back = bmpFileFromIconImage(image.data(), image.size());
    // Going to the icon form and back must give byte-for-byte the file the generator wrote.
    EXPECT_EQ(back, bmp);
    const auto decoded = decodeBmp(back.data(), back.size());
    ASSERT_NE(decoded, nullptr);
    // For pixel (3, 5) the alpha is 3 * 16 + 5 = 53, which is only right if the alpha survived
    // both conversions.
    EXPECT_EQ(decoded->alpha(3, 5), (3 * 16 + 5) & 0xFF);
    EXPECT_EQ(decoded->pixel(15, 0), rgb(15 * 16, 0, 15 * 8));
}

TEST(IconResource, IcoFileListsOneSixteenPixelImage) {
    const Bytes bmp = iconPicture();
    const Bytes ico = icoFileFromBmpFile(bmp.data(), bmp.size());
    const Bytes image = iconImageFromBmpFile(bmp.data(), bmp.size());
    // 22 bytes is the 6-byte icon file header plus one 16-byte directory entry, followed by the
    // icon image itself.
    ASSERT_EQ(ico.size(), 22 + image.size());
    EXPECT_EQ(ico[2], 1);   // icon
    EXPECT_EQ(ico[4], 1);   // one image
    EXPECT_EQ(ico[6], 16);  // width
    EXPECT_EQ(ico[7], 16);  // height
    // Byte 12 is the low byte of the entry's bits per pixel, at offset 6 within the entry that
    // starts at 6.
    EXPECT_EQ(ico[12], 32);
    // Offset 14 holds the image's byte count and offset 18 where it starts, which for the only
    // image is right after the 22 header bytes.
    EXPECT_EQ(word32(ico, 14), image.size());
    EXPECT_EQ(word32(ico, 18), 22u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), ico.begin() + 22));
}

TEST(IconResource, OnlyThirtyTwoBitPicturesBecomeIcons) {
    const Bytes opaque = encodeBmp(Bitmap(16, 16, kWhite), BmpFormat::Rgb24);
    // A 24-bit picture carries no alpha, so it is refused instead of becoming an icon.
    EXPECT_TRUE(iconImageFromBmpFile(opaque.data(), opaque.size()).empty());
    const Bytes bmp = iconPicture();
    for (std::size_t cut = 0; cut < bmp.size(); cut += 7)
        EXPECT_TRUE(iconImageFromBmpFile(bmp.data(), cut).empty()) << cut;
    const Bytes image = iconImageFromBmpFile(bmp.data(), bmp.size());
    // Cuts up to the end of the header and pixel bytes must be refused, so a truncated image is
    // never read past its data.
    for (std::size_t cut = 0; cut < 40 + 1024; cut += 5)
        EXPECT_TRUE(bmpFileFromIconImage(image.data(), cut).empty()) << cut;
    Bytes odd = image;
    // Byte 8 is the low byte of the height. A picture over an equal-height mask always has an even
    // total, so 31 cannot be split.
    odd[8] = 31;  // an odd total height is no picture-and-mask pair
    EXPECT_TRUE(bmpFileFromIconImage(odd.data(), odd.size()).empty());
}

// A group icon directory with the given (width, depth, resource number) entries.
Bytes group(std::initializer_list<std::array<int, 3>> entries) {
    // The 6-byte directory header: two reserved bytes, the type (1 for an icon), then the entry
    // count.
    Bytes g = {0, 0, 1, 0, static_cast<unsigned char>(entries.size()), 0};
    for (const auto& e : entries) {
        // Masking to one byte turns 256 into 0, the value the directory uses for that width.
        const unsigned char w = static_cast<unsigned char>(e[0] & 0xFF);
        // Each 14-byte entry holds width, height, colour count and reserved byte, planes (1), bit
        // depth, a 4-byte size of 0x400, and a 2-byte resource number whose high byte is always 0,
        // so numbers here must fit in one byte.
        const Bytes entry = {w, w, 0, 0, 1, 0, static_cast<unsigned char>(e[1]), 0, 0, 4, 0, 0,
                             static_cast<unsigned char>(e[2]), 0};
        g.insert(g.end(), entry.begin(), entry.end());
    }
    return g;
}

TEST(IconGroup, PicksTheDeepestImageOfTheAskedSizeElseTheFirst) {
    const Bytes mixed = group({{32, 32, 7}, {16, 8, 8}, {16, 32, 9}, {16, 24, 10}});
    // Among the three 16-pixel entries the depths are 8, 32 and 24, so the deepest is resource 9.
    EXPECT_EQ(iconIdFromGroup(mixed.data(), mixed.size(), 16), 9);
    // No entry is 48 pixels wide, so the first entry, resource 7, is chosen.
    EXPECT_EQ(iconIdFromGroup(mixed.data(), mixed.size(), 48), 7);
    const Bytes large = group({{256, 32, 3}});
    EXPECT_EQ(iconIdFromGroup(large.data(), large.size(), 256), 3) << "0 in the directory means 256";
}

TEST(IconGroup, DamagedGroupsNameNoImage) {
    const Bytes g = group({{16, 32, 5}, {32, 32, 6}});
    // The two-entry group is 6 + 2 * 14 = 34 bytes. Every shorter length, down to zero, must name
    // no image.
    for (std::size_t cut = 0; cut < g.size(); ++cut) EXPECT_EQ(iconIdFromGroup(g.data(), cut, 16), -1) << cut;
    Bytes cursor = g;
    // Type 2 marks a cursor group, which must not be taken for an icon.
    cursor[2] = 2;
    EXPECT_EQ(iconIdFromGroup(cursor.data(), cursor.size(), 16), -1);
    const Bytes empty = group({});
    // A well-formed header listing zero entries has nothing to choose from.
    EXPECT_EQ(iconIdFromGroup(empty.data(), empty.size(), 16), -1);
}

}  // namespace
