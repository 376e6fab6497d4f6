// SPDX-License-Identifier: GPL-3.0-or-later
// Small files for tests: BMP pictures and the folder of test textures the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A 24-bit BMP as the game expects it: 54-byte headers, bottom row first. Pixels are given
// top row first as red, green, blue.
std::vector<uint8_t> MakeBitmap(int width, int height, const std::vector<uint8_t>& rgbTopFirst);
std::vector<uint8_t> MakeSolidBitmap(int width, int height, std::array<uint8_t, 3> rgb);
// A mono 16-bit WAV of a plain tone, this many seconds long.
std::vector<uint8_t> MakeToneWav(double seconds);
void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadWholeFile(const std::string& path);

#ifndef _WIN32
// While it lives, writes that would make a file larger than maxBytes fail (EFBIG) as on a
// full disk, instead of killing the process with SIGXFSZ. (POSIX only.)
struct FileSizeLimit {
    explicit FileSizeLimit(unsigned long maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    unsigned long savedSoft;
    void (*savedHandler)(int);
};
#endif

// Every picture file the game loads, relative to its working folder.
std::vector<std::string> CatalogueFiles();

// The solid colour the test folder gives a picture file: distinct per file, never black.
std::array<uint8_t, 3> TestTextureColour(const char* file);

// Writes textures/ (64 x 64 solid colours) and data/ into folder: settings speed 3 (1.0),
// language 2 (English), detail 1 (low: no forest, stands or sky, so jump frames stay quick;
// tests that need more set detailLevel themselves), and every equipment file "1".
void WriteTestFolder(const std::string& folder);
