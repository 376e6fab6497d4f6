// SPDX-License-Identifier: GPL-3.0-or-later
// The instant replay: R on the ground plays the recorded jump again in its own scene and ends
// exactly where the jump ended, leaving the real game as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_sound.h"
#include "tests/support/replay_jumps.h"
#include "tools/harness/input.h"

namespace {

struct ReplayCase {
    bool worldCup;
    float speed;
    bool telemark;
};

class InstantReplayTest : public GameWindowTest, public ::testing::WithParamInterface<ReplayCase> {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
        currentCompetitor = 0;
        worldCupFinished = false;
        std::memset(&roster[0], 0, sizeof roster[0]);
        // No pixel is looked at here: drawing into one pixel keeps the slow speeds' thousands
        // of frames quick without changing a step of the jump.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    }
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        ForgetJumpRecording();
        currentCompetitor = 0;
        worldCupFinished = false;
        ResetJump();
    }
};

TEST_P(InstantReplayTest, EndsBitForBitAndLeavesTheGameAsItWas) {
    const ReplayCase& c = GetParam();
    speedFactor = c.speed;
    if (c.worldCup) {
        EnterWorldCup();
    } else {
        EnterTraining();
    }
    FlyAndLand(c.telemark);
    ASSERT_TRUE(JumpCanBeReplayed());
    const JumpSnapshot end = CaptureJumpSnapshot();
    const CompetitorRecord record = roster[0];
    if (c.worldCup) {
        ASSERT_GT(record.distance, 0) << "the HUD has written the result";
    }
    const int state = GameState;
    ClearRecordedSounds();

    SendChar('r');
    ASSERT_TRUE(ReplayRunning());
    RunFrame();
    EXPECT_LT(jump.posZ, -60) << "the replay starts at the gate";
    // The watcher's moves and views do not reach the replayed jump (a click would end it).
    SendMouseMove(100, 700);
    SendChar('4');
    ASSERT_TRUE(RunFramesUntil([] { return !ReplayRunning(); }));

    EXPECT_TRUE(lastReplayExact) << lastReplayDifference;
    const JumpSnapshot after = CaptureJumpSnapshot();
    std::string difference;
    EXPECT_TRUE(SameJumpSnapshot(after, end, &difference)) << difference;
    EXPECT_EQ(DescribeSnapshot(after), DescribeSnapshot(end));
    EXPECT_EQ(std::memcmp(&roster[0], &record, sizeof record), 0);
    EXPECT_EQ(currentCompetitor, 0);
    EXPECT_EQ(GameState, state);
    EXPECT_EQ(speedFactor, c.speed);
    EXPECT_TRUE(cameraView[4]) << "the watcher's view holds";
    for (const SoundCall& call : RecordedSounds()) {
        EXPECT_TRUE(call.operation == "play" && !call.looped)
            << "a replay only plays one-shot sounds, got " << call.operation << " " << call.file;
    }

    // The next click goes on as it would have: a new jump, or the next competitor.
    SendLeftClick();
    EXPECT_FALSE(jump.runStarted);
    EXPECT_EQ(currentCompetitor, c.worldCup ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndSpeeds, InstantReplayTest,
    ::testing::Values(ReplayCase{false, 1.0f, true}, ReplayCase{false, 0.5f, false},
                      ReplayCase{false, 0.1f, true}, ReplayCase{true, 1.0f, false},
                      ReplayCase{true, 0.5f, true}, ReplayCase{true, 0.1f, false}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) {
        const ReplayCase& c = param.param;
        return std::string(c.worldCup ? "WorldCup" : "Training") + "_speed" +
               std::to_string(static_cast<int>(c.speed * 10)) +
               (c.telemark ? "_telemark" : "_twoFooted");
    });

class InstantReplayKeysTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
    }
    void TearDown() override {
        ForgetJumpRecording();
        ResetJump();
    }
};

TEST_F(InstantReplayKeysTest, RAndSActOnlyOnTheGroundAfterTheJump) {
    EnterTraining();
    SendChar('r');
    EXPECT_FALSE(ReplayRunning()) << "before the start";
    SendLeftClick();
    RunFrames(20);
    SendChar('R');
    SendChar('s');
    EXPECT_FALSE(ReplayRunning()) << "on the in-run";
    EXPECT_TRUE(CurrentRecording() != nullptr && CurrentRecording()->frames == 20);
}

TEST_F(InstantReplayKeysTest, AbortDuringAReplayPutsTheJumpBackFirst) {
    EnterTraining();
    FlyAndLand(true);
    const uint32_t random = GameRandomState();
    SendChar('r');
    RunFrames(30);
    SendChar('q');
    EXPECT_FALSE(ReplayRunning());
    EXPECT_EQ(GameState, TrainingMenu);
    // The abort's reset drew the next wind (three numbers) from the real game's generator,
    // not from where the replay had taken it.
    const uint32_t actual = GameRandomState();
    SeedGameRandom(random);
    for (int draw = 0; draw < 3; ++draw) GameRandom();
    EXPECT_EQ(actual, GameRandomState());
}

TEST_F(InstantReplayKeysTest, RecordingKeepsMessagesNotFrames) {
    EnterTraining();
    FlyAndLand(false);
    const JumpRecording* recording = CurrentRecording();
    ASSERT_NE(recording, nullptr);
    EXPECT_GT(recording->frames, 200);
    EXPECT_LT(recording->inputs.size(), 20u);
    EXPECT_EQ(recording->inputs.front().frame, 0) << "the click that entered the scene";
    EXPECT_GE(recording->runStartFrame, 0);
}

}  // namespace
