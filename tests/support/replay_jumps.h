// SPDX-License-Identifier: GPL-3.0-or-later
// Whole jumps flown through the real menus, controls and frames, for the replay tests.
#pragma once

#include <functional>
#include <string>

#include "game/replay/replay.h"

// From the intro to the first frame of a training jump or a World Cup jump.
void EnterTraining();
void EnterWorldCup();

// Runs frames until done() holds; false when it never did within limit frames.
bool RunFramesUntil(const std::function<bool()>& done, int limit = 20000);

// Wind and start clicks, a take-off near the edge, the mouse in flight, a landing (telemark or
// two-footed), the ground, and frames until the marks have stopped rolling.
void FlyAndLand(bool telemark);

// Every value of a snapshot as text, one per line: readable when two of them differ.
std::string DescribeSnapshot(const JumpSnapshot& snapshot);
