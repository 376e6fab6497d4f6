// SPDX-License-Identifier: GPL-3.0-or-later
// The terrain grid sampled from the snow picture's bytes, its shading, the forest planted on
// it and the sky dome.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "game/assets/assets.h"
#include "game/scene/scene.h"
#include "tests/scene/gl_trace.h"

namespace {

constexpr const char* kSnowFile = "textures/snow.bmp";

// A 64 x 64 picture whose pixel data, as the game reads it (bottom row first, red first),
// is exactly the given bytes.
std::vector<uint8_t> BitmapWithPixelData(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> topFirst(data.size());
    for (size_t k = 0; k < data.size(); ++k) {
        const size_t pixel = k / 3, row = pixel / 64, column = pixel % 64;
        topFirst[((63 - row) * 64 + column) * 3 + k % 3] = data[k];
    }
    return MakeBitmap(64, 64, topFirst);
}

std::vector<uint8_t> SampleBytes() {
    std::vector<uint8_t> data(64 * 64 * 3);
    for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(200 + (k * 7) % 56);
    return data;
}

class TerrainTest : public SceneTraceTest {
   protected:
    void TearDown() override {
        WriteBinaryFile(kSnowFile, MakeSolidBitmap(64, 64, TestTextureColour(kSnowFile)));
        BuildTerrainGrid();
        SceneTraceTest::TearDown();
    }

    static void BuildFrom(const std::vector<uint8_t>& bitmap) {
        WriteBinaryFile(kSnowFile, bitmap);
        BuildTerrainGrid();
    }

    static const float* Vertex(int i, int j) { return terrainGrid[32 * i + j]; }

    static void ExpectFlatAt(float height) {
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 32; ++j) {
                ASSERT_EQ(Vertex(i, j)[1], height) << "vertex " << i << ", " << j;
            }
        }
    }
};

TEST_F(TerrainTest, GridHeightsAreSnowBytesAtThirtyRowsAndFiveColumnsLessTwoHundredTen) {
    const auto bytes = SampleBytes();
    BuildFrom(BitmapWithPixelData(bytes));
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 32; ++j) {
            SCOPED_TRACE(testing::Message() << "vertex " << i << ", " << j);
            EXPECT_EQ(Vertex(i, j)[0], 195.0f * i);
            EXPECT_EQ(Vertex(i, j)[1], bytes[30 * j + 5 * i] - 210.0f);
            EXPECT_EQ(Vertex(i, j)[2], -97.5f * j);
        }
    }

    BuildFrom(MakeSolidBitmap(64, 64, {210, 210, 210}));
    ExpectFlatAt(0);
    BuildFrom(MakeSolidBitmap(64, 64, {255, 255, 255}));
    ExpectFlatAt(45);
}

// The picture may be missing or too small for the samples, up to byte 1005: the terrain is
// then flat at grid height 0, and nothing is read past the pixels.
TEST_F(TerrainTest, MissingOrShortSnowPictureGivesAFlatTerrain) {
    BuildFrom(MakeSolidBitmap(64, 64, {255, 255, 255}));
    std::remove(kSnowFile);
    BuildTerrainGrid();
    ExpectFlatAt(0);

    BuildFrom(MakeSolidBitmap(64, 64, {255, 255, 255}));
    BuildFrom(MakeSolidBitmap(10, 10, {255, 255, 255}));  // 320 bytes of pixel data
    ExpectFlatAt(0);

    BuildFrom(MakeSolidBitmap(16, 21, {255, 255, 255}));  // 1008 bytes: enough
    ExpectFlatAt(45);
}

