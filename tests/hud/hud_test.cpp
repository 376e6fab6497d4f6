// SPDX-License-Identifier: GPL-3.0-or-later
// The jump HUD: the texts it writes where, read back from the glyphs it draws (feedback mode,
// each glyph's cell of the font texture names its character), and the World Cup record.
#include "game/hud/hud.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/settings/game_options.h"
#include "game/settings/letters.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "tests/scene/gl_trace.h"

namespace {

// The HUD over the present state, scored as a pass of the scene scores it.
void DrawTrainingHud() {
    DrawJumpHud(ScoredStillPicture(JumpSceneVariant::Training, 0));
}
void DrawCupHud(int competitor) {
    DrawJumpHud(ScoredStillPicture(JumpSceneVariant::WorldCup, competitor));
}

// The picture of the present state in the scene GameState names.
JumpScenePicture ScenePicture() {
    const bool worldCup = GameState == WorldCupJump;
    return ScoredStillPicture(worldCup ? JumpSceneVariant::WorldCup : JumpSceneVariant::Training,
                              worldCup ? static_cast<int>(currentCompetitor) : 0);
}
void DrawSceneGuidance() {
    DrawGuidance(ScenePicture());
}

struct DrawnText {
    int x, y;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
    return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

// Under a 640 x 480 viewport window coordinates are the text space's.
std::vector<DrawnText> DrawnTexts(const std::function<void()>& draw) {
    glViewport(0, 0, 640, 480);
    std::map<int, std::vector<TracedTriangle>> calls;  // by PrintText call
    for (const TracedTriangle& t : TraceTriangles(draw)) {
        if (t.texture == texFont) calls[t.textSerial].push_back(t);
    }
    std::vector<DrawnText> texts;
    for (const auto& [serial, triangles] : calls) {
        DrawnText text{};
        bool first = true;
        for (const TracedFace& glyph : PairIntoFaces(triangles)) {
            float left = 1e9f, bottom = 1e9f, sMin = 1e9f, tMax = -1e9f;
            for (const TracedVertex& v : glyph.vertices) {
                left = std::min(left, v.windowX);
                bottom = std::min(bottom, v.windowY);
                sMin = std::min(sMin, v.s);
                tMax = std::max(tMax, v.t);
            }
            const long column = std::lround(sMin * 16), row = std::lround((1 - tMax) * 16);
            if (first) {
                text.x = static_cast<int>(std::lround(left));
                text.y = static_cast<int>(std::lround(bottom));
                first = false;
            }
            text.text += static_cast<char>(32 + row * 16 + column);  // glyph set 0
        }
        texts.push_back(text);
    }
    return texts;
}

class HudTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        LoadHill(0);
        for (int k = 0; k < 4; ++k) saved[k] = roster[k];
        wind1 = 23;
        wind2 = -5;
        wind3 = 0;
    }
    void TearDown() override {
        for (int k = 0; k < 4; ++k) roster[k] = saved[k];
        SceneTraceTest::TearDown();
    }

    static void SetMarks(float a, float b, float c, float d, float e) {
        const float marks[5] = {a, b, c, d, e};
        for (int k = 0; k < 5; ++k) judgeMarks[k] = marks[k];
    }

    // On the ground in the outrun, 190 m counted.
    static void LandAt190() {
        jump.readyToStart = false;
        jump.posZ = 180;
        jump.posY = -60;
        jump.groundY = -60;
        jump.distanceSum = 117000;
    }

    CompetitorRecord saved[4]{};
};

const std::vector<DrawnText> kWindTexts = {
    {402, 25, "0"},   {422, 25, "m/s"}, {402, 35, "-0.5"},
    {422, 35, "m/s"}, {402, 45, "2.3"}, {422, 45, "m/s"},
};

TEST_F(HudTest, BeforeTheStartOnlyTheWindsShowInTenthsOfMetresPerSecond) {
    EXPECT_EQ(DrawnTexts(DrawTrainingHud), kWindTexts);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA) << "left for the jumper drawn next";
    EXPECT_EQ(destination, GL_ONE);
}

