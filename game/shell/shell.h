// SPDX-License-Identifier: GPL-3.0-or-later
// Application shell: the top floor, the only code that knows every screen.
//
// Owns the entry point, the window and its main loop, the window procedure that routes
// messages to the menus and the jump controls, the frame dispatch and the menu hit table.
// Nothing inside game/ includes it; the program-wide services it sets (game state, input
// state, sound, random numbers) live on the floor below, in game/core/core.h.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/core.h"
#include "game/settings/game_options.h"
#include "platform/events.h"

// --- Frame dispatch ------------------------------------------------------------------------

// Called by the main loop once per frame while the window is active, before the swap.
bool DrawFrame();

// The left-click dispatch of the menus, run before the jump controls see the same click.
void HandleMenuClick();

// A kept replay that played to its end elsewhere than its file says tells the player so.
void ShowReplayVerdict();

// '0' or Q: leaves a jump scene for its menu with every sound stopped.
void HandleAbortKey();

// --- Window and main loop -----------------------------------------------------------------

extern bool fullscreenMode;  // full screen with a changed display mode
extern bool appActive;       // frames are drawn only while set (cleared while minimised)
// The window the next CreateGameWindow makes: full screen at the mode of its size (as the
// game first did, and whenever fullscreen is not asked a fixed window of that size), full
// screen at the desktop's size, or a resizable window; the last two fit the picture of that
// size into the window. WinMain takes it from the options file.
extern DisplayChoice displayChoice;
// The size a resizable window opens at, 0 x 0 for the picture's own (benchmarks ask more).
extern int resizableWindowWidth, resizableWindowHeight;

// Connects the subsystems, creates the window and its OpenGL context, runs InitRenderer and
// starts the world; shows the failing step's message and returns false when any step fails.
bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreen);

// The hooks through which lower floors reach the shell's doings: the menus start over at
// every jump reset, the computer opponents' messages go through the window procedure.
void ConnectSubsystems();

// What the game draws at random and builds once the textures are in, in this order: the
// random seed, the menu backgrounds, the wind, the flags after the landing, the terrain.
void StartTheWorld();

// Tears the window down in reverse order; safe on a half-built window.
void DestroyGameWindow();

// Called at creation and on every size message.
void ResizeViewport(int width, int height);

// The main loop in pieces, so the test harness runs exactly the loop players run.
//
// Hands every queued message to the window procedure without waiting; false (and the quit
// message's exit code) once the quit message comes.
bool DispatchPendingMessages(int& exitCode);

// Escape held ends the game with exit code 0. Tested only while the window is active.
bool EscapeEndsGame();

// DrawFrame, then the swap (which waits for the frame limiter's tick).
void DrawAndPresentFrame();

// One pass of the loop: the pending messages, then a frame if the window is active and
// Escape is not held. Ended carries the exit code; Inactive means nothing was drawn.
enum class MainLoopPass { Drew, Inactive, Ended };
MainLoopPass RunMainLoopPass(int& exitCode);

// The same pass for tests that look only at the state: a jump scene's frame steps with no
// picture (exactly the state changes of a drawn one); the other screens draw as ever.
MainLoopPass RunMainLoopPassWithoutPicture(int& exitCode);

// Runs passes until one ends the game, idling while the window is inactive; returns the
// exit code (the quit message's parameter, 0 for Escape, or 0 once frameLimit frames have
// been drawn when it is above 0).
int RunMainLoop();

// Frames the main loop draws before it ends by itself; 0 (the default) for no limit. Set
// only by the game's "--frames N" option, so a packaged game can be started and checked
// without a player.
extern int frameLimit;

// The game's command line: "--frames N" (N from 1 up) and "--replay FILE", each at most
// once, in any order. False, with a usage text on standard error and nothing taken, for
// anything else.
bool ReadCommandLine(int argc, const char* const* argv);

// The options above, with --help and --version, which main answers before anything starts.
std::string CommandLineHelp(const char* program);

// The whole program after the static start-up: window, main loop, teardown. Returns the
// exit code (the quit message's parameter).
int WinMain();

// Sets the start-up values that precede the window: sound engine, jumper start, GameState.
void InitProgramState();

// `--replay FILE` from the command line: remembered here and played once the window is
// open. A file that cannot be played gives a message and the normal game.
void RememberCommandLineReplay(const char* path);
void StartCommandLineReplay();

// --- Input ----------------------------------------------------------------------------------

// Every window message the game reacts to comes through here.
intptr_t WindowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam);

// Whether key n is held or went down since the last look; the look forgets the press, so a
// key tapped between two frames counts once. The main loop looks at Escape.
bool KeyPressedSinceLastLook(int code);
// Test fixtures start with no press pending and the window focused.
void ForgetKeyPresses();

// Captures the mouse while a jump scene of the player's own runs (with "Mouse in flight:
// Captured") and lets it go on focus loss, on Escape, in a replay and on every other screen.
// Called by the main loop once the messages between two frames are through.
bool MouseCaptureWanted();
void UpdateMouseCapture();

// The controller's Start: a left click on the first choice of the menu on screen (the
// first button of its column, the first hill in the hill selection, any click on the
// intro); nothing where there is no menu.
void PressFirstMenuChoice();
