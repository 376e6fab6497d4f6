// SPDX-License-Identifier: GPL-3.0-or-later
// Jump HUD: the marks, distance, points and wind figures written over the jump scene, and in
// the World Cup the competitor's number and name; with the hints switch on, the guidance
// line and the jump's feedback.
#pragma once

#include <vector>

void DrawJumpHud();
void DrawCupJumpHud(int competitor);

// --- Guidance (only while gameOptions.hints is set) ------------------------------------------

// What the next click does in the phase the controls are in, in the language's words (UTF-8),
// or null when no click acts (the flight after the landing click, the slide after a missed
// take-off) or outside a jump scene.
const char* GuidanceHint();

// The hints are on and there is a line to show: the overlay then draws the status bar too.
bool GuidanceShown();

// The line in the status bar, the take-off against the edge with the speed there, the body
// angle in flight, "Jump n/N" in the World Cup and the session's results in training.
void DrawGuidance();

// A training jump's result, kept for the session (the last five).
struct TrainingResult {
    int distance;
    float points;
};
constexpr int kTrainingResultCount = 5;
extern TrainingResult trainingResults[kTrainingResultCount];  // oldest first
extern int trainingResultCount;

// Called by the click that ends a training jump; a jump that never passed the edge is not
// kept.
void RememberTrainingJump();
std::vector<TrainingResult> SessionResultsBestFirst();
