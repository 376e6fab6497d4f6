// SPDX-License-Identifier: GPL-3.0-or-later
// Lettering through FreeType with the DejaVu faces of the Debian package fonts-dejavu-core.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "tools/assetgen/assetgen.h"

// Turns UTF-8 text into coverage values from 0 to 1, and measures it for layout. OpenFonts must
// succeed first, since it fills the table of faces that the rest looks up by font path. Measuring
// and drawing go through the same walk in Layout, so a width from TextWidth matches the pen
// advance in RenderText. The faces hold changeable state (size, transform, loaded glyph), so the
// public measuring and drawing calls run under one lock and the helpers expect it to be held
// already.
const char* const kFontSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFontCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
const char* const kFontCondensedBold =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const kFontSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

namespace {

FT_Library library = nullptr;
// Keyed by the path strings above; a style naming a font that was not opened makes at() throw in
// FaceFor.
std::map<std::string, FT_Face> faces;
// FreeType faces are not safe to share between threads; painters may run in parallel.
std::mutex fontLock;

// Sets the size on every call, because the face is shared and keeps whatever the previous style
// left. At 72 dpi a point is a pixel: size 20 with stretchX 0.9 gives a width of 1152 and a height
// of 1280 in 26.6 units.
FT_Face FaceFor(const TextStyle& style) {
    FT_Face face = faces.at(style.font);
    // 26.6 fixed point; the horizontal stretch goes through the character width.
    FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(style.size * style.stretchX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(style.size * 64)), 72, 72);
    return face;
}

// Loading for measuring and for drawing must use the same flags, as hinting can change the
// advances. hintFully counts only when hinted is set.
FT_Int32 LoadFlags(const TextStyle& style) {
    if (!style.hinted) return FT_LOAD_NO_HINTING;
    return FT_LOAD_DEFAULT | (style.hintFully ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_LIGHT);
}

// The lead byte tells how many continuation bytes follow, each adding six bits: C5 82 gives 0x05,
// then 0x05 << 6 | 0x02 = 0x142. Nothing is validated; a sequence cut off by the end of the string
// yields the bits read so far.
std::vector<uint32_t> Decode(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t b = static_cast<uint8_t>(utf8[i]);
        int extra = 0;
        uint32_t cp = b;
        if (b >= 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else if (b >= 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
        }
        out.push_back(cp);
    }
    return out;
}

// Walks the text, giving each glyph's pen position (26.6) to visit; returns the advance.
template <typename Visit>
float Layout(const TextStyle& style, const std::string& utf8, Visit visit) {
    FT_Face face = FaceFor(style);
    const auto codepoints = Decode(utf8);
    float pen = 0;
    FT_UInt previous = 0;
    for (uint32_t cp : codepoints) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 means no previous glyph or a character the font lacks, so no pair is kerned
        // there.
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern);
            pen += kern.x / 64.0f;
        }
        if (FT_Load_Glyph(face, index, LoadFlags(style)) != 0) continue;
        visit(face, index, pen);
        // Read after visit, which may have reloaded the glyph slot; the shear and shift used by
        // RenderText leave the horizontal advance as it was.
        pen += face->glyph->advance.x / 64.0f + style.tracking;
        previous = index;
    }
    // Tracking belongs between letters, so the one after the last is taken off: three glyphs with
    // tracking 2 keep 4 of the 6 added.
    return pen - (codepoints.empty() ? 0 : style.tracking);
}

// Thickens the loaded outline by the style's emboldening, in pixels.
void Embolden(FT_Face face, const TextStyle& style) {
    // Has to come between loading and rendering, as rendering turns the outline into a bitmap.
    if (style.embolden <= 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
    const FT_Pos e = static_cast<FT_Pos>(std::lround(style.embolden * 64));
    FT_Outline_EmboldenXY(&face->glyph->outline, e, e);
}

void AddBitmap(Mask& m, const FT_Bitmap& bitmap, int left, int top) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= m.height) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= m.width) continue;
            float& v = m.value[static_cast<size_t>(y) * m.width + x];
            // Coverage adds up and stops at 1, so overlapping neighbours join without a seam: 0.7
            // and 0.5 give 1.
            v = std::min(1.0f, v + bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
        }
    }
}

}  // namespace

