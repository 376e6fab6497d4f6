// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap font: a 16 x 16 grid of glyphs in one texture, one display list per glyph.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/assets/assets.h"
#include "platform/window.h"

GLuint fontBase = 0;
bool plainTextDrawing = false;

namespace {

constexpr float kCell = 0.0625f;     // one glyph cell of the texture, in texture units
constexpr int kFirstCharacter = 32;  // each glyph set starts at the space
constexpr int kGlyphsPerSet = 128;
constexpr int kLastPrintable = kFirstCharacter + kGlyphsPerSet - 1;

// The pen advances 5 of the glyph's 8 units, so neighbours overlap a little.
constexpr int kAdvance = 5;

constexpr int kGlyphSide = 8;  // a glyph is drawn 8 by 8 units

// How far a glyph's quad keeps inside its cell on each side: in texture units and in text
// units (both 0 for the whole cell).
struct GlyphInset {
    float texture = 0;
    float units = 0;
};

// The glyph's quad with its left edge at pen; inside glBegin(GL_QUADS). An inset trims the
// quad and its cell alike on all four sides, so the texels keep their places on the screen.
void EmitGlyphQuad(int glyph, float pen, GlyphInset inset = {}) {
    const float left = static_cast<float>(glyph % 16) * kCell + inset.texture;
    const float right = left + kCell - 2 * inset.texture;
    const float top = 1 - static_cast<float>(glyph / 16) * kCell - inset.texture;
    const float bottom = top - kCell + 2 * inset.texture;
    const float low = inset.units, high = kGlyphSide - inset.units;
    glTexCoord2f(left, bottom);
    glVertex2f(pen + low, low);
    glTexCoord2f(right, bottom);
    glVertex2f(pen + high, low);
    glTexCoord2f(right, top);
    glVertex2f(pen + high, high);
    glTexCoord2f(left, top);
    glVertex2f(pen + low, high);
}

// In a scaled picture the filter reads half a texel of the mipmap level it samples past a
// cell's edge, into the glyph beside, above or below: faint dots between words and under
// the line. There the quads keep that half texel inside their own cell. The 1024 x 768
// picture draws the cells whole, as it always has. Reads the bound font texture's size.
GlyphInset ScaledGlyphInset() {
    if (!PlatformPictureScaled() || PlatformPicturePlace().scale == 1) return {};
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint side = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side);
    if (viewport[2] <= 0 || side < 16) return {};
    const double pixelsPerUnit = viewport[2] / 640.0;
    const double texelsPerUnit = side / 16.0 / kGlyphSide;
    // The level LINEAR_MIPMAP_NEAREST reads: the nearest to log2 of texels per pixel, with a
    // little margin for drivers that round at another place.
    const double lod = std::log2(texelsPerUnit / pixelsPerUnit);
    const int level = lod < 0.45 ? 0 : static_cast<int>(std::floor(lod + 0.55));
    const double texels = 0.5 * std::pow(2.0, std::min(level, 4));
    return {static_cast<float>(texels / side), static_cast<float>(texels / texelsPerUnit)};
}

void CompileGlyph(int glyph) {
    glNewList(fontBase + glyph, GL_COMPILE);
    glBegin(GL_QUADS);
    EmitGlyphQuad(glyph, 0);
    glEnd();
    glTranslated(kAdvance, 0, 0);
    glEndList();
}

// The glyphs the lists would draw, in one batch: every glyph's translation is a whole
// number of text units, so placing the quads along the pen reaches the same pixels without
// a draw call per character.
void EmitGlyphRun(const std::vector<GLubyte>& bytes, int set, GlyphInset inset) {
    glBegin(GL_QUADS);
    int pen = 0;
    for (const GLubyte byte : bytes) {
        EmitGlyphQuad(byte - kFirstCharacter + kGlyphsPerSet * set, static_cast<float>(pen), inset);
        pen += kAdvance;
    }
    glEnd();
}

}  // namespace

void BuildFont() {
    fontBase = glGenLists(512);
    for (int glyph = 0; glyph < 256; ++glyph) CompileGlyph(glyph);
}

void PrintText(int x, int y, const char* text, int set) {
    glBindTexture(GL_TEXTURE_2D, texFont);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    glListBase(fontBase - kFirstCharacter + kGlyphsPerSet * set);
    // Bytes without a glyph in this set would name display lists that belong to others.
    std::vector<GLubyte> glyphs;
    glyphs.reserve(std::strlen(text));
    for (const char* c = text; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= kFirstCharacter && byte <= kLastPrintable) glyphs.push_back(byte);
    }
    // The glyph lists hold whole cells, so a scaled picture always takes the batch.
    const GlyphInset inset = ScaledGlyphInset();
    if (plainTextDrawing && inset.units == 0) {
        glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    } else {
        EmitGlyphRun(glyphs, set, inset);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void PrintYellowText(int x, int y, const char* text, int set) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(255, 255, 0);
    PrintText(x, y, text, set);
}

int PrintedTextWidth(const std::string& text) {
    if (text.empty()) return 0;
    return kAdvance * static_cast<int>(text.size() - 1) + kGlyphSide;
}
