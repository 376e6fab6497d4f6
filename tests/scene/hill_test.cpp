// SPDX-License-Identifier: GPL-3.0-or-later
// The hill structure, traced in feedback mode: which quads it draws with which texture and
// texture environment, how they follow the profile of currentHill, and what culling leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"
#include "tests/scene/gl_trace.h"

namespace {

// Tests here edit currentHill in place, so hill 0 is reloaded both before and after each one to
// keep an altered profile from reaching another test.
class HillTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        LoadHill(0);
        // Must follow the base set-up, which installs its own wider view. The box still has to
        // contain the whole hill, since a clipped triangle would no longer have three corners.
        SetTraceView(400);  // the whole structure, z -69..260, y -80..70
    }
    void TearDown() override {
        LoadHill(0);
        SceneTraceTest::TearDown();
    }
};

// Exact comparison works because an untouched face goes through the same arithmetic in both
// traces. Corners are compared in order; colour, environment and winding are left out, so a change
// in those alone does not count.
bool SameFace(const TracedFace& a, const TracedFace& b) {
    if (a.vertices.size() != b.vertices.size() || a.texture != b.texture) return false;
    for (size_t k = 0; k < a.vertices.size(); ++k) {
        const TracedVertex& u = a.vertices[k];
        const TracedVertex& v = b.vertices[k];
        if (u.x != v.x || u.y != v.y || u.z != v.z || u.s != v.s || u.t != v.t) return false;
    }
    return true;
}

// The centimetre of tolerance on each axis allows for rounding in the traced positions, which come
// back through gluUnProject.
bool HasCornerNear(const TracedFace& face, float x, float y, float z) {
    return std::any_of(face.vertices.begin(), face.vertices.end(), [&](const TracedVertex& v) {
        return std::fabs(v.x - x) < 0.01f && std::fabs(v.y - y) < 0.01f &&
               std::fabs(v.z - z) < 0.01f;
    });
}

// Half the cross product of two edges, positive when the corners run counter-clockwise in the
// window: (0,0), (4,0), (0,3) gives 6. Only the first three corners are used.
float WindowArea(const TracedTriangle& t) {
    const TracedVertex& a = t.vertices[0];
    const TracedVertex& b = t.vertices[1];
    const TracedVertex& c = t.vertices[2];
    return ((b.windowX - a.windowX) * (c.windowY - a.windowY) -
            (c.windowX - a.windowX) * (b.windowY - a.windowY)) /
           2;
}

struct TextureUse {
    const char* name;
    const GLuint& texture;
    GLenum mode;
    int faces;
};

TEST_F(HillTest, DrawsEveryPartWithItsTextureAndEnvironment) {
    // 4 pillars; in-run: start plate 3, walls 48, lower panels 22, end plate 2, track 12,
    // underside 12; landing hill: surface 11, embankments 22; boards 44.
    const TextureUse uses[] = {
        {"pillars", texMetal, GL_REPLACE, 24},
        {"track", texRozbieg, GL_REPLACE, 12},
        {"plates, walls, panels", texBokNajazdu1, GL_MODULATE, 3 + 48 + 22 + 2},
        {"underside", texBokNajazdu1T, GL_MODULATE, 12},
        {"outer board faces", texBokNajazdu1T, GL_REPLACE, 22},
        {"landing surface", texSnow, GL_REPLACE, 10},
        {"K-point surface", texKpointSnow, GL_REPLACE, 1},
        {"embankments", texSnow, GL_MODULATE, 22},
        {"advertising faces", texAds, GL_REPLACE, 22},
    };
    const auto faces = TraceFaces(DrawHill);
    // Keyed by texture and environment together, because one picture serves several parts: texSnow
    // with GL_REPLACE is the landing surface, with GL_MODULATE the embankments.
    std::map<std::pair<GLuint, GLenum>, int> counts;
    for (const TracedFace& face : faces) ++counts[{face.texture, face.textureMode}];
    size_t total = 0;
    for (const TextureUse& use : uses) {
        // A pair that was not drawn is inserted as 0, so a missing part fails the comparison under
        // its own name.
        const int drawn = counts[{use.texture, use.mode}];
        EXPECT_EQ(drawn, use.faces) << use.name;
        total += use.faces;
    }
    // The rows add up to 200. Faces drawn under a pair not in the table would pass the row checks
    // and show up only in this sum.
    EXPECT_EQ(faces.size(), total) << "faces with some other texture or environment";
}

// The depth laid ahead of the hill holds only while no hill fragment can be dropped or
// blended: every face it draws uses a picture the laying checks, with full alpha.
TEST_F(HillTest, EveryFaceUsesAPictureTheDepthLayingChecksAndFullAlpha) {
    const std::vector<unsigned> checked = HillTextures();
    for (const TracedTriangle& triangle : TraceTriangles(DrawHill)) {
        EXPECT_NE(std::find(checked.begin(), checked.end(), triangle.texture), checked.end());
        for (const TracedVertex& v : triangle.vertices) EXPECT_EQ(v.a, 1.0f);
    }
}