// Shaded by height over 40 (black below 0), the snow modulated, one repeat per cell; the
// compiled terrain follows a rebuilt grid.
TEST_F(TerrainTest, TerrainCellsAreShadedByTheirVertexHeights) {
    DrawTerrain();  // compiled from the test folder's grid
    const auto bytes = SampleBytes();
    BuildFrom(BitmapWithPixelData(bytes));
    SetTraceView(3100);
    const auto triangles = TraceTriangles(DrawTerrain);
    ASSERT_EQ(triangles.size(), 465u * 2);
    for (const TracedTriangle& t : triangles) {
        EXPECT_EQ(t.texture, texSnow);
        EXPECT_EQ(t.textureMode, static_cast<GLenum>(GL_MODULATE));
        for (const TracedVertex& v : t.vertices) {
            const int i = static_cast<int>(std::lround(v.x / 195));
            const int j = static_cast<int>(std::lround(-v.z / 97.5f));
            const float height = bytes[30 * j + 5 * i] - 210.0f;
            ASSERT_NEAR(v.y, height, 0.05f) << "vertex " << i << ", " << j;
            EXPECT_NEAR(v.r, std::clamp(height / 40, 0.0f, 1.0f), 0.005f);
            EXPECT_EQ(v.s, static_cast<float>(std::lround(v.s))) << "one repeat per cell";
        }
    }
}

// --- Forest ---------------------------------------------------------------------------------

// The forest as the matrix stack places it, card by card: the oracle for the forest's
// compiled, pre-placed form.
void ReferenceCard() {
    glBegin(GL_POLYGON);
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0.5f, 0);
    glTexCoord2f(0.96f, 0);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0.96f, 0.96f);
    glVertex3f(1, 3, -1);
    glTexCoord2f(0, 0.96f);
    glVertex3f(0, 1, -1);
    glEnd();
}

void ReferenceRing() {
    const float turned[3][3] = {{0, -2, -90}, {2, 0, 90}, {2, -2, 180}};
    ReferenceCard();
    for (const auto& b : turned) {
        glPushMatrix();
        glTranslatef(b[0], 0, b[1]);
        glRotatef(b[2], 0, 1, 0);
        ReferenceCard();
        glPopMatrix();
    }
}

void ReferenceTree() {
    struct Ring {
        float x, y, z, sx, sy, sz, turn;
    };
    const Ring rings[5] = {{0, 0, 0, 1, 1, 1, 0},
                           {1, -2, 1, 1.5f, 1.5f, 1.5f, 45},
                           {-1, -4, 1, 2, 2, 2, 0},
                           {1, -6.5f, 3, 2.8f, 2.5f, 2.8f, 45},
                           {-2.5f, -9, 2.5f, 3.5f, 3, 3.5f, 0}};
    for (const Ring& r : rings) {
        glPushMatrix();
        glTranslatef(r.x, r.y, r.z);
        glScalef(r.sx, r.sy, r.sz);
        if (r.turn != 0) glRotatef(r.turn, 0, 1, 0);
        ReferenceRing();
        glPopMatrix();
    }
}

void ReferenceForest() {
    glBindTexture(GL_TEXTURE_2D, texTree);
    glColor3f(5, 5, 5);
    for (int j = 1; j < 32; ++j) {
        if (j == 2 || j == 4 || j == 8 || j == 12 || j == 18 || j == 22) continue;
        for (int i = 1; i < 16; ++i) {
            if (i == 3 || i == 6 || i == 10) continue;
            const float* v = terrainGrid[32 * i + j];
            glPushMatrix();
            glTranslatef(v[0], v[1] - 27.5f, v[2]);
            glScalef(1, 0.2f, 1);
            ReferenceTree();
            glTranslatef(-1.5f, -7, 1.5f);
            glScalef(2.5f, 2.5f, 2.5f);
            ReferenceTree();
            glPopMatrix();
        }
    }
}

bool SameVertex(const TracedVertex& a, const TracedVertex& b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f &&
           std::fabs(a.z - b.z) < 0.01f && std::fabs(a.r - b.r) < 0.01f &&
           std::fabs(a.g - b.g) < 0.01f && a.s == b.s && a.t == b.t;
}

