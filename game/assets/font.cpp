// The bitmap font: a 16 x 16 grid of glyphs in one texture, one display list per glyph.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "game/assets/assets.h"

GLuint fontBase = 0;

namespace {

constexpr float kCell = 0.0625f;     // one glyph cell of the texture, in texture units
constexpr int kFirstCharacter = 32;  // each glyph set starts at the space
constexpr int kGlyphsPerSet = 128;
constexpr int kLastPrintable = kFirstCharacter + kGlyphsPerSet - 1;

void CompileGlyph(int glyph) {
    const float cx = static_cast<float>(glyph % 16) * kCell;
    const float cy = static_cast<float>(glyph / 16) * kCell;
    glNewList(fontBase + glyph, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(cx, 1 - cy - kCell);
    glVertex2i(0, 0);
    glTexCoord2f(cx + kCell, 1 - cy - kCell);
    glVertex2i(8, 0);
    glTexCoord2f(cx + kCell, 1 - cy);
    glVertex2i(8, 8);
    glTexCoord2f(cx, 1 - cy);
    glVertex2i(0, 8);
    glEnd();
    // The pen advances 5 of the glyph's 8 units, so neighbours overlap a little.
    glTranslated(5, 0, 0);
    glEndList();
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
    glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