TEST_F(HudTest, OnlyALandingPastTheEdgeShowsMarksDistanceAndPoints) {
    struct Case {
        const char* situation;
        float posZ, posY, groundY;
    };
    for (const Case& c :
         {Case{"lying on the ground at the edge", 0, 24, 24}, Case{"in flight", 60, 10, 5}}) {
        SCOPED_TRACE(c.situation);
        jump.readyToStart = false;
        jump.posZ = c.posZ;
        jump.posY = c.posY;
        jump.groundY = c.groundY;
        EXPECT_EQ(DrawnTexts(DrawTrainingHud), kWindTexts);
    }
}

TEST_F(HudTest, LandedJumpShowsMarksDistanceAndPointsWithTheLanguagesUnit) {
    struct Case {
        float language;
        const char* unit;  // null: none written
    };
    LandAt190();
    SetMarks(18, 18, 18, 18, 18);
    for (const Case& c : {Case{1, "pkt"}, Case{2, "pts"}, Case{3, "pkt"}, Case{0, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        language = c.language;
        std::vector<DrawnText> expected;
        for (const int x : {35, 115, 190, 270, 345}) {
            expected.push_back({x, 26, "18"});
            if (c.unit) expected.push_back({x + 10, 26, c.unit});
        }
        expected.push_back({230, 7, "190"});
        expected.push_back({248, 7, "m"});
        expected.push_back({348, 7, "282"});
        if (c.unit) expected.push_back({378, 7, c.unit});
        expected.insert(expected.end(), kWindTexts.begin(), kWindTexts.end());
        EXPECT_EQ(DrawnTexts(DrawTrainingHud), expected);
        EXPECT_FLOAT_EQ(jump.jumpPoints, 282);
    }
}

TEST_F(HudTest, PointsKeepTheirDecimalsAndFollowTheMarksEveryFrame) {
    LandAt190();
    jump.distanceSum = 117616;  // 191 m: 1.2 points more
    SetMarks(18, 19, 17, 18, 4);
    auto texts = DrawnTexts(DrawTrainingHud);
    ASSERT_GT(texts.size(), 13u);
    EXPECT_EQ(texts[10], (DrawnText{230, 7, "191"}));
    EXPECT_EQ(texts[12], (DrawnText{348, 7, "282.2"})) << "228 + 1.2 + 18 + 18 + 17";

    SetMarks(19, 19, 19, 19, 19);
    texts = DrawnTexts(DrawTrainingHud);
    ASSERT_GT(texts.size(), 13u);
    EXPECT_EQ(texts[0], (DrawnText{35, 26, "19"}));
    EXPECT_EQ(texts[12].text, "286.2");
    EXPECT_FLOAT_EQ(jump.jumpPoints, 286.2f);
}

TEST_F(HudTest, WorldCupShowsStartNumberAndNameBeforeTheStart) {
    std::strcpy(roster[0].firstName, "Hanna");
    std::strcpy(roster[0].surname, "Ostberg");
    std::vector<DrawnText> expected = {{15, 7, "1"}, {50, 7, "Hanna"}, {90, 7, "Ostberg"}};
    expected.insert(expected.end(), kWindTexts.begin(), kWindTexts.end());
    EXPECT_EQ(DrawnTexts([] { DrawCupHud(0); }), expected);

    jump.readyToStart = false;  // on the way down
    EXPECT_EQ(DrawnTexts([] { DrawCupHud(0); }), kWindTexts);
}

TEST_F(HudTest, WorldCupRecordsTheJumpInEveryFrameAfterTheLanding) {
    LandAt190();
    jump.distanceSum = 117616;
    SetMarks(18, 18, 18, 18, 18);
    roster[3] = CompetitorRecord{};
    std::strcpy(roster[3].firstName, "Jon");
    std::strcpy(roster[3].surname, "Lie");
    const auto texts = DrawnTexts([] { DrawCupHud(3); });
    EXPECT_EQ(roster[3].distance, 191);
    EXPECT_EQ(roster[3].points, 115) << "60 + 1.2 + 54, truncated";
    ASSERT_GT(texts.size(), 16u);
    EXPECT_EQ(texts[12], (DrawnText{348, 7, "115.2"}));
    EXPECT_EQ(texts[14], (DrawnText{15, 7, "4"}));

    SetMarks(10, 10, 10, 10, 10);  // a fall re-rolls the marks
    DrawCupHud(3);
    EXPECT_EQ(roster[3].points, 91) << "60 + 1.2 + 30, truncated";

    roster[3].points = 0;
    DrawTrainingHud();
    EXPECT_EQ(roster[3].points, 0) << "training keeps no record";
}

// A competitor index outside the roster has no record: nothing is written or read there.
TEST_F(HudTest, WorldCupWritesNoRecordOutsideTheRoster) {
    LandAt190();
    for (int k = 0; k < 4; ++k) roster[k] = CompetitorRecord{};
    for (const int competitor : {kRosterSize, -1}) {
        SCOPED_TRACE(testing::Message() << "competitor " << competitor);
        const auto texts = DrawnTexts([competitor] { DrawCupHud(competitor); });
        ASSERT_GT(texts.size(), 14u);
        EXPECT_EQ(texts[14], (DrawnText{15, 7, std::to_string(competitor + 1)}));
        EXPECT_EQ(texts.size(), 15u + kWindTexts.size()) << "no name";
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(roster[k].distance, 0);
            EXPECT_EQ(roster[k].points, 0);
        }
    }
}

// Detail 1 and 2 leave whatever smoothing there is alone; detail 3 switches it on again after
// the texts, whatever it was before.
TEST_F(HudTest, OnlyTheHighestDetailTurnsSmoothingOffForTheTextAndOnAgain) {
    for (const float detail : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << "detail " << detail);
        detailLevel = detail;
        for (GLenum smoothing : {GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_POINT_SMOOTH}) {
            if (detail == 3.0f) {
                glDisable(smoothing);
            } else {
                glEnable(smoothing);
            }
        }
        DrawTrainingHud();
        EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
        EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
        EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH));
        for (GLenum smoothing : {GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_POINT_SMOOTH}) {
            glDisable(smoothing);
        }
    }
}

