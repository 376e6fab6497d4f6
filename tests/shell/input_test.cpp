// SPDX-License-Identifier: GPL-3.0-or-later
// The window procedure: key state, characters, camera keys, the cursor, activation, size,
// and the main loop's ways out.
#include "tools/harness/input.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "game/jump/jump.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "platform/window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sdl_events.h"

namespace {

int SelectedView() {
    int selected = 0;
    for (int view = 1; view <= 8; ++view) {
        if (cameraView[view]) selected = selected ? -1 : view;
    }
    return selected;  // -1 when more than one is set
}

TEST_F(GameWindowTest, EscapePressedAndReleasedBetweenFramesDoesNotEndTheGame) {
    PostWindowMessage({WM_KEYDOWN, 27, 1});
    PostWindowMessage({WM_CHAR, 27, 1});
    PostWindowMessage({WM_KEYUP, 27, 1});
    PostQuitMessage(7);  // ends the loop once the three messages are through
    EXPECT_EQ(RunMainLoop(), 7);
    EXPECT_EQ(keyDown[27], 0);
}

TEST_F(GameWindowTest, EscapeHeldEndsTheLoopWithExitCodeZero) {
    PostWindowMessage({WM_KEYDOWN, 27, 1});
    PostWindowMessage({WM_CHAR, 27, 1});
    EXPECT_EQ(RunMainLoop(), 0);
}

TEST_F(GameWindowTest, TheCloseRequestEndsTheLoopLikeTheExitButton) {
    PostWindowMessage({WM_CLOSE, 0, 0});
    EXPECT_EQ(RunMainLoop(), 0);
}

TEST_F(GameWindowTest, CharactersSetTheirOwnCodeAndKeyUpClearsTheKeysCode) {
    SendChar('q');
    EXPECT_EQ(keyDown[113], 1);
    SendKeyUp('Q');
    EXPECT_EQ(keyDown[81], 0);
    EXPECT_EQ(keyDown[113], 1) << "only entry 27 is ever read, so this one may stay set";
}

TEST_F(GameWindowTest, CodesOutsideTheKeyTableAreIgnored) {
    const uint8_t before[256] = {};
    for (uintptr_t code : {uintptr_t{256}, uintptr_t{0x1F600}, ~uintptr_t{0}}) {
        WindowProcedure(WM_KEYDOWN, code, 1);
        WindowProcedure(WM_CHAR, code, 1);
        WindowProcedure(WM_KEYUP, code, 1);
    }
    EXPECT_EQ(std::memcmp(keyDown, before, sizeof before), 0);
}

TEST_F(GameWindowTest, ViewKeysSelectExactlyOneView) {
    EXPECT_EQ(SelectedView(), 1);
    SendChar('3');
    EXPECT_EQ(SelectedView(), 3);
    SendChar('3');
    EXPECT_EQ(SelectedView(), 3);
    SendChar('9');
    EXPECT_EQ(SelectedView(), 3);
    SendChar('8');
    EXPECT_EQ(SelectedView(), 8);
    GameState = MainMenu;  // menus too
    SendChar('1');
    EXPECT_EQ(SelectedView(), 1);
}

TEST_F(GameWindowTest, MouseMovesStoreTheCursorAndLimitItsHeight) {
    SendMouseMove(640, 2000);
    EXPECT_EQ(mouseX, 640);
    EXPECT_EQ(mouseY, 1800);
    // Coordinates arrive as unsigned 16-bit words, as Windows packs them.
    WindowProcedure(WM_MOUSEMOVE, 0, MakeLongParam(0xFFFF, 5));
    EXPECT_EQ(mouseX, 65535);
    EXPECT_EQ(mouseY, 5);
}

TEST_F(GameWindowTest, MouseMovesInFlightTurnTheBody) {
    jump.inFlight = true;
    jump.posY = 30;
    jump.groundY = 10;
    SendMouseMove(100, 100);  // from 0: down the screen
    EXPECT_FLOAT_EQ(jump.bodyAngle, 2.0f);
    SendMouseMove(100, 100);  // no vertical movement
    EXPECT_FLOAT_EQ(jump.bodyAngle, 2.0f);
    SendMouseMove(300, 50);  // up
    EXPECT_FLOAT_EQ(jump.bodyAngle, 0.0f);
}

// What the main loop does between two frames: every waiting message to the procedure.
void HandleWaitingMessages() {
    WindowMessage message;
    while (PeekWindowMessage(message)) DispatchWindowMessage(message);
}

// A 1000 Hz mouse sends many motion events during one frame; the flight control sees one
// move, from where the last handled move left the cursor to where it is now.
TEST_F(GameWindowTest, ABurstOfMotionBetweenFramesTurnsTheBodyOnce) {
    jump.inFlight = true;
    jump.posY = 30;
    jump.groundY = 10;
    SendMouseMove(100, 100);
    const float before = jump.bodyAngle;
    const float stepDown = jump.angleStepDown;
    ASSERT_GT(stepDown, 0);
    // Sixteen events down the screen and back up past the start: one move of dy = -10.
    for (int k = 1; k <= 16; ++k) PushMotion(100, k < 12 ? 100 + 5 * k : 90 + (16 - k));
    HandleWaitingMessages();
    EXPECT_EQ(mouseY, 90);
    EXPECT_FLOAT_EQ(jump.bodyAngle, before - stepDown);
}

TEST_F(GameWindowTest, AClickInsideABurstActsWhereTheMoveBeforeItLeftTheCursor) {
    GameState = HillSelection;
    PushMotion(300, 300);
    PushMotion(500, 110);  // on "AUSTRIA K 190"
    PushLeftPress();
    PushMotion(600, 600);
    PushMotion(700, 700);
    HandleWaitingMessages();
    EXPECT_EQ(GameState, TrainingJump);
    EXPECT_EQ(mouseX, 700);
    EXPECT_EQ(mouseY, 700);
}

TEST_F(GameWindowTest, AClickWithoutAMouseMoveActsAtTheOrigin) {
    GameState = HillSelection;
    WindowProcedure(WM_LBUTTONDOWN, 1, MakeLongParam(500, 110));  // its own position is unused
    EXPECT_EQ(GameState, HillSelection);
    SendMouseMove(500, 110);
    SendLeftClick();
    EXPECT_EQ(GameState, TrainingJump);
}

TEST_F(GameWindowTest, OnlyMinimisingStopsTheFrames) {
    WindowProcedure(WM_ACTIVATE, 0, 0);  // another program took the focus
    EXPECT_TRUE(appActive);
    WindowProcedure(WM_ACTIVATE, SIZE_MINIMIZED_FLAG << 16, 0);
    EXPECT_FALSE(appActive);
    WindowProcedure(WM_ACTIVATE, 1, 0);
    EXPECT_TRUE(appActive);
}

TEST_F(GameWindowTest, ASizeOfHeightZeroIsStoredButTheViewportUsesOne) {
    WindowProcedure(WM_SIZE, 0, MakeLongParam(800, 0));
    EXPECT_EQ(windowWidth, 800);
    EXPECT_EQ(windowHeight, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 1);
    GLfloat projection[16];
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    // 45 degrees vertically: f = 1 / tan(22.5); x is scaled by f / aspect with aspect 800.
    EXPECT_NEAR(projection[0], 2.4142136f / 800.0f, 1e-6f);
    WindowProcedure(WM_SIZE, 0, MakeLongParam(1024, 768));
}

// A whole training jump without the mouse: Space for the clicks, the down arrow to lean,
// Enter for the telemark, Space again for the next jump.
TEST_F(GameWindowTest, TheKeysPlayAWholeJumpAsTheMouseDoes) {
    gameOptions.keyControls = true;
    GameState = TrainingJump;
    LoadHill(0);
    ResetJump();
    wind1 = wind2 = wind3 = 0;
    const auto press = [](unsigned key) {
        SendKeyDown(key);
        SendKeyUp(key);
    };
    press(32);
    press(32);
    ASSERT_TRUE(jump.runStarted) << "the wind, then the start";
    for (int frame = 0; frame < 3000 && (jump.crouchRamping || jump.posZ < -0.6f); ++frame) {
        RunFrame();
    }
    press(32);
    ASSERT_TRUE(jump.inFlight) << "the take-off";
    for (int frame = 0; frame < 3000 && jump.takeoffRamping; ++frame) RunFrame();
    const float angle = jump.bodyAngle;
    SendKeyDown(40);
    SendKeyDown(40);  // held: the key repeats and leans on
    SendKeyUp(40);
    EXPECT_GT(jump.bodyAngle, angle + 4) << "the down arrow leans forward twice";
    for (int frame = 0; frame < 3000 && jump.posY - jump.groundY > 1.5f; ++frame) RunFrame();
    press(13);
    EXPECT_TRUE(jump.telemarkLanding) << "Enter chose the telemark";
    for (int frame = 0; frame < 3000 && jump.posY > jump.groundY; ++frame) RunFrame();
    RunFrames(60);
    const uint32_t resets = jumpResets;
    SendKeyDown(16);
    SendKeyDown(16);  // Shift held does not click twice
    EXPECT_EQ(jumpResets, resets + 1) << "one click for the next jump";
    SendKeyUp(16);
    gameOptions.keyControls = false;
    press(32);
    EXPECT_FALSE(jump.windStarted || windClicks > 0) << "with the switch off the keys do nothing";
    gameOptions.keyControls = true;
}

}  // namespace
