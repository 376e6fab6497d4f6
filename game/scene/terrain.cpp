// SPDX-License-Identifier: GPL-3.0-or-later
// The surroundings of the hill: the snow plane at the foot of the outrun, a hilly snow terrain
// whose heights are sampled once from the bytes of the snow picture, and the sky dome.
//
// The terrain grid is in grid units; the scene places it under a translation by
// (-575, -175, 1530) and a scale of (1, 5.7, 1).
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "game/assets/assets.h"
#include "game/scene/scene.h"

float terrainGrid[kTerrainColumns * kTerrainRows][3]{};
bool groundPlaneWhole = false;
int groundPlanesCut = 0;
bool skyDomeWhole = false;
int skyDomesCut = 0;

namespace {

constexpr int kColumns = kTerrainColumns;
constexpr int kRows = kTerrainRows;

// A vertex's grey level is its grid height divided by this; below 0 it shows black.
constexpr float kTerrainShade = 40;

// The heights come from the bytes at 30 j + 5 i of the picture, up to byte 1005.
constexpr uint32_t kSampledBytes = 30 * (kRows - 1) + 5 * (kColumns - 1) + 1;
constexpr int kHeightZero = 210;

// The terrain depends on the grid, the sky on nothing; each is compiled on its first draw.
GLuint terrainList = 0;
GLuint skyList = 0;

const float* GridVertex(int i, int j) {
    return terrainGrid[kRows * i + j];
}

void EmitTerrainVertex(int i, int j, float s, float t) {
    const float* v = GridVertex(i, j);
    const float grey = v[1] / kTerrainShade;
    glColor3f(grey, grey, grey);
    glTexCoord2f(s, t);
    glVertex3f(v[0], v[1], v[2]);
}

void DrawTerrainCells() {
    glPushMatrix();
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texSnow);
    for (int j = 0; j < kRows - 1; ++j) {
        for (int i = 0; i < kColumns - 1; ++i) {
            glBindTexture(GL_TEXTURE_2D, texSnow);
            glBegin(GL_TRIANGLE_STRIP);
            EmitTerrainVertex(i, j, 0, 0);
            EmitTerrainVertex(i + 1, j, 1, 0);
            EmitTerrainVertex(i, j + 1, 0, 1);
            EmitTerrainVertex(i + 1, j + 1, 1, 1);
            glEnd();
        }
    }
    glPopMatrix();
}

// The same cells as one batch: the snow is bound once, and each cell's strip of four is
// sent as the two triangles a strip makes of it, (0, 1, 2) and (2, 1, 3).
void DrawTerrainBatch() {
    glPushMatrix();
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texSnow);
    glBegin(GL_TRIANGLES);
    for (int j = 0; j < kRows - 1; ++j) {
        for (int i = 0; i < kColumns - 1; ++i) {
            EmitTerrainVertex(i, j, 0, 0);
            EmitTerrainVertex(i + 1, j, 1, 0);
            EmitTerrainVertex(i, j + 1, 0, 1);
            EmitTerrainVertex(i, j + 1, 0, 1);
            EmitTerrainVertex(i + 1, j, 1, 0);
            EmitTerrainVertex(i + 1, j + 1, 1, 1);
        }
    }
    glEnd();
    glPopMatrix();
}

// Seen from inside: the clockwise winding makes the sphere's inner faces the front ones.
void DrawSkySphere() {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texSky65);
    glFrontFace(GL_CW);
    glPushMatrix();
    glTranslatef(0, 150, 0);
    glRotatef(-90, 1, 0, 0);
    gluSphere(cylinderQuadric, 1000, 5000, 40);
    glPopMatrix();
    glFrontFace(GL_CCW);
}

}  // namespace

// A picture that cannot be read, or holds too few bytes for every sample, gives a flat
// terrain at grid height 0 rather than heights read from past its pixels.
void BuildTerrainGrid() {
    BitmapInfo info{};
    uint8_t* pixels = LoadBitmapRGB("textures/snow.bmp", info);
    const bool usable = pixels != nullptr && info.imageSize >= kSampledBytes;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            float* v = terrainGrid[kRows * i + j];
            v[0] = kTerrainColumnStep * static_cast<float>(i);
            v[1] = usable ? static_cast<float>(pixels[30 * j + 5 * i] - kHeightZero) : 0;
            v[2] = -kTerrainRowStep * static_cast<float>(j);
        }
    }
    delete[] pixels;
    // What was compiled from the old grid no longer matches it.
    DiscardCompiled(terrainList);
    DiscardForest();
}

