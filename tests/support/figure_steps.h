// SPDX-License-Identifier: GPL-3.0-or-later
// The jumper placed and drawn in one go, as a frame of the scene does it: the simulation's
// placing (equipment read, pose advanced, lifts moved on), then the drawing of what it left.
#pragma once

#include <GL/gl.h>

#include "game/jump/jump.h"
#include "game/jumper/jumper.h"

// A figure at the current matrix: placed as the waiting figure is, then drawn.
inline void PlaceAndDrawJumper() {
    FigureView view;
    StepWaitingJumper(&view);
    DrawJumperFigure(view.pose, view.equipment);
}

// The shadow and the figure at (x, y, z) over the ground height.
inline void PlaceAndDrawSimulatedJumper(float x, float y, float z, float groundHeight) {
    SimulatedJumperViews views;
    StepSimulatedJumper(x, y, z, groundHeight, &views);
    DrawSimulatedJumper(views);
}

// One step of the jump and the jumper it leaves, drawn.
inline void StepJumpAndDraw() {
    SimulatedJumperViews views;
    StepJump(&views);
    glPushMatrix();
    DrawSimulatedJumper(views);
    glPopMatrix();
}
