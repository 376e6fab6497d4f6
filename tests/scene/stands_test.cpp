// SPDX-License-Identifier: GPL-3.0-or-later
// The stands: the crowd's shared phase, the picture each spectator binds, and the order of
// kinds along the rows of a block.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "game/assets/assets.h"
#include "game/scene/scene.h"
#include "tests/scene/gl_trace.h"

namespace {

class StandsTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        crowdPhase = 0;
        crowdPhaseFalling = false;
    }
    void TearDown() override {
        crowdPhase = 0;
        crowdPhaseFalling = false;
        plainSceneDrawing = false;
        SceneTraceTest::TearDown();
    }
};

// The texture each side of the spectator card was drawn with.
GLuint TextureOfCard(int kind) {
    const auto triangles = TraceTriangles([kind] { DrawSpectator(kind); });
    EXPECT_EQ(triangles.size(), 4u) << "a card is two sides of two triangles";
    if (triangles.empty()) return 0;
    for (const TracedTriangle& t : triangles) EXPECT_EQ(t.texture, triangles[0].texture);
    return triangles[0].texture;
}

TEST_F(StandsTest, SpectatorsStepTheSharedPhaseAndBindThePictureOfItsWholePart) {
    struct Case {
        const char* name;
        float phase;
        bool falling;
        int kind;
        float phaseAfter;
        bool fallingAfter;
        int picture;  // 0..3, or -1: nothing bound, the card keeps the texture before it
    };
    const Case cases[] = {
        {"first spectator of kind 1 from 0", 0, false, 1, 0.0005f, false, 0},
        {"kind 2 steps 0.0009", 1.5f, false, 2, 1.5009f, false, 1},
        {"kind 3 steps 0.00001", 2.5f, false, 3, 2.50001f, false, 2},
        {"falling, kind 5", 3.5f, true, 5, 3.4997f, true, 3},
        {"the step that reaches 4 turns and steps back", 3.9998f, false, 1, 3.9998f, true, 3},
        {"still at 4 after stepping back: nothing bound", 4.5f, false, 1, 4.5f, true, -1},
        {"falling below 0: nothing bound", 0.0002f, true, 1, -0.0003f, true, -1},
        {"below 0 turns without rising", -0.0003f, true, 1, -0.0003f, false, -1},
        {"and the next one rises again", -0.0003f, false, 1, 0.0002f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crowdPhase = c.phase;
        crowdPhaseFalling = c.falling;
        glBindTexture(GL_TEXTURE_2D, texTrybuna);
        const GLuint texture = TextureOfCard(c.kind);
        EXPECT_NEAR(crowdPhase, c.phaseAfter, 1e-6f);
        EXPECT_EQ(crowdPhaseFalling, c.fallingAfter);
        EXPECT_EQ(texture, c.picture < 0 ? texTrybuna : texCrowd[c.kind - 1][c.picture]);
    }
}

TEST_F(StandsTest, StepsScaleWithTheGameSpeed) {
    speedFactor = 0.1f;
    DrawSpectator(2);
    EXPECT_NEAR(crowdPhase, 0.00009f, 1e-9f);
}

// The first seven cards of each row show the kinds of its type: 2, 1, 3, 1, 2, 1, 2, 1, 3, 1
// for rows 1 to 10. A block moves the phase by 30 spectators of each kind.
bool IsCrowdPicture(GLuint texture) {
    for (const auto& kind : texCrowd) {
        for (GLuint picture : kind) {
            if (texture == picture) return true;
        }
    }
    return false;
}

TEST_F(StandsTest, BlockDrawsTenRowsOfTwentyOneInTheirKindOrders) {
    plainSceneDrawing = true;  // the rows one card after another
    const int rowKinds[3][7] = {
        {5, 6, 1, 3, 2, 7, 4}, {2, 5, 4, 6, 7, 1, 3}, {7, 1, 3, 4, 5, 6, 2}};
    const int rowTypes[10] = {2, 1, 3, 1, 2, 1, 2, 1, 3, 1};

    std::vector<GLuint> cards;
    for (const TracedTriangle& t : TraceTriangles(DrawStandBlock)) {
        if (IsCrowdPicture(t.texture)) cards.push_back(t.texture);
    }
    ASSERT_EQ(cards.size(), 10u * 21 * 4);
    for (int row = 0; row < 10; ++row) {
        for (int place = 0; place < 21; ++place) {
            const int kind = rowKinds[rowTypes[row] - 1][place % 7];
            EXPECT_EQ(cards[(row * 21 + place) * 4], texCrowd[kind - 1][0])
                << "row " << row + 1 << ", place " << place + 1;
        }
    }
    const double perKind = 30 * 0.1;
    EXPECT_NEAR(crowdPhase, perKind * (0.005 + 0.009 + 0.0001 + 0.009 + 3 * 0.003), 3e-5);
}

// A triangle as the rasteriser gets it: its texture and its corners.
using BlockTriangle = std::tuple<GLuint, std::multiset<CornerKey>>;

std::multiset<BlockTriangle> BlockTriangles() {
    std::multiset<BlockTriangle> triangles;
    for (const TracedTriangle& t : TraceTriangles(DrawStandBlock)) {
        std::multiset<CornerKey> corners;
        for (const TracedVertex& v : t.vertices) corners.insert(Corner(v.x, v.y, v.z));
        triangles.insert({t.texture, corners});
    }
    return triangles;
}

int CrowdTriangleCount(const std::multiset<BlockTriangle>& triangles) {
    int count = 0;
    for (const auto& [texture, corners] : triangles) count += IsCrowdPicture(texture);
    return count;
}

// The crowd is sent row by row, a picture at a time, the seats and terraces as placed
// batches; every card must still stand where the rows put it and show the picture it shows
// when the rows are drawn card by card, also where the phase turns at 4 and at 0 (a card
// outside 0..4 keeps the picture bound before it), and so must every seat and step.
TEST_F(StandsTest, ABlockSentRowByRowShowsEveryCardAsTheRowsDrawIt) {
    struct Start {
        float phase;
        bool falling;
    };
    for (const Start start : {Start{1.25f, false}, Start{3.97f, false}, Start{0.02f, true}}) {
        SCOPED_TRACE(start.phase);
        std::multiset<BlockTriangle> drawn[2];
        float phaseAfter[2];
        for (const bool plain : {true, false}) {
            plainSceneDrawing = plain;
            crowdPhase = start.phase;
            crowdPhaseFalling = start.falling;
            drawn[plain] = BlockTriangles();
            phaseAfter[plain] = crowdPhase;
        }
        EXPECT_GT(CrowdTriangleCount(drawn[1]), 10 * 21 * 2);
        EXPECT_EQ(drawn[0].size(), drawn[1].size());
        EXPECT_TRUE(drawn[0] == drawn[1]) << "triangles placed or textured otherwise";
        EXPECT_EQ(phaseAfter[0], phaseAfter[1]);
    }
}

// Where a triangle lies outside the bounds claimed for it, the culling and the terrain cover
// would leave out pixels the plain drawing makes.
bool InsideBounds(const TracedTriangle& t, const StandPartBounds& bounds, float slack) {
    for (const TracedVertex& v : t.vertices) {
        const float p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            if (p[k] < bounds.low[k] - slack || p[k] > bounds.high[k] + slack) return false;
        }
    }
    return true;
}

