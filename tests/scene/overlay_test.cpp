// SPDX-License-Identifier: GPL-3.0-or-later
// The wind and status overlay, traced in feedback mode and read back in overlay units (the
// plane z = 0 seen from (0, 0, 800)).
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "tests/scene/gl_trace.h"

namespace {

// The overlay of the present state, as a picture of the training scene or the World Cup's.
void DrawTrainingOverlay() {
    const JumpScenePicture picture = ScoredStillPicture(JumpSceneVariant::Training, 0);
    DrawWindOverlay(picture);
    EndWindOverlay();
}
// The competitor's flag is drawn between DrawWindOverlay and EndWindOverlay. The rest matches
// DrawTrainingOverlay, so a flag that is left out leaves the same number of faces as the training
// overlay.
void DrawCupOverlay(int competitor) {
    const JumpScenePicture picture = ScoredStillPicture(JumpSceneVariant::WorldCup, competitor);
    DrawWindOverlay(picture);
    DrawCompetitorFlag(picture);
    EndWindOverlay();
}

// Sets up a hill and a known view for tracing. The tests write to the globals overlayFlags and
// roster[2], so SetUp copies them and TearDown puts them back.
class OverlayTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        LoadHill(0);
        for (int k = 0; k < 5; ++k) savedFlags[k] = overlayFlags[k];
        savedRoster = roster[2];
        // A wider view than the scene's, so that nothing is clipped at the screen's edges,
        // and the view the overlay sets itself, so that a trace reads back overlay units.
        glViewport(0, 0, 1280, 1024);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // At distance 800 a 90 degree view reaches 800 units up and down, and with the aspect 1.25
        // (1280 / 1024) 1000 units to each side. The overlay's outermost expected edge, x = -415,
        // lies well inside.
        gluPerspective(90, 1.25, 200, 600000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 0, 800, 0, 0, 0, 0, 1, 0);
    }
    void TearDown() override {
        for (int k = 0; k < 5; ++k) overlayFlags[k] = savedFlags[k];
        roster[2] = savedRoster;
        SceneTraceTest::TearDown();
    }

    // Flight here means posY above groundY: 20 against 15 puts the jumper 5 units up.
    static void PutJumperInFlight() {
        jump.readyToStart = false;
        jump.posZ = 40;
        jump.posY = 20;
        jump.groundY = 15;
    }
    // Equal posY and groundY put the jumper on the ground, and z alone then separates the outrun
    // from a spot too early for the status bar.
    static void PutJumperOnTheGround(float z) {
        jump.readyToStart = false;
        jump.posZ = z;
        jump.posY = -40;
        jump.groundY = -40;
    }

    float savedFlags[5]{};
    CompetitorRecord savedRoster{};
};

struct Extent {
    float left, bottom, right, top;
};

// The bounds start inverted, so the first vertex replaces all four. A face without vertices would
// keep them inverted, with a negative width and height.
Extent ExtentOf(const TracedFace& face) {
    Extent e{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TracedVertex& v : face.vertices) {
        e.left = std::min(e.left, v.x);
        e.bottom = std::min(e.bottom, v.y);
        e.right = std::max(e.right, v.x);
        e.top = std::max(e.top, v.y);
    }
    return e;
}

// Takes a corner and a size, not two corners. The tolerance absorbs the rounding of the trip
// through window coordinates.
void ExpectExtent(const TracedFace& face, float left, float bottom, float width, float height) {
    const Extent e = ExtentOf(face);
    EXPECT_NEAR(e.left, left, 0.01f);
    EXPECT_NEAR(e.bottom, bottom, 0.01f);
    EXPECT_NEAR(e.right - e.left, width, 0.01f);
    EXPECT_NEAR(e.top - e.bottom, height, 0.01f);
}

int CountWith(const std::vector<TracedFace>& faces, GLuint texture) {
    return static_cast<int>(std::count_if(
        faces.begin(), faces.end(), [&](const TracedFace& f) { return f.texture == texture; }));
}

bool IsFlag(GLuint texture) {
    return std::find(std::begin(texFlag), std::end(texFlag), texture) != std::end(texFlag);
}

