// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own options beyond the three settings files: kept together in one small
// text file, read once at start and written whenever the Options screen or a key changes
// one of them.
//
// The file holds one "name value" pair a line ("hints 1"). Lines it does not know are
// skipped and a missing file or value keeps the default, so older and newer games can share
// a run folder. Plain C++ with no SDL or OpenGL, so the setup program links it too.
#pragma once

inline constexpr const char* kGameOptionsFile = "data/options.zqd";

// How the picture reaches the screen: full screen switched to 1024 x 768 (as the game first
// did), full screen at the desktop's own size, or a window the player can resize. The last
// two scale the 1024 x 768 picture to fit, its shape kept.
enum class DisplayChoice { Fullscreen, Desktop, Window };

// Sound levels run from 0 (silent) to this, the full level the game first played at.
inline constexpr int kFullVolume = 10;

struct GameOptionsRecord {
    bool hints = true;       // the guidance line in the jump scene's status bar
    bool ghost = true;       // the best recorded jump flown beside the player in training
    bool opponents = false;  // World Cup competitors after the first jump by themselves
    bool steadyPace = true;  // a slow machine steps the jump on between pictures
    bool records = true;     // the records in the jump scene and the hill selection
    // The click after a jump waits until its marks are settled, and the standings take the
    // result only then; off, the click counts at once, as the game first did.
    bool settledResults = true;
    // Records, their replays, the ghost and "NEW RECORD" only for the player's own jumps,
    // never for a computer opponent's; off, every jump counts, as the game first did.
    bool ownRecords = true;
    // Computer opponents that pick their start by the wind and fly like a competition's
    // field; off, they jump as they first did.
    bool fieldOpponents = true;
    // Space, Shift or Enter and the arrow keys play the jump as the mouse does.
    bool keyControls = true;
    // The World Cup menu's Hills button opens the season across every hill; off, it does
    // nothing, as the game first had it.
    bool season = true;
    // While a jump runs the mouse is held in the window and its motion leans the body beyond
    // the window's edge; off, the pointer stays free, as the game first had it.
    bool mouseCaptured = true;
    DisplayChoice display = DisplayChoice::Fullscreen;
    int musicVolume = kFullVolume;    // the title music
    int effectsVolume = kFullVolume;  // the start, the take-off and the landing
    int loopsVolume = kFullVolume;    // the wind and the in-run, which loop
};

extern GameOptionsRecord gameOptions;

// Reads kGameOptionsFile (or the given file) into the record; what is missing or
// unreadable keeps the record's defaults.
GameOptionsRecord ReadGameOptions(const char* path = kGameOptionsFile);

// Writes the record through the atomic writer. False, with the old file kept, on failure.
bool WriteGameOptions(const GameOptionsRecord& options, const char* path = kGameOptionsFile);
