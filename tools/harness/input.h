// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real game without a person: window messages straight into the window
// procedure, and frames run exactly as the main loop runs them.
#pragma once

void SendMouseMove(int x, int y);
// The motion of a captured mouse (WM_INPUT), as the platform reports it in relative mode.
void SendRelativeMotion(int dx, int dy);
void SendLeftClick();
void SendRightClick();
void SendChar(char c);
void SendKeyDown(unsigned virtualKey);
void SendKeyUp(unsigned virtualKey);

// One pass of the game's own main loop (RunMainLoopPass): the queued messages go through
// the window procedure, then, if the window is active and Escape is not held, DrawFrame and
// the swap. False once the game would have ended (the quit message, or Escape held while
// active); nothing is drawn then.
bool RunFrame();

// Cleared by tests that look only at the state: RunFrame then runs the main loop's pass
// without the jump scene's picture (RunMainLoopPassWithoutPicture), which changes the state
// exactly as a drawn frame does.
extern bool framesDrawn;
bool RunFrames(int count);
