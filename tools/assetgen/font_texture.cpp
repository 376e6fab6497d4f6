// SPDX-License-Identifier: GPL-3.0-or-later
// czcionka2.bmp: the bitmap font. 16 x 16 cells of 16 pixels; glyph g sits in column g mod 16
// and row g div 16 counted from the top. The game draws a cell as an 8-unit square and moves
// the pen 5 units, so every glyph keeps to the left 10 pixels of its cell, on one baseline.
#include <algorithm>
#include <cmath>

#include "game/settings/letters.h"
#include "tools/assetgen/assetgen.h"

namespace {

constexpr int kCell = 16;
constexpr int kAdvance = 10;   // pixels the pen moves per character
constexpr int kMaxInk = 9;     // widest glyph, leaving a pixel between neighbours
constexpr int kBaseline = 12;  // rows above it: ascenders; below it: descenders

// Renders a glyph narrow enough for the advance: wide letters are condensed a little more.
GlyphBitmap FittedGlyph(TextStyle style, uint32_t codepoint) {
    GlyphBitmap g = RenderGlyph(style, codepoint);
    for (int attempt = 0; attempt < 6 && g.width > kMaxInk; ++attempt) {
        style.stretchX *= static_cast<float>(kMaxInk) / g.width * 0.98f;
        g = RenderGlyph(style, codepoint);
    }
    return g;
}

// A capital with its accent would reach past the top of the cell: drawn a little smaller, the
// whole letter fits and its foot stays on the baseline.
GlyphBitmap FittedLetter(TextStyle style, uint32_t codepoint) {
    GlyphBitmap g = FittedGlyph(style, codepoint);
    for (int attempt = 0; attempt < 12 && g.top > kBaseline; ++attempt) {
        style.size *= 0.94f;
        g = FittedGlyph(style, codepoint);
    }
    return g;
}

void PlaceGlyph(Canvas& c, const GlyphBitmap& g, int cellX, int cellY) {
    // Centred in the advance, as a monospaced face sets it; kept inside the cell.
    int left = (kAdvance - g.width) / 2;
    left = std::clamp(left, 0, kAdvance - std::min(g.width, kAdvance));
    const int top = kBaseline - g.top;
    for (int row = 0; row < g.height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= kCell) continue;
        for (int col = 0; col < g.width; ++col) {
            const int x = left + col;
            if (x < 0 || x >= kAdvance) continue;
            const float v = g.value[static_cast<size_t>(row) * g.width + col];
            if (v > 0) Blend(c, cellX + x, cellY + y, Colour{1, 1, 1}, v);
        }
    }
}

void PaintSet(Canvas& c, const TextStyle& style, int firstGlyph) {
    for (int code = 33; code < 127; ++code) {
        const int g = firstGlyph + code - 32;
        PlaceGlyph(c, FittedGlyph(style, static_cast<uint32_t>(code)), (g % 16) * kCell,
                   (g / 16) * kCell);
    }
    // The Polish and German letters, the dash and the degree sign fill the cells after '~'.
    for (int k = 0; k < kFontLetterCount; ++k) {
        const int g = firstGlyph + kFirstLetterByte - 32 + k;
        PlaceGlyph(c, FittedLetter(style, kFontLetters[k].codepoint), (g % 16) * kCell,
                   (g / 16) * kCell);
    }
}

}  // namespace

void PaintFont(std::vector<TextureEntry>& out) {
    Canvas c = MakeCanvas(256, 256);
    // Set 0, the HUD's clean face; set 1, a bolder one for menus and lists.
    TextStyle clean{kFontCondensed, 14.5f, 0.92f};
    clean.hinted = clean.hintFully = true;
    clean.embolden = 0.35f;
    TextStyle bold{kFontCondensedBold, 14.5f, 0.9f};
    bold.hinted = bold.hintFully = true;
    bold.embolden = 0.2f;
    PaintSet(c, clean, 0);
    PaintSet(c, bold, 128);
    out.push_back(MakeEntry("czcionka2.bmp", c, 256, 256, Transparency::CutoutSoft));
}