// The scene draws it with lighting off: a 1400 m square facing up, 0.5 m below the outrun of
// the catalogue hill, the snow repeated six times each way.
constexpr float kGroundHalf = 700;
constexpr float kGroundY = -60.5f;

namespace {

void EmitGroundPlane() {
    glPushMatrix();
    glBegin(GL_POLYGON);
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-kGroundHalf, kGroundY, kGroundHalf);
    glTexCoord2f(6, 0);
    glVertex3f(kGroundHalf, kGroundY, kGroundHalf);
    glTexCoord2f(6, 6);
    glVertex3f(kGroundHalf, kGroundY, -kGroundHalf);
    glTexCoord2f(0, 6);
    glVertex3f(-kGroundHalf, kGroundY, -kGroundHalf);
    glEnd();
    glPopMatrix();
}

// What drawing the plane leaves behind besides its pixels.
void LeaveStateOfGroundPlane() {
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 6);
}

// The window pixels that can show the plane, as the cells of the window they lie in: all of
// the window, or the cells round what of its pieces can show. The plane is reasoned about in
// pieces, a twentieth of it each way: a piece out of view makes no pixel; one the terrain
// ahead hides makes only pixels the terrain draws over, in colour and depth, whether it was
// drawn or not, except where a card drawn before the terrain could blend over it.
struct GroundSight {
    bool whole = false;
    ScreenCells cells;
};

constexpr int kGroundPieces = 20;

// Marks the cells a piece can show in; false where its corners reach behind the eye.
bool MarkGroundPiece(const ViewVolume& view, const float low[3], const float high[3],
                     bool cardsFollow, ScreenCells& cells) {
    if (BoxOutOfView(view, low, high)) return true;
    const bool hidden = BoxBehindTerrain(low, high);
    if (hidden && !cardsFollow) return true;
    const BoxSight piece = SightOfBox(view, low, high);
    if (!piece.onScreen) return false;
    if (!hidden || !MarkStandCardsOver(piece, cells) || !MarkForestCardsOver(piece, cells)) {
        MarkScreenCells(cells, piece.screen);
    }
    return true;
}

GroundSight SightOfGroundPlane(bool cardsFollow) {
    GroundSight ground;
    const ViewVolume view = CurrentViewVolume();
    ground.cells = EmptyScreenCells();
    constexpr float kStep = 2 * kGroundHalf / kGroundPieces;
    for (int a = 0; a < kGroundPieces; ++a) {
        for (int b = 0; b < kGroundPieces; ++b) {
            const float low[3] = {-kGroundHalf + kStep * static_cast<float>(a), kGroundY,
                                  -kGroundHalf + kStep * static_cast<float>(b)};
            const float high[3] = {a + 1 < kGroundPieces ? low[0] + kStep : kGroundHalf, kGroundY,
                                   b + 1 < kGroundPieces ? low[2] + kStep : kGroundHalf};
            if (!MarkGroundPiece(view, low, high, cardsFollow, ground.cells)) {
                ground.whole = true;
                return ground;
            }
        }
    }
    return ground;
}

}  // namespace

void DrawGroundPlane(bool cardsFollow) {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texSnow);
    glColor3f(1.57f, 1.57f, 1.57f);
    if (plainSceneDrawing || groundPlaneWhole) {
        EmitGroundPlane();
        return;
    }
    const GroundSight ground = SightOfGroundPlane(cardsFollow);
    if (ground.whole) {
        EmitGroundPlane();
        return;
    }
    ++groundPlanesCut;
    if (std::find(ground.cells.marked.begin(), ground.cells.marked.end(), true) !=
        ground.cells.marked.end()) {
        DrawWithinCells(ground.cells, EmitGroundPlane);
    } else {
        LeaveStateOfGroundPlane();
    }
}

// One strip per grid cell, each shaded by its vertices' heights: 465 strips, the snow once
// per cell.
void DrawTerrain() {
    if (plainSceneDrawing) {
        DrawTerrainCells();
        return;
    }
    CallCompiled(terrainList, DrawTerrainBatch);
}

