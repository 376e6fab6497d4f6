// SPDX-License-Identifier: GPL-3.0-or-later
// The jump scene's pictures: the scene, the jumper, the ghost and the HUD composed from what
// the simulation's passes left in jumpScenePictures. Reads the pictures and changes no state
// of the game.
#pragma once

#include "game/jump/jump.h"

// One picture: projection, camera, surroundings, stands, terrain, sky and hill, the overlay,
// the HUD, the jumper and the ghost. An unseen picture (the World Cup's first of a frame)
// reaches no pixel and leaves the state the seen one would.
void DrawJumpScenePicture(const JumpScenePicture& picture);

// The same without hiding the mouse pointer.
void SendJumpScenePicture(const JumpScenePicture& picture);

// The software renderer builds a program for each combination of state the first time a draw
// uses it, and the figure's shapes are compiled at their first draw: both would stall the
// first frames of the first jump. Drawn once here into an empty scissor box at start-up, the
// jump scene at every detail level with the figure, its shadow and the ghost builds them all
// ahead; every state and matrix is put back as it was and no pixel changes.
void WarmUpJumpSceneDrawing();

// Every picture the last frame step took, in order.
void DrawJumpScenePictures();

// Multiplies the picture's camera view, looking at the jumper it shows, onto the current
// matrix.
void LookThroughCamera(const JumpScenePicture& picture);
