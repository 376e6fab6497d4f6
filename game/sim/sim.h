// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation's frame: what one frame of the jump scenes changes, run apart from its
// drawing, so that the game keeps its designed pace where pictures come slowly (several
// frame steps between two pictures), and so that a kept replay can be flown again with no
// window, no picture and no sound to check what its file claims.
//
// The frame step is the frame dispatch's state changes for the jump scenes, in its order:
// the in-run sound stopped past the edge, then the scene's recorded frame (the World Cup's
// roster, skip and two passes, or the training pass), which leaves its pictures in
// jumpScenePictures for the drawing. Nothing here includes OpenGL, GLU or SDL, and nothing
// reads what was drawn.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/jump/jump.h"
#include "game/replay/replay.h"

// --- One frame's state changes ------------------------------------------------------------------

// Every frame, on every screen: the in-run loop stops once the jumper is past the edge.
void StopInrunSoundPastTheEdge();

// The recorded frame of the training scene (GameState 99) and of the World Cup's (21).
void StepTrainingSceneFrame();
void StepWorldCupSceneFrame();

// A whole frame of a jump scene without its picture: what the frame dispatch would change in
// a frame of the present screen. False, and nothing done, on any other screen.
bool StepJumpSceneFrameUndrawn();

// The HUD's scoring of a pass alone (the World Cup's record included) and the whole picture of
// the state it leaves, with neither the orbit, the crowd nor the jump moved on: for the
// drawing's own tests.
JumpScenePicture ScoredStillPicture(JumpSceneVariant variant, int competitor);

// --- The pace ----------------------------------------------------------------------------------

// The designed pace is one frame step every sixtieth of a second. Where pictures come more
// slowly, the loop runs as many frame steps before a picture as the time since the last one
// calls for, never more than four (a slower machine slows the jump rather than skip it),
// and always at least one, so that 60 pictures a second step exactly once each.
constexpr int kMostStepsPerPicture = 4;
constexpr double kFrameStepMilliseconds = 1000.0 / 60;

struct FramePace {
    bool started = false;
    double lastPicture = 0;  // milliseconds of the clock
    double owed = 0;         // time not yet stepped, within one step either way
};
extern FramePace framePace;

// The frame steps due before the picture drawn at now (1..kMostStepsPerPicture).
int FrameStepsDue(FramePace& pace, double now);

// --- Flying a kept replay again ------------------------------------------------------------------

// Where the flight went, step by step: along the hill's axis, the height, the ground under it.
struct FlightPoint {
    float z, y, groundY;
};

// What a kept replay comes to when flown again with the game's own simulation.
struct ReflownJump {
    JumpState end;
    float marks[5] = {};
    int distance = 0;  // whole metres, as the HUD shows them
    float points = 0;  // scored from the marks it ended with, as the records take them
    int32_t frames = 0;
    std::vector<FlightPoint> path;  // after each frame of the jump's run
};

// Plays the replay's recording from its start to its last frame exactly as the game plays a
// kept replay, with no picture and no sound, and puts the real game back afterwards. Then
// compares what it ended in with what the file says: true when they agree bit for bit;
// otherwise false with the first value that differs in problem, as "distance: the file says
// 112 m, the flight 51 m".
bool VerifyReplay(const ReplayFile& replay, ReflownJump& flown, std::string& problem);

// The same from a kept replay's text: a text that is not a replay gives false and the
// reason it cannot be read.
bool VerifyReplayText(const char* text, size_t size, ReplayFile& replay, ReflownJump& flown,
                      std::string& problem);
