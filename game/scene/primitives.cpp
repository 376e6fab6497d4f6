// SPDX-License-Identifier: GPL-3.0-or-later
// The small shapes every screen builds from: two unit boxes, three unit squares and the
// two-sided figure card. None binds a texture; the caller's texture is the one that shows.
//
// A unit box spans x 0..1, y 0..1 and z 0..-1, growing away from its front face; a unit
// square spans x 0..1, y 0..1 at z = 0. Every face is wound counter-clockwise as seen from
// the side its normal points to, so back-face culling keeps the outside.
#include <GL/gl.h>

#include <algorithm>
#include <initializer_list>

#include "game/scene/scene.h"

namespace {

struct BoxVertex {
    float x, y, z;
    bool sRepeat, tRepeat;  // the texture coordinate is s (t) rather than 0
};

struct BoxFace {
    float normal[3];
    BoxVertex vertices[4];
};

// Front, right, top, left, back, bottom: the order both boxes emit them in.
constexpr BoxFace kBoxFaces[6] = {
    {{0, 0, 1},
     {{0, 0, 0, false, false},
      {1, 0, 0, true, false},
      {1, 1, 0, true, true},
      {0, 1, 0, false, true}}},
    {{1, 0, 0},
     {{1, 0, 0, false, false},
      {1, 0, -1, true, false},
      {1, 1, -1, true, true},
      {1, 1, 0, false, true}}},
    {{0, 1, 0},
     {{0, 1, 0, false, false},
      {1, 1, 0, true, false},
      {1, 1, -1, true, true},
      {0, 1, -1, false, true}}},
    {{-1, 0, 0},
     {{0, 0, 0, false, false},
      {0, 1, 0, false, true},
      {0, 1, -1, true, true},
      {0, 0, -1, true, false}}},
    {{0, 0, -1},
     {{1, 0, -1, false, false},
      {0, 0, -1, true, false},
      {0, 1, -1, true, true},
      {1, 1, -1, false, true}}},
    {{0, -1, 0},
     {{1, 0, 0, false, false},
      {0, 0, 0, true, false},
      {0, 0, -1, true, true},
      {1, 0, -1, false, true}}},
};
constexpr int kTopFace = 2;
constexpr int kBottomFace = 5;

struct Colour {
    float red, green, blue;
};

// One box face: its normal, then its colour, then the four vertices. With a single texel
// the face shows only the texture's origin.
void EmitBoxFace(const BoxFace& face, Colour colour, float s, float t, bool singleTexel) {
    glBegin(GL_POLYGON);
    glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
    glColor3f(colour.red, colour.green, colour.blue);
    for (const BoxVertex& v : face.vertices) {
        if (singleTexel) {
            glTexCoord2f(0, 0);
        } else {
            glTexCoord2f(v.sRepeat ? s : 0, v.tRepeat ? t : 0);
        }
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

// The unit square at z = 0 facing +z, with or without texture coordinates.
void EmitUnitSquare(bool textured, float topT) {
    glPushMatrix();
    glBegin(GL_POLYGON);
    glNormal3f(0, 0, 1);
    if (textured) glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    if (textured) glTexCoord2f(1, 0);
    glVertex3f(1, 0, 0);
    if (textured) glTexCoord2f(1, topT);
    glVertex3f(1, 1, 0);
    if (textured) glTexCoord2f(0, topT);
    glVertex3f(0, 1, 0);
    glEnd();
    glPopMatrix();
}

}  // namespace

void DrawTintedBox(float x, float y, float z, float s, float t, float sideRed, float sideGreen,
                   float sideBlue, float topRed, float topGreen, float topBlue) {
    const Colour side{sideRed, sideGreen, sideBlue};
    const Colour top{topRed, topGreen, topBlue};
    glPushMatrix();
    glTranslatef(x, y, z);
    for (int i = 0; i < 6; ++i) {
        EmitBoxFace(kBoxFaces[i], i == kTopFace ? top : side, s, t, false);
    }
    glPopMatrix();
}

void PlaceTintedBox(const float scale[3], const float offset[3], float s, float t,
                    const float side[3], const float top[3], std::vector<PlacedVertex>& out) {
    for (int i = 0; i < 6; ++i) {
        const BoxFace& face = kBoxFaces[i];
        const float* colour = i == kTopFace ? top : side;
        // The polygon's fan: (0, 1, 2) and (0, 2, 3).
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const BoxVertex& v = face.vertices[corner];
            const float local[3] = {v.x, v.y, v.z};
            PlacedVertex placed{};
            for (int k = 0; k < 3; ++k) {
                placed.position[k] = offset[k] + scale[k] * local[k];
                placed.normal[k] = face.normal[k];
                placed.colour[k] = colour[k];
            }
            placed.s = v.sRepeat ? s : 0;
            placed.t = v.tRepeat ? t : 0;
            out.push_back(placed);
        }
    }
}

void EmitPlacedTriangles(const std::vector<PlacedVertex>& vertices) {
    glBegin(GL_TRIANGLES);
    for (const PlacedVertex& v : vertices) {
        glNormal3f(v.normal[0], v.normal[1], v.normal[2]);
        glColor3f(v.colour[0], v.colour[1], v.colour[2]);
        glTexCoord2f(v.s, v.t);
        glVertex3f(v.position[0], v.position[1], v.position[2]);
    }
    glEnd();
}

void DrawShadedBox(float x, float y, float z, float s, float t) {
    // Fixed shading per face instead of a tint; 255 saturates the lit top to full brightness.
    constexpr Colour kFaceShades[6] = {{0.65f, 0.65f, 0.65f}, {0.65f, 0.65f, 0.65f},
                                       {255, 255, 255},       {0.65f, 0.65f, 0.65f},
                                       {0.6f, 0.6f, 0.6f},    {0.65f, 0.65f, 0.65f}};
    glPushMatrix();
    glColor3f(255, 255, 255);
    glTranslatef(x, y, z);
    // The box sits 0.6 forward of its position: z runs 0.6..-0.4.
    glTranslatef(0, 0, 0.6f);
    for (int i = 0; i < 6; ++i) {
        EmitBoxFace(kBoxFaces[i], kFaceShades[i], s, t, i == kBottomFace);
    }
    glPopMatrix();
}

void DrawUnitQuad() {
    EmitUnitSquare(true, 1);
}

// The top edge stops short of t = 1 so the texture's top row does not wrap in from the bottom.
void DrawUnitQuadTrimmed() {
    EmitUnitSquare(true, 0.99f);
}

void DrawPlainQuad() {
    EmitUnitSquare(false, 0);
}

void DrawFigureCard() {
    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Black texels have alpha 0: the test cuts the figure out of its background.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glColor3f(255, 255, 255);
    EmitFigureCardSides();
    glPopMatrix();
    // The alpha test stays on for whoever draws next.
    glDisable(GL_BLEND);
}

void EmitFigureCardSides() {
    // Front side.
    glBegin(GL_POLYGON);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    glTexCoord2f(0.9f, 0);
    glVertex3f(1, 0, 0);
    glTexCoord2f(0.9f, 1);
    glVertex3f(1, 2, 0);
    glTexCoord2f(0, 1);
    glVertex3f(0, 2, 0);
    glEnd();

    // Back side: the same rectangle wound the other way, its texture running the other way
    // too, so the picture is not mirrored when seen from behind.
    glBegin(GL_POLYGON);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(1, 0, 0);
    glTexCoord2f(0.9f, 0);
    glVertex3f(0, 0, 0);
    glTexCoord2f(0.9f, 1);
    glVertex3f(0, 2, 0);
    glTexCoord2f(0, 1);
    glVertex3f(1, 2, 0);
    glEnd();
}

bool BoundTextureComplete() {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0) return false;
    int last = 0;
    while ((std::max(width, height) >> last) > 1) ++last;
    GLint lastWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, last, GL_TEXTURE_WIDTH, &lastWidth);
    return lastWidth == 1;
}

bool LightingUnseen() {
    if (!glIsEnabled(GL_LIGHTING) || !glIsEnabled(GL_TEXTURE_2D)) return false;
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode == GL_REPLACE && BoundTextureComplete();
}
