// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' own jumps: a whole jump through the recorder with the simulation alone, as a
// player's (the wind and start clicks, the take-off near the edge, a lean forward, a telemark
// chosen low over the snow, the marks settled), kept as a replay file in replays/ of the
// working folder and read back.
#pragma once

#include "game/replay/replay.h"

struct ScriptedJump {
    bool worldCup = false;
    float speed = 0.5f;
    bool setUpperWind = false;  // otherwise the wind is where the last reset left it
    float upperWind = 0;        // tenths of m/s
};

// Ends the program with a message when the jump cannot be kept.
ReplayFile JumpAndKeep(const ScriptedJump& script);
