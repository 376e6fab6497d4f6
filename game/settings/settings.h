// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: the three files the settings program writes (game speed, language, detail
// level), read once at start; the game's own options; the game's texts in the player's
// language and the font's letters beyond ASCII they are stored in; and the atomic writer
// every file the game saves goes through.
//
// Plain C++ with no SDL or OpenGL: the simulation, the drawing and the settings program all
// stand on it.
#pragma once

#include "game/settings/atomic_file.h"
#include "game/settings/game_options.h"
#include "game/settings/letters.h"
#include "game/settings/player_file.h"
#include "game/settings/settings_file.h"

extern float speedFactor;  // 0.1, 0.5 or 1.0: every per-frame step is scaled by it
extern float language;     // 1 Polish, 2 English, 3 German, 0 none
extern float detailLevel;  // 1 low, 2 normal, 3 high, 0 none

// A text of the game's own in the three languages, UTF-8.
struct Words {
    const char* polish;
    const char* english;
    const char* german;
};

// The text for the language setting; English also when no language is set, since a screen
// that speaks still needs words.
const char* InLanguage(const Words& words);

// What the player is told when a save failed with this errno (UTF-8, in the language
// setting): "Not saved: the disk is full" or "Not saved: the folder cannot be written".
const char* SaveFailureText(int error);

// Reads the three settings files into the variables above.
void ReadSettings();
