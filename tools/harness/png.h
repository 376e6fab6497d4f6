// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files from the game's frame buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/harness/png_file.h"

// Reads the whole window as RGB, top row first.
std::vector<uint8_t> ReadFramePixels(int width, int height);

// The frame just drawn, written as a PNG of the window's size.
bool WriteFramePng(const std::string& path);
