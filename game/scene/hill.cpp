// SPDX-License-Identifier: GPL-3.0-or-later
// The ski-jump structure: pillars, in-run, landing hill with its embankments, and the boards
// along the landing hill. Every vertex comes from the profile points of currentHill in every
// frame, so a hill loaded with LoadHill shows at once; only the cross-section measures and
// the texture repeats are fixed.
//
// Every quad carries the normal (0, 1, 0) whichever way it faces: walls and boards are lit
// as if they faced up.
#include <GL/gl.h>

#include <vector>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"

float hillPillarLength = 50;
bool hillDepthUnlaid = false;
int hillDepthsLaid = 0;

namespace {

struct Corner {
    float x, y, z;
};

struct TexCoord {
    float s, t;
};

// One GL_QUADS primitive of its own.
void EmitQuad(const Corner (&corners)[4], const TexCoord (&coords)[4]) {
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2f(coords[k].s, coords[k].t);
        glVertex3f(corners[k].x, corners[k].y, corners[k].z);
    }
    glEnd();
}

// Texture coordinates of a quad's four corners, in the order of its vertices.
constexpr TexCoord kOnce[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr TexCoord kFourAlong[4] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
constexpr TexCoord kTwiceUp[4] = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};

void SetTextureMode(GLint mode) {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(mode));
}

// Sets a grey colour unclamped: 255 saturates the lit result to full brightness.
void SetGrey(float grey) {
    glColor3f(grey, grey, grey);
}

