/*
 * Encodes a 0x00RRGGBB pixel buffer as an 8-bit RGB PNG with libpng, one row at a time, and
 * reports any failure as a message.
 */
#include "tools/orvfx/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace orvfx {

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "nothing to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "'";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One reused row of 3 bytes per pixel; the top byte of each pixel is dropped.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    bool ok = png && info;
    // libpng reports errors by jumping back here; setjmp then answers nonzero, ok turns false and
    // the cleanup below still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
                row[3 * x] = static_cast<unsigned char>(p >> 16);
                row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
                row[3 * x + 2] = static_cast<unsigned char>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    // Null is passed in place of any structure that was never created.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // A failed close, for example on a full disk, also counts as failure.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) error = "could not write the picture '" + path + "'";
    return ok;
}

}  // namespace orvfx