// Lit as in the scene and seen at a slant, so that the colours also compare which side of
// each card faces the light.
TEST_F(TerrainTest, ForestPlacesEveryCardWhereTheMatrixStackWould) {
    BuildFrom(BitmapWithPixelData(SampleBytes()));
    SetTraceView(5000);
    glRotatef(25, 1, 0, 0);
    glRotatef(-30, 0, 1, 0);
    glScalef(1, 5.7f, 1);
    glEnable(GL_LIGHTING);
    const auto forest = TraceTriangles(DrawForest);
    const auto reference = TraceTriangles(ReferenceForest);
    ASSERT_EQ(forest.size(), reference.size());
    ASSERT_EQ(forest.size(), 300u * 40 * 2);
    int mismatches = 0;
    for (size_t k = 0; k < forest.size() && mismatches < 5; ++k) {
        for (const TracedVertex& v : forest[k].vertices) {
            const auto& ref = reference[k].vertices;
            if (std::none_of(ref.begin(), ref.end(),
                             [&](const TracedVertex& r) { return SameVertex(v, r); })) {
                ADD_FAILURE() << "triangle " << k << " has a vertex at " << v.x << ", " << v.y
                              << ", " << v.z << " with grey " << v.r
                              << " that the matrix stack does not place there";
                ++mismatches;
            }
        }
        EXPECT_EQ(forest[k].texture, texTree);
        EXPECT_EQ(forest[k].textureMode, static_cast<GLenum>(GL_MODULATE));
    }
}

void ExpectInside(const TracedTriangle& t, const StandPartBounds& bounds) {
    constexpr float kSlack = 0.05f;  // the trace's rounding at this scale
    for (const TracedVertex& v : t.vertices) {
        const float p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(p[k], bounds.low[k] - kSlack) << "axis " << k;
            ASSERT_LE(p[k], bounds.high[k] + kSlack) << "axis " << k;
        }
    }
}

// The forest is culled, and left out behind the terrain, in blocks, and what its cards could
// blend over is reasoned about pair by pair: every card of a block must lie inside the box
// claimed for the block and for its pair, and every card of the forest in some block.
TEST_F(TerrainTest, EveryForestBlockDrawsInsideItsBounds) {
    BuildFrom(BitmapWithPixelData(SampleBytes()));
    SetTraceView(5000);
    ASSERT_GT(ForestBlockCount(), 1u);
    constexpr size_t kTrianglesPerPair = 2 * 5 * 4 * 2;
    size_t cards = 0;
    for (size_t b = 0; b < ForestBlockCount(); ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        const StandPartBounds bounds = BoundsOfForestBlock(b);
        const std::vector<StandPartBounds> pairs = BoundsOfForestBlockPairs(b);
        const auto triangles = TraceTriangles([b] { DrawForestBlock(b); });
        ASSERT_EQ(triangles.size(), pairs.size() * kTrianglesPerPair);
        cards += triangles.size();
        for (size_t t = 0; t < triangles.size(); ++t) {
            ExpectInside(triangles[t], bounds);
            ExpectInside(triangles[t], pairs[t / kTrianglesPerPair]);
        }
    }
    EXPECT_EQ(cards, TraceTriangles(DrawForest).size());
}

TEST_F(TerrainTest, NoTreeInColumnThreeOrTheClearingRows) {
    BuildFrom(BitmapWithPixelData(SampleBytes()));
    SetTraceView(3200);
    std::map<std::pair<int, int>, int> trianglesPerVertex;
    for (const TracedTriangle& t : TraceTriangles(DrawForest)) {
        const TracedVertex& v = t.vertices[0];
        ++trianglesPerVertex[{static_cast<int>(std::lround(v.x / 195)),
                              static_cast<int>(std::lround(-v.z / 97.5f))}];
    }
    std::map<std::pair<int, int>, int> expected;
    for (int j = 1; j < 32; ++j) {
        if (j == 2 || j == 4 || j == 8 || j == 12 || j == 18 || j == 22) continue;
        for (int i = 1; i < 16; ++i) {
            if (i != 3 && i != 6 && i != 10) expected[{i, j}] = 2 * 5 * 4 * 2;
        }
    }
    EXPECT_EQ(trianglesPerVertex, expected);
}

TEST_F(TerrainTest, ForestLeavesTheAlphaTestOnAndBlendingOff) {
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    DrawForest();
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    std::array<float, 4> normal{};
    glGetFloatv(GL_CURRENT_NORMAL, normal.data());
    EXPECT_EQ(normal[1], 1.0f);
}

// --- Sky ------------------------------------------------------------------------------------

