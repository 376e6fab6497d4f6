// SPDX-License-Identifier: GPL-3.0-or-later
// Jump HUD: the marks, distance, points and wind figures written over the jump scene, in the
// World Cup the competitor's number and name, the records line and the replay's note, and
// with the hints switch on the guidance line and the jump's feedback. Everything is read from
// the picture the simulation's pass took; nothing here changes the game.
#pragma once

#include "game/jump/jump.h"

void DrawJumpHud(const JumpScenePicture& picture);

// --- Guidance (only while the picture's hints are on) ---------------------------------------

// What the next click does in the phase the picture shows, in the language's words (UTF-8),
// or null when no click acts (the flight after the landing click, the slide after a missed
// take-off) or outside a jump scene.
const char* GuidanceHint(const JumpScenePicture& picture);

// The hints are on and there is a line to show: the overlay then draws the status bar too.
bool GuidanceShown(const JumpScenePicture& picture);

// The line in the status bar, the take-off against the edge with the speed there, the body
// angle in flight, "Jump n/N" in the World Cup and the session's results in training.
void DrawGuidance(const JumpScenePicture& picture);

// --- Records and replays --------------------------------------------------------------------

// "REPLAY" while one runs, the hill's record, a new record, the saved replay's name.
void DrawReplayHud(const JumpScenePicture& picture);

// The note after a jump went up to the online server or was refused.
void DrawOnlineHudNote();
