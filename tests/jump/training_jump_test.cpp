// SPDX-License-Identifier: GPL-3.0-or-later
// Whole training jumps driven through the real controls and frames on the offscreen window.
#include <gtest/gtest.h>

#include <functional>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "game/view/view.h"
#include "platform/sound.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_sound.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

// The click carries no coordinates of its own, so the pointer must be moved first.
void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

// From the intro through the menus to the hill's name, whose click also starts the wind.
void EnterTrainingJump() {
    // The order matters: each click acts on the screen the one before it opened, and this first
    // one leaves the intro.
    ClickAt(10, 10);
    ClickAt(700, 400);  // Training
    ClickAt(700, 250);  // Hills
    ClickAt(500, 110);  // "AUSTRIA K 190"
}

// Runs frames (one step each in training) until done() holds; returns the number run, or
// limit + 1 when it never held.
int RunUntil(const std::function<bool()>& done, int limit = 5000) {
    // The condition is tested after a frame, so at least one frame runs even if it already holds.
    // With limit 100, success in the last frame returns 100 and failure 101, which is why callers
    // assert the result is at most the limit.
    for (int frame = 1; frame <= limit; ++frame) {
        RunFrame();
        if (done()) return frame;
    }
    return limit + 1;
}

bool OnTheGround() {
    return jump.posY <= jump.groundY;
}

// Counts recorded requests to play the file as a loop, not the loops still sounding; a plain play
// of the same file is left out.
int CountLoopedPlays(const char* file) {
    int count = 0;
    for (const SoundCall& call : RecordedSounds()) {
        count += call.operation == "play" && call.file == file && call.looped;
    }
    return count;
}

class TrainingJumpTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
        // The click count and the winds survive a jump reset, so values from an earlier test would
        // change how many clicks start a run and how the flight goes.
        windClicks = 0;
        wind1 = wind2 = wind3 = 0;
        windEffect = 0;
    }

    // The wind click and the start click, from the menus or from a reset inside the scene.
    void StartRun() {
        // Inside the scene the wind needs a click of its own. From the menus the click on the
        // hill's name has already served as that one, so both ways leave one click to start the
        // run.
        if (GameState == TrainingJump) {
            SendLeftClick();
        } else {
            EnterTrainingJump();
        }
        SendLeftClick();
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(jump.runStarted);
    }

    // The last step before the edge: at speed 1 the jumper stands 0.2 m before it.
    void RunToTheEdgeAndTakeOff() {
        // At speed 1 the clock 8.00 gives -1 and 8.05 gives 8.05 * 8.05 - 65 = -0.1975, where the
        // loop stops. One frame later he would be at 0.61, beyond the last 0.5 m where a take-off
        // is accepted.
        ASSERT_LE(RunUntil([] { return jump.posZ > -0.5f; }), 5000);
        // A click during the crouch is ignored, so the take-off below depends on this.
        ASSERT_FALSE(jump.crouchRamping) << "the crouch has long ended";
        SendLeftClick();
        ASSERT_TRUE(jump.inFlight);
    }
};

struct SpeedCase {
    float speed;
    // Number of the frame, counted from the start click, in which the position first reaches 0.
    int edgeStep;
};

class TrainingJumpSpeedTest : public TrainingJumpTest,
                              public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TrainingJumpSpeedTest, InrunFollowsTheSquareOfTheClock) {
    speedFactor = GetParam().speed;
    StartRun();
    // The first frame is run apart from the loop to check the start of the curve; the 1 added to
    // RunUntil below counts it.
    RunFrame();
    const float t = 0.05f * speedFactor;
    EXPECT_FLOAT_EQ(jump.jumpClock, t);
    EXPECT_FLOAT_EQ(jump.posZ, -65 + t * t);
    EXPECT_EQ(jump.inrunLean, 0);  // segment 1
    // Height read off the first segment's line.
    EXPECT_NEAR(jump.posY, 69 - 1.2f * t * t, 1e-4);

    const int edge = 1 + RunUntil([] { return jump.posZ >= 0; });
    EXPECT_EQ(edge, GetParam().edgeStep);
    // The speed has the same value as the clock, about 8.1 at step 162, and a take-off carries it
    // on as the flight speed.
    EXPECT_NEAR(jump.inrunSpeed, jump.jumpClock, 1e-5);
}

// The edge needs a clock of sqrt(65), about 8.062. Steps of 0.05 pass it at 161.2, so in step 162;
// steps of 0.025 pass it at 322.5, so in step 323, not twice 162.
INSTANTIATE_TEST_SUITE_P(Speeds, TrainingJumpSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 162}, SpeedCase{0.5f, 323}),
                         [](const ::testing::TestParamInfo<SpeedCase>& speedCase) {
                             // Test names allow no decimal point, so the speed is spelled out. Any
                             // value other than 1 gets the second name, and names must be unique,
                             // so a third speed needs its own.
                             return speedCase.param.speed == 1.0f ? "Speed1" : "SpeedHalf";
                         });

