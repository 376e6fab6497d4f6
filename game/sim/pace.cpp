// SPDX-License-Identifier: GPL-3.0-or-later
// How many frame steps a picture stands for.
#include <cmath>

#include "game/sim/sim.h"

FramePace framePace;

int FrameStepsDue(FramePace& pace, double now) {
    if (!pace.started) {
        pace = FramePace{true, now, 0};
        return 1;
    }
    pace.owed += now - pace.lastPicture;
    pace.lastPicture = now;
    // A picture a hair early still stands for its step: the sleeps of a 60 Hz loop wobble.
    int steps = static_cast<int>(std::floor(pace.owed / kFrameStepMilliseconds + 0.05));
    if (steps < 1) steps = 1;
    if (steps > kMostStepsPerPicture) steps = kMostStepsPerPicture;
    pace.owed -= steps * kFrameStepMilliseconds;
    // What lies beyond four steps is not made up later, and fast pictures earn no credit.
    if (steps == kMostStepsPerPicture && pace.owed > 0) pace.owed = 0;
    if (pace.owed > kFrameStepMilliseconds) pace.owed = kFrameStepMilliseconds;
    if (pace.owed < -kFrameStepMilliseconds) pace.owed = -kFrameStepMilliseconds;
    return steps;
}