// Every triangle each part of a block draws, plainly and as the game sends it, lies inside
// the bounds the shortcuts reason with; and the whole block draws nothing outside its parts.
TEST_F(StandsTest, EveryPartDrawsInsideItsBounds) {
    SetTraceView(20);
    constexpr float kSlack = 1e-4f;  // the trace's own rounding; the bounds pad a thousandth
    std::vector<StandPartBounds> parts;
    for (size_t part = 0; part < StandPartCount(); ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        parts.push_back(BoundsOfStandPart(part));
        for (const bool plain : {true, false}) {
            plainSceneDrawing = plain;
            const auto triangles = TraceTriangles([part, plain] { DrawStandPart(part, plain); });
            EXPECT_FALSE(triangles.empty());
            for (const TracedTriangle& t : triangles) {
                ASSERT_TRUE(InsideBounds(t, parts.back(), kSlack))
                    << (plain ? "plain" : "sent") << " triangle at " << t.vertices[0].x << ", "
                    << t.vertices[0].y << ", " << t.vertices[0].z;
            }
        }
    }
    for (const bool plain : {true, false}) {
        plainSceneDrawing = plain;
        const auto triangles = TraceTriangles(DrawStandBlock);
        EXPECT_GT(triangles.size(), 10u * 21 * 4);
        for (const TracedTriangle& t : triangles) {
            ASSERT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const StandPartBounds& b) {
                return InsideBounds(t, b, kSlack);
            })) << "a triangle of the block outside every part";
        }
    }
}

}  // namespace
