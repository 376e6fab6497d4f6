// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide services: the ground floor every subsystem stands on.
//
// Owns the game state value, the input state the window procedure keeps (keys, cursor,
// camera view), the window's client size, the sound operations over the installed engine
// and the game's one random generator. Includes nothing of the game above it: the shell on
// top sets these, the subsystems read and call them.
#pragma once

#include <cstdint>

#include "platform/sound.h"

// --- Game states --------------------------------------------------------------------------

enum GameStateValue : int {
    Intro = 0,
    MainMenu = 1,
    WorldCupMenu = 2,
    WorldCupJump = 21,
    WorldCupResults = 211,
    WorldCupCompetitors = 23,
    SeasonMenu = 24,      // the World Cup season's standings and its next competition
    SeasonResults = 212,  // the standings of the season's competition just jumped
    OnlineMode = 3,
    OnlineCompetitors = 31,  // the online board of the hill (an addition of the online mode)
    TrainingJump = 99,
    TrainingMenu = 4,
    HillSelection = 41,
    EquipmentEditor = 42,
    ReplayList = 43,  // the kept replays, reached from the hill selection
    Options = 5,
};

// The screen drawn each frame; starts at Intro and never returns to it.
extern int GameState;

// --- Window size and input state (written by the shell's window procedure) -----------------

extern int windowWidth, windowHeight;  // client size last passed to ResizeViewport
extern uint8_t keyDown[256];           // 1 while key or character code n is held; 27 ends the loop
extern int mouseX, mouseY;             // cursor in client pixels from the last mouse move
extern bool cameraView[9];             // views 1..8, exactly one set (index 0 unused)

// --- Sound ------------------------------------------------------------------------------------

extern SoundEngine* soundEngine;

// An engine that plays nothing: for jumps flown again with no picture and no sound.
extern SoundEngine silentSoundEngine;

void PlaySoundFile(const char* file, bool looped);
void StopSound(const char* file);
void StopAllSounds();
void ReleaseSoundEngine();
// The player's three levels, each 0 to levelSteps: the title music; the start, take-off and
// landing; the wind and in-run loops. Taken at once, sounds already playing included.
void ApplySoundVolumes(int music, int effects, int loops, int levelSteps);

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
