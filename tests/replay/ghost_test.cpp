// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost: the longest jump's replay flown again beside the player, step for step, without
// touching the player's jump; G switches it and the choice is remembered.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <vector>

#include "game/assets/assets.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_sound.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

// A jump is flown and kept as the longest, and the next jump then starts with its replay as the
// ghost. One test compares the ghost's states with those noted during the original flight, the
// other compares pictures drawn with the ghost on and off. Both depend on SetUp removing older
// records and replays, so that the jump just flown is the one the ghost repeats.
class GhostTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        fs::remove_all(kReplayFolder);
        fs::remove(kRecordsFile);
        records = RecordsTable{};
        ghost = GhostFlight{};
        gameOptions.ghost = true;
    }
    void TearDown() override {
        ForgetJumpRecording();
        ResetJump();
        records = RecordsTable{};
        ghost = GhostFlight{};
        gameOptions = GameOptionsRecord{};
        fs::remove(kRecordsFile);
        fs::remove(kGameOptionsFile);
    }
};

// Stricter than ==: 0.0f and -0.0f are equal as numbers but differ in their sign bit, and a NaN
// matches itself when its bits are the same.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST_F(GhostTest, FollowsTheRecordedTrajectoryStepForStep) {
    framesDrawn = false;  // the ghost's states are compared, not its pictures
    EnterTraining();
    // The player's jump, step by step, as the scene flew it.
    std::vector<JumpState> flown;
    for (int click = 0; click < 3 && !jump.runStarted; ++click) SendLeftClick();
    // The predicates here and below also note the jump's state whenever they are asked. The
    // comparison at the end goes by index, so the notes must run on without a gap from the start
    // to the landing.
    ASSERT_TRUE(RunFramesUntil([&] {
        flown.push_back(jump);
        return jump.posZ > -0.5f;
    }));
    // The run comes up from negative z, so this take-off click falls within the last half unit
    // before 0.
    SendLeftClick();
    ASSERT_TRUE(RunFramesUntil([&] {
        flown.push_back(jump);
        return !jump.takeoffRamping;
    }));
    SendMouseMove(300, 400);
    SendMouseMove(300, 450);
    ASSERT_TRUE(RunFramesUntil([&] {
        flown.push_back(jump);
        return jump.posZ > 40;
    }));
    SendRightClick();
    ASSERT_TRUE(RunFramesUntil([&] {
        flown.push_back(jump);
        return JumpEndedOnGround(jump) && !jump.telemarkRamping;
    }));
    // This frame is not noted in flown, one reason why the ghost may have more steps than flown
    // but not fewer.
    RunFrame();  // the settled landing is kept, with its replay
    ASSERT_NE(FindRecord(records, kHillName, false, speedFactor), nullptr);

    // The next jump begins with the ghost of that one.
    SendLeftClick();
    RunFrame();
    ASSERT_FALSE(ghost.steps.empty());
    ReplayFile kept;
    std::string error;
    ASSERT_TRUE(LoadReplayFile(ghost.replayPath.c_str(), kept, error)) << error;
    // The recording is flown a second time between two snapshots, with the sound list emptied
    // first, so a changed state or a sound can only come from that flight.
    const JumpSnapshot before = CaptureJumpSnapshot();
    ClearRecordedSounds();
    EXPECT_EQ(FlyRecording(kept.recording).size(), ghost.steps.size());
    EXPECT_TRUE(SameJumpSnapshot(CaptureJumpSnapshot(), before))
        << "flying the ghost ahead leaves the player's jump alone";
    EXPECT_TRUE(RecordedSounds().empty()) << "the ghost is silent";
    // Stops the test before the loop could read past the end of ghost.steps.
    ASSERT_GE(ghost.steps.size(), flown.size());
    for (size_t step = 0; step < flown.size(); ++step) {
        const JumpState& a = ghost.steps[step];
        const JumpState& b = flown[step];
        // An exact match is asked for at each step, and the first difference ends the test, as
        // later steps would mostly repeat it.
        ASSERT_TRUE(SameBits(a.posZ, b.posZ) && SameBits(a.posY, b.posY) &&
                    SameBits(a.bodyAngle, b.bodyAngle) && SameBits(a.telemarkPose, b.telemarkPose))
            << "step " << step << ": ghost at " << a.posZ << ", " << a.posY << ", jump at "
            << b.posZ << ", " << b.posY;
    }
}

TEST_F(GhostTest, IsDrawnBesideThePlayerAndSwitchedWithG) {
    EnterTraining();
    FlyAndLand(true);
    SendLeftClick();
    SendLeftClick();
    SendLeftClick();  // wind and start of the next jump
    ASSERT_TRUE(jump.runStarted);
    ASSERT_FALSE(ghost.steps.empty());
    cameraView[1] = false;
    cameraView[7] = true;  // close behind the jumper
    // Draws one frame, reads it from the back buffer as four bytes a pixel, and puts the jump
    // back. Each picture therefore starts from the same state of the player's jump, and the
    // switched ghost is what sets two pictures apart.
    const auto frame = [] {
        const JumpSnapshot start = CaptureJumpSnapshot();
        RunFrame();
        std::vector<uint8_t> pixels(1024 * 768 * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        RestoreJumpSnapshot(start);
        return pixels;
    };
    RunFrames(40);
    const std::vector<uint8_t> withGhost = frame();
    SendChar('g');
    EXPECT_FALSE(gameOptions.ghost);
    EXPECT_FALSE(ReadGameOptions().ghost) << "the choice is written";
    const std::vector<uint8_t> without = frame();
    EXPECT_NE(withGhost, without);
    SendChar('G');
    EXPECT_TRUE(ReadGameOptions().ghost);
    // The ghost must come back into the picture too, not just into the options file.
    EXPECT_NE(frame(), without);
}

}  // namespace
