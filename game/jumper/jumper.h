// SPDX-License-Identifier: GPL-3.0-or-later
// Jumper model: the articulated figure in its equipment colours, drawn in the pose the
// simulation left (game/jump/ owns the pose animation, the fall detection, the marks and the
// equipment files), and the jumper of the jump scene: its shadow, the figure placed where
// the step put it, the waiting figure at the top and the see-through ghost.
#pragma once

#include "game/jump/jump.h"

// The figure in the given pose and equipment (helmet, sleeves, gloves, trousers, boots,
// skis) at the current matrix; nothing advances and no file is read.
void DrawJumperFigure(const JumpState& pose, const int (&equipment)[6]);

// Set while the figure goes into a picture nobody sees: every state is set as usual, only
// the spheres and cylinders are not sent. The skis are, and they set the normal and texture
// coordinate the figure leaves current.
extern bool figureUnseen;

// The figure every part lit and see-through at the given alpha: the ghost of a recorded
// jump.
void DrawSeeThroughFigure(const JumpState& pose, const int (&equipment)[6], float alpha);

// The jump scene's jumper after a step: the shadow and the figure as the step placed them.
void DrawSimulatedJumper(const SimulatedJumperViews& views);

// The figure standing at the top of the in-run before the run starts.
void DrawWaitingJumper(const FigureView& view);

// The ghost beside the player: waiting at the top or flying as its state says.
void DrawGhostFigure(const JumpState& state, bool waiting, const int (&equipment)[6]);
