// SPDX-License-Identifier: GPL-3.0-or-later
// The jump HUD: the texts it writes where, read back from the glyphs it draws (feedback mode,
// each glyph's cell of the font texture names its character), and the World Cup record.
#include "game/hud/hud.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    // The competitor is a zero-based roster index and is passed on unchecked, so a test can also
    // hand in one outside the roster.
    DrawJumpHud(ScoredStillPicture(JumpSceneVariant::WorldCup, competitor));
}

// The picture of the present state in the scene GameState names.
JumpScenePicture ScenePicture() {
    // Every state but the World Cup jump counts as training with competitor 0, even a menu. The
    // competitor counter is a float, hence the cast.
    const bool worldCup = GameState == WorldCupJump;
    return ScoredStillPicture(worldCup ? JumpSceneVariant::WorldCup : JumpSceneVariant::Training,
                              worldCup ? static_cast<int>(currentCompetitor) : 0);
}
void DrawSceneGuidance() {
    DrawGuidance(ScenePicture());
}

std::string Formatted(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One text as the tests compare it: the lower left corner of its first glyph, rounded to whole
// units, and its characters. The defaulted equality compares all three members, so a text at the
// wrong place fails just as wrong words do.
struct DrawnText {
    int x, y;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

// Lets a failed comparison print the text and its place instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
    return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

// Under a 640 x 480 viewport window coordinates are the text space's.
std::vector<DrawnText> DrawnTexts(const std::function<void()>& draw) {
    glViewport(0, 0, 640, 480);
    // The map sorts the calls by serial number, and the texts are returned in that order. Tests
    // that pick a text by index, such as texts[12] for the points, depend on it.
    std::map<int, std::vector<TracedTriangle>> calls;  // by PrintText call
    for (const TracedTriangle& t : TraceTriangles(draw)) {
        if (t.texture == texFont) calls[t.textSerial].push_back(t);
    }
    std::vector<DrawnText> texts;
    for (const auto& [serial, triangles] : calls) {
        DrawnText text{};
        bool first = true;
        for (const TracedFace& glyph : PairIntoFaces(triangles)) {
            // Start values beyond any real coordinate, so the first vertex replaces them all. The
            // lowest s and the highest t mark the upper left corner of the glyph's cell in the
            // font texture.
            float left = 1e9f, bottom = 1e9f, sMin = 1e9f, tMax = -1e9f;
            for (const TracedVertex& v : glyph.vertices) {
                left = std::min(left, v.windowX);
                bottom = std::min(bottom, v.windowY);
                sMin = std::min(sMin, v.s);
                tMax = std::max(tMax, v.t);
            }
            // The font texture is a grid of 16 by 16 cells with row 0 at the top, where t is 1. A
            // glyph with sMin 0.125 and tMax 0.9375 lies in column 2, row 1, which gives 32 + 16 +
            // 2 = 50, the character "2".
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

// Gives each test hill 0, three known winds and a roster that is put back afterwards. Only records
// 0 to 3 are saved, so a test that writes a competitor's record has to stay within them.
class HudTest : public SceneTraceTest {
   protected:
    void SetUp() override {
        SceneTraceTest::SetUp();
        LoadHill(0);
        for (int k = 0; k < 4; ++k) saved[k] = roster[k];
        // The winds are in tenths: 23 is written as 2.3, -5 as -0.5 and 0 as a plain 0. A
        // positive, a negative and a zero value are all covered.
        wind1 = 23;
        wind2 = -5;
        wind3 = 0;
    }
    // The roster is restored before the base fixture takes down its own state.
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
        // The result needs a jumper who has left the start, is past the edge and is down on the
        // snow, so all three are set here. The distance is kept in units of 616 to the metre:
        // 117000 / 616 is about 189.9, which is shown as 190.
        jump.readyToStart = false;
        jump.posZ = 180;
        jump.posY = -60;
        jump.groundY = -60;
        jump.distanceSum = 117000;
    }

    CompetitorRecord saved[4]{};
};

// The winds stand bottom up, wind3 at 25, wind2 at 35 and wind1 at 45, each number followed by its
// unit 20 further right. The order of the entries counts, since whole lists are compared.
const std::vector<DrawnText> kWindTexts = {
    {402, 25, "0"},   {422, 25, "m/s"}, {402, 35, "-0.5"},
    {422, 35, "m/s"}, {402, 45, "2.3"}, {422, 45, "m/s"},
};

TEST_F(HudTest, BeforeTheStartOnlyTheWindsShowInTenthsOfMetresPerSecond) {
    EXPECT_EQ(DrawnTexts(DrawTrainingHud), kWindTexts);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The blend function is read after the HUD has been drawn, so this checks the state it leaves
    // behind and not the one it was given.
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
    // Each case breaks one condition: the first is on the ground but not past the edge, the second
    // is past the edge but 5 above the ground. The start flag is cleared in both, so waiting at
    // the start can't be the reason for the missing result.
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
    // Languages 1 and 3 share one unit and language 2 has its own. Language 0 has none: the unit
    // texts are then left out altogether, not drawn empty, and the list is six entries shorter.
    for (const Case& c : {Case{1, "pkt"}, Case{2, "pts"}, Case{3, "pkt"}, Case{0, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        language = c.language;
        std::vector<DrawnText> expected;
        // The expected list follows the drawing order: five marks each with its unit, the
        // distance, the points, and the winds last.
        for (const int x : {35, 115, 190, 270, 345}) {
            expected.push_back({x, 26, "18"});
            if (c.unit) expected.push_back({x + 10, 26, c.unit});
        }
        expected.push_back({230, 7, "190"});
        expected.push_back({248, 7, "m"});
        // 190 m give 228 points in training, and three marks of 18 add 54, which makes 282.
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
    // The highest and the lowest mark are dropped: without 19 and 4 there remain 18, 17 and 18,
    // which add 53 to the 229.2 for the distance.
    SetMarks(18, 19, 17, 18, 4);
    auto texts = DrawnTexts(DrawTrainingHud);
    // With units shown, entries 0 to 9 are the marks, 10 and 11 the distance, 12 and 13 the
    // points. The size is asserted first so that a short list ends the test instead of being read
    // past its end.
    ASSERT_GT(texts.size(), 13u);
    EXPECT_EQ(texts[10], (DrawnText{230, 7, "191"}));
    EXPECT_EQ(texts[12], (DrawnText{348, 7, "282.2"})) << "228 + 1.2 + 18 + 18 + 17";

    // Only the marks change between the two pictures, so the new total of 229.2 + 57 = 286.2 shows
    // that the points are worked out again for each picture and not kept from the first.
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
    // The start number is the roster index plus one. Number and names come before the winds in the
    // drawing order.
    std::vector<DrawnText> expected = {{15, 7, "1"}, {50, 7, "Hanna"}, {90, 7, "Ostberg"}};
    expected.insert(expected.end(), kWindTexts.begin(), kWindTexts.end());
    EXPECT_EQ(DrawnTexts([] { DrawCupHud(0); }), expected);

    // Leaving the start is enough to remove number and name; the jumper need not have landed or
    // taken off.
    jump.readyToStart = false;  // on the way down
    EXPECT_EQ(DrawnTexts([] { DrawCupHud(0); }), kWindTexts);
}

TEST_F(HudTest, WorldCupRecordsTheJumpInEveryFrameAfterTheLanding) {
    LandAt190();
    jump.distanceSum = 117616;
    SetMarks(18, 18, 18, 18, 18);
    // The record starts at zero, so the distance and points found below can only come from the
    // drawing.
    roster[3] = CompetitorRecord{};
    std::strcpy(roster[3].firstName, "Jon");
    std::strcpy(roster[3].surname, "Lie");
    const auto texts = DrawnTexts([] { DrawCupHud(3); });
    EXPECT_EQ(roster[3].distance, 191);
    // The World Cup counts 60 points at 190 m where training counts 228. The record holds whole
    // points, so 115.2 is stored as 115 while the screen keeps the decimal.
    EXPECT_EQ(roster[3].points, 115) << "60 + 1.2 + 54, truncated";
    ASSERT_GT(texts.size(), 16u);
    EXPECT_EQ(texts[12], (DrawnText{348, 7, "115.2"}));
    EXPECT_EQ(texts[14], (DrawnText{15, 7, "4"}));

    // A second picture of the same landing overwrites the record: the three counted marks now give
    // 30, and 91.2 becomes 91.
    SetMarks(10, 10, 10, 10, 10);  // a fall re-rolls the marks
    DrawCupHud(3);
    EXPECT_EQ(roster[3].points, 91) << "60 + 1.2 + 30, truncated";

    // Cleared first, because the 91 from the cup picture would otherwise hide whether training had
    // written anything.
    roster[3].points = 0;
    DrawTrainingHud();
    EXPECT_EQ(roster[3].points, 0) << "training keeps no record";
}

// A competitor index outside the roster has no record: nothing is written or read there.
TEST_F(HudTest, WorldCupWritesNoRecordOutsideTheRoster) {
    LandAt190();
    for (int k = 0; k < 4; ++k) roster[k] = CompetitorRecord{};
    // The two indexes just outside the roster, one past its end and one before its start. The
    // number is still drawn as index plus one, so -1 shows "0".
    for (const int competitor : {kRosterSize, -1}) {
        SCOPED_TRACE(testing::Message() << "competitor " << competitor);
        const auto texts = DrawnTexts([competitor] { DrawCupHud(competitor); });
        ASSERT_GT(texts.size(), 14u);
        EXPECT_EQ(texts[14], (DrawnText{15, 7, std::to_string(competitor + 1)}));
        // Ten texts for the marks, two each for the distance and the points, and the start number
        // make 15. The first name and the surname would add two more.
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
            // The starting state is the opposite of what a mistake would leave: off at detail 3,
            // where the HUD has to switch smoothing on, and on at the lower details, where it must
            // not end up off. That is why the same three checks serve every detail.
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
        // Switched off again so that no smoothing is carried into the next round or the next test.
        for (GLenum smoothing : {GL_POLYGON_SMOOTH, GL_LINE_SMOOTH, GL_POINT_SMOOTH}) {
            glDisable(smoothing);
        }
    }
}

// --- Guidance ---------------------------------------------------------------------------------

class GuidanceTest : public HudTest {
   protected:
    // Switches the hints on over the HUD fixture and starts in training. A test that needs the
    // World Cup or a menu sets the state itself afterwards.
    void SetUp() override {
        HudTest::SetUp();
        gameOptions.hints = true;
        GameState = TrainingJump;
    }
    // The options and the list of training jumps are globals, so they are put back here; otherwise
    // jumps remembered in one test would be listed in another.
    void TearDown() override {
        gameOptions.hints = false;
        trainingResultCount = 0;
        HudTest::TearDown();
    }

    // The text drawn at a place, empty when none.
    static std::string TextAt(int x, int y) {
        // Each call draws the whole guidance again, so the answer belongs to the state at the
        // moment of the call. A test can change a field and ask again without any further step.
        for (const DrawnText& text : DrawnTexts(DrawSceneGuidance)) {
            if (text.x == x && text.y == y) return text.text;
        }
        return {};
    }
    static std::string HintLine() { return TextAt(10, 16); }
    static std::string FeedbackLine() { return TextAt(10, 40); }
    static std::string SceneLine() { return TextAt(10, 64); }
    static std::string SecondSceneLine() { return TextAt(10, 76); }
};

// One row of the phase table. The enter function only sets the fields in which its phase differs
// from a fresh jump, so the caller has to reset the jump and the wind clicks before calling it.
struct Phase {
    const char* name;
    void (*enter)();
    int state;
    int y;  // in the status bar, or over the scene once the jump has ended
    const char* polish;
    const char* english;
    const char* german;
};

// Nothing to set: a freshly reset jump already waits at the start.
void Ready() {}
// The wind clicks are kept outside the jump state, so resetting the jump doesn't undo this.
void WindRunning() {
    windClicks = 1;
}
// On the in-run, far from the edge and with the crouch still ramping, when the line tells the
// player to wait.
void Crouching() {
    jump.readyToStart = false;
    jump.runStarted = jump.inrunActive = jump.crouchRamping = true;
    jump.posZ = -60;
}
// The crouch has finished and the jumper is 3 m before the edge, so the line changes from waiting
// to clicking.
void AtTheEdge() {
    Crouching();
    jump.crouchRamping = false;
    jump.posZ = -3;
}
// Both flight flags are set and the jumper is 10 above the ground. Clearing the airborne flag
// alone gives the stretch in which a landing has been chosen but the snow not yet reached.
void Flying() {
    jump.readyToStart = false;
    jump.runStarted = jump.inFlight = jump.airborne = true;
    jump.posZ = 40;
    jump.posY = 20;
    jump.groundY = 10;
}
// Down on the snow well past the edge with a two-footed landing. The other endings start from this
// one and swap the flags. It doesn't clear the flight flags when called after Flying.
void Landed() {
    jump.readyToStart = false;
    jump.twoFootLanding = true;
    jump.posZ = 120;
    jump.posY = jump.groundY = -30;
}

// Before the end of a jump the line stands in the status bar at 16; after a landing it moves over
// the scene to 64. The last two rows share one jump state and differ only in the game state, which
// decides between the plain line and the one for the next competitor.
const Phase kPhases[] = {
    {"ready", Ready, TrainingJump, 16,
     "Kliknij, aby włączyć wiatr — potem start, wybicie na progu, pochylenie myszą, klik na "
     "lądowanie",
     "Click to start the wind — next: start, jump at the edge, lean with the mouse, click to land",
     "Klicken: Wind starten — dann Start, Absprung am Tisch, Maus zum Neigen, Klick zum Landen"},
    {"wind", WindRunning, TrainingJump, 16,
     "Kliknij, aby wystartować — potem klik na progu, pochylenie myszą, lewy/prawy: lądowanie",
     "Click to start — then click at the edge, lean with the mouse, left/right click to land",
     "Klicken zum Start — dann am Tisch abspringen, mit der Maus neigen, links/rechts landen"},
    {"crouch", Crouching, TrainingJump, 16, "Przygotuj się... potem kliknij na progu, aby skoczyć",
     "Get ready... then click at the edge to jump",
     "Mach dich bereit... dann am Schanzentisch klicken"},
    {"edge", AtTheEdge, TrainingJump, 16,
     "Kliknij na progu, aby skoczyć! Potem mysz w dół: pochylenie, lewy/prawy: lądowanie",
     "Click at the edge to jump! Then mouse down to lean, left or right click to land",
     "Am Schanzentisch klicken zum Absprung! Dann Maus nach unten, links/rechts landen"},
    {"flight", Flying, WorldCupJump, 16,
     "Przesuń mysz w dół, aby się pochylić — lewy: lądowanie obunóż, prawy: telemark",
     "Move the mouse down to lean forward — left click: two-footed, right click: telemark",
     "Maus nach unten: nach vorn lehnen — links: beidbeinig landen, rechts: Telemark"},
    {"training landed", Landed, TrainingJump, 64, "Kliknij, aby kontynuować", "Click to continue",
     "Klicken zum Fortfahren"},
    {"cup landed", Landed, WorldCupJump, 64, "Kliknij, aby kontynuować: następny zawodnik",
     "Click to continue with the next competitor", "Klicken zum Fortfahren: nächster Springer"},
};

TEST_F(GuidanceTest, EachPhaseHasItsLineInEachLanguageDrawnWithTheFontsLetters) {
    for (const Phase& phase : kPhases) {
        for (const float lang : {1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << phase.name << ", language " << lang);
            // Reset for each language as well as each phase, since entering a phase leaves the
            // other fields as they were.
            jump = JumpState{};
            windClicks = 0;
            phase.enter();
            GameState = phase.state;
            language = lang;
            const char* words = lang == 1 ? phase.polish : lang == 2 ? phase.english : phase.german;
            // The expected words go through the same conversion to the font's letters as the drawn
            // ones. The length check below also needs it: converted text has one character for
            // each glyph, while accented letters take several bytes in UTF-8.
            EXPECT_EQ(TextAt(10, phase.y), FontText(words));
            EXPECT_LE(FontText(words).size(), 100u) << "wider than the seen part of the screen";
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
    // The reset jumper would have a line of its own, so only the switch can be the reason that
    // nothing is drawn.
    gameOptions.hints = false;
    EXPECT_FALSE(GuidanceShown(ScenePicture()));
    EXPECT_TRUE(DrawnTexts(DrawSceneGuidance).empty());
    // The hints are on again so that only the menu state is left to suppress the line.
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
    // The distance is written without a sign, and the word tells the side. A take-off exactly at
    // the edge counts as before it. The speed is in metres per second: 10 times 3.6 gives 36 km/h.
    for (const Case& c : {Case{edge - 0.3f, "Take-off 0.3 m before the edge, 36 km/h"},
                          Case{edge, "Take-off 0.0 m before the edge, 36 km/h"},
                          Case{edge + 0.4f, "Take-off 0.4 m after the edge, 36 km/h"}}) {
        Flying();
        jump.takeoffZ = c.takeoffZ;
        jumpOutcome.tookOff = true;
        jumpOutcome.takeoffSpeed = 10;
        EXPECT_EQ(FeedbackLine(), c.text);
    }
    // The outcome is cleared too, or the take-off of the last case would still be reported. The
    // jumper is then 0.6 m past the edge and still on the in-run, which makes the take-off missed.
    jumpOutcome = JumpOutcome{};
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
    // The competitor and the count are globals shared with the competition, so they are saved here
    // and put back at the end of the test.
    const float savedCompetitor = currentCompetitor;
    const int savedCount = competitorCount;
    // The index is zero-based, so 6 is written as jump 7.
    currentCompetitor = 6;
    competitorCount = 20;
    EXPECT_EQ(TextAt(10, 52), "Jump 7/20");
    currentCompetitor = savedCompetitor;
    competitorCount = savedCount;
}

TEST_F(GuidanceTest, TrainingKeepsTheLastFiveJumpsAndListsThemBestFirst) {
    // Six jumps for a list of five. The best one is neither first nor last, so neither the order
    // of arrival nor its reverse would pass as sorted.
    const int distances[] = {100, 140, 90, 120, 130, 110};
    HudTest::SetMarks(17, 17, 17, 17, 17);
    for (int k = 0; k < 6; ++k) {
        Landed();
        jump.distanceSum = 616 * distances[k];  // whole metres: 616 units make a metre
        jump.jumpPoints = -1;                   // what an earlier picture scored does not count
        RememberTrainingJump();
    }
    jump = JumpState{};
    // Were this one stored, it would push out the oldest jump left, the 140 m one, and the list
    // below would no longer start with it.
    RememberTrainingJump();  // a reset jumper on the in-run is not a jump
    std::vector<int> listed;
    for (const TrainingResult& r : SessionResultsBestFirst()) {
        listed.push_back(r.distance);
        EXPECT_FLOAT_EQ(r.points, ScoreJump(static_cast<float>(r.distance), kTrainingPointsBase))
            << "the list keeps the points the marks give as they stand";
    }
    EXPECT_EQ(listed, (std::vector<int>{140, 130, 120, 110, 90})) << "the first is gone";
    // The list is read from the picture of a landed jumper. Its heading is at 340 and the best
    // jump stands 12 below it.
    Landed();
    EXPECT_EQ(TextAt(10, 340), "Last jumps:");
    EXPECT_EQ(TextAt(10, 328), "140 m  " + Formatted("%g", ScoreJump(140, kTrainingPointsBase)));
}

// --- How a jump ended -------------------------------------------------------------------------

struct EndingCase {
    const char* name;
    void (*enter)();
    const char* polish;
    const char* english;
    const char* german;
};

// The two-footed flag has to be cleared, so that exactly one kind of landing is set.
void LandedTelemark() {
    Landed();
    jump.twoFootLanding = false;
    jump.telemarkLanding = true;
}
// The flight flag stays set beside the fall: the jumper took off but no landing was chosen. This
// flag is what separates the ending from a fall without a take-off.
void FellWithoutLanding() {
    Landed();
    jump.twoFootLanding = false;
    jump.inFlight = jump.fallen = true;
}
// The same jump state as a fall without a landing. Only the late click noted in the outcome
// changes the wording.
void FellLandingTooLate() {
    FellWithoutLanding();
    jumpOutcome.lateLandingClick = true;
}
// Fallen without the flight flag, as when the jumper slides over the edge without a click.
void FellWithoutTakeoff() {
    Landed();
    jump.twoFootLanding = false;
    jump.fallen = true;
}

const EndingCase kEndings[] = {
    {"two-footed", Landed, "Lądowanie: obunóż", "Landing: two-footed", "Landung: beidbeinig"},
    {"telemark", LandedTelemark, "Lądowanie: telemark", "Landing: telemark", "Landung: Telemark"},
    {"no landing", FellWithoutLanding,
     "Upadek: nie wybrano lądowania — kliknij lewym lub prawym przed dotknięciem śniegu",
     "Fall: no landing chosen — click left or right before the skis touch",
     "Sturz: keine Landung gewählt — links oder rechts klicken, bevor die Ski aufsetzen"},
    {"late landing", FellLandingTooLate, "Upadek: lądowanie wybrane za późno",
     "Fall: landing chosen too late", "Sturz: Landung zu spät gewählt"},
    {"no take-off", FellWithoutTakeoff, "Upadek: bez wybicia — kliknij na progu, aby skoczyć",
     "Fall: no take-off — click at the edge to jump",
     "Sturz: kein Absprung — am Schanzentisch klicken"},
};

TEST_F(GuidanceTest, EveryEndingIsNamedInTheStatusBarInEachLanguage) {
    for (const EndingCase& ending : kEndings) {
        for (const float lang : {1.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << ending.name << ", language " << lang);
            jump = JumpState{};
            // The late click is kept outside the jump state; without this reset it would carry
            // over to the endings that follow.
            jumpOutcome = JumpOutcome{};
            ending.enter();
            language = lang;
            const char* words = lang == 1   ? ending.polish
                                : lang == 2 ? ending.english
                                            : ending.german;
            EXPECT_EQ(HintLine(), FontText(words));
            EXPECT_LE(FontText(words).size(), 100u);
        }
    }
    jumpOutcome = JumpOutcome{};
}

TEST_F(GuidanceTest, WhileTheMarksRollTheJudgesAreMarkingThenTheResultStands) {
    Landed();
    // The ramp of the landing stands for the time in which the marks still roll. Clearing it below
    // settles the result without moving the jumper.
    jump.twoFootRamping = true;
    EXPECT_EQ(HintLine(), "The judges are marking...");
    EXPECT_EQ(SecondSceneLine(), "") << "no result while the marks roll";
    EXPECT_EQ(SceneLine(), "Click to continue") << "the click still acts with the switch off";
    // With this option the line to continue is held back as long as the marks roll; without it the
    // line shows at once.
    gameOptions.settledResults = true;
    EXPECT_EQ(SceneLine(), "") << "held until the result stands";
    jump.twoFootRamping = false;
    SetMarks(16, 17, 15, 17, 14);
    jump.distanceSum = 616 * 191;
    char expected[64];
    // The points are taken from the scoring function with the same marks, so the test checks that
    // the line agrees with the score and not a fixed number.
    std::snprintf(expected, sizeof expected, "Result: 191 m, %g pts",
                  ScoreJump(191, kTrainingPointsBase));
    EXPECT_EQ(SecondSceneLine(), expected);
    EXPECT_EQ(HintLine(), "Landing: two-footed");
    EXPECT_EQ(SceneLine(), "Click to continue");
    // The fixture doesn't reset this option, so the test does it itself.
    gameOptions.settledResults = false;
}

TEST_F(GuidanceTest, ALandingClickJustAfterTheFallIsNamedLateBeforeTheNextStart) {
    // Down on the snow in flight with no landing chosen, then the left click a moment later:
    // the click starts the next training jump, whose start names the fall.
    FellWithoutLanding();
    jumpOutcome.fallSeen = true;
    jumpOutcome.fallClock = jump.jumpClock = 3;
    // Half the window after the fall, so the click still counts as a landing tried too late.
    jump.jumpClock += kLateLandingWindow / 2;
    OnJumpLeftClick();
    ASSERT_TRUE(jump.readyToStart) << "the click started the next jump";
    EXPECT_EQ(SecondSceneLine(), FontText("Last jump — Fall: landing chosen too late"));
    // A click long after the fall is no landing attempt.
    FellWithoutLanding();
    // The first click has reset the jump, so the fall is set up again from the start. This time
    // the click comes two windows after it, and the ending stays a fall with no landing chosen.
    jumpOutcome.fallSeen = true;
    jumpOutcome.fallClock = 3;
    jump.jumpClock = 3 + 2 * kLateLandingWindow;
    OnJumpLeftClick();
    EXPECT_EQ(SecondSceneLine(),
              FontText("Last jump — Fall: no landing chosen — click left or right before the skis "
                       "touch"));
    // The prefix for the last jump makes this the longest line, so its length is checked in a
    // second language as well.
    language = 1;
    EXPECT_LE(SecondSceneLine().size(), 100u);
    language = 2;
    // The ending of the previous jump outlives the jump's reset, as the text at the next start
    // needs it to. It is cleared here so that it doesn't appear in other tests.
    previousJumpEnding = JumpEnding::None;
}

TEST_F(GuidanceTest, BeforeTheStartTheWindFiguresAreExplained) {
    EXPECT_EQ(SceneLine(),
              "Wind: + carries you further, - brings you down sooner; the top figure counts double "
              "near the edge");
    Flying();
    EXPECT_EQ(SceneLine(), "") << "only before the start";
}

}  // namespace
