// SPDX-License-Identifier: GPL-3.0-or-later
// The replay fuzz target starts from real kept jumps (fuzz/seeds/replay/): a training and a
// World Cup jump at each game speed, flown through the real controls and kept with S. They
// must stay replays this game reads, or the fuzzer starts outside the format again. When the
// format changes, write them afresh (from the source folder, on one line):
//
//   VALTRAND_WRITE_FUZZ_SEEDS=$PWD/fuzz/seeds/replay SDL_VIDEODRIVER=offscreen
//       build/tests/test_replay --gtest_filter='*FuzzSeedReplays*'
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/replay/replay.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWriteSeeds = "VALTRAND_WRITE_FUZZ_SEEDS";

fs::path SeedFolder() {
    return fs::path(VALTRAND_SOURCE_DIR) / "fuzz" / "seeds" / "replay";
}

TEST(FuzzSeedReplays, EveryKeptJumpStillReadsAsAReplay) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(SeedFolder())) {
        SCOPED_TRACE(entry.path().string());
        const std::string path = entry.path().string();
        ReplayFile replay;
        std::string error;
        EXPECT_TRUE(LoadReplayFile(path.c_str(), replay, error))
            << error << ": write the seeds afresh (see this test's source)";
        ++seeds;
    }
    EXPECT_EQ(seeds, 6) << "training and World Cup at each of the three speeds";
}

struct SeedJump {
    bool worldCup;
    float speed;
    const char* name;
};

class FuzzSeedJumpTest : public GameWindowTest, public ::testing::WithParamInterface<SeedJump> {
   protected:
    void SetUp() override {
        if (std::getenv(kWriteSeeds) == nullptr) GTEST_SKIP() << "only when asked to";
        GameWindowTest::SetUp();
        currentCompetitor = 0;
        worldCupFinished = false;
        fs::remove_all(kReplayFolder);
        glEnable(GL_SCISSOR_TEST);  // nothing is looked at: one pixel keeps slow jumps quick
        glScissor(0, 0, 1, 1);
    }
    void TearDown() override {
        if (std::getenv(kWriteSeeds) == nullptr) return;
        glDisable(GL_SCISSOR_TEST);
        ForgetJumpRecording();
        currentCompetitor = 0;
        worldCupFinished = false;
        ResetJump();
    }
};

TEST_P(FuzzSeedJumpTest, FuzzSeedReplaysWrittenWhenAsked) {
    const SeedJump& seed = GetParam();
    speedFactor = seed.speed;
    if (seed.worldCup) {
        EnterWorldCup();
    } else {
        EnterTraining();
    }
    FlyAndLand(seed.worldCup);
    SendChar('s');
    ASSERT_GT(recordKeeping.noteFrames, 0);
    ASSERT_TRUE(recordKeeping.noteSaved);
    const fs::path target = fs::path(std::getenv(kWriteSeeds)) / seed.name;
    fs::create_directories(target.parent_path());
    fs::copy_file(recordKeeping.savedPath, target, fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Jumps, FuzzSeedJumpTest,
                         ::testing::Values(SeedJump{false, 0.1f, "training-slow.replay"},
                                           SeedJump{false, 0.5f, "training-normal.replay"},
                                           SeedJump{false, 1.0f, "training-fast.replay"},
                                           SeedJump{true, 0.1f, "worldcup-slow.replay"},
                                           SeedJump{true, 0.5f, "worldcup-normal.replay"},
                                           SeedJump{true, 1.0f, "worldcup-fast.replay"}),
                         [](const ::testing::TestParamInfo<SeedJump>& param) {
                             std::string name = param.param.name;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
