// SPDX-License-Identifier: GPL-3.0-or-later
// A jump on a hill of the hills folder, kept with S: the file names its hill, the headless
// check flies it on that hill to the end it claims, and the game plays it back there, from
// the built-in hill, to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/replay/replay.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHill = "POLAND K 120";

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

// The middle of a listed hill's name in client pixels: rows of 36 text units below the
// built-in hill, the first at line 355.
int RowMiddle(int index) {
    const int line = 355 - 36 * (index - 1);
    return static_cast<int>(((480 - line - 5) * 1.6f));
}

class HillReplayTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
        framesDrawn = false;  // only the state is looked at
        fs::remove_all(kReplayFolder);
    }
    void TearDown() override {
        ForgetJumpRecording();
        ChooseHill(0);
        ResetGameForTest();
        ReadInstalledHills("no-such-folder");
    }
};

TEST_F(HillReplayTest, AJumpOnAListedHillIsKeptVerifiedAndPlayedBackOnThatHill) {
    const HillEntry* hill = FindInstalledHill(kHill);
    ASSERT_NE(hill, nullptr);
    const int index = static_cast<int>(hill - installedHills.data());
    speedFactor = 0.5f;
    ClickAt(10, 10);
    ClickAt(700, 400);  // Training
    ClickAt(700, 250);  // Hills
    ClickAt(500, RowMiddle(index));
    ASSERT_EQ(GameState, TrainingJump);
    ASSERT_EQ(currentHillEntry, index);
    FlyAndLand(true);
    ASSERT_GT(jump.posZ, hill->profile.landingZ[3]) << "a jump that reached the landing hill";
    const std::string end = DescribeSnapshot(CaptureJumpSnapshot());

    SendChar('s');
    std::string path;
    ASSERT_TRUE(SaveCurrentReplay(path));
    const std::string text = ReadWholeFile(path);
    ReplayFile replay;
    ReflownJump flown;
    std::string problem;
    EXPECT_TRUE(VerifyReplayText(text.data(), text.size(), replay, flown, problem)) << problem;
    EXPECT_EQ(replay.header.hill, kHill);
    EXPECT_EQ(flown.end.posZ, jump.posZ);
    EXPECT_EQ(currentHillEntry, index) << "the check puts the game back as it was";

    // Played from the command line while the game stands on the built-in hill.
    ForgetJumpRecording();
    ChooseHill(0);
    ResetGameForTest();
    framesDrawn = false;
    const std::string absolute = fs::absolute(path).string();
    const char* argv[] = {"game", "--replay", absolute.c_str()};
    ASSERT_TRUE(ReadCommandLine(3, argv));
    StartCommandLineReplay();
    ASSERT_TRUE(SavedReplayRunning());
    EXPECT_EQ(currentHillEntry, index);
    ASSERT_TRUE(RunFramesUntil([] { return replaySession.finished; }, 100000));
    EXPECT_TRUE(lastReplayExact) << lastReplayDifference;
    EXPECT_EQ(DescribeSnapshot(CaptureJumpSnapshot()), end);
}

}  // namespace