TEST_F(HillTest, DepthIsLaidOnlyWhereTheHillsColoursCannotMixWithWhatIsBeneath) {
    struct Case {
        const char* name;
        void (*set)();
        bool laid;
    };
    // Each case changes one thing from the common state set in the loop. Fragments with alpha 1
    // pass "greater than 0", so depth may be laid; they fail "greater than 1" and "less than 0.5",
    // so the hill's colours would be dropped where its depth had been written.
    const Case cases[] = {
        {"plain state", [] {}, true},
        {"alpha test above 0", [] { glEnable(GL_ALPHA_TEST), glAlphaFunc(GL_GREATER, 0); }, true},
        {"alpha test at 1", [] { glEnable(GL_ALPHA_TEST), glAlphaFunc(GL_GREATER, 1); }, false},
        {"alpha test below", [] { glEnable(GL_ALPHA_TEST), glAlphaFunc(GL_LESS, 0.5f); }, false},
        {"blending", [] { glEnable(GL_BLEND); }, false},
        {"material not following the colour", [] { glDisable(GL_COLOR_MATERIAL); }, false},
    };
    // The test folder's pictures, none with a black pixel, loaded with the window.
    for (const unsigned texture : HillTextures()) ASSERT_TRUE(TextureOpaque(texture));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved and restored per case, so that blending or an alpha test from one case does not
        // leak into the next.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_COLOR_MATERIAL);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        c.set();
        // The counter keeps running across calls, so the test looks at its increase: one when
        // depth was laid, none when it was refused.
        const int before = hillDepthsLaid;
        LayHillDepth();
        EXPECT_EQ(hillDepthsLaid - before, c.laid ? 1 : 0);
        glPopAttrib();
    }
}

TEST_F(HillTest, LeavesReplaceCounterClockwiseAndTheLastEmbankmentColour) {
    std::array<float, 16> before{}, after{};
    glGetFloatv(GL_MODELVIEW_MATRIX, before.data());
    // Starts from the opposite winding, so the GL_CCW found afterwards must have been set by
    // DrawHill and not merely left over.
    glFrontFace(GL_CW);
    DrawHill();
    glGetFloatv(GL_MODELVIEW_MATRIX, after.data());
    EXPECT_EQ(before, after);
    GLint mode = 0, winding = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetIntegerv(GL_FRONT_FACE, &winding);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(winding, GL_CCW);
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_NEAR(colour[0], 1.8f, 1e-5f) << "passed unclamped: 2.3 - 0.05 * 10";
}

TEST_F(HillTest, MovingALandingPointReshapesOnlyTheTwoSegmentsThatMeetThere) {
    const auto before = TraceFaces(DrawHill);
    HillProfile& hill = currentHill;
    // Point 5 is the end of segment 4 and the start of segment 5, so moving it should reshape
    // those two and leave the rest of the landing hill alone.
    hill.landingZ[5] += 4;
    hill.landingY[5] -= 3;
    hill.landingHalfWidth[5] += 2;
    const float z = hill.landingZ[5], y = hill.landingY[5], w = hill.landingHalfWidth[5];
    const auto after = TraceFaces(DrawHill);
    ASSERT_EQ(before.size(), after.size());

    std::map<GLuint, int> changed;
    // Faces are matched by index, which relies on DrawHill emitting the same faces in the same
    // order for both profiles; the size check above guards the count.
    for (size_t k = 0; k < after.size(); ++k) {
        if (SameFace(before[k], after[k])) continue;
        const TracedFace& face = after[k];
        ++changed[face.texture];
        // A changed face must touch the moved point at a surface edge, at -w or w, or at an
        // embankment's foot, 20 m further out and 20 m lower.
        const bool meetsThePoint = HasCornerNear(face, -w, y, z) || HasCornerNear(face, w, y, z) ||
                                   HasCornerNear(face, -w - 20, y - 20, z) ||
                                   HasCornerNear(face, w + 20, y - 20, z);
        EXPECT_TRUE(meetsThePoint) << "changed face " << k << " does not reach the moved point";
    }
    // The key here is the texture alone, so surfaces and embankments are counted together: two
    // surfaces plus two embankments for each of two segments make 6.
    EXPECT_EQ(changed[texSnow], 2 + 4) << "two surfaces and their four embankments";
    EXPECT_EQ(changed[texAds], 4) << "both boards of both segments, inner faces";
    EXPECT_EQ(changed[texBokNajazdu1T], 4) << "and outer faces";
    // A fourth key would mean that a face with another texture, such as the track or a pillar, had
    // changed as well.
    EXPECT_EQ(changed.size(), 3u) << "nothing else moves";
}

