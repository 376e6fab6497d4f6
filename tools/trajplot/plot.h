// SPDX-License-Identifier: GPL-3.0-or-later
// A small RGB canvas with lines, discs, a 5x7 text face and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
    uint8_t r, g, b;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGB, top row first
};

Canvas MakeCanvas(int width, int height, Colour background);
void SetPixel(Canvas& canvas, int x, int y, Colour colour);
void FillRect(Canvas& canvas, int x0, int y0, int x1, int y1, Colour colour);
void DrawDisc(Canvas& canvas, float cx, float cy, float radius, Colour colour);
// A line of the given thickness in pixels (drawn as a trail of discs).
void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, float thickness,
              Colour colour);
void DrawCircle(Canvas& canvas, float cx, float cy, float radius, float thickness, Colour colour);

// Text in a 5x7 face scaled by an integer factor; letters, digits and a few signs.
// Returns the width drawn.
int DrawText(Canvas& canvas, int x, int y, const std::string& text, int scale, Colour colour);
int TextWidth(const std::string& text, int scale);

// False when the file cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);