TEST_F(TrainingJumpTest, TheMenuClickStartsTheWindAndTheNextClickTheRun) {
    EnterTrainingJump();
    EXPECT_EQ(GameState, TrainingJump);
    // The wind loop is asked for by the menu click, although windStarted stays false until the
    // start click.
    EXPECT_EQ(CountLoopedPlays("wind.wav"), 1);
    EXPECT_FALSE(jump.windStarted);
    EXPECT_FALSE(jump.runStarted);
    RunFrames(3);
    EXPECT_EQ(jump.jumpClock, 0) << "the physics waits for the start click";

    SendLeftClick();
    EXPECT_TRUE(jump.windStarted);
    EXPECT_TRUE(jump.runStarted);
    EXPECT_TRUE(jump.inrunActive);
    EXPECT_TRUE(jump.crouchRamping);
    EXPECT_FALSE(jump.readyToStart);
    EXPECT_EQ(CountPlays("start.wav"), 1);
    EXPECT_EQ(CountLoopedPlays("najazd.wav"), 1);
    // Still one: the start click does not ask for the wind again.
    EXPECT_EQ(CountPlays("wind.wav"), 1);
}

TEST_F(TrainingJumpTest, AnAbortAfterTheWindClickLeavesTheCountStanding) {
    EnterTrainingJump();
    // The key returns to the training menu but leaves the click count as the first entry set it,
    // so entering again counts as the second click. That entry plays no wind sound of its own.
    SendChar('0');
    ASSERT_EQ(GameState, TrainingMenu);
    ClickAt(700, 250);
    ClickAt(500, 110);
    // The one click that enters the scene now starts the wind and the run together.
    EXPECT_TRUE(jump.windStarted);
    EXPECT_TRUE(jump.runStarted);
    EXPECT_EQ(CountPlays("wind.wav"), 1);
    EXPECT_EQ(windClicks, 0);
}

TEST_F(TrainingJumpTest, ClicksDuringTheCrouchDoNothing) {
    StartRun();
    RunFrames(5);
    ASSERT_TRUE(jump.crouchRamping);
    SendLeftClick();
    EXPECT_FALSE(jump.inFlight);
    EXPECT_FALSE(jump.airborne);
    EXPECT_EQ(CountPlays("jump.wav"), 0);
}

TEST_F(TrainingJumpTest, TakeOffFromTheMiddleOfTheInrunKeepsThatSpeed) {
    StartRun();
    ASSERT_LE(RunUntil([] { return jump.posZ >= -40; }), 5000);
    ASSERT_FALSE(jump.crouchRamping);
    // Speed and position are saved before the click, as the take-off makes them the origin of the
    // flight and sets the clock back to 0.
    const float speed = jump.inrunSpeed;
    const float z = jump.posZ, y = jump.posY;
    SendLeftClick();
    EXPECT_TRUE(jump.inFlight);
    EXPECT_EQ(jump.flightSpeed, speed);
    EXPECT_EQ(jump.takeoffZ, z);
    EXPECT_EQ(jump.takeoffY, y);
    EXPECT_EQ(jump.jumpClock, 0);
    EXPECT_FALSE(jump.inrunActive);
}

TEST_F(TrainingJumpTest, TakeOffIsPossibleUpToHalfAMetrePastTheEdge) {
    const struct {
        float posZ;
        bool accepted;
    } cases[] = {{0.4f, true}, {0.5f, true}, {0.6f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posZ);
        ResetJump();
        // Each pass counts its own sounds; without this the jump sound of an accepted case would
        // be counted again in the next.
        ClearRecordedSounds();
        StartRun();
        ASSERT_LE(RunUntil([] { return !jump.crouchRamping; }), 5000);
        // The position is set by hand and no frame runs before the click, so exactly this value is
        // judged. 0.5 has an exact float form, which lets the case test that the limit is
        // included.
        jump.posZ = c.posZ;
        SendLeftClick();
        EXPECT_EQ(jump.inFlight, c.accepted);
        EXPECT_EQ(jump.airborne, c.accepted);
        EXPECT_EQ(CountPlays("jump.wav"), c.accepted ? 1 : 0);
    }
}

