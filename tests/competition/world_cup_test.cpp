// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup frame driven through the real menus, clicks and frames: two jump steps per
// frame, the hills loaded each frame, and the move to the standings.
#include <gtest/gtest.h>

#include <functional>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/settings/settings_file.h"
#include "game/shell/shell.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

// Runs frames until done() holds; false when it never did.
bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

bool LyingOnTheGround() {
    return jump.fallen && jump.posY <= jump.groundY;
}

bool LandedOnTheGround() {
    const bool ended = jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
    return ended && jump.posY <= jump.groundY;
}

class WorldCupTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
        ClearWorldCup();
        windClicks = 0;
        WriteRosterFiles("Ann\nBen\nCid", "Ash\nBrown\nCole", "0\n7\n13");
    }
    void TearDown() override {
        RemoveRosterFiles();
        ClearWorldCup();
        ResetJump();
    }

    // Intro, main menu, World Cup menu, the World Cup's button.
    static void EnterWorldCup() {
        ClickAt(10, 10);
        ClickAt(700, 250);
        ASSERT_EQ(GameState, WorldCupMenu);
        ClickAt(700, 250);
        ASSERT_EQ(GameState, WorldCupJump);
    }

    // The wind and start clicks (as many as the wind still needs).
    static void StartRun() {
        for (int click = 0; click < 3 && !jump.runStarted; ++click) SendLeftClick();
        ASSERT_TRUE(jump.runStarted);
    }

    // A jump without a take-off: the jumper slides over the edge and falls; the click on
    // the ground moves the cup on.
    static void JumpFallAndAdvance() {
        StartRun();
        ASSERT_TRUE(RunUntil(LyingOnTheGround));
        SendLeftClick();
        ASSERT_FALSE(jump.runStarted);
    }

    // A jump with a take-off near the edge and a telemark chosen in flight.
    static void JumpLandAndAdvance() {
        StartRun();
        // Two steps a frame: stop early enough to stay inside the take-off window.
        ASSERT_TRUE(RunUntil([] { return jump.posZ > -1.5f; }));
        SendLeftClick();
        ASSERT_TRUE(jump.inFlight);
        ASSERT_TRUE(RunUntil([] { return !jump.takeoffRamping; }));
        SendRightClick();
        ASSERT_TRUE(RunUntil(LandedOnTheGround));
        RunFrames(5);
        SendLeftClick();
        ASSERT_FALSE(jump.runStarted);
    }
};

// At the shipped speed (setting "2", factor 0.5) the hill can be flown: a take-off in the
// last frames before the edge in calm air, the telemark chosen just above the snow, lands
// beyond 150 m and the World Cup's points come out positive.
TEST_F(WorldCupTest, AWellTimedCalmJumpAtTheShippedSpeedFliesBeyondOneHundredFiftyMetres) {
    WriteTextFile(kSpeedFile, "2");
    ReadSettings();
    WriteTextFile(kSpeedFile, "3");  // the test folder's own setting, for the tests after
    ASSERT_EQ(speedFactor, 0.5f);
    EnterWorldCup();
    wind1 = wind2 = wind3 = 0;
    windEffect = 0;
    StartRun();
    // Two steps of about 0.2 m a frame: this stops one or two frames before the edge.
    ASSERT_TRUE(RunUntil([] { return jump.posZ > -0.8f; }));
    ASSERT_LE(jump.posZ, currentHill.inrunZ[11]);
    SendLeftClick();
    ASSERT_TRUE(jump.inFlight);
    ASSERT_TRUE(RunUntil([] { return jump.posZ > 100 && jump.posY - jump.groundY < 1; }));
    SendRightClick();
    ASSERT_TRUE(jump.telemarkLanding);
    ASSERT_TRUE(RunUntil(LandedOnTheGround));
    RunFrames(40);  // the marks roll to their values
    EXPECT_FALSE(jump.fallen);
    EXPECT_GT(roster[0].distance, 150);
    EXPECT_GT(roster[0].points, 0);
}

