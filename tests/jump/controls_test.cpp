// SPDX-License-Identifier: GPL-3.0-or-later
// The jump controls' conditions, set up directly on the jump state.
#include <gtest/gtest.h>

#include "game/jump/jump.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_sound.h"

namespace {

// The handlers under test read the global jump state, so a test sets the fields it needs and calls
// the handler directly. The base SetUp runs first, and the scene and wind click count are set on
// top of it.
class JumpControlsTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        GameState = TrainingJump;
        windClicks = 0;
    }
    // In the air over the landing hill, the take-off extension finished.
    void Fly() {
        // Sets a fixed list of fields and leaves the others alone: landing, fall and take-off ramp
        // flags survive from earlier steps. Where those matter, ResetJump has to run first. The
        // height of 20 over ground at 6 leaves 14 units of air.
        jump.readyToStart = false;
        jump.windStarted = true;
        jump.runStarted = true;
        jump.inFlight = true;
        jump.airborne = true;
        jump.posZ = 60;
        jump.posY = 20;
        jump.groundY = 6;
    }
};

TEST_F(JumpControlsTest, MouseMovesTurnTheBodyWithinItsLimits) {
    Fly();
    const struct {
        int dy;
        float angle;
    } moves[] = {
        {5, 2},   {5, 6.5f},   {5, 11},    {5, 15.5f},
        {5, 20},  {5, 24.5f},  {5, 29},    {5, 29},  // past 28 the step down is 0
        {-1, 27}, {0, 27},                  // the first move up is 2; no movement changes nothing
        {3, 27},  {3, 31.5f},  {3, 31.5f},  // the blocked step comes back without moving
        {-3, 27}, {-3, 22.5f},
    };
    // The moves build on each other, so their order matters. The sign of dy picks the direction
    // and its size does not scale the step: 5 and 3 both turn the body by 4.5, as in 2 to 6.5 and
    // 27 to 31.5.
    for (const auto& m : moves) {
        OnJumpMouseMove(m.dy);
        ASSERT_FLOAT_EQ(jump.bodyAngle, m.angle) << "after dy " << m.dy;
    }
    // At the other end the body goes from -8 by 4.5 to -12.5, and a second move the same way
    // leaves it there.
    jump.bodyAngle = -8;
    jump.angleStepDown = 4.5f;
    OnJumpMouseMove(-1);
    EXPECT_FLOAT_EQ(jump.bodyAngle, -12.5f);
    EXPECT_EQ(jump.angleStepDown, 0);
    OnJumpMouseMove(-1);
    EXPECT_FLOAT_EQ(jump.bodyAngle, -12.5f);
}

TEST_F(JumpControlsTest, MouseMovesActOnlyInTheAirBeforeALanding) {
    const struct {
        const char* why;
        // Lambdas without captures convert to plain function pointers; they can work here because
        // jump is a global.
        void (*arrange)();
    } cases[] = {
        {"before the take-off", [] { jump.inFlight = false; }},
        {"landing chosen", [] { jump.landingDone = true; }},
        {"at ground height", [] { jump.posY = jump.groundY; }},
    };
    for (const auto& c : cases) {
        Fly();
        jump.bodyAngle = 0;
        c.arrange();
        OnJumpMouseMove(10);
        OnJumpMouseMove(-10);
        EXPECT_EQ(jump.bodyAngle, 0) << c.why;
    }
}

TEST_F(JumpControlsTest, LandingClicksNeedTheJumperAboveTheGroundPastTheEdge) {
    const struct {
        const char* why;
        void (*arrange)();
        bool lands;
    } cases[] = {
        {"in flight", [] {}, true},
        {"exactly at ground height", [] { jump.posY = jump.groundY; }, false},
        {"still over the in-run", [] { jump.posZ = -0.1f; }, false},
        {"at the edge", [] { jump.posZ = 0; }, false},
        {"take-off extension running", [] { jump.takeoffRamping = true; }, false},
        {"fallen", [] { jump.fallen = true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous click or case may have left landing, fall or ramp flags set, which Fly does
        // not clear, so the reset comes before Fly and the case's own change comes last.
        ResetJump();
        Fly();
        c.arrange();
        OnJumpLeftClick();
        EXPECT_EQ(jump.twoFootLanding, c.lands);
        EXPECT_EQ(jump.twoFootRamping, c.lands);
        EXPECT_EQ(jump.landingDone, c.lands);
        ResetJump();
        Fly();
        c.arrange();
        OnJumpRightClick();
        EXPECT_EQ(jump.telemarkLanding, c.lands);
        EXPECT_EQ(jump.telemarkRamping, c.lands);
        // An accepted telemark click also ends the airborne state, while a refused one leaves it
        // as Fly set it.
        EXPECT_EQ(jump.airborne, !c.lands);
    }
}

TEST_F(JumpControlsTest, AClickOnTheGroundStartsTheNextTrainingJumpOnly) {
    const struct {
        int state;
        bool resets;
    } cases[] = {{TrainingJump, true}, {WorldCupMenu, false}, {TrainingMenu, false}};
    for (const auto& c : cases) {
        for (bool left : {true, false}) {
            Fly();
            jump.fallen = true;
            jump.posY = jump.groundY;
            GameState = c.state;
            if (left) {
                OnJumpLeftClick();
            } else {
                OnJumpRightClick();
            }
            // Fly sets runStarted before each click, so finding it cleared shows that the jump was
            // reset.
            EXPECT_EQ(!jump.runStarted, c.resets)
                << "state " << c.state << (left ? " left" : " right");
        }
    }
}

TEST_F(JumpControlsTest, ClicksOutsideAJumpSceneCountNoWind) {
    GameState = TrainingMenu;
    OnJumpLeftClick();
    OnJumpLeftClick();
    EXPECT_EQ(windClicks, 0);
    EXPECT_FALSE(jump.windStarted);
    EXPECT_EQ(CountPlays("wind.wav"), 0);
    // Had the two menu clicks been counted, this one would not be the first of the jump. The first
    // click plays the wind and the second starts the run.
    GameState = WorldCupJump;
    OnJumpLeftClick();
    EXPECT_EQ(CountPlays("wind.wav"), 1);
    OnJumpLeftClick();
    EXPECT_TRUE(jump.runStarted);
}

}  // namespace
