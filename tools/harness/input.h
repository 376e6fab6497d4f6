// Drives the real game without a person: window messages straight into the window
// procedure, and frames run exactly as the main loop runs them.
#pragma once

void SendMouseMove(int x, int y);
void SendLeftClick();
void SendRightClick();
void SendChar(char c);
void SendKeyDown(unsigned virtualKey);
void SendKeyUp(unsigned virtualKey);

// One pass of the main loop with an empty queue: DrawFrame, then the swap.
void RunFrame();
void RunFrames(int count);
