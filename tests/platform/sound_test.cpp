// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer behind the game's four sound operations, on SDL's dummy audio driver.
#include "platform/sound.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "tests/support/test_files.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class MixerTest : public ::testing::Test {
   protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder =
            std::filesystem::temp_directory_path() / ("valtrand-sound-" + std::to_string(getpid()));
        WriteBinaryFile((folder / "long.wav").string(), MakeToneWav(5));
        WriteBinaryFile((folder / "other.wav").string(), MakeToneWav(5));
        WriteBinaryFile((folder / "first.wav").string(), MakeToneWav(5));
        for (const char* file : {"m2.wav", "wind.wav", "najazd.wav", "jump.wav"})
            WriteBinaryFile((folder / file).string(), MakeToneWav(5));
        std::filesystem::current_path(folder);
        engine = CreateMixerSoundEngine();
    }
    static void TearDownTestSuite() {
        engine->release();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { engine->stopAll(); }

    static inline std::filesystem::path folder;
    static inline SoundEngine* engine = nullptr;
};

TEST_F(MixerTest, TheSameFileIsHeardAgainOnTopOfItself) {
    engine->play("long.wav", false);
    engine->play("long.wav", false);
    engine->play("long.wav", true);
    EXPECT_EQ(MixerPlayingCount("long.wav"), 3);
}

TEST_F(MixerTest, StopByNameSilencesEveryInstanceOfThatFileOnly) {
    engine->play("long.wav", true);
    engine->play("long.wav", false);
    engine->play("other.wav", true);
    engine->stopByName("long.wav");
    EXPECT_EQ(MixerPlayingCount("long.wav"), 0);
    EXPECT_EQ(MixerPlayingCount("other.wav"), 1);
    engine->stopByName("never-played.wav");  // harmless
    engine->stopByName("long.wav");
}

TEST_F(MixerTest, StopAllSilencesLoopsToo) {
    engine->play("long.wav", true);
    engine->play("other.wav", false);
    engine->stopAll();
    engine->stopAll();  // harmless when nothing plays
    EXPECT_EQ(MixerPlayingCount("long.wav"), 0);
    EXPECT_EQ(MixerPlayingCount("other.wav"), 0);
}

TEST_F(MixerTest, MoreSoundsThanChannelsStillAllPlay) {
    for (int i = 0; i < 40; ++i) engine->play("long.wav", false);
    EXPECT_EQ(MixerPlayingCount("long.wav"), 40);
}

TEST_F(MixerTest, ALoopAlreadyGoingIsNotStartedAgain) {
    engine->play("long.wav", true);
    engine->play("long.wav", true);
    engine->play("long.wav", true);
    EXPECT_EQ(MixerPlayingCount("long.wav"), 1);
    engine->play("long.wav", false);  // a one-off on top of it is still heard
    EXPECT_EQ(MixerPlayingCount("long.wav"), 2);
    engine->stopByName("long.wav");
    engine->play("long.wav", true);  // stopped loops start afresh
    EXPECT_EQ(MixerPlayingCount("long.wav"), 1);
}

// Past 64 sounds the mixer stops growing: the oldest one-off sound makes room, loops stay.
TEST_F(MixerTest, AFullMixerDropsTheOldestOneOffSound) {
    engine->play("other.wav", true);
    engine->play("first.wav", false);
    for (int i = 0; i < 70; ++i) engine->play("long.wav", false);
    EXPECT_EQ(MixerChannelCount(), 64);
    EXPECT_EQ(MixerPlayingCount("other.wav"), 1);
    EXPECT_EQ(MixerPlayingCount("first.wav"), 0);
    EXPECT_EQ(MixerPlayingCount("long.wav"), 63);
}

// The player's three levels through the game's own call: full level is the mixer's full
// volume (what every sound played at before levels existed), a level lowered while a loop
// plays takes hold at once, and sounds started later start at their group's level.
TEST_F(MixerTest, TheGamesVolumesReachTheMixerAtOnce) {
    SoundEngine* const before = soundEngine;
    soundEngine = engine;
    EXPECT_EQ(MixerVolumeFor("wind.wav"), MIX_MAX_VOLUME);
    engine->play("wind.wav", true);
    engine->play("m2.wav", false);
    EXPECT_EQ(MixerPlayingVolumes("wind.wav"), std::vector<int>{MIX_MAX_VOLUME});

    ApplySoundVolumes(10, 0, 5, 10);
    EXPECT_EQ(MixerPlayingVolumes("wind.wav"), std::vector<int>{64}) << "the loop at once";
    EXPECT_EQ(MixerPlayingVolumes("m2.wav"), std::vector<int>{MIX_MAX_VOLUME});
    engine->play("jump.wav", false);
    engine->play("najazd.wav", true);
    EXPECT_EQ(MixerPlayingVolumes("jump.wav"), std::vector<int>{0});
    EXPECT_EQ(MixerPlayingVolumes("najazd.wav"), std::vector<int>{64});

    ApplySoundVolumes(3, 10, 10, 10);
    EXPECT_EQ(MixerPlayingVolumes("m2.wav"), std::vector<int>{38});
    EXPECT_EQ(MixerPlayingVolumes("jump.wav"), std::vector<int>{MIX_MAX_VOLUME});
    EXPECT_EQ(MixerPlayingVolumes("wind.wav"), std::vector<int>{MIX_MAX_VOLUME});
    ApplySoundVolumes(10, 10, 10, 10);
    soundEngine = before;
}

TEST_F(MixerTest, AMissingFileStaysSilent) {
    engine->play("missing.wav", true);
    EXPECT_EQ(MixerPlayingCount("missing.wav"), 0);
    engine->stopByName("missing.wav");
}

// Without an audio device the game runs silently. Run in a child process, as the suite
// above holds the real device open.
TEST(SilentSoundTest, WithoutADeviceEveryOperationIsHarmless) {
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            SoundEngine* silent = CreateMixerSoundEngine();
            silent->play("long.wav", true);
            silent->stopByName("long.wav");
            silent->stopAll();
            const int playing = MixerPlayingCount("long.wav");
            silent->release();
            std::exit(playing == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build leaves only SDL's own start-up out of the leak check: a chunk the game
// loads and loses is still reported (SDL's stacks end at its first frame, so the report is
// known by the chunk's size). Run with the suite's suppressions in a child process, whose
// exit code is the leak checker's verdict.
namespace {

__attribute__((noinline)) void LoseAChunk(const char* file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file);
    if (chunk) std::memset(&chunk, 0, sizeof chunk);
}

TEST(LeakReportTest, ALostMixerChunkIsReported) {
    const char* options = std::getenv("LSAN_OPTIONS");
    if (!options || !std::strstr(options, "suppressions=")) {
        GTEST_SKIP() << "run through scripts/test --sanitize, which names the suppressions";
    }
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("valtrand-leak-" + std::to_string(getpid())))
            .string();
    WriteBinaryFile(folder + "/lost.wav", MakeToneWav(0.1));
    const std::string file = folder + "/lost.wav";
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            CreateMixerSoundEngine();
            LoseAChunk(file.c_str());
            // _Exit: the checker's own check at exit would abort the child.
            std::_Exit(__lsan_do_recoverable_leak_check() != 0 ? 3 : 0);
        },
        ::testing::ExitedWithCode(3),
        "Direct leak of " + std::to_string(sizeof(Mix_Chunk)) + " byte");
    std::filesystem::remove_all(folder);
}

}  // namespace
#endif