// Keeps the drawing order, so entry k is the flag of plate k as long as each plate before it shows
// a flag.
std::vector<TracedFace> Flags(const std::vector<TracedFace>& faces) {
    std::vector<TracedFace> flags;
    for (const TracedFace& f : faces) {
        if (IsFlag(f.texture)) flags.push_back(f);
    }
    return flags;
}

// Only the sign of a wind counts: zero gives the N texture, below zero B, above zero G. The winds
// of -0.1 and 0.1 show that there is no dead zone around zero.
TEST_F(OverlayTest, EachGaugeShowsTheTextureOfItsWindsSign) {
    struct Case {
        float wind1, wind2, wind3;
        GLuint expected[3];
    };
    // Across the three rows each gauge meets zero, a negative and a positive wind, and within a
    // row the three signs differ, so a gauge that read its neighbour's wind would fail.
    const Case cases[] = {
        {0, -3, 7, {texWind1N, texWind2B, texWind3G}},
        {-0.1f, 0, -50, {texWind1B, texWind2N, texWind3B}},
        {0.1f, 12, 0, {texWind1G, texWind2G, texWind3N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "winds " << c.wind1 << ", " << c.wind2 << ", " << c.wind3);
        wind1 = c.wind1;
        wind2 = c.wind2;
        wind3 = c.wind3;
        const auto faces = TraceFaces(DrawTrainingOverlay);
        // The gauges are looked up by position as the first three faces, so the test must stop
        // here if fewer came back.
        ASSERT_GE(faces.size(), 3u);
        // At a height of 30 the second gauge ends at -280 and the first begins at -280.2, a
        // deliberate overlap of 0.2 in the expected layout.
        const float bottoms[3] = {-280.2f, -310, -340};
        for (int gauge = 0; gauge < 3; ++gauge) {
            EXPECT_EQ(faces[gauge].texture, c.expected[gauge]) << "gauge " << gauge + 1;
            EXPECT_EQ(faces[gauge].textureMode, static_cast<GLenum>(GL_MODULATE));
            ExpectExtent(faces[gauge], 160, bottoms[gauge], 90, 30);
            float topT = 0;
            for (const TracedVertex& v : faces[gauge].vertices) topT = std::max(topT, v.t);
            EXPECT_NEAR(topT, 0.99f, 1e-4f) << "the top texel row does not wrap";
            EXPECT_NEAR(faces[gauge].vertices[0].a, 0.8f, 0.01f);
        }
    }
}

TEST_F(OverlayTest, StatusBarBeforeTheStartAndAfterTheLandingFlagPlatesOnlyAfter) {
    struct Case {
        const char* situation;
        void (*arrange)();
        bool statusBar, plates;
    };
    const Case cases[] = {
        {"waiting at the start", [] { jump.readyToStart = true; }, true, false},
        {"in flight", [] { PutJumperInFlight(); }, false, false},
        {"on the ground in the outrun", [] { PutJumperOnTheGround(180); }, true, true},
        {"on the ground at z 6, not past the first half-width", [] { PutJumperOnTheGround(6); },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // An arrangement writes only some fields of jump, so each case starts from a reset game
        // and not from what the case before it left.
        ResetGameForTest();
        c.arrange();
        const auto faces = TraceFaces(DrawTrainingOverlay);
        EXPECT_EQ(CountWith(faces, texStat), c.statusBar ? 1 : 0);
        // The station and the plates share texWindStat: 1 station alone, or 1 + 5 = 6 faces once
        // the five plates are drawn.
        EXPECT_EQ(CountWith(faces, texWindStat), c.plates ? 1 + 5 : 1) << "station and plates";
        EXPECT_EQ(Flags(faces).size(), c.plates ? 5u : 0u);
    }
    // The last case left the jumper at z 6, where no status bar is drawn, so the outrun is
    // arranged again before its extent is checked.
    PutJumperOnTheGround(180);
    const auto faces = TraceFaces(DrawTrainingOverlay);
    for (const TracedFace& f : faces) {
        if (f.texture == texStat) ExpectExtent(f, -415, -334, 580, 35);
    }
}

TEST_F(OverlayTest, PlateKShowsOnlyTheFlagsFourKToFourKPlusThree) {
    PutJumperOnTheGround(180);
    // Plate k accepts 4k to 4k + 3. The choices include both ends of that range: 3 is the last of
    // plate 0, 4 the first of plate 1, 15 and 19 the last of plates 3 and 4.
    const float chosen[5] = {3, 4, 10, 15, 19};
    for (int k = 0; k < 5; ++k) overlayFlags[k] = chosen[k];
    auto flags = Flags(TraceFaces(DrawTrainingOverlay));
    ASSERT_EQ(flags.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(flags[k].texture, texFlag[static_cast<int>(chosen[k])]) << "plate " << k;
        // Plates stand 100 apart from x = -410, with the flag 15 in and 6 up. For plate 2 that
        // gives left -410 + 200 + 15 = -195 and bottom -294.
        ExpectExtent(flags[k], -410 + 100 * k + 15, -300 + 6, 25, 12);
    }

    // 7 belongs to plate 1: plate 2 keeps its own texture on the flag.
    overlayFlags[2] = 7;
    const auto faces = TraceFaces(DrawTrainingOverlay);
    flags = Flags(faces);
    ASSERT_EQ(flags.size(), 4u);
    for (const TracedFace& f : flags) EXPECT_NE(f.texture, texFlag[7]);
    // The flag face of plate 2 is still drawn, but with the plate's texture: 1 station + 5 plates
    // + 1 such flag = 7.
    EXPECT_EQ(CountWith(faces, texWindStat), 1 + 5 + 1);
}

TEST_F(OverlayTest, ChosenFlagsSpreadOverEachPlatesFourCandidates) {
    std::set<float> seen[5];
    // A fixed seed makes the 60 runs repeat exactly, so the check on the spread cannot pass one
    // time and fail the next.
    SeedGameRandom(1);
    for (int run = 0; run < 60; ++run) {
        ChooseOverlayFlags();
        for (int k = 0; k < 5; ++k) {
            EXPECT_GE(overlayFlags[k], 4 * k);
            EXPECT_LE(overlayFlags[k], 4 * k + 3);
            // Whole numbers within a range of four leave only four possible values, so a set of
            // size 4 at the end means that each candidate came up.
            EXPECT_EQ(overlayFlags[k], std::floor(overlayFlags[k]));
            seen[k].insert(overlayFlags[k]);
        }
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[k].size(), 4u) << "plate " << k;
}

TEST_F(OverlayTest, CupOverlayAddsTheCompetitorsFlagWhenTheStatusBarShows) {
    roster[2].flagIndex = 7;
    // Before the start the plates are absent, so the one flag found can only be the competitor's.
    jump.readyToStart = true;
    auto flags = Flags(TraceFaces([] { DrawCupOverlay(2); }));
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].texture, texFlag[7]);
    ExpectExtent(flags[0], -180, -324.2f, 20, 15);

    PutJumperOnTheGround(180);
    EXPECT_EQ(Flags(TraceFaces([] { DrawCupOverlay(2); })).size(), 5u + 1);

    PutJumperInFlight();
    EXPECT_TRUE(Flags(TraceFaces([] { DrawCupOverlay(2); })).empty());
}

