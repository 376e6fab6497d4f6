// SPDX-License-Identifier: GPL-3.0-or-later
// The game's options, "--frames N" and "--replay FILE": what the command line accepts, and a
// main loop that ends by itself after exactly N frames.
#include <vector>

#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"

namespace {

struct CommandLineCase {
    std::vector<const char*> arguments;  // after the program's name
    bool accepted;
    int frames;
    bool replay = false;  // a replay file was taken
};

TEST_F(GameWindowTest, CommandLineTakesAPositiveFrameCountAndAReplayFileAndRejectsTheRest) {
    const CommandLineCase cases[] = {
        {{}, true, 0},
        {{"--frames", "3"}, true, 3},
        {{"--frames", "2147483647"}, true, 2147483647},
        {{"--frames"}, false, 0},
        {{"--frames", "0"}, false, 0},
        {{"--frames", "-4"}, false, 0},
        {{"--frames", "3x"}, false, 0},
        {{"--frames", ""}, false, 0},
        {{"--frames", "2147483648"}, false, 0},
        {{"--frames", "3", "4"}, false, 0},
        {{"--fullscreen"}, false, 0},
        {{"--replay", "a.replay"}, true, 0, true},
        {{"--replay", "a.replay", "--frames", "7"}, true, 7, true},
        {{"--frames", "7", "--replay", "a.replay"}, true, 7, true},
        {{"--replay"}, false, 0},
        {{"--replay", ""}, false, 0},
        {{"--replay", "a.replay", "--replay", "b.replay"}, false, 0},
        {{"--frames", "7", "--frames", "8"}, false, 0},
        {{"--replay", "a.replay", "--frames", "0"}, false, 0},
    };
    for (const CommandLineCase& c : cases) {
        std::vector<const char*> argv{"game"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        frameLimit = 0;
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data()), c.accepted) << shown;
        EXPECT_EQ(frameLimit, c.frames) << shown;
        // A remembered replay shows as the message box of a file that is not there.
        const size_t boxesBefore = RecordedMessageBoxes().size();
        StartCommandLineReplay();
        EXPECT_EQ(RecordedMessageBoxes().size() - boxesBefore, c.replay ? 1u : 0u) << shown;
    }
    frameLimit = 0;
}

// The intro's fade moves on every frame, so it tells how many frames the loop drew.
TEST_F(GameWindowTest, AFrameLimitEndsTheLoopWithExitCodeZeroAfterThatManyFrames) {
    for (int i = 0; i < 5; ++i) DrawFrame();
    const float fadeAfterFive = introFade;
    ASSERT_NE(fadeAfterFive, 0.0f);

    ResetGameForTest();
    frameLimit = 5;
    EXPECT_EQ(RunMainLoop(), 0);
    frameLimit = 0;
    EXPECT_EQ(introFade, fadeAfterFive);
}

}  // namespace
