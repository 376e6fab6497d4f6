// Application shell: entry point, window, main loop, game states, input and sound.
//
// Owns GameState and the frame dispatch, the window procedure with the key and cursor
// state, the window's size and activity, the sound engine and the game's random numbers.
#pragma once

#include <cstdint>

#include "platform/events.h"
#include "platform/sound.h"

// --- Game states --------------------------------------------------------------------------

enum GameStateValue : int {
    Intro = 0,
    MainMenu = 1,
    WorldCupMenu = 2,
    WorldCupJump = 21,
    WorldCupResults = 211,
    WorldCupCompetitors = 23,
    OnlineMode = 3,
    TrainingJump = 99,
    TrainingMenu = 4,
    HillSelection = 41,
    EquipmentEditor = 42,
    Options = 5,
};

// The screen drawn each frame; starts at Intro and never returns to it.
extern int GameState;

// Called by the main loop once per frame while the window is active, before the swap.
bool DrawFrame();

// The left-click dispatch of the menus, run before the jump controls see the same click.
void HandleMenuClick();

// '0' or Q: leaves a jump scene for its menu with every sound stopped.
void HandleAbortKey();

// --- Window and main loop -----------------------------------------------------------------

extern bool fullscreenMode;            // full screen with a changed display mode
extern bool appActive;                 // frames are drawn only while set (cleared while minimised)
extern int windowWidth, windowHeight;  // client size last passed to ResizeViewport

// Creates the window and its OpenGL context and runs InitRenderer; shows the failing
// step's message and returns false when any step fails.
bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Tears the window down in reverse order; safe on a half-built window.
void DestroyGameWindow();

// Called at creation and on every size message.
void ResizeViewport(int width, int height);

// Takes messages without waiting and draws a frame whenever the queue is empty and the
// window is active, until the quit message (its exit code), Escape (0) or, when frameLimit
// is above 0, the end of that many frames (0).
int RunMainLoop();

// Frames the main loop draws before it ends by itself; 0 (the default) for no limit. Set
// only by the game's "--frames N" option, so a packaged game can be started and checked
// without a player.
extern int frameLimit;

// The game's command line: "--frames N" (N from 1 up) and "--replay FILE", each at most
// once, in any order. False, with a usage text on standard error and nothing taken, for
// anything else.
bool ReadCommandLine(int argc, const char* const* argv);

// The whole program after the static start-up: window, main loop, teardown. Returns the
// exit code (the quit message's parameter).
int WinMain();

// Sets the start-up values that precede the window: sound engine, jumper start, GameState.
void InitProgramState();

// --- Input ----------------------------------------------------------------------------------

extern uint8_t keyDown[256];  // 1 while key or character code n is held; 27 ends the loop
extern int mouseX, mouseY;    // cursor in client pixels from the last mouse move
extern bool cameraView[9];    // views 1..8, exactly one set (index 0 unused)

// Every window message the game reacts to comes through here.
intptr_t WindowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam);

// --- Sound ------------------------------------------------------------------------------------

extern SoundEngine* soundEngine;

void PlaySoundFile(const char* file, bool looped);
void StopSound(const char* file);
void StopAllSounds();
void ReleaseSoundEngine();

// --- Random numbers ---------------------------------------------------------------------------

// One generator over 0..32767 for the wind, the marks, the flags and the menu backgrounds.
int GameRandom();
void SeedGameRandom(unsigned seed);

// The generator's whole state: SeedGameRandom(GameRandomState()) later repeats the same
// numbers from here on (a replay puts the real game's draws back this way).
uint32_t GameRandomState();

// Seeds from the clock, unless a fixed seed was asked for (tests, scripted runs).
void SeedGameRandomFromClock();
extern bool useFixedRandomSeed;
extern unsigned fixedRandomSeed;
