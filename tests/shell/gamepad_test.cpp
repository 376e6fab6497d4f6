// SPDX-License-Identifier: GPL-3.0-or-later
// A game controller plays the game: a virtual pad attached to SDL, its buttons and stick
// set as a player's thumbs would, read back through the platform's messages by the real
// main loop.
#include <SDL2/SDL.h>

#include "game/jump/jump.h"
#include "game/shell/shell.h"
#include "platform/events.h"
#include "tests/support/game_fixture.h"

namespace {

class GamepadTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // The offscreen window never has the keyboard focus; SDL would drop the pad's events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        framesDrawn = false;
        GameState = MainMenu;
        device = Attach();
        ASSERT_GE(device, 0) << SDL_GetError();
        RunFrame();  // the platform hears of the pad and opens it
        ASSERT_EQ(PlatformControllerCount(), 1);
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(pad, nullptr);
    }
    void TearDown() override {
        SDL_JoystickDetachVirtual(device);
        RunFrame();
        framesDrawn = true;
    }

    static int Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    // Down for a frame, up for a frame: the game sees the press in the first.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        RunFrame();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        RunFrame();
    }

    void Stick(Sint16 y) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
        RunFrame();
    }

    int device = -1;
    SDL_Joystick* pad = nullptr;
};

// From the hill selection to the next jump with the pad alone: Start takes the first hill
// (its click starting the wind, as a mouse click does), A starts, takes off and would land,
// the d-pad and the stick lean, B lands in a telemark, A again starts the next jump.
TEST_F(GamepadTest, APadPlaysAWholeTrainingJump) {
    GameState = HillSelection;
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(GameState, TrainingJump);
    wind1 = wind2 = wind3 = 0;  // no drift of the body angle besides the pad's
    EXPECT_EQ(windClicks, 1) << "the click that entered the scene started the wind";
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(jump.runStarted);
    for (int frame = 0; frame < 3000 && (jump.crouchRamping || jump.posZ < -0.6f); ++frame) {
        RunFrame();
    }
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(jump.inFlight) << "the take-off";
    for (int frame = 0; frame < 3000 && jump.takeoffRamping; ++frame) RunFrame();

    const float opened = jump.bodyAngle;
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_GT(jump.bodyAngle, opened) << "the d-pad leans forward";
    const float padded = jump.bodyAngle;
    Stick(8000);  // a stick resting near the middle leans nothing
    EXPECT_FLOAT_EQ(jump.bodyAngle, padded);
    Stick(30000);
    EXPECT_GT(jump.bodyAngle, padded) << "the stick pushed down leans forward";
    const float sticked = jump.bodyAngle;
    Stick(20000);  // still down: the same lean held, not a new one
    EXPECT_FLOAT_EQ(jump.bodyAngle, sticked);
    Stick(0);
    Stick(-30000);
    EXPECT_LT(jump.bodyAngle, sticked) << "and up leans back";
    Stick(0);

    for (int frame = 0; frame < 3000 && jump.posY - jump.groundY > 1.5f; ++frame) RunFrame();
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(jump.telemarkLanding) << "B chose the telemark";
    for (int frame = 0; frame < 3000 && jump.posY > jump.groundY; ++frame) RunFrame();
    RunFrames(60);
    const uint32_t resets = jumpResets;
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(jumpResets, resets + 1) << "one press, one next jump";
}

TEST_F(GamepadTest, StartPicksTheMenusFirstChoiceAndBackIsEscape) {
    const struct {
        int from, to;
    } menus[] = {{Intro, MainMenu},
                 {MainMenu, WorldCupMenu},
                 {TrainingMenu, HillSelection},
                 {WorldCupResults, MainMenu}};
    for (const auto& menu : menus) {
        GameState = menu.from;
        Press(SDL_CONTROLLER_BUTTON_START);
        EXPECT_EQ(GameState, menu.to) << "from " << menu.from;
    }
    mouseX = 3;
    mouseY = 4;
    GameState = MainMenu;
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(mouseX, 3) << "the cursor stays where the mouse left it";
    EXPECT_EQ(mouseY, 4);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    EXPECT_FALSE(RunFrame()) << "Back ends the game as Escape does";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_RELEASED);
    RunFrame();
    EXPECT_EQ(keyDown[27], 0);
}

TEST_F(GamepadTest, PadsPluggedInAndPulledOutWhileTheGameRuns) {
    const int second = Attach();
    ASSERT_GE(second, 0);
    RunFrame();
    EXPECT_EQ(PlatformControllerCount(), 2);
    SDL_JoystickDetachVirtual(second);
    RunFrame();
    EXPECT_EQ(PlatformControllerCount(), 1);

    // The d-pad held leans on; pulled out with it held, the pad leans no more.
    GameState = TrainingJump;
    wind1 = wind2 = wind3 = 0;
    jump.inFlight = true;
    jump.posY = 30;
    jump.groundY = 10;
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    RunFrame();
    const float pressed = jump.bodyAngle;
    EXPECT_GT(pressed, 0);
    SDL_Delay(400);  // held past the repeat's delay
    RunFrame();
    const float leaned = jump.bodyAngle;
    EXPECT_GT(leaned, pressed) << "a held d-pad repeats as a held key does";
    SDL_JoystickDetachVirtual(device);
    RunFrame();
    EXPECT_EQ(PlatformControllerCount(), 0);
    SDL_Delay(400);  // past the repeat's delay
    RunFrame();
    EXPECT_FLOAT_EQ(jump.bodyAngle, leaned);
    device = Attach();
    RunFrame();
    EXPECT_EQ(PlatformControllerCount(), 1);
}

}  // namespace