TEST_F(HillTest, KPointMarkingBelongsToSegmentEightWhereverItLies) {
    for (const float shift : {0.0f, 35.0f}) {
        SCOPED_TRACE(testing::Message() << "landing hill moved " << shift << " m downhill");
        // Reloading first keeps the shifts from adding up, as the loop below edits the profile in
        // place.
        LoadHill(0);
        for (float& z : currentHill.landingZ) z += shift;
        const auto faces = TraceFaces(DrawHill);
        std::vector<TracedFace> kPoint;
        for (const TracedFace& face : faces) {
            if (face.texture == texKpointSnow) kPoint.push_back(face);
        }
        // Fatal on failure, because the checks below index the first element.
        ASSERT_EQ(kPoint.size(), 1u);
        const HillProfile& hill = currentHill;
        // The left corner at point 9 and the right corner at point 8 are diagonally opposite, so
        // together they tie the quad to the segment between those two points.
        EXPECT_TRUE(HasCornerNear(kPoint[0], -hill.landingHalfWidth[9], hill.landingY[9],
                                  hill.landingZ[9]));
        EXPECT_TRUE(
            HasCornerNear(kPoint[0], hill.landingHalfWidth[8], hill.landingY[8], hill.landingZ[8]));
    }
}

TEST_F(HillTest, KnollStartsTwoMetresBelowTheEdgeAndPillarsHangFiftyMetres) {
    const HillProfile& hill = currentHill;
    const auto faces = TraceFaces(DrawHill);
    bool knoll = false;
    // Starting values lie far outside the hill, so if no pillar were drawn they would survive and
    // fail both height checks.
    float pillarTop = -1e9f, pillarBottom = 1e9f;
    for (const TracedFace& face : faces) {
        // The environment check leaves out the embankments, which share the snow picture but are
        // drawn with GL_MODULATE.
        if (face.texture == texSnow && face.textureMode == GL_REPLACE &&
            HasCornerNear(face, hill.landingHalfWidth[0], hill.landingY[0] - 2, 0)) {
            knoll = true;
        }
        if (face.texture != texMetal) continue;
        for (const TracedVertex& v : face.vertices) {
            pillarTop = std::max(pillarTop, v.y);
            pillarBottom = std::min(pillarBottom, v.y);
        }
    }
    EXPECT_TRUE(knoll);
    EXPECT_NEAR(pillarTop, hill.inrunY[0] - 0.5f, 0.01f);
    // The 50 m are measured from 1.2 m below in-run point 5, while the top above is taken from
    // point 0, so the pillars' full vertical extent is more than the hanging length alone when
    // point 0 is higher.
    EXPECT_NEAR(pillarBottom, hill.inrunY[5] - 1.2f - 50, 0.01f);
}

// Seen from above the track and the landing hill show and the underside does not; from
// below the other way round.
TEST_F(HillTest, CullingShowsTheUndersideFromBelowOnly) {
    struct View {
        const char* name;
        float turn;  // about x: +90 looks down from above, -90 up from below
        bool fromAbove;
    };
    // With culling on, a quad may lose triangles, so this test counts raw triangles and does not
    // pair them into faces.
    glEnable(GL_CULL_FACE);
    for (const View view : {View{"above", 90, true}, View{"below", -90, false}}) {
        SCOPED_TRACE(view.name);
        // Without the reset the second turn would add to the first: 90 and then -90 would end up
        // looking horizontally.
        glLoadIdentity();
        glRotatef(view.turn, 1, 0, 0);
        int track = 0, underside = 0, surface = 0;
        for (const TracedTriangle& t : TraceTriangles(DrawHill)) {
            // The view spans 800 units across 800 pixels, so one pixel is one metre and this drops
            // slivers under a thousandth of a square metre, whose facing is not meaningful.
            if (std::fabs(WindowArea(t)) < 1e-3f) continue;  // edge-on or degenerate
            if (t.texture == texRozbieg) ++track;
            // The outer board faces use the same picture, so the clockwise winding is what singles
            // out the underside.
            if (t.texture == texBokNajazdu1T && t.frontFace == GL_CW) ++underside;
            if (t.texture == texSnow && t.textureMode == GL_REPLACE) ++surface;
        }
        // Segment 11 of the in-run has no length and so no area.
        EXPECT_EQ(track, view.fromAbove ? 2 * 11 : 0);
        // Two triangles per quad over 10 surfaces give 20; the K-point segment has its own texture
        // and is not counted here.
        EXPECT_EQ(surface, view.fromAbove ? 2 * 10 : 0);
        EXPECT_EQ(underside, view.fromAbove ? 0 : 2 * 11);
    }
}

}  // namespace
