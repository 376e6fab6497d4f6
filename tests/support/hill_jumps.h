// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted training jumps on any hill, flown through the real controls and frames with no
// picture, in calm air at the shipped speed (0.5).
#pragma once

#include "game/jump/jump.h"

enum class JumpStyle {
    Perfect,  // take-off in the last step before the edge, leaned fully forward, landing
              // chosen in the last step before the snow
    Good,     // the same, with the landing chosen once 2 m above the snow
    SitsUp,   // the same take-off, the body leaned back in the air, landing as Good
};

struct HillJump {
    float takeoffZ = 0;
    float landingZ = 0;  // where the jumper first touched the snow
    float measured = 0;  // along the profile, in half metres
    bool fell = false;
};

// Needs the test window (GameWindowTest); puts the game back to its start afterwards, on the
// built-in hill.
HillJump FlyScriptedJump(const HillEntry& hill, JumpStyle style);