TEST_F(TrainingJumpTest, WithoutWindTheFlightIsAPlainParabola) {
    StartRun();
    RunToTheEdgeAndTakeOff();
    const float takeoffY = jump.takeoffY, takeoffZ = jump.takeoffZ, speed = jump.flightSpeed;
    EXPECT_NEAR(takeoffZ, -0.1975f, 1e-3);  // the clock sums 0.05 in floats
    EXPECT_NEAR(speed, 8.05f, 1e-3);
    int airborneSteps = 0;
    for (int step = 1; step < 1000; ++step) {
        RunFrame();
        // The landing step puts him on the snow and off the curve, so the loop leaves before
        // comparing. Up to then the clock runs from the take-off: after 20 steps it is 1, with him
        // 0.2943 m lower and about 8.05 m further on.
        if (OnTheGround()) break;
        ++airborneSteps;
        const float t = jump.jumpClock;
        ASSERT_NEAR(t, step * 0.05f, 1e-4);
        ASSERT_NEAR(jump.posY, takeoffY - 0.2943f * t * t, 2e-3) << "step " << step;
        ASSERT_NEAR(jump.posZ, takeoffZ + speed * t, 2e-3) << "step " << step;
        ASSERT_EQ(jump.bodyAngle, 0);
    }
    // Guards the loop above, which would pass without comparing much if he touched down at once.
    EXPECT_GT(airborneSteps, 100);
    EXPECT_GT(jump.posZ, 60) << "lands well down the landing hill";
}

TEST_F(TrainingJumpTest, LandingClicksWaitForTheTakeOffExtension) {
    StartRun();
    RunToTheEdgeAndTakeOff();
    RunFrame();
    ASSERT_TRUE(jump.takeoffRamping);
    // One step of about 0.4 m has carried him past the edge, so the clicks below are refused
    // because of the extension and not because of where he is.
    ASSERT_GT(jump.posZ, 0);
    SendLeftClick();
    SendRightClick();
    EXPECT_FALSE(jump.twoFootLanding);
    EXPECT_FALSE(jump.telemarkLanding);
    EXPECT_TRUE(jump.airborne);

    ASSERT_LE(RunUntil([] { return !jump.takeoffRamping; }), 100);
    SendRightClick();
    EXPECT_TRUE(jump.telemarkLanding);
    EXPECT_TRUE(jump.telemarkRamping);
    EXPECT_TRUE(jump.landingDone);
    EXPECT_FALSE(jump.airborne);
    SendLeftClick();  // a landing is chosen once
    EXPECT_FALSE(jump.twoFootLanding);
}

TEST_F(TrainingJumpTest, AWholeJumpWithATelemark) {
    StartRun();
    RunToTheEdgeAndTakeOff();
    RunFrames(20);
    // Lean forward a little with the mouse.
    for (int y = 120; y <= 160; y += 10) SendMouseMove(500, y);
    // The five mouse moves add 2 for the first and 4.5 for each of the other four, 20 in all.
    EXPECT_FLOAT_EQ(jump.bodyAngle, 2 + 4 * 4.5f);
    // Being low is not enough, as he can also be close to the snow near the edge; the position
    // keeps the wait going until he is far down the hill.
    ASSERT_LE(RunUntil([] { return jump.posZ > 60 && jump.posY - jump.groundY < 1.5f; }), 1000);
    SendRightClick();
    ASSERT_TRUE(jump.telemarkLanding);
    SendMouseMove(500, 300);
    EXPECT_FLOAT_EQ(jump.bodyAngle, 20) << "the mouse no longer acts once the landing is chosen";

    ASSERT_LE(RunUntil(OnTheGround), 100);
    EXPECT_EQ(CountPlays("land.wav"), 1);
    const int distance = ShownDistance();
    EXPECT_GT(distance, 80);
    EXPECT_LT(distance, 260);
    // Runs on after the touchdown so that a repeated landing sound or a distance still growing
    // would show.
    RunFrames(40);
    EXPECT_EQ(CountPlays("land.wav"), 1) << "once per jump";
    EXPECT_EQ(ShownDistance(), distance) << "the sum stands still on the ground";
    for (float mark : judgeMarks) {
        EXPECT_GE(mark, 18);
        EXPECT_LE(mark, 19);
    }

    // A click on the ground starts the next jump, with the wind moved on.
    SendRightClick();
    EXPECT_FALSE(jump.runStarted);
    EXPECT_EQ(jump.posZ, -65);
    EXPECT_EQ(jump.distanceSum, 0);
    EXPECT_EQ(GameState, TrainingJump);
    StartRun();
    // The recording was not cleared between the jumps, so the count covers the wind clicks of
    // both.
    EXPECT_EQ(CountPlays("wind.wav"), 2);
}

