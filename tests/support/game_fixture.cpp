// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/game_fixture.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "platform/window.h"
#include "tools/harness/input.h"

namespace {

// Opens one game window per test program and brings the game's global state back to a known start
// before each fixture test. OpenTestWindow prepares the drivers, the scratch folder and the
// recorders, creates the window, then saves the wind it finds; ResetGameForTest copies that wind
// back along with fixed values for the rest. Message boxes go to a recorder that shares its list
// and its answer with the accessors at the end.
bool windowOpen = false;
std::string scratchFolder;
float startWind[3] = {};
int32_t startWindSteps[3] = {};
std::vector<RecordedMessageBox> messageBoxes;
bool answerYes = true;

// The kind of box is ignored: plain notices get the same Yes or No as questions.
MessageBoxAnswer RecordMessageBox(const char* text, const char* caption, MessageBoxKind) {
    messageBoxes.push_back({text, caption});
    return answerYes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

// Runs at exit, where an exception would terminate the program, hence the overload that reports
// through an error code.
void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

void OpenTestWindow() {
    if (windowOpen) return;
    // The final 0 keeps a driver already set in the environment, so a run can choose another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test programs running side by side out of each other's files.
    scratchFolder =
        (std::filesystem::temp_directory_path() / ("valtrand-test-" + std::to_string(getpid())))
            .string();
    WriteTestFolder(scratchFolder);
    std::atexit(RemoveScratchFolder);
    // From here on, relative paths such as textures/ and data/ resolve inside the scratch folder.
    std::filesystem::current_path(scratchFolder);

    soundEngine = RecordingSoundEngine();
    PlatformSetMessageBoxRecorder(RecordMessageBox);
    PlatformSetFrameLimit(false);
    useFixedRandomSeed = true;
    fixedRandomSeed = 1;
    PlaceJumperAtStart();
    GameState = Intro;
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, false)) {
        std::fprintf(stderr, "the test window could not be opened\n");
        std::abort();
    }
    // Saved only once the window exists, as its creation settles the starting wind that each reset
    // restores.
    startWind[0] = wind1;
    startWind[1] = wind2;
    startWind[2] = wind3;
    startWindSteps[0] = windStep1;
    startWindSteps[1] = windStep2;
    startWindSteps[2] = windStep3;
    windowOpen = true;
}

std::string ScratchFolder() {
    OpenTestWindow();
    return scratchFolder;
}

void ResetGameForTest() {
    // Must come first: on the first call it fills startWind and startWindSteps, which are read
    // below.
    OpenTestWindow();
    ClearWindowMessages();
    framesDrawn = true;
    GameState = Intro;
    jump = JumpState{};
    PlaceJumperAtStart();
    windEffect = 0;
    wind1 = startWind[0];
    wind2 = startWind[1];
    wind3 = startWind[2];
    windStep1 = startWindSteps[0];
    windStep2 = startWindSteps[1];
    windStep3 = startWindSteps[2];
    windClicks = 0;
    ForgetJumpRecording();
    ResetMenuScreens();
    speedFactor = 1.0f;
    language = 2.0f;
    detailLevel = 1.0f;
    // The game as first designed: no guidance line, no ghost, the player jumping for everyone.
    gameOptions = GameOptionsRecord{};
    gameOptions.hints = false;
    gameOptions.ghost = false;
    gameOptions.settledResults = false;
    gameOptions.ownRecords = false;
    gameOptions.fieldOpponents = false;
    gameOptions.season = false;
    gameOptions.mouseCaptured = false;
    mouseX = mouseY = 0;
    for (uint8_t& key : keyDown) key = 0;
    ForgetKeyPresses();
    UpdateMouseCapture();
    for (bool& view : cameraView) view = false;
    cameraView[1] = true;
    appActive = true;
    // Seeded after the game state is reset, so a random number drawn during those steps can't
    // shift the sequence a test sees.
    SeedGameRandom(1);
    ClearRecordedSounds();
    messageBoxes.clear();
    answerYes = true;
}

void GameWindowTest::SetUp() {
    ResetGameForTest();
}

std::array<uint8_t, 4> ReadPixel(int x, int y) {
    std::array<uint8_t, 4> pixel{};
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom: in a window 768 high, y = 0 reads row 767.
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// Walks RGB triples and counts a pixel once however many of its channels differ. It stops at the
// end of the shorter frame, so surplus pixels are not counted.
int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int count = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return count;
}

// Refers to the live list, which the next reset empties; copy it to keep entries longer.
const std::vector<RecordedMessageBox>& RecordedMessageBoxes() {
    return messageBoxes;
}

void SetMessageBoxAnswer(bool yes) {
    answerYes = yes;
}