// Call before painters run in parallel, since it fills the map without taking the lock. Faces
// already open are skipped, so a call after a failure goes on with those still absent.
bool OpenFonts() {
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return false;
    }
    for (const char* path :
         {kFontSans, kFontSansBold, kFontCondensed, kFontCondensedBold, kFontSerifBold}) {
        if (faces.count(path)) continue;
        FT_Face face;
        if (FT_New_Face(library, path, 0, &face) != 0) {
            std::fprintf(stderr, "assetgen: cannot open the font %s (install fonts-dejavu-core)\n",
                         path);
            return false;
        }
        faces[path] = face;
    }
    return true;
}

float TextWidth(const TextStyle& style, const std::string& utf8) {
    std::lock_guard<std::mutex> hold(fontLock);
    return Layout(style, utf8, [](FT_Face, FT_UInt, float) {});
}

float CapHeight(const TextStyle& style) {
    std::lock_guard<std::mutex> hold(fontLock);
    FT_Face face = FaceFor(style);
    if (FT_Load_Char(face, 'H', LoadFlags(style)) != 0) return style.size * 0.73f;
    // The height of a flat-topped H stands for all capitals; metrics are 26.6, hence the division.
    return face->glyph->metrics.height / 64.0f;
}

// Here x is the pen start and y the baseline, in mask pixels with y growing downwards.
void RenderText(Mask& m, const TextStyle& style, const std::string& utf8, float x, float y) {
    std::lock_guard<std::mutex> hold(fontLock);
    Layout(style, utf8, [&](FT_Face face, FT_UInt index, float pen) {
        // Place each glyph at its fractional position by shifting the outline before
        // rendering it, so letters keep their spacing at any size.
        const float px = x + pen;
        const float fx = px - std::floor(px), fy = y - std::floor(y);
        // FreeType's y axis points up, so the vertical fraction is negated. For px 10.25 and y
        // 20.5 the shift is (16, -32) in 64ths, and the bitmap is then placed from the whole pixel
        // (10, 20).
        FT_Vector delta{static_cast<FT_Pos>(std::lround(fx * 64)),
                        static_cast<FT_Pos>(std::lround(-fy * 64))};
        // 16.16 fixed point, where 0x10000 is 1. Each point moves right by slant times its height
        // above the baseline, so letters lean while their feet stay put.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(style.slant * 0x10000)), 0,
                        0x10000};
        FT_Set_Transform(face, &shear, &delta);
        // Layout has already loaded this glyph, but a transform takes effect only during loading,
        // so it is loaded again.
        if (FT_Load_Glyph(face, index, LoadFlags(style)) == 0 &&
            (Embolden(face, style), FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)) {
            AddBitmap(m, face->glyph->bitmap,
                      static_cast<int>(std::floor(px)) + face->glyph->bitmap_left,
                      static_cast<int>(std::floor(y)) - face->glyph->bitmap_top);
        }
        // The transform stays with the shared face; left in place, it would also slant and shift
        // what RenderGlyph loads next.
        FT_Set_Transform(face, nullptr, nullptr);
    });
}

// Only shrinks, scaling by the ratio of widths: text 200 wide with a limit of 150 gets 0.75 of its
// size. Don't call it with fontLock held, as TextWidth takes that lock.
TextStyle FitText(TextStyle style, const std::string& utf8, float maxWidth) {
    const float width = TextWidth(style, utf8);
    if (width > maxWidth) style.size *= maxWidth / width;
    return style;
}

// Renders at the origin without slant or fractional shift, leaving placement to the caller through
// left and top. If loading or rendering fails, the result is a default GlyphBitmap.
GlyphBitmap RenderGlyph(const TextStyle& style, uint32_t codepoint) {
    std::lock_guard<std::mutex> hold(fontLock);
    GlyphBitmap out;
    FT_Face face = FaceFor(style);
    if (FT_Load_Char(face, codepoint, LoadFlags(style)) != 0) return out;
    Embolden(face, style);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& b = face->glyph->bitmap;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    // The pixels are copied out because the slot's bitmap is reused by the next load; rows are
    // repacked without the padding that pitch may include.
    out.value.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        for (int col = 0; col < out.width; ++col) {
            out.value[static_cast<size_t>(row) * out.width + col] =
                b.buffer[row * b.pitch + col] / 255.0f;
        }
    }
    return out;
}