TEST_F(TrainingJumpTest, TheOutrunBrakesByAFixedAmountPerStep) {
    StartRun();
    RunToTheEdgeAndTakeOff();
    ASSERT_LE(RunUntil([] { return jump.posZ > 166; }), 5000);
    const float before = jump.flightSpeed;
    RunFrame();
    // Floats near the take-off speed of 8.05 lie about 1e-6 apart, so the difference cannot be
    // checked much more tightly.
    EXPECT_NEAR(before - jump.flightSpeed, 0.005f, 1e-6);
    EXPECT_TRUE(jump.moving);
}

TEST_F(TrainingJumpTest, AJumperWhoNeverTakesOffFallsTenMetresPastTheEdge) {
    StartRun();
    float previousZ = jump.posZ;
    int steps = 0;
    while (!jump.fallen && steps < 2000) {
        // Keeping the position from before the step pins the threshold: he falls in the first step
        // that ends beyond 10, neither earlier nor later.
        previousZ = jump.posZ;
        RunFrame();
        ++steps;
    }
    ASSERT_TRUE(jump.fallen);
    EXPECT_GT(jump.posZ, 10);
    EXPECT_LE(previousZ, 10);
    EXPECT_FALSE(jump.inFlight);
    EXPECT_EQ(jump.distanceSum, 0) << "never above the ground past the edge";
    EXPECT_EQ(CountPlays("land.wav"), 1) << "heard in the first step past the edge";
    for (int i = 0; i < 10; ++i) RunFrame();
    for (float mark : judgeMarks) {
        EXPECT_GE(mark, 4);
        EXPECT_LE(mark, 8);
    }
    SendLeftClick();
    EXPECT_FALSE(jump.runStarted);
    EXPECT_EQ(jump.posZ, -65);
}

TEST_F(TrainingJumpTest, TheSceneFrameSetsItsOwnViewportAndSky) {
    // The fixture turns drawing off, which would leave the viewport and clear colour unset by the
    // scene.
    framesDrawn = true;  // what the drawing leaves is the point here
    EnterTrainingJump();
    // The matrix stack has a small fixed depth, so a push left over in each frame would soon
    // overflow it; comparing the depth around one frame finds it at once.
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    RunFrame();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 1024);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_NEAR(clear[0], 0.6f, 1e-3);
    EXPECT_NEAR(clear[1], 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore) << "every push has its pop";
}

TEST_F(TrainingJumpTest, TheCameraLooksFromTheChosenViewAndTurnsTheOrbit) {
    jump.posZ = 50;
    jump.posY = 12;
    const float angleBefore = jump.cameraOrbitAngle;
    // Exactly one view is switched on, and the views are numbered from 1. The last line of the
    // test restores view 1, since the array is shared with other tests.
    for (int view = 1; view <= 8; ++view) cameraView[view] = view == 4;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    AdvanceCameraOrbit();
    LookThroughCamera(ScoredStillPicture(JumpSceneVariant::Training, 0));
    GLfloat actual[16], expected[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, actual);
    glLoadIdentity();
    // The expected matrix comes from the same GL call, starting from identity because gluLookAt
    // multiplies the current matrix. The target's 12 and 50 are the height and position given to
    // the jumper above.
    gluLookAt(-10, 70, -60, 0, 12, 50, 0, 1, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << i;
    EXPECT_FLOAT_EQ(jump.cameraOrbitAngle, angleBefore + 0.011f);
    for (int view = 1; view <= 8; ++view) cameraView[view] = view == 1;
}

}  // namespace

// On the real mixer: every jump's first click asks for the wind loop again, and the one
// already going is left alone, so after any number of jumps one wind plays.
TEST_F(TrainingJumpTest, JumpAfterJumpOneWindLoopPlays) {
    for (const char* sound : {"wind.wav", "start.wav", "najazd.wav", "jump.wav", "land.wav"})
        WriteBinaryFile(std::string("./") + sound, MakeToneWav(2));
    // The engine is a global pointer, so the recording one is kept aside to be put back at the
    // end. The sound files are written before the mixer is created.
    SoundEngine* const recording = soundEngine;
    soundEngine = CreateMixerSoundEngine();
    for (int jumpNumber = 1; jumpNumber <= 3; ++jumpNumber) {
        SCOPED_TRACE(jumpNumber);
        StartRun();
        EXPECT_EQ(MixerPlayingCount("wind.wav"), 1);
        // Nobody clicks for a take-off, so he rolls over the edge and falls. Waiting for the
        // ground as well matters, because the next click has to be one that resets the jump.
        ASSERT_LE(RunUntil([] { return jump.fallen && OnTheGround(); }), 5000);
        SendLeftClick();
        ASSERT_FALSE(jump.runStarted) << "the click on the ground starts the next jump";
    }
    EXPECT_EQ(MixerPlayingCount("wind.wav"), 1);
    // Release comes before the pointer is put back; the other way round it would act on the
    // recording engine.
    soundEngine->release();
    soundEngine = recording;
}
