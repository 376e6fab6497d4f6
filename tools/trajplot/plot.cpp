// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/trajplot/plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "tools/harness/png_file.h"

// Paints into a plain RGB byte buffer, three bytes per pixel and row after row from the top.
// Shapes build on one another: DrawCircle is made of lines, DrawLine of discs, and DrawText of
// small rectangles looked up through FindGlyph. All of them end in SetPixel, which does the
// clipping, so shapes may reach past the canvas. Colours replace what was there without blending,
// which makes the order of calls the stacking order. A canvas has to come from MakeCanvas, or have
// its size and buffer kept in step, because SetPixel trusts width and height.
Canvas MakeCanvas(int width, int height, Colour background) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    // The cast comes first so that the whole product is worked out in size_t and not in int.
    canvas.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < canvas.pixels.size(); i += 3) {
        canvas.pixels[i] = background.r;
        canvas.pixels[i + 1] = background.g;
        canvas.pixels[i + 2] = background.b;
    }
    return canvas;
}

void SetPixel(Canvas& canvas, int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    // With a width of 1460, pixel (10, 2) starts at byte (2 * 1460 + 10) * 3 = 8790.
    uint8_t* p = &canvas.pixels[(static_cast<size_t>(y) * canvas.width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Both corners are included, so x0 == x1 fills a single column; a corner pair in reverse order
// draws nothing.
void FillRect(Canvas& canvas, int x0, int y0, int x1, int y1, Colour colour) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) SetPixel(canvas, x, y, colour);
    }
}

void DrawDisc(Canvas& canvas, float cx, float cy, float radius, Colour colour) {
    const int x0 = static_cast<int>(std::floor(cx - radius));
    const int x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius));
    const int y1 = static_cast<int>(std::ceil(cy + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // A pixel is set when its centre, half a pixel in from its corner, lies within the
            // radius. A disc of radius 1 at (10, 10) sets the four pixels 9 and 10 in each
            // direction.
            if (dx * dx + dy * dy <= radius * radius) SetPixel(canvas, x, y, colour);
        }
    }
}

void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, float thickness,
              Colour colour) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Two steps per pixel keep the discs at most half a pixel apart, so the trail has no gaps: a
    // length of 10 gives 21 discs. The minimum of 1 avoids dividing by zero when both ends
    // coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / steps;
        DrawDisc(canvas, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, thickness / 2, colour);
    }
}

void DrawCircle(Canvas& canvas, float cx, float cy, float radius, float thickness, Colour colour) {
    // Larger rings get more segments to stay round: radius 7 gives 56. The last segment ends at a
    // full turn, which closes the ring.
    const int steps = std::max(16, static_cast<int>(radius * 8));
    for (int i = 0; i < steps; ++i) {
        const float a0 = 6.2831853f * i / steps, a1 = 6.2831853f * (i + 1) / steps;
        DrawLine(canvas, cx + radius * std::cos(a0), cy + radius * std::sin(a0),
                 cx + radius * std::cos(a1), cy + radius * std::sin(a1), thickness, colour);
    }
}

namespace {

struct Glyph {
    char c;
    uint8_t rows[7];  // bit 4 is the leftmost column
};

// Searched from the top by FindGlyph after upper-casing, so a lower-case entry here would never be
// found.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
};

const Glyph* FindGlyph(char c) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.c == upper) return &glyph;
    }
    // Reached for a space too, which has no entry; DrawText then just leaves the cell blank.
    return nullptr;
}

}  // namespace

// Each character takes five columns plus one of spacing, the last one included: "Z (M)" at scale 2
// is 5 * 6 * 2 = 60. This must match the step in DrawText, as labels are aligned with it.
int TextWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * 6 * scale;
}

int DrawText(Canvas& canvas, int x, int y, const std::string& text, int scale, Colour colour) {
    int cursor = x;
    for (char c : text) {
        if (const Glyph* glyph = FindGlyph(c)) {
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    // Column 0 tests bit 4, and each further column the next lower bit.
                    if (!(glyph->rows[row] & (0x10 >> column))) continue;
                    // One glyph dot becomes a square of scale by scale pixels. The - 1 is there
                    // because FillRect includes its far corner; without it neighbouring dots would
                    // overlap.
                    FillRect(canvas, cursor + column * scale, y + row * scale,
                             cursor + (column + 1) * scale - 1, y + (row + 1) * scale - 1, colour);
                }
            }
        }
        // Advances for characters without a glyph as well, so the returned width equals TextWidth.
        cursor += 6 * scale;
    }
    return cursor - x;
}

bool WritePng(const Canvas& canvas, const std::string& path) {
    // Picks the overload that takes the path first, from the included PNG header, and passes its
    // result on.
    return WritePng(path, canvas.width, canvas.height, canvas.pixels);
}
