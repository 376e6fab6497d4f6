// SPDX-License-Identifier: GPL-3.0-or-later
// Writing PNG files: shared by the snapshot tool, the asset generator's contact sheet and the
// trajectory plot. Plain libpng, no game code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGB pixels (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
// The same with straight (not premultiplied) alpha: RGBA pixels, top row first.
bool WritePngWithAlpha(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgba);