// --- Guidance ---------------------------------------------------------------------------------

class GuidanceTest : public HudTest {
   protected:
    void SetUp() override {
        HudTest::SetUp();
        gameOptions.hints = true;
        GameState = TrainingJump;
    }
    void TearDown() override {
        gameOptions.hints = false;
        trainingResultCount = 0;
        HudTest::TearDown();
    }

    // The text drawn at a place, empty when none.
    static std::string TextAt(int x, int y) {
        for (const DrawnText& text : DrawnTexts(DrawSceneGuidance)) {
            if (text.x == x && text.y == y) return text.text;
        }
        return {};
    }
    static std::string HintLine() { return TextAt(10, 16); }
    static std::string FeedbackLine() { return TextAt(10, 40); }
};

struct Phase {
    const char* name;
    void (*enter)();
    int state;
    const char* polish;
    const char* english;
    const char* german;
};

void Ready() {}
void WindRunning() {
    windClicks = 1;
}
void Crouching() {
    jump.readyToStart = false;
    jump.runStarted = jump.inrunActive = jump.crouchRamping = true;
    jump.posZ = -60;
}
void AtTheEdge() {
    Crouching();
    jump.crouchRamping = false;
    jump.posZ = -3;
}
void Flying() {
    jump.readyToStart = false;
    jump.runStarted = jump.inFlight = jump.airborne = true;
    jump.posZ = 40;
    jump.posY = 20;
    jump.groundY = 10;
}
void Landed() {
    jump.readyToStart = false;
    jump.twoFootLanding = true;
    jump.posZ = 120;
    jump.posY = jump.groundY = -30;
}

const Phase kPhases[] = {
    {"ready", Ready, TrainingJump, "Kliknij, aby włączyć wiatr", "Click to start the wind",
     "Klicken, um den Wind zu starten"},
    {"wind", WindRunning, TrainingJump, "Kliknij, aby wystartować", "Click to start",
     "Klicken zum Start"},
    {"crouch", Crouching, TrainingJump, "Przygotuj się...", "Get ready...", "Mach dich bereit..."},
    {"edge", AtTheEdge, TrainingJump, "Kliknij na progu, aby skoczyć!",
     "Click at the edge to jump!", "Am Schanzentisch klicken zum Absprung!"},
    {"flight", Flying, WorldCupJump,
     "Przesuń mysz w dół, aby się pochylić — lewy: lądowanie obunóż, prawy: telemark",
     "Move the mouse down to lean forward — left click: two-footed, right click: telemark",
     "Maus nach unten: nach vorn lehnen — links: beidbeinig landen, rechts: Telemark"},
    {"training landed", Landed, TrainingJump, "Kliknij, aby kontynuować", "Click to continue",
     "Klicken zum Fortfahren"},
    {"cup landed", Landed, WorldCupJump, "Kliknij, aby kontynuować: następny zawodnik",
     "Click to continue with the next competitor", "Klicken zum Fortfahren: nächster Springer"},
};

