// SPDX-License-Identifier: GPL-3.0-or-later
// The stored formats: 24-bit BMP as the game reads it, PNG for the contact sheet, PCM WAV.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/assetgen/assetgen.h"

namespace {

// Low byte first, as BMP and WAV require: 0x1234 is stored as 34 12. Bits above the lowest 16 are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint8_t ToByte(float v) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, and 1 gives 255.5, which still
    // cuts to 255 and cannot wrap.
    const float c = Clamp01(v) * 255.0f + 0.5f;
    return static_cast<uint8_t>(c);
}

// Replaces an existing file. After a failed write it returns false but leaves whatever reached the
// disk.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write; it also reports errors that
    // only show when the buffer is flushed.
    return std::fclose(f) == 0 && ok;
}

uint32_t Read32(const uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting it as an int could run into the
    // sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::vector<uint8_t> BitmapPixels(const Canvas& c, Transparency mode) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(c.width) * c.height * 3);
    // Bottom row first: texture coordinate t = 0 is the bottom of the picture.
    for (int y = c.height - 1; y >= 0; --y) {
        for (int x = 0; x < c.width; ++x) {
            const size_t i = static_cast<size_t>(y) * c.width + x;
            const float a = c.alpha[i];
            Colour col = c.colour[i];
            if (mode == Transparency::CutoutHard) {
                // Canvas colours are already multiplied by alpha, so dividing restores the full
                // colour: 0.4 at alpha 0.8 becomes 0.5. Below half cover the pixel turns black,
                // which leaves a hard edge.
                col = a >= 0.5f ? Scale(col, 1 / a) : Colour{};
            } else if (mode == Transparency::Opaque && a > 0 && a < 0.999f) {
                // The a > 0 test keeps empty pixels out of this division; they stay as they are.
                col = Scale(col, 1 / a);
            }
            uint8_t r = ToByte(col.r), g = ToByte(col.g), b = ToByte(col.b);
            const bool keepsBlack =
                mode == Transparency::CutoutSoft || (mode == Transparency::CutoutHard && a < 0.5f);
            // Pure black is see-through in the game: opaque dark parts stay one step above.
            if (!keepsBlack && r == 0 && g == 0 && b == 0) r = g = b = 1;
            // BMP stores blue first.
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
    }
    return out;
}

// Relies on the caller for the width rule: three bytes a pixel fill whole 4-byte rows only when
// the width divides by 4. The 54 is 14 bytes of file header plus 40 of info header.
bool WriteBitmap(const std::string& path, const Canvas& c, Transparency mode) {
    const std::vector<uint8_t> pixels = BitmapPixels(c, mode);
    std::vector<uint8_t> file;
    file.reserve(54 + pixels.size());
    // File header: "BM", file size, reserved, offset of the pixels.
    file.push_back('B');
    file.push_back('M');
    Put32(file, static_cast<uint32_t>(54 + pixels.size()));
    Put32(file, 0);
    Put32(file, 54);
    // Info header; the width is a multiple of 4, so rows carry no padding.
    Put32(file, 40);
    Put32(file, static_cast<uint32_t>(c.width));
    // A positive height declares the bottom row first, which is the order BitmapPixels delivers.
    Put32(file, static_cast<uint32_t>(c.height));
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);
    Put32(file, static_cast<uint32_t>(pixels.size()));
    Put32(file, 2835);  // 72 dpi
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return WriteAll(path, file);
}

// rgb is changed only on success, but width and height may already be overwritten when it returns
// false.
bool ReadBitmap(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t header[54];
    bool ok = std::fread(header, 1, 54, f) == 54 && header[0] == 'B' && header[1] == 'M';
    if (ok) {
        width = static_cast<int>(Read32(header + 18));
        height = static_cast<int>(Read32(header + 22));
        // Rejects heights below zero, which mark top-down files, and widths whose rows would need
        // padding. The 8192 limit comes before the buffer is sized, so a damaged header cannot ask
        // for a huge one.
        ok = width > 0 && height > 0 && width % 4 == 0 && width <= 8192 && height <= 8192 &&
             header[28] == 24;
    }
    std::vector<uint8_t> bgr;
    if (ok) {
        bgr.resize(static_cast<size_t>(width) * height * 3);
        // Seeks to the stored offset, so longer headers than WriteBitmap's can be read too.
        ok = std::fseek(f, static_cast<long>(Read32(header + 10)), SEEK_SET) == 0 &&
             std::fread(bgr.data(), 1, bgr.size(), f) == bgr.size();
    }
    std::fclose(f);
    if (!ok) return false;
    // Back to top row first, red first.
    rgb.resize(bgr.size());
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = bgr.data() + static_cast<size_t>(height - 1 - y) * width * 3;
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            out[x * 3] = in[x * 3 + 2];
            out[x * 3 + 1] = in[x * 3 + 1];
            out[x * 3 + 2] = in[x * 3];
        }
    }
    return true;
}

bool WriteWav(const std::string& path, const Sound& s) {
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    std::vector<uint8_t> file;
    file.reserve(44 + dataBytes);
    for (char ch : std::string("RIFF")) file.push_back(ch);
    // RIFF counts what follows its first 8 bytes: the 44 header bytes less 8, plus the data.
    Put32(file, 36 + dataBytes);
    for (char ch : std::string("WAVEfmt ")) file.push_back(ch);
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, static_cast<uint32_t>(s.channels));
    Put32(file, static_cast<uint32_t>(s.rate));
    // Bytes per second; the next field is the bytes of one sample across all channels.
    Put32(file, static_cast<uint32_t>(s.rate * s.channels * 2));
    Put16(file, static_cast<uint32_t>(s.channels * 2));
    Put16(file, 16);
    for (char ch : std::string("data")) file.push_back(ch);
    Put32(file, dataBytes);
    for (float v : s.samples) {
        // Clamping first keeps loud samples from wrapping round. Both ends scale alike, to 32767
        // and -32767.
        const long q = std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f);
        Put16(file, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
    }
    return WriteAll(path, file);
}
