// SPDX-License-Identifier: GPL-3.0-or-later
// Uncompressed 24-bit BMP files, read whole into memory.
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "game/assets/assets.h"
#include "game/settings/player_file.h"

namespace {

constexpr size_t kFileHeaderSize = 14;

uint32_t ReadLittle32(const uint8_t* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

long FileLength(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// The RGBA pixels the game makes of a picture, in 64 bits: a file's size field may state up
// to 4 GiB, whose four thirds do not fit 32 bits.
uint64_t RgbaBytes(uint32_t imageSize) {
    return static_cast<uint64_t>(imageSize) / 3 * 4;
}

// The bytes of a picture's rows, each padded to a multiple of four: what is read of it.
uint64_t PaddedRowBytes(const BitmapInfo& info) {
    const uint64_t rowBytes = (static_cast<uint64_t>(info.width) * 3 + 3) & ~uint64_t{3};
    return rowBytes * static_cast<uint64_t>(info.height);
}

// The sizes a file states must agree with each other and with what it really holds, or no
// pixels come out of it: nothing is read or uploaded past a buffer. Pictures larger than the
// limits are refused here, before anything is allocated for them.
bool SizesAgree(const BitmapInfo& info, uint32_t pixelOffset, long fileLength, int32_t maxSide) {
    if (info.bitCount != 24 || info.compression != 0) return false;
    if (info.width <= 0 || info.height <= 0) return false;
    if (info.width > maxSide || info.height > maxSide) return false;
    if (info.width > kMaxBitmapSide || info.height > kMaxBitmapSide) return false;
    const uint64_t rows = PaddedRowBytes(info);
    // A size field of 0 is allowed for uncompressed pictures: it follows from the others.
    // Several painting programs write a larger one (padding after the rows). A smaller one
    // contradicts the picture's own size.
    if (info.imageSize != 0 && info.imageSize < rows) return false;
    if (RgbaBytes(static_cast<uint32_t>(rows)) > kMaxBitmapBytes) return false;
    return fileLength >= 0 &&
           static_cast<uint64_t>(pixelOffset) + rows <= static_cast<uint64_t>(fileLength);
}

uint8_t* ReadPixels(FILE* file, BitmapInfo& info, int32_t maxSide) {
    uint8_t header[kFileHeaderSize];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return nullptr;
    if (header[0] != 'B' || header[1] != 'M') return nullptr;
    if (std::fread(&info, 1, sizeof info, file) != sizeof info) return nullptr;
    const uint32_t pixelOffset = ReadLittle32(header + 10);
    if (!SizesAgree(info, pixelOffset, FileLength(file), maxSide)) return nullptr;
    // The rows are all there is to read, whatever the size field said beyond them.
    info.imageSize = static_cast<uint32_t>(PaddedRowBytes(info));
    if (std::fseek(file, static_cast<long>(pixelOffset), SEEK_SET) != 0) return nullptr;
    uint8_t* pixels = new (std::nothrow) uint8_t[info.imageSize];
    if (!pixels) return nullptr;
    if (std::fread(pixels, 1, info.imageSize, file) != info.imageSize) {
        delete[] pixels;
        return nullptr;
    }
    return pixels;
}

}  // namespace

uint8_t* LoadBitmapRGB(const char* file, BitmapInfo& info, int32_t maxSide) {
    FILE* stream = OpenPlayerFile(file, "rb");
    if (!stream) return nullptr;
    uint8_t* pixels = ReadPixels(stream, info, maxSide);
    std::fclose(stream);
    if (!pixels) return nullptr;
    // The file stores blue, green, red; the game wants red first.
    for (size_t i = 0; i + 2 < info.imageSize; i += 3) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

namespace {

// Only whole pixels: a trailing partial pixel of row padding would write past the end.
void AddAlpha(const uint8_t* rgb, const BitmapInfo& info, uint8_t* rgba) {
    const size_t pixels = info.imageSize / 3;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        const uint8_t* in = rgb + pixel * 3;
        uint8_t* out = rgba + pixel * 4;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        // Pure black is this game's transparency.
        out[3] = (in[0] == 0 && in[1] == 0 && in[2] == 0) ? 0 : 255;
    }
}

}  // namespace

uint8_t* LoadBitmapRGBA(const char* file, BitmapInfo& info, int32_t maxSide) {
    uint8_t* rgb = LoadBitmapRGB(file, info, maxSide);
    if (!rgb) return nullptr;
    uint8_t* rgba = new (std::nothrow) uint8_t[RgbaBytes(info.imageSize)];
    if (rgba) AddAlpha(rgb, info, rgba);
    delete[] rgb;
    return rgba;
}

bool LoadBitmapRGBA(const char* file, BitmapInfo& info, int32_t maxSide,
                    std::vector<uint8_t>& rgba) {
    uint8_t* rgb = LoadBitmapRGB(file, info, maxSide);
    if (!rgb) return false;
    rgba.resize(RgbaBytes(info.imageSize));
    AddAlpha(rgb, info, rgba.data());
    delete[] rgb;
    return true;
}
