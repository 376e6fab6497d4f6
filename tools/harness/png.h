// PNG files from the game's frame buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGB pixels (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// Reads the whole window as RGB, top row first.
std::vector<uint8_t> ReadFramePixels(int width, int height);

// The frame just drawn, written as a PNG of the window's size.
bool WriteFramePng(const std::string& path);