void PrepareTerrainAndSky() {
    CompileAhead(terrainList, DrawTerrainBatch);
    CompileAhead(skyList, DrawSkySphere);
}

void PrepareSceneDrawing() {
    PrepareTerrainAndSky();
    PrepareStands();
    PrepareForest();
}

namespace {

void CallSkySphere() {
    CallCompiled(skyList, DrawSkySphere);
}

// The window pixels that can show the sky, reasoned about in pieces of the shell its faces
// lie in (centred on the sphere's centre, 150 above the origin): a piece out of view makes no
// pixel; one the terrain ahead hides makes only fragments that fail the depth test against
// the terrain drawn before it, whether drawn or not.
struct SkySight {
    bool whole = false;
    ScreenRect rect{{1e30f, 1e30f}, {-1e30f, -1e30f}};
};

SkySight SightOfSky() {
    SkySight sky;
    const ViewVolume view = CurrentViewVolume();
    for (int piece = 0; piece < kSkyPieces; ++piece) {
        float low[3], high[3];
        SkyPieceBounds(piece, low, high);
        if (BoxOutOfView(view, low, high) || BoxBehindTerrain(low, high)) continue;
        ScreenRect rect;
        if (!ScreenRectOfBox(view, low, high, rect)) {
            sky.whole = true;
            return sky;
        }
        for (int k = 0; k < 2; ++k) {
            sky.rect.low[k] = std::min(sky.rect.low[k], rect.low[k]);
            sky.rect.high[k] = std::max(sky.rect.high[k], rect.high[k]);
        }
    }
    return sky;
}

}  // namespace

// The sphere's faces (GLU draws 239 slices at most, and 40 stacks) are flat, their corners on
// the sphere and less than 5 degrees apart, so every point of them lies between 1000 cos 9
// degrees and 1000 from the centre. The
// shell is cut into bands of latitude and sectors round the vertical; each piece's box holds
// the extremes of its coordinates, which lie on its corners, or where the band crosses the
// equator or the sector a quarter turn.
void SkyPieceBounds(int piece, float low[3], float high[3]) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kRadii[2] = {1000 * 0.98768834059513777, 1000.05};
    const int band = piece / kSkySectors;
    const int sector = piece % kSkySectors;
    const double lat0 = kPi * band / kSkyBands, lat1 = kPi * (band + 1) / kSkyBands;
    const double az0 = 2 * kPi * sector / kSkySectors;
    const double az1 = 2 * kPi * (sector + 1) / kSkySectors;
    double lats[3] = {lat0, lat1, lat1}, azs[6] = {az0, az1, az1, az1, az1, az1};
    if (lat0 < kPi / 2 && kPi / 2 < lat1) lats[2] = kPi / 2;
    int azCount = 2;
    for (int quarter = 1; quarter < 4; ++quarter) {
        const double turn = kPi / 2 * quarter;
        if (az0 < turn && turn < az1) azs[azCount++] = turn;
    }
    double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
    for (const double radius : kRadii) {
        for (const double lat : lats) {
            for (int a = 0; a < azCount; ++a) {
                const double p[3] = {radius * std::sin(lat) * std::cos(azs[a]),
                                     150 + radius * std::cos(lat),
                                     radius * std::sin(lat) * std::sin(azs[a])};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], p[k]);
                    hi[k] = std::max(hi[k], p[k]);
                }
            }
        }
    }
    // A little room for the rounding of the floats the faces are sent in.
    for (int k = 0; k < 3; ++k) {
        low[k] = static_cast<float>(lo[k] - 0.05);
        high[k] = static_cast<float>(hi[k] + 0.05);
    }
}

void DrawSkyDome() {
    if (plainSceneDrawing || skyDomeWhole) {
        CallSkySphere();
        return;
    }
    const SkySight sky = SightOfSky();
    if (sky.whole) {
        CallSkySphere();
        return;
    }
    ++skyDomesCut;
    // With no piece showing the rectangle is empty: the sphere is still sent, under a scissor
    // box of no pixel, for the state it leaves.
    DrawWithin(sky.rect, CallSkySphere);
}
