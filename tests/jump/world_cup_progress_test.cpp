// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup's move to the next competitor after each jump.
#include <gtest/gtest.h>

#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/shell/shell.h"

namespace {

// Checks when a finished jump moves the World Cup on to the next competitor and when it ends the
// cup. The tests share the game's globals, so SetUp puts them in a known state and TearDown
// restores the game state and clears the rest. Each case first builds a finished jump with
// LandOnGround, then calls AdvanceWorldCup or a click handler and reads the competitor counter,
// the finished flag and the jump.
class WorldCupProgressTest : public ::testing::Test {
   protected:
    void SetUp() override {
        savedState = GameState;
        GameState = WorldCupJump;
        currentCompetitor = 0;
        worldCupFinished = false;
        competitorCount = 20;
        jump = JumpState{};
    }
    void TearDown() override {
        GameState = savedState;
        currentCompetitor = 0;
        worldCupFinished = false;
        competitorCount = 0;
        ResetJump();
    }
    // The jumper lies in the outrun after a landing of the given kind.
    void LandOnGround(bool JumpState::*landing) {
        // Starting from a fresh JumpState clears the landing flag of an earlier call, so exactly
        // one kind is set.
        jump = JumpState{};
        jump.*landing = true;
        // A fall is the one kind that leaves landingDone false; it has to advance the cup all the
        // same.
        jump.landingDone = landing != &JumpState::fallen;
        jump.readyToStart = false;
        jump.windStarted = true;
        jump.runStarted = true;
        jump.inFlight = true;
        jump.posZ = 170;
        jump.posY = -60;
        jump.groundY = -60;
    }
    int savedState = 0;
};

TEST_F(WorldCupProgressTest, EveryKindOfEndOnTheGroundAdvances) {
    for (bool JumpState::*landing :
         {&JumpState::twoFootLanding, &JumpState::telemarkLanding, &JumpState::fallen}) {
        // The counter carries over between passes, 0 to 1 to 2 to 3, so each pass compares with
        // its own start. Three stays well below the 20 competitors.
        const float before = currentCompetitor;
        LandOnGround(landing);
        AdvanceWorldCup();
        EXPECT_EQ(currentCompetitor, before + 1);
        EXPECT_FALSE(jump.runStarted) << "the jump is reset for the next competitor";
        EXPECT_EQ(jump.posZ, -65);
    }
    EXPECT_FALSE(worldCupFinished);
}

TEST_F(WorldCupProgressTest, NothingHappensBeforeTheJumperLiesOnTheGround) {
    LandOnGround(&JumpState::telemarkLanding);
    // One unit above groundY, which is -60.
    jump.posY = -59;  // still in the air after the landing click
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, 0);
    EXPECT_TRUE(jump.runStarted);

    // landingDone is true here too, so that flag alone must not advance the cup.
    LandOnGround(&JumpState::airborne);  // on the ground without a landing or a fall
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, 0);

    LandOnGround(&JumpState::twoFootLanding);
    GameState = TrainingJump;
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, 0);
    EXPECT_TRUE(jump.runStarted);
}

TEST_F(WorldCupProgressTest, EitherButtonOnTheGroundAdvancesByOne) {
    for (bool left : {true, false}) {
        const float before = currentCompetitor;
        LandOnGround(&JumpState::fallen);
        if (left) {
            OnJumpLeftClick();
        } else {
            OnJumpRightClick();
        }
        EXPECT_EQ(currentCompetitor, before + 1) << (left ? "left" : "right");
        EXPECT_FALSE(jump.runStarted);
        // LandOnGround set this to false, so true shows that the click reset the jump.
        EXPECT_TRUE(jump.readyToStart);
    }
}

TEST_F(WorldCupProgressTest, TheLastCompetitorsJumpFinishesTheCup) {
    // Counting starts at 0, so with 20 competitors 18 is the last but one: the first jump gives
    // 19, the second 20, which equals the count.
    currentCompetitor = 18;
    LandOnGround(&JumpState::telemarkLanding);
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, 19);
    EXPECT_FALSE(worldCupFinished);
    LandOnGround(&JumpState::telemarkLanding);
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, 20);
    EXPECT_TRUE(worldCupFinished);
}

TEST_F(WorldCupProgressTest, AnEmptyRosterFinishesWithTheFirstJump) {
    // One step takes the counter from 0 to 1, already past a count of 0, so waiting for the two to
    // be equal would never finish.
    competitorCount = 0;
    LandOnGround(&JumpState::fallen);
    AdvanceWorldCup();
    EXPECT_TRUE(worldCupFinished);
}

TEST_F(WorldCupProgressTest, TheCupEndsAtTheEndOfTheRosterTable) {
    // More names in the files than the table holds: the cup must not go on past it.
    competitorCount = 150;
    // Two jumps remain before the table's end, so the first must leave the cup open.
    currentCompetitor = kRosterSize - 2;
    LandOnGround(&JumpState::twoFootLanding);
    AdvanceWorldCup();
    EXPECT_FALSE(worldCupFinished);
    LandOnGround(&JumpState::twoFootLanding);
    AdvanceWorldCup();
    EXPECT_EQ(currentCompetitor, kRosterSize);
    EXPECT_TRUE(worldCupFinished);
}

}  // namespace