// A roster file may name any flag index; one without a flag texture shows no flag, and so
// does a competitor outside the roster.
TEST_F(OverlayTest, CupOverlayShowsNoFlagForAnIndexOrCompetitorOutsideTheTables) {
    jump.readyToStart = true;
    // Counted in a state where the competitor's flag would show. A flag drawn by mistake would add
    // a face and make the cup count differ.
    const size_t training = TraceFaces(DrawTrainingOverlay).size();
    for (const int flagIndex : {22, -1, 1000}) {
        SCOPED_TRACE(testing::Message() << "flag index " << flagIndex);
        roster[2].flagIndex = flagIndex;
        EXPECT_EQ(TraceFaces([] { DrawCupOverlay(2); }).size(), training);
    }
    // The roster's valid indices end at kRosterSize - 1, so these two lie just past the end and
    // just before the beginning.
    for (const int competitor : {kRosterSize, -1}) {
        SCOPED_TRACE(testing::Message() << "competitor " << competitor);
        EXPECT_EQ(TraceFaces([competitor] { DrawCupOverlay(competitor); }).size(), training);
    }
}

TEST_F(OverlayTest, LeavesBlendingAndCullingOnTheAlphaTestOffLightingAndDepthOn) {
    // Blending and lighting start off, so finding them on afterwards shows that the overlay's own
    // calls switched them on.
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    DrawCupOverlay(2);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
