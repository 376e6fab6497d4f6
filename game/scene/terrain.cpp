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
#include <functional>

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

constexpr double kSkyRadius = 1000;
constexpr int kSkySlicesAsked = 5000;
constexpr int kSkyStacks = 40;

// Seen from inside: the clockwise winding makes the sphere's inner faces the front ones.
void DrawSkyAsPlaced(const std::function<void()>& sendFaces) {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, texSky65);
    glFrontFace(GL_CW);
    glPushMatrix();
    glTranslatef(0, 150, 0);
    glRotatef(-90, 1, 0, 0);
    sendFaces();
    glPopMatrix();
    glFrontFace(GL_CCW);
}

void DrawSkySphere() {
    DrawSkyAsPlaced([] { gluSphere(cylinderQuadric, kSkyRadius, kSkySlicesAsked, kSkyStacks); });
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

// The sky as GLU draws it (239 slices, 40 stacks) in chunks of 2 stacks by 5 slices, each
// with the box of its vertices in the coordinates DrawSkyDome is called in: its faces are
// flat, so each lies within its corners' box. A chunk out of view makes no pixel; one the
// terrain ahead hides makes only fragments that fail the depth test against the terrain drawn
// before it. The sphere's inner faces never overlap on screen, so those of the chunks that
// show, sent in GLU's order, give every pixel the whole sphere gives.
constexpr int kChunkStacks = kSkyStacks / kSkyBands;

struct SkyShape {
    ShapeMesh mesh;
    std::vector<StandPartBounds> chunks;  // band by band, sector by sector
    std::vector<GLushort> shown;          // the indices sent this frame
};

int ChunkSlices(const ShapeMesh& mesh) {
    return (mesh.slices + kSkySectors - 1) / kSkySectors;
}

int ChunkOfQuad(const ShapeMesh& mesh, int stack, int slice) {
    return stack / kChunkStacks * kSkySectors + slice / ChunkSlices(mesh);
}

// The sphere is drawn moved up by 150 and turned a quarter back round x: (x, y, z) of the
// sphere is (x, z + 150, -y) here.
void GrowChunk(StandPartBounds& box, const ShapeVertex& v) {
    const float here[3] = {v.x, v.z + 150, -v.y};
    for (int k = 0; k < 3; ++k) {
        box.low[k] = std::min(box.low[k], here[k]);
        box.high[k] = std::max(box.high[k], here[k]);
    }
}

SkyShape BuildSkyShape() {
    SkyShape sky;
    sky.mesh = GluSphereMesh(kSkyRadius, kSkySlicesAsked, kSkyStacks);
    sky.chunks.assign(kSkyPieces, {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}});
    const ShapeMesh& mesh = sky.mesh;
    for (int j = 0; j < mesh.stacks; ++j) {
        for (int i = 0; i < mesh.slices; ++i) {
            StandPartBounds& box = sky.chunks[static_cast<size_t>(ChunkOfQuad(mesh, j, i))];
            for (const int row : {j, j + 1}) {
                for (const int column : {i, i + 1})
                    GrowChunk(box,
                              mesh.vertices[static_cast<size_t>(row * (mesh.slices + 1) + column)]);
            }
        }
    }
    // A little room for the rounding of the floats the faces are sent in.
    for (StandPartBounds& box : sky.chunks) {
        for (int k = 0; k < 3; ++k) {
            box.low[k] -= 0.05f;
            box.high[k] += 0.05f;
        }
    }
    return sky;
}

SkyShape& TheSky() {
    static SkyShape sky = BuildSkyShape();
    return sky;
}

// Whether each chunk can show; counts a cut when some cannot.
std::vector<bool> ChunksThatShow(const SkyShape& sky) {
    const ViewVolume view = CurrentViewVolume();
    std::vector<bool> shows(sky.chunks.size());
    bool cut = false;
    for (size_t c = 0; c < sky.chunks.size(); ++c) {
        const StandPartBounds& box = sky.chunks[c];
        shows[c] = !BoxOutOfView(view, box.low, box.high) && !BoxBehindTerrain(box.low, box.high);
        cut = cut || !shows[c];
    }
    if (cut) ++skyDomesCut;
    return shows;
}

// The pieces that show as DrawSkySphere places the sphere, and the normal and texture
// coordinates GLU's last vertex leaves current.
void SendSkyChunks(SkyShape& sky, const std::vector<bool>& shows) {
    const ShapeMesh& mesh = sky.mesh;
    sky.shown.clear();
    for (int j = 0; j < mesh.stacks; ++j) {
        for (int i = 0; i < mesh.slices; ++i) {
            if (!shows[static_cast<size_t>(ChunkOfQuad(mesh, j, i))]) continue;
            const auto first = mesh.indices.begin() + 6 * (j * mesh.slices + i);
            sky.shown.insert(sky.shown.end(), first, first + 6);
        }
    }
    DrawSkyAsPlaced([&] { SendShapeTriangles(mesh, sky.shown.data(), sky.shown.size()); });
    const ShapeVertex& last =
        mesh.vertices[static_cast<size_t>((mesh.stacks - 1) * (mesh.slices + 1) + mesh.slices)];
    glNormal3f(last.nx, last.ny, last.nz);
    glTexCoord2f(last.s, last.t);
}

}  // namespace

void SkyPieceBounds(int piece, float low[3], float high[3]) {
    const StandPartBounds& box = TheSky().chunks[static_cast<size_t>(piece)];
    for (int k = 0; k < 3; ++k) {
        low[k] = box.low[k];
        high[k] = box.high[k];
    }
}

void DrawSkyDome() {
    if (plainSceneDrawing || skyDomeWhole) {
        CallSkySphere();
        return;
    }
    SkyShape& sky = TheSky();
    SendSkyChunks(sky, ChunksThatShow(sky));
}
