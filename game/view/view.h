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

// Every picture the last frame step took, in order.
void DrawJumpScenePictures();

// Multiplies the picture's camera view, looking at the jumper it shows, onto the current
// matrix.
void LookThroughCamera(const JumpScenePicture& picture);
