// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide values the shell writes and every subsystem reads.
#include "game/core/core.h"

int GameState = Intro;
int windowWidth = 0, windowHeight = 0;
uint8_t keyDown[256] = {};
int mouseX = 0, mouseY = 0;
bool cameraView[9] = {false, true, false, false, false, false, false, false, false};