void BindModulated(GLuint texture, float grey) {
    SetTextureMode(GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetGrey(grey);
}

// --- Pillars -------------------------------------------------------------------------------

// Four 1 m columns, 50 m long, hanging from below the in-run's back and its fifth point.
void DrawPillars(const HillProfile& hill) {
    const float* y = hill.inrunY;
    const float* z = hill.inrunZ;
    const Corner tops[4] = {{0.5f, y[0] - 0.5f, z[0] + 1},
                            {-1.5f, y[0] - 0.5f, z[0] + 1},
                            {0.5f, y[5] - 1.2f, z[5] + 1},
                            {-1.5f, y[5] - 1.2f, z[5] + 1}};
    for (const Corner& top : tops) {
        glPushMatrix();
        glBindTexture(GL_TEXTURE_2D, texMetal);
        glTranslatef(top.x, top.y, top.z);
        glRotatef(180, 1, 0, 0);
        glScalef(1, hillPillarLength, 1);
        DrawShadedBox(0, 0, 0, 1, 20);
        glPopMatrix();
    }
}

// --- In-run --------------------------------------------------------------------------------
//
// Cross-section: a 3 m track at the profile height, side walls at x = +-1.52 from 1 m below
// to 0.3 m above it, slanted lower panels from the wall foot in to x = +-1 at 2 m below, and
// the underside at 2 m below between x = -1 and 1.

// The back of the start platform: the plate seen from uphill and from downhill, and the
// slanted panel below it.
void DrawStartPlate(const HillProfile& hill) {
    const float y0 = hill.inrunY[0];
    const float z0 = hill.inrunZ[0];
    BindModulated(texBokNajazdu1, 255);
    EmitQuad({{1.52f, y0 - 1, z0},
              {-1.52f, y0 - 1, z0},
              {-1.52f, y0 + 0.3f, z0},
              {1.52f, y0 + 0.3f, z0}},
             kFourAlong);
    EmitQuad({{-1.52f, y0 - 1, z0},
              {1.52f, y0 - 1, z0},
              {1.52f, y0 + 0.3f, z0},
              {-1.52f, y0 + 0.3f, z0}},
             kFourAlong);
    SetGrey(1.5f);
    EmitQuad({{1, y0 - 2, z0 + 1}, {-1, y0 - 2, z0 + 1}, {-1.52f, y0 - 1, z0}, {1.52f, y0 - 1, z0}},
             kFourAlong);
}

// A side wall of segment i at x, once for each side; the texture repeats four times along
// every segment whatever its length.
void DrawInrunWall(const HillProfile& hill, int i, float x) {
    const float ya = hill.inrunY[i], za = hill.inrunZ[i];
    const float yb = hill.inrunY[i + 1], zb = hill.inrunZ[i + 1];
    BindModulated(texBokNajazdu1, 255);
    EmitQuad({{x, ya - 1, za}, {x, yb - 1, zb}, {x, yb + 0.3f, zb}, {x, ya + 0.3f, za}},
             kFourAlong);
    EmitQuad({{x, yb - 1, zb}, {x, ya - 1, za}, {x, ya + 0.3f, za}, {x, yb + 0.3f, zb}},
             kFourAlong);
}

// The inner foot of a lower panel at in-run point i: segment 0 starts 1 m into the platform
// and segment 10 ends 0.5 m before the take-off edge, where the end plate slants back.
Corner PanelFoot(const HillProfile& hill, int point, float x, int segment) {
    Corner foot{x, hill.inrunY[point] - 2, hill.inrunZ[point]};
    if (segment == 0 && point == 0) foot.z += 1;
    if (segment == 10 && point == 11) foot.z -= 0.5f;
    return foot;
}

// Segment 11 (the take-off edge) has none.
void DrawLowerPanels(const HillProfile& hill, int i, float side) {
    if (i == 11) return;
    const float ya = hill.inrunY[i], za = hill.inrunZ[i];
    const float yb = hill.inrunY[i + 1], zb = hill.inrunZ[i + 1];
    const Corner footA = PanelFoot(hill, i, side, i);
    const Corner footB = PanelFoot(hill, i + 1, side, i);
    const float wall = 1.52f * side;
    SetGrey(1.5f);
    if (side < 0) {
        EmitQuad({footA, footB, {wall, yb - 1, zb}, {wall, ya - 1, za}}, kFourAlong);
    } else {
        EmitQuad({footB, footA, {wall, ya - 1, za}, {wall, yb - 1, zb}}, kFourAlong);
    }
}

void DrawTrack(const HillProfile& hill, int i) {
    const float ya = hill.inrunY[i], za = hill.inrunZ[i];
    const float yb = hill.inrunY[i + 1], zb = hill.inrunZ[i + 1];
    SetTextureMode(GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texRozbieg);
    EmitQuad({{-1.5f, yb, zb}, {1.5f, yb, zb}, {1.5f, ya, za}, {-1.5f, ya, za}}, kOnce);
}

// The plate under the take-off edge, facing downhill, and the slant back to the underside.
void DrawEndPlate(const HillProfile& hill) {
    const float y11 = hill.inrunY[11];
    const float z11 = hill.inrunZ[11];
    BindModulated(texBokNajazdu1, 255);
    EmitQuad({{-1.5f, y11 - 1, z11}, {1.5f, y11 - 1, z11}, {1.5f, y11, z11}, {-1.5f, y11, z11}},
             kTwiceUp);
    SetGrey(1.5f);
    EmitQuad({{-1, y11 - 2, z11 - 0.5f},
              {1, y11 - 2, z11 - 0.5f},
              {1.5f, y11 - 1, z11},
              {-1.5f, y11 - 1, z11}},
             kTwiceUp);
}

// Wound like the track; the clockwise front face makes it visible from below only. Under
// the start platform it runs from 1 m to 5 m into the platform.
void DrawUnderside(const HillProfile& hill, int i) {
    const float yb = hill.inrunY[i + 1] - 2;
    const float ya = hill.inrunY[i] - 2;
    float za = hill.inrunZ[i];
    float zb = hill.inrunZ[i + 1];
    if (i == 0) {
        za = hill.inrunZ[0] + 1;
        zb = hill.inrunZ[0] + 5;
    }
    SetGrey(1.2f);
    SetTextureMode(GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texBokNajazdu1T);
    glFrontFace(GL_CW);
    EmitQuad({{-1, yb, zb}, {1, yb, zb}, {1, ya, za}, {-1, ya, za}}, kOnce);
    glFrontFace(GL_CCW);
}

void DrawInrun(const HillProfile& hill) {
    for (int i = 0; i <= 11; ++i) {
        if (i == 0) DrawStartPlate(hill);
        DrawInrunWall(hill, i, -1.52f);
        DrawLowerPanels(hill, i, -1);
        DrawInrunWall(hill, i, 1.52f);
        DrawLowerPanels(hill, i, 1);
        DrawTrack(hill, i);
        if (i == 11) DrawEndPlate(hill);
        DrawUnderside(hill, i);
    }
}

// --- Landing hill -------------------------------------------------------------------------

// The knoll starts 2 m below the take-off edge.
float SurfaceHeight(const HillProfile& hill, int point) {
    return point == 0 ? hill.landingY[0] - 2 : hill.landingY[point];
}

// The K-point marking belongs to segment 8, wherever that segment lies.
constexpr int kKPointSegment = 8;

void DrawLandingSegment(const HillProfile& hill, int j) {
    const float* Y = hill.landingY;
    const float* Z = hill.landingZ;
    const float* W = hill.landingHalfWidth;
    const float ya = SurfaceHeight(hill, j);

    SetTextureMode(GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, j == kKPointSegment ? texKpointSnow : texSnow);
    EmitQuad({{-W[j + 1], Y[j + 1], Z[j + 1]},
              {W[j + 1], Y[j + 1], Z[j + 1]},
              {W[j], ya, Z[j]},
              {-W[j], ya, Z[j]}},
             kOnce);

    // 45-degree embankments, 20 m down over 20 m out, darker towards the outrun.
    BindModulated(texSnow, 2.3f - 0.05f * static_cast<float>(j));
    EmitQuad({{-W[j] - 20, Y[j] - 20, Z[j]},
              {-W[j + 1] - 20, Y[j + 1] - 20, Z[j + 1]},
              {-W[j + 1], Y[j + 1], Z[j + 1]},
              {-W[j], ya, Z[j]}},
             kOnce);
    EmitQuad({{W[j + 1] + 20, Y[j + 1] - 20, Z[j + 1]},
              {W[j] + 20, Y[j] - 20, Z[j]},
              {W[j], ya, Z[j]},
              {W[j + 1], Y[j + 1], Z[j + 1]}},
             kOnce);
}

// --- Boards ----------------------------------------------------------------------------------

float BoardRepeats(int j) {
    if (j == 0) return 5;
    if (j == 6) return 8;
    if (j == 10) return 12;
    return 3;
}

// One 1 m board on each edge of segment j: an outer face and an advertising face towards the
// hill. The boards follow the lowered knoll; in the outrun the outer faces reach 0.5 m
// further down than the inner ones.
void DrawBoards(const HillProfile& hill, int j) {
    const float* Y = hill.landingY;
    const float* Z = hill.landingZ;
    const float* W = hill.landingHalfWidth;
    const float n = BoardRepeats(j);
    const TexCoord coords[4] = {{0, 0}, {n, 0}, {n, 1}, {0, 1}};

    const float innerA = SurfaceHeight(hill, j), innerB = Y[j + 1];
    const float topA = innerA + 1, topB = innerB + 1;
    const bool outrun = j == 10;
    const float outerA = outrun ? Y[j] - 0.5f : innerA;
    const float outerB = outrun ? Y[j + 1] - 0.5f : innerB;
    const float za = Z[j], zb = Z[j + 1];
    const float wa = W[j], wb = W[j + 1];

    SetTextureMode(GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texBokNajazdu1T);
    EmitQuad({{-wa, outerA, za}, {-wb, outerB, zb}, {-wb, topB, zb}, {-wa, topA, za}}, coords);
    glBindTexture(GL_TEXTURE_2D, texAds);
    EmitQuad({{-wb, innerB, zb}, {-wa, innerA, za}, {-wa, topA, za}, {-wb, topB, zb}}, coords);
    glBindTexture(GL_TEXTURE_2D, texAds);
    EmitQuad({{wa, innerA, za}, {wb, innerB, zb}, {wb, topB, zb}, {wa, topA, za}}, coords);
    glBindTexture(GL_TEXTURE_2D, texBokNajazdu1T);
    EmitQuad({{wb, outerB, zb}, {wa, outerA, za}, {wa, topA, za}, {wb, topB, zb}}, coords);
}

}  // namespace

