// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap font: a 16 x 16 grid of glyphs in one texture, one display list per glyph.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "game/assets/assets.h"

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

// The glyph's quad with its left edge at pen; inside glBegin(GL_QUADS).
void EmitGlyphQuad(int glyph, int pen) {
    const float cx = static_cast<float>(glyph % 16) * kCell;
    const float cy = static_cast<float>(glyph / 16) * kCell;
    glTexCoord2f(cx, 1 - cy - kCell);
    glVertex2i(pen, 0);
    glTexCoord2f(cx + kCell, 1 - cy - kCell);
    glVertex2i(pen + kGlyphSide, 0);
    glTexCoord2f(cx + kCell, 1 - cy);
    glVertex2i(pen + kGlyphSide, kGlyphSide);
    glTexCoord2f(cx, 1 - cy);
    glVertex2i(pen, kGlyphSide);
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
void EmitGlyphRun(const std::vector<GLubyte>& bytes, int set) {
    glBegin(GL_QUADS);
    int pen = 0;
    for (const GLubyte byte : bytes) {
        EmitGlyphQuad(byte - kFirstCharacter + kGlyphsPerSet * set, pen);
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
    if (plainTextDrawing) {
        glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    } else {
        EmitGlyphRun(glyphs, set);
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