TEST_F(WorldCupTest, EachFrameLoadsTheHillAndRunsTwoSteps) {
    EnterWorldCup();
    StartRun();
    currentHill.inrunZ[11] = 123;  // anything but the catalogue's edge
    RunFrame();
    EXPECT_EQ(currentHill.inrunZ[11], hillCatalogue[1].inrunZ[11]);
    EXPECT_EQ(worldCupHillCount, 2);
    EXPECT_EQ(competitorCount, 3);
    EXPECT_NEAR(jump.jumpClock, 2 * 0.05f, 1e-6);
    RunFrame();
    EXPECT_NEAR(jump.jumpClock, 4 * 0.05f, 1e-6);
    EXPECT_EQ(GameState, WorldCupJump);
}

TEST_F(WorldCupTest, TheCountFollowsTheFirstNameFileEveryFrame) {
    EnterWorldCup();
    RunFrame();
    EXPECT_EQ(competitorCount, 3);
    WriteRosterFiles("Ann\nBen\nCid\nDan", "Ash", "0");
    RunFrame();
    EXPECT_EQ(competitorCount, 4);
}

TEST_F(WorldCupTest, AfterTheLastJumpTheStandingsFollowInTheNextFrame) {
    framesDrawn = true;  // the standings' picture is looked at
    EnterWorldCup();
    for (int competitor = 0; competitor < 3; ++competitor) {
        SCOPED_TRACE(competitor);
        EXPECT_EQ(currentCompetitor, competitor);
        if (competitor == 1) {
            JumpLandAndAdvance();
        } else {
            JumpFallAndAdvance();
        }
    }
    // The HUD wrote the flown jump into its competitor's record; the frames since have
    // re-read the files without touching it.
    const int32_t distance = roster[1].distance;
    const int32_t points = roster[1].points;
    EXPECT_GT(distance, 0);
    EXPECT_EQ(currentCompetitor, 3);
    EXPECT_TRUE(worldCupFinished);
    EXPECT_EQ(GameState, WorldCupJump) << "the click itself leaves the state alone";
    ASSERT_EQ(menuZoom, 0) << "the last reset starts the background over";

    ClearRecordedSounds();
    RunFrame();
    EXPECT_EQ(GameState, WorldCupResults);
    EXPECT_FLOAT_EQ(menuZoom, 0.01f) << "the standings were drawn in the same frame";
    EXPECT_EQ(jump.jumpClock, 0);
    ASSERT_FALSE(RecordedSounds().empty());
    EXPECT_EQ(RecordedSounds().back().operation, "stopAll");
    EXPECT_EQ(roster[1].distance, distance);
    EXPECT_EQ(roster[1].points, points);

    // The picture is the standings' own.
    const auto shown = ReadPixel(512, 300);
    menuZoom = 0;
    menuZoomReturning = false;
    DrawStandings();
    EXPECT_EQ(ReadPixel(512, 300), shown);
}

TEST_F(WorldCupTest, AFinishedCupGoesStraightToTheStandings) {
    worldCupFinished = true;
    currentCompetitor = 3;
    EnterWorldCup();
    SendLeftClick();  // the clicks that would start the wind and the run
    RunFrame();
    EXPECT_EQ(GameState, WorldCupResults);
    EXPECT_EQ(currentCompetitor, 3);
    EXPECT_EQ(jump.jumpClock, 0) << "no jump step once the cup is over";
}

TEST_F(WorldCupTest, AnEmptyFirstNameFileStillGivesOneJump) {
    WriteRosterFiles("", "", "");
    EnterWorldCup();
    StartRun();
    RunFrame();
    EXPECT_EQ(competitorCount, 1);
    EXPECT_GT(jump.jumpClock, 0) << "competitor 0 jumps";
    ASSERT_TRUE(RunUntil(LyingOnTheGround));
    SendLeftClick();
    EXPECT_TRUE(worldCupFinished);
    RunFrame();
    EXPECT_EQ(GameState, WorldCupResults);
}

}  // namespace
