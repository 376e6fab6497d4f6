// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/harness/png_file.h"

#include <png.h>

#include <cstdio>

namespace {

// Writes 8-bit pixels through libpng; WritePng and WritePngWithAlpha differ only in passing 3 or 4
// channels. The buffer's size is checked before the file is opened, so a refused call leaves an
// existing file as it was.
bool WritePngOf(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                int channels) {
    // The cast makes the whole product a size_t, so it is not computed in int. A 2 x 2 RGB picture
    // needs 12 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * height * channels) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, so a failure in the calls below also frees the
    // structs and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row) {
        png_write_row(png, pixels.data() + static_cast<size_t>(row) * width * channels);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    return WritePngOf(path, width, height, rgb, 3);
}

bool WritePngWithAlpha(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgba) {
    return WritePngOf(path, width, height, rgba, 4);
}