void DrawHill() {
    const HillProfile& hill = currentHill;
    SetTextureMode(GL_REPLACE);
    glPushMatrix();
    DrawPillars(hill);
    DrawInrun(hill);
    for (int j = 0; j <= 10; ++j) DrawLandingSegment(hill, j);
    for (int j = 0; j <= 10; ++j) DrawBoards(hill, j);
    glPopMatrix();
}

std::vector<unsigned> HillTextures() {
    return {texMetal, texBokNajazdu1, texRozbieg, texBokNajazdu1T, texSnow, texKpointSnow, texAds};
}

namespace {

// Every texel of every picture is opaque and every colour the hill sets has alpha 1, so each
// fragment's alpha is 1: no alpha test below 1 drops one, and with blending off its colour is
// its own. Blending and the alpha test are as the hill will find them: the terrain and the sky
// drawn in between change neither.
bool HillColoursStandAlone() {
    for (const unsigned texture : HillTextures()) {
        if (!TextureOpaque(texture)) return false;
    }
    if (glIsEnabled(GL_BLEND) || !glIsEnabled(GL_COLOR_MATERIAL)) return false;
    if (!glIsEnabled(GL_ALPHA_TEST)) return true;
    GLint function = 0;
    GLfloat reference = 1;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    return function == GL_ALWAYS || (function == GL_GREATER && reference < 1);
}

// How far behind the hill its depth is laid: steps of the depth buffer, and times the depth's
// steepest change per pixel. The rasteriser works out the offset depth along its own plane,
// whose rounding differs from the hill's by up to about 3 000 steps on large steep faces (seen
// in the whole-frame comparisons: 64 steps failed by thousands of pixels, 3 000 by one face,
// 10 000 by none); the hill's own fragments must always win against their laid depth.
constexpr float kDepthLaidBehind = 10000;
constexpr float kDepthLaidBehindPerSlope = 4;

}  // namespace

// Whatever is drawn between fails the depth test only where the hill drawn after would cover
// it anyway, and the hill's nearest fragment still passes against the depth laid behind it;
// so every pixel and every depth ends as the hill alone would leave it.
void LayHillDepth() {
    if (plainSceneDrawing || hillDepthUnlaid || !HillColoursStandAlone()) return;
    ++hillDepthsLaid;
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT |
                 GL_POLYGON_BIT | GL_LIGHTING_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDepthLaidBehindPerSlope, kDepthLaidBehind);
    DrawHill();
    glPopAttrib();
}