TEST_F(GuidanceTest, EachPhaseHasItsLineInEachLanguageDrawnWithTheFontsLetters) {
    for (const Phase& phase : kPhases) {
        for (const float lang : {1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << phase.name << ", language " << lang);
            jump = JumpState{};
            windClicks = 0;
            phase.enter();
            GameState = phase.state;
            language = lang;
            const char* words = lang == 1 ? phase.polish : lang == 2 ? phase.english : phase.german;
            EXPECT_EQ(HintLine(), FontText(words));
            EXPECT_TRUE(GuidanceShown(ScenePicture()));
        }
    }
    windClicks = 0;
}

TEST_F(GuidanceTest, NoLineWhereNoClickActsNorWithTheHintsOff) {
    Flying();
    jump.airborne = false;
    jump.landingDone = jump.twoFootLanding = true;  // landing chosen, still in the air
    EXPECT_EQ(GuidanceHint(ScenePicture()), nullptr);
    Ready();
    jump = JumpState{};
    gameOptions.hints = false;
    EXPECT_FALSE(GuidanceShown(ScenePicture()));
    EXPECT_TRUE(DrawnTexts(DrawSceneGuidance).empty());
    gameOptions.hints = true;
    GameState = MainMenu;
    EXPECT_EQ(GuidanceHint(ScenePicture()), nullptr);
}

TEST_F(GuidanceTest, TheTakeoffIsMeasuredAgainstTheEdgeAndALateClickIsNamed) {
    const float edge = currentHill.inrunZ[11];
    struct Case {
        float takeoffZ;
        const char* text;
    };
    for (const Case& c : {Case{edge - 0.3f, "Take-off 0.3 m before the edge, 36 km/h"},
                          Case{edge, "Take-off 0.0 m before the edge, 36 km/h"},
                          Case{edge + 0.4f, "Take-off 0.4 m after the edge, 36 km/h"}}) {
        Flying();
        jump.takeoffZ = c.takeoffZ;
        jump.flightSpeed = 10;
        EXPECT_EQ(FeedbackLine(), c.text);
    }
    jump = JumpState{};
    jump.readyToStart = false;
    jump.runStarted = jump.inrunActive = true;
    jump.posZ = edge + 0.6f;
    EXPECT_EQ(FeedbackLine(), "late: no take-off");
    EXPECT_EQ(HintLine(), "") << "no click takes off any more";
    language = 1;
    EXPECT_EQ(FeedbackLine(), FontText("za późno: bez wybicia"));
}

TEST_F(GuidanceTest, FlightShowsTheLeanAndTheCupCountsTheJumps) {
    Flying();
    jump.bodyAngle = 24;
    EXPECT_EQ(TextAt(180, 7), FontText("Lean 24°"));
    Landed();
    GameState = WorldCupJump;
    const float savedCompetitor = currentCompetitor;
    const int savedCount = competitorCount;
    currentCompetitor = 6;
    competitorCount = 20;
    EXPECT_EQ(TextAt(10, 52), "Jump 7/20");
    currentCompetitor = savedCompetitor;
    competitorCount = savedCount;
}

TEST_F(GuidanceTest, TrainingKeepsTheLastFiveJumpsAndListsThemBestFirst) {
    const float points[] = {100, 140.5f, 90, 120, 130, 110};
    for (int k = 0; k < 6; ++k) {
        Landed();
        jump.distanceSum = 1000 * (k + 1);
        jump.jumpPoints = points[k];
        RememberTrainingJump();
    }
    jump = JumpState{};
    RememberTrainingJump();  // a reset jumper on the in-run is not a jump
    std::vector<float> listed;
    for (const TrainingResult& r : SessionResultsBestFirst()) listed.push_back(r.points);
    EXPECT_EQ(listed, (std::vector<float>{140.5f, 130, 120, 110, 90})) << "the first is gone";
    Landed();
    EXPECT_EQ(TextAt(10, 340), "Last jumps:");
    EXPECT_EQ(TextAt(10, 328).substr(TextAt(10, 328).size() - 5), "140.5");
}

}  // namespace
