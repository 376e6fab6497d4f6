// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/harness/input.h"

#include "game/shell/shell.h"
#include "platform/window.h"

// Feeds the game input by calling its window procedure directly, so each message has been handled
// by the time the sender returns. Clicks carry the position held in mouseX and mouseY, so a move
// has to come before a click elsewhere. RunFrame then lets the game advance.
void SendMouseMove(int x, int y) {
    WindowProcedure(WM_MOUSEMOVE, 0, MakeLongParam(x, y));
}

void SendRelativeMotion(int dx, int dy) {
    WindowProcedure(WM_INPUT, 0,
                    MakeLongParam(static_cast<unsigned>(dx), static_cast<unsigned>(dy)));
}

// Windows puts the cursor position into the click too; the game reads the last move instead.
void SendLeftClick() {
    WindowProcedure(WM_LBUTTONDOWN, 1, MakeLongParam(mouseX, mouseY));
}

void SendRightClick() {
    WindowProcedure(WM_RBUTTONDOWN, 2, MakeLongParam(mouseX, mouseY));
}

void SendChar(char c) {
    WindowProcedure(WM_CHAR, static_cast<unsigned char>(c), 1);
}

void SendKeyDown(unsigned virtualKey) {
    WindowProcedure(WM_KEYDOWN, virtualKey, 1);
}

void SendKeyUp(unsigned virtualKey) {
    WindowProcedure(WM_KEYUP, virtualKey, 1);
}

bool framesDrawn = true;

bool RunFrame() {
    int exitCode = 0;
    const MainLoopPass pass =
        framesDrawn ? RunMainLoopPass(exitCode) : RunMainLoopPassWithoutPicture(exitCode);
    return pass != MainLoopPass::Ended;
}

bool RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Stops at the first frame that reports the end, so fewer than count may have run; a count
        // of zero or less runs none and gives true.
        if (!RunFrame()) return false;
    }
    return true;
}
