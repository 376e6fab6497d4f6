// SPDX-License-Identifier: GPL-3.0-or-later
// The window procedure: key state, characters, camera keys, the cursor, activation, size,
// and the main loop's ways out.
#include "tools/harness/input.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <iterator>
#include <vector>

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

// The loop used to look only at whether Escape was held when a frame began, so a tap whose
// down and up both came between two frames was lost (on a slow frame, often).
TEST_F(GameWindowTest, EscapeTappedBetweenFramesEndsTheGameOnce) {
    GameState = MainMenu;
    PostWindowMessage({WM_KEYDOWN, 27, 1});
    PostWindowMessage({WM_CHAR, 27, 1});
    PostWindowMessage({WM_KEYUP, 27, 1});
    int exitCode = 7;
    EXPECT_EQ(RunMainLoopPass(exitCode), MainLoopPass::Ended);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(keyDown[27], 0);
    EXPECT_TRUE(RunFrame()) << "the tap counted once, not again at the next frame";
}

// Clicks and click keys act on the press itself, so a tap inside one frame is never lost
// and never counts twice.
TEST_F(GameWindowTest, AClickOrClickKeyTappedBetweenFramesClicksOnce) {
    gameOptions.keyControls = true;
    const WindowMessage taps[][2] = {
        {{WM_KEYDOWN, 32, 1}, {WM_KEYUP, 32, 1}},
        {{WM_LBUTTONDOWN, 1, 0}, {WM_MOUSEMOVE, 0, 0}},
    };
    for (const auto& tap : taps) {
        GameState = TrainingJump;
        windClicks = 0;
        jump.windStarted = false;
        PostWindowMessage(tap[0]);
        PostWindowMessage(tap[1]);
        ASSERT_TRUE(RunFrame());
        EXPECT_EQ(windClicks, 1) << "message 0x" << std::hex << tap[0].message;
    }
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

// The lean takes a captured mouse's motion as it takes the moves of a free one: the same
// physical path gives the same body angle after every move, and the motion goes on leaning
// where the pointer would have stopped at the window's bottom edge.
TEST_F(GameWindowTest, RelativeMotionLeansAsTheSameAbsoluteMotion) {
    const int path[][2] = {{100, 100}, {100, 140}, {120, 139}, {130, 300}, {130, 300},
                           {90, 250},  {90, 700},  {95, 100},  {95, 90},   {95, 600}};
    const auto fly = [] {
        jump = JumpState{};
        ResetJump();
        jump.inFlight = true;
        jump.posY = 30;
        jump.groundY = 10;
    };
    fly();
    SendMouseMove(path[0][0], path[0][1]);
    std::vector<float> free;
    for (const auto& point : path) {
        SendMouseMove(point[0], point[1]);
        free.push_back(jump.bodyAngle);
    }
    SendMouseMove(0, 0);
    fly();
    SendMouseMove(path[0][0], path[0][1]);
    int x = path[0][0], y = path[0][1];
    for (size_t i = 0; i < std::size(path); ++i) {
        SendRelativeMotion(path[i][0] - x, path[i][1] - y);
        x = path[i][0];
        y = path[i][1];
        EXPECT_FLOAT_EQ(jump.bodyAngle, free[i]) << "move " << i;
        EXPECT_EQ(mouseX, x);
        EXPECT_EQ(mouseY, y);
    }

    // At the bottom edge: the cursor stays in the window, the body still leans forward.
    SendMouseMove(500, windowHeight - 1);
    fly();
    SendRelativeMotion(0, 40);
    EXPECT_EQ(mouseY, windowHeight - 1);
    EXPECT_FLOAT_EQ(jump.bodyAngle, 2.0f);
    SendRelativeMotion(0, 40);
    EXPECT_FLOAT_EQ(jump.bodyAngle, 6.5f);
}

// The mouse is captured only while the player's own jump scene runs with the window focused.
TEST_F(GameWindowTest, TheMouseIsCapturedOnlyInAJumpSceneWithTheFocus) {
    gameOptions.mouseCaptured = true;
    int exitCode = 0;
    const auto passWith = [&](std::initializer_list<WindowMessage> messages) {
        for (const WindowMessage& message : messages) PostWindowMessage(message);
        DispatchPendingMessages(exitCode);
        return PlatformMouseCaptured();
    };
    struct Case {
        int state;
        bool captured;
    } const screens[] = {{TrainingJump, true},  {WorldCupJump, true},   {MainMenu, false},
                         {TrainingMenu, false}, {HillSelection, false}, {WorldCupResults, false},
                         {Options, false},      {Intro, false},         {TrainingJump, true}};
    for (const Case& screen : screens) {
        GameState = screen.state;
        EXPECT_EQ(passWith({}), screen.captured) << "state " << screen.state;
    }
    EXPECT_FALSE(passWith({{WM_ACTIVATE, 0, 0}})) << "another program took the focus";
    EXPECT_TRUE(passWith({{WM_ACTIVATE, 1, 0}})) << "the focus came back";
    EXPECT_FALSE(passWith({{WM_ACTIVATE, SIZE_MINIMIZED_FLAG << 16, 0}})) << "minimised";
    EXPECT_TRUE(passWith({{WM_ACTIVATE, 1, 0}}));
    EXPECT_FALSE(passWith({{WM_KEYDOWN, 27, 1}, {WM_KEYUP, 27, 1}})) << "Escape, even tapped";
    ForgetKeyPresses();
    EXPECT_TRUE(passWith({}));
    gameOptions.mouseCaptured = false;
    EXPECT_FALSE(passWith({})) << "Mouse in flight: Free";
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
