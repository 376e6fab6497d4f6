// The mixer behind the game's four sound operations, on SDL's dummy audio driver.
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

// A mono 16-bit tone of the given length.
std::vector<uint8_t> ToneWav(double seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<uint8_t> wav(44 + samples * 2);
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    std::memcpy(&wav[0], "RIFF", 4);
    put(4, static_cast<uint32_t>(wav.size() - 8), 4);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&wav[36], "data", 4);
    put(40, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        put(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))), 2);
    }
    return wav;
}

class MixerTest : public ::testing::Test {
   protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder =
            std::filesystem::temp_directory_path() / ("valtrand-sound-" + std::to_string(getpid()));
        WriteBinaryFile((folder / "long.wav").string(), ToneWav(5));
        WriteBinaryFile((folder / "other.wav").string(), ToneWav(5));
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
