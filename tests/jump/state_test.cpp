// SPDX-License-Identifier: GPL-3.0-or-later
// The jump reset and the wind's walk from jump to jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"

namespace {

// Puts something other than the reset value into every field of the jump state: every
// byte 1 (so flags read as set and numbers are tiny but not zero), then the flags that
// reset to set are cleared.
void Scramble(JumpState& state) {
    // Byte 1 is a valid true for a bool, and a float made of four such bytes is about 2.4e-38,
    // which EXPECT_EQ tells apart from 0, so a field the reset forgets shows up.
    std::memset(static_cast<void*>(&state), 0x01, sizeof state);
    // These four are expected true after the reset. Left at the pattern's true, they would pass
    // even if the reset never touched them.
    state.readyToStart = state.moving = state.landSoundPending = state.armSwingPending = false;
}

// Dirties the jump state and the intro and menu globals beside it, resets once, and compares with
// the start values. A new JumpState field is dirtied by Scramble without further work but needs
// its own check here; a new global needs both.
TEST(ResetJump, PutsTheWholeJumpBackToItsStart) {
    ConnectSubsystems();  // the shell starts the menus over at every reset
    Scramble(jump);
    // These globals lie outside JumpState, so Scramble does not reach them. Each gets a value
    // different from the one expected after the reset.
    introFade = 0.7f;
    introPhase = 2;
    introLogoZ = 3;
    introClearGrey = 7;
    menuZoom = 1.5f;
    menuZoomReturning = true;
    previewAngle = 90;

    ResetJump();

    // The start position is the loaded hill's inrunZ[1] and inrunY[1], so -65 and 69 hold only
    // while that hill is in place.
    EXPECT_EQ(jump.posZ, -65);
    EXPECT_EQ(jump.posY, 69);
    EXPECT_EQ(jump.posX, 0);
    EXPECT_EQ(jump.groundY, 0);
    EXPECT_EQ(jump.groundZ, 0);
    EXPECT_EQ(jump.jumpClock, 0);
    EXPECT_EQ(jump.inrunSpeed, 0);
    EXPECT_EQ(jump.inrunAcceleration, 1.0f);
    EXPECT_EQ(jump.flightSpeed, 0);
    EXPECT_EQ(jump.takeoffZ, 0);
    EXPECT_EQ(jump.takeoffY, 0);
    // The comparison is exact, so the f suffix matters: the double -0.65 does not equal the same
    // number stored as a float, and 9.81 behaves alike.
    EXPECT_EQ(jump.profileSlope, -0.65f);
    EXPECT_EQ(jump.profileIntercept, 0);
    EXPECT_EQ(jump.gravity, 9.81f);
    EXPECT_EQ(jump.bodyAngle, 0);
    EXPECT_EQ(jump.bodyFactor, 0);
    EXPECT_EQ(jump.postureSink, 0);
    EXPECT_EQ(jump.landingSink, 0);
    EXPECT_EQ(jump.angleStepUp, 2.0f);
    EXPECT_EQ(jump.angleStepDown, 2.0f);

    const bool setFlags[] = {jump.readyToStart, jump.moving, jump.landSoundPending,
                             jump.armSwingPending};
    for (bool flag : setFlags) EXPECT_TRUE(flag);
    const bool clearFlags[] = {jump.windStarted,     jump.runStarted,      jump.inrunActive,
                               jump.crouchRamping,   jump.airborne,        jump.takeoffRamping,
                               jump.inFlight,        jump.twoFootLanding,  jump.twoFootRamping,
                               jump.telemarkLanding, jump.telemarkRamping, jump.fallen,
                               jump.fallRamping,     jump.landingDone,     jump.armSwingReturning};
    for (bool flag : clearFlags) EXPECT_FALSE(flag);

    const float zeroPoses[] = {jump.crouchPose, jump.takeoffPose,     jump.landingPose,
                               jump.armSwing,   jump.telemarkPose,    jump.telemarkArms,
                               jump.fallPose,   jump.landSlope,       jump.landingBodyPitch,
                               jump.inrunLean,  jump.inrunRaise,      jump.flightRaise,
                               jump.fallSink,   jump.cameraOrbitAngle};
    for (float pose : zeroPoses) EXPECT_EQ(pose, 0);
    // The shadow pitch starts at 20, so it cannot join the zero poses above.
    EXPECT_EQ(jump.shadowPitch, 20);
    EXPECT_EQ(jump.distanceSum, 0);
    EXPECT_EQ(jump.jumpPoints, 0);

    EXPECT_EQ(introFade, 0);
    EXPECT_EQ(introPhase, 1);
    EXPECT_EQ(introLogoZ, -1.0f);
    EXPECT_EQ(introClearGrey, 1400);
    EXPECT_EQ(menuZoom, 0);
    EXPECT_FALSE(menuZoomReturning);
    EXPECT_EQ(previewAngle, 0);
}

// Marks, wind effect, click count and game state are carried from one jump to the next, so a reset
// must leave them alone.
TEST(ResetJump, KeepsWhatOutlivesAJump) {
    judgeMarks[0] = 17;
    judgeMarks[4] = 5;
    windEffect = 0.125f;
    windClicks = 1;
    const int state = GameState;
    ResetJump();
    EXPECT_EQ(judgeMarks[0], 17);
    EXPECT_EQ(judgeMarks[4], 5);
    EXPECT_EQ(windEffect, 0.125f);
    EXPECT_EQ(windClicks, 1);
    EXPECT_EQ(GameState, state);
    // The count is global and a reset keeps it, so it is put back to 0 by hand for the tests that
    // follow.
    windClicks = 0;
}

// Changes the hill in place and resets, which shows that the start is read from currentHill at
// each reset and not remembered from an earlier one.
TEST(ResetJump, TakesTheStartFromTheHillLoadedSinceTheLastReset) {
    const HillProfile saved = currentHill;
    currentHill.inrunZ[1] = -60;
    currentHill.inrunY[1] = 66;
    ResetJump();
    EXPECT_EQ(jump.posZ, -60);
    EXPECT_EQ(jump.posY, 66);
    // The hill goes back first, so that the second reset also returns the jump to the real start.
    currentHill = saved;
    ResetJump();
}

// The table fits r * 4 / 32768 - 2 worked out in fractions and cut toward zero: 8192 gives exactly
// -1, while 8193 gives about -0.9999 and so 0. The pairs sit on both sides of each change, and -2
// needs r = 0.
TEST(Wind, ResetStepFromOneRandomNumber) {
    const struct {
        int r;
        int step;
    } cases[] = {{0, -2},    {1, -1},    {8192, -1}, {8193, 0},
                 {16384, 0}, {24575, 0}, {24576, 1}, {32767, 1}};
    for (const auto& c : cases) EXPECT_EQ(WindStepFromRandom(c.r), c.step) << "r = " << c.r;
}

// The same cut toward zero with ten parts and an offset of 5: 3276 gives about -4.0002 and so -4,
// 3277 about -3.9999 and so -3.
TEST(Wind, StartStepFromOneRandomNumber) {
    const struct {
        int r;
        int step;
    } cases[] = {{0, -5},    {1, -4},    {3276, -4}, {3277, -3}, {13107, -1},
                 {13108, 0}, {19660, 0}, {19661, 1}, {32767, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(InitialWindStepFromRandom(c.r), c.step) << "r = " << c.r;
    }
    // Truncation toward zero makes 0 twice as likely as any other step.
    int zeros = 0, ones = 0;
    for (int r = 0; r < 32768; ++r) {
        const int step = InitialWindStepFromRandom(r);
        zeros += step == 0;
        ones += step == 1;
    }
    // Step 0 takes r from 13108 to 19660, 6553 values, and step 1 takes 3277, so the two sides
    // differ by 1. The tolerance covers such uneven division.
    EXPECT_NEAR(zeros, 2 * ones, 2);
}

// The step is added first, and a sum beyond 50 or -50 then moves one unit toward zero. So 52 + 1 =
// 53 ends at 52, and -50 - 2 = -52 ends at -51, outside the limit; a sum of exactly 50 stays.
TEST(Wind, SoftLimitPullsBackByOneUnit) {
    const struct {
        float wind;
        int step;
        float after;
    } cases[] = {
        {50, 1, 50},  // over the top and pulled back in the same reset
        {49, 1, 50},    {51, 0, 50},    {52, 1, 52},  // far out, it only drifts back slowly
        {-50, -2, -51}, {-51, -1, -51},               // a later -1 leaves it where it is
        {-50, -1, -50}, {-51, 1, -50},  {0, 0, 0},   {0, -2, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoftLimitedWind(c.wind, c.step), c.after) << c.wind << " + " << c.step;
    }
}

TEST(Wind, ResetAdvancesEachSectionByItsOwnDraw) {
    SeedGameRandom(12345);
    // Declarators in one declaration are evaluated left to right, so r1 to r3 are the draws in
    // order. Seeding again below makes the reset see the same numbers; an extra draw ahead of the
    // wind would shift them.
    const int r1 = GameRandom(), r2 = GameRandom(), r3 = GameRandom();
    wind1 = 10;
    wind2 = -50;
    wind3 = 50;
    SeedGameRandom(12345);
    ResetJump();
    EXPECT_EQ(windStep1, WindStepFromRandom(r1));
    EXPECT_EQ(windStep2, WindStepFromRandom(r2));
    EXPECT_EQ(windStep3, WindStepFromRandom(r3));
    EXPECT_EQ(wind1, SoftLimitedWind(10, windStep1));
    EXPECT_EQ(wind2, SoftLimitedWind(-50, windStep2));
    EXPECT_EQ(wind3, SoftLimitedWind(50, windStep3));
}

// The largest upward step is 1 and the pull-back is also 1, so 50 + 1 comes back to 50. A larger
// upward step would break this bound.
TEST(Wind, NeverClimbsAbove50FromBelow) {
    SeedGameRandom(99);
    wind1 = wind2 = wind3 = 50;
    float highest = -1000;
    for (int jumpNumber = 0; jumpNumber < 5000; ++jumpNumber) {
        ResetJump();
        highest = std::max({highest, wind1, wind2, wind3});
    }
    EXPECT_LE(highest, 50);
}

TEST(Wind, StartWindsLieCloseTogether) {
    SeedGameRandom(4242);
    const int r1 = GameRandom(), r2 = GameRandom(), r3 = GameRandom(), r4 = GameRandom();
    SeedGameRandom(4242);
    InitWind();
    // Integer division gives 0 to 59 before the 20 is taken off: r1 = 32767 yields 1966020 / 32768
    // = 59, hence 39.
    EXPECT_EQ(wind1, (r1 * 60) / 32768 - 20);
    EXPECT_EQ(windStep1, InitialWindStepFromRandom(r2));
    EXPECT_EQ(windStep2, InitialWindStepFromRandom(r3));
    EXPECT_EQ(windStep3, InitialWindStepFromRandom(r4));
    EXPECT_EQ(wind2, wind1 + windStep1);
    // The third section is also measured from wind1, not from wind2; otherwise the two could lie
    // further than one step from the first.
    EXPECT_EQ(wind3, wind1 + windStep2);
    // Over many starts: whole numbers from -20 to 39, the sections within 5 of the first.
    for (int run = 0; run < 2000; ++run) {
        InitWind();
        ASSERT_GE(wind1, -20);
        ASSERT_LE(wind1, 39);
        ASSERT_LE(std::abs(wind2 - wind1), 5);
        ASSERT_LE(std::abs(wind3 - wind1), 5);
    }
}

}  // namespace
