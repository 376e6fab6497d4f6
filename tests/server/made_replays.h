// SPDX-License-Identifier: GPL-3.0-or-later
// Kept replays of real jumps, flown through the game's own menus and controls in the test
// window, for submitting to a server.
#pragma once

#include <string>
#include <vector>

struct MadeJump {
    std::string text;  // the kept replay
    int distance = 0;
    float points = 0;
};

// A training or World Cup jump at the given game speed; wind is the upper section's wind in
// tenths of m/s (the others calm), which moves the distance.
MadeJump MakeJump(bool worldCup, float speed, float wind, bool telemark);

// A few jumps of distinct distances on one board (training, speed 0.5), made once per program
// and kept: [0] is the longest.
const std::vector<MadeJump>& TrainingJumps();

// The replay with one thing changed and its checksum made right again: what a cheat sends.
std::string EditedReplay(const std::string& text, int addMetres);
std::string ReplayOfOtherHill(const std::string& text);
std::string ReplayAtSpeed(const std::string& text, float speed);