// Looking down -z through a narrow window at the dome's centre line: with back faces culled
// only the far, inner side of the sphere is left.
TEST_F(TerrainTest, SkyDomeIsSeenFromInsideOnly) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-20, 20, 130, 170, -1100, 1100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const auto all = TraceTriangles(DrawSkyDome);
    bool nearSide = false, farSide = false;
    for (const TracedTriangle& t : all) {
        EXPECT_EQ(t.texture, texSky65);
        EXPECT_EQ(t.textureMode, static_cast<GLenum>(GL_REPLACE));
        EXPECT_EQ(t.frontFace, static_cast<GLenum>(GL_CW));
        nearSide = nearSide || t.vertices[0].z > 900;
        farSide = farSide || t.vertices[0].z < -900;
    }
    EXPECT_TRUE(nearSide && farSide) << "without culling both sides show";

    glEnable(GL_CULL_FACE);
    const auto culled = TraceTriangles(DrawSkyDome);
    ASSERT_FALSE(culled.empty());
    for (const TracedTriangle& t : culled) {
        for (const TracedVertex& v : t.vertices) ASSERT_LT(v.z, -900);
    }
    GLint winding = 0;
    glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(winding, GL_CCW);
}

}  // namespace

// --- Sky ------------------------------------------------------------------------------------

// Everything the sphere of the plain drawing sends to the rasteriser, read back in feedback
// mode with every face (both sides) in view.
std::vector<GLfloat> SkyFeedback(bool plain, float half, int viewport) {
    SetTraceView(half, viewport);
    static std::vector<GLfloat> buffer(1 << 23);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glDisable(GL_CULL_FACE);
    plainSceneDrawing = plain;
    DrawSkyDome();
    plainSceneDrawing = false;
    const int count = glRenderMode(GL_RENDER);
    glEnable(GL_CULL_FACE);
    if (count < 0) return {};
    return {buffer.begin(), buffer.begin() + count};
}

// The sky's pieces are sent as indexed triangles over GLU's own vertices: with nothing left
// out, the rasteriser gets every value GLU's strips give it, triangle by triangle in order.
TEST_F(TerrainTest, TheSkyFeedsTheRasteriserExactlyWhatGluSends) {
    // A viewport inside the window: what lies beyond the window is left out.
    const std::vector<GLfloat> glu = SkyFeedback(true, 1300, 256);
    const std::vector<GLfloat> pieces = SkyFeedback(false, 1300, 256);
    ASSERT_GT(glu.size(), 239u * 40 * 2 * 11) << "the whole sphere traced";
    ASSERT_EQ(pieces.size(), glu.size());
    size_t differing = 0;
    for (size_t i = 0; i < glu.size(); ++i) differing += glu[i] != pieces[i];
    EXPECT_EQ(differing, 0u);
}

// Each face sent lies in the box of the piece it is sent with: quad (stack j, slice i) of the
// 239 x 40 belongs to piece (j / 2, i / 5), its two triangles in GLU's order.
TEST_F(TerrainTest, EverySkyFaceLiesInsideItsPiecesBox) {
    constexpr float kHalf = 1300;
    constexpr int kViewport = 1024;
    const std::vector<GLfloat> buffer = SkyFeedback(true, kHalf, kViewport);
    const auto toObject = [&](const GLfloat* w, int k) {
        if (k == 2) return -(2 * w[2] - 1) * kHalf;
        return (w[k] / kViewport * 2 - 1) * kHalf;
    };
    int faces = 0, outside = 0;
    for (size_t i = 0; i < buffer.size();) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        ASSERT_EQ(token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        const int n = static_cast<int>(buffer[i++]);
        const int quad = faces / 2;
        const int piece = quad / 239 / 2 * kSkySectors + quad % 239 / 5;
        float low[3], high[3];
        SkyPieceBounds(piece, low, high);
        for (int v = 0; v < n; ++v) {
            for (int k = 0; k < 3; ++k) {
                const float p = toObject(&buffer[i + 3 * v], k);
                outside += p < low[k] - 0.01f || p > high[k] + 0.01f;
            }
        }
        i += 3 * static_cast<size_t>(n);
        ++faces;
    }
    EXPECT_EQ(faces, 239 * 40 * 2) << "GLU draws at most 239 slices";
    EXPECT_EQ(outside, 0);
}
