// SPDX-License-Identifier: GPL-3.0-or-later
// The window procedure: key state, cursor, camera keys, and the routing of clicks and mouse
// moves to the menus and the jump controls; the mouse captured while a jump runs, and the
// game controller's messages.
#include <algorithm>

#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/online/online.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "platform/events.h"

namespace {

constexpr int kMouseYLimit = 1800;

// Keys gone down since the main loop last looked: a key pressed and released between two
// frames still counts once.
uint8_t keyPressedSinceLook[256] = {};

// Whether the window has the keyboard focus (WM_ACTIVATE's low word); appActive follows only
// minimising.
bool windowFocused = true;

// Codes come from outside; only the 256 entries of the table are ever written.
void SetKeyState(uintptr_t code, uint8_t held) {
    if (code >= sizeof keyDown) return;
    keyDown[code] = held;
    if (held) keyPressedSinceLook[code] = 1;
}

void SelectCameraView(int view) {
    if (cameraView[view]) return;
    for (bool& flag : cameraView) flag = false;
    cameraView[view] = true;
}

void HandleCharacter(uintptr_t code) {
    uintptr_t upper = code;
    if (upper >= 'a' && upper <= 'z') upper -= 'a' - 'A';
    if (upper == '0' || upper == 'Q') {
        if (!EndReplayForAbort()) HandleAbortKey();
    } else if (upper >= '1' && upper <= '8') {
        SelectCameraView(static_cast<int>(upper - '0'));
        NoteViewKey(static_cast<int>(upper - '0'));
    } else if (upper == 'R' || upper == 'S' || upper == 'G') {
        HandleReplayKey(static_cast<char>(upper));
    }
}

// During a computer's jump the player's mouse steers nothing and a click skips the jump;
// the computer's own messages come through here as well, flagged.
bool PlayerWatchesComputer() {
    return !computerInputSending && ComputerJumpsNow();
}

void TrackCursor(intptr_t lParam) {
    const int previousY = mouseY;
    mouseX = static_cast<int>(LowWord(static_cast<uintptr_t>(lParam)));
    mouseY = static_cast<int>(HighWord(static_cast<uintptr_t>(lParam)));
    if (mouseY > kMouseYLimit) mouseY = kMouseYLimit;
    if (!PlayerWatchesComputer()) PassMouseMove(mouseY - previousY);
}

// Captured, the mouse reports motion, not positions. The lean takes the motion as it comes,
// so a move goes on leaning where the pointer would have left the window; the cursor walks
// with it inside the window, where the pointer shows again when it is let go.
void TrackRelativeMotion(intptr_t lParam) {
    const int dx = SignedLowWord(lParam), dy = SignedHighWord(lParam);
    const int bottom = windowHeight > 0 ? windowHeight - 1 : 0;
    mouseX = std::clamp(mouseX + dx, 0, windowWidth > 0 ? windowWidth - 1 : 0);
    mouseY = std::min(std::clamp(mouseY + dy, 0, bottom), kMouseYLimit);
    if (!PlayerWatchesComputer()) PassMouseMove(dy);
}

constexpr uintptr_t kSpaceKey = 32, kEnterKey = 13, kShiftKey = 16, kEscapeKey = 27;

// The player's click ends a replay and does nothing else; the computer's never does.
bool ClickEndsReplay() {
    return !computerInputSending && EndReplayByPlayer();
}

// Escape during a replay ends the replay, not the game: the key stays unheld for the main
// loop until it is released (its repeats and its character included).
bool escapeEndedReplay = false;
bool EscapeTakenByReplay(uintptr_t code) {
    if (code != kEscapeKey) return false;
    if (EndReplayByPlayer()) escapeEndedReplay = true;
    return escapeEndedReplay;
}
constexpr uintptr_t kUpKey = 38, kDownKey = 40;

void LeftButtonDown() {
    if (ClickEndsReplay()) return;
    if (PlayerWatchesComputer()) {
        computerSkipRequested = true;
        return;
    }
    HandleMenuClick();
    PassLeftClick();
}

void RightButtonDown() {
    if (ClickEndsReplay()) return;
    if (PlayerWatchesComputer()) {
        computerSkipRequested = true;
        return;
    }
    if (GameState == OnlineCompetitors) OnlineCompetitorsClick(true);
    PassRightClick();
}

// With the keys switch on the game plays without a mouse: Space clicks left, Shift or Enter
// right (a held key clicks once), the arrows up and down lean as the mouse would (held, they
// repeat).
void HandleControlKey(uintptr_t code, bool repeated) {
    if (!gameOptions.keyControls) return;
    if ((code == kSpaceKey) && !repeated) LeftButtonDown();
    if ((code == kEnterKey || code == kShiftKey) && !repeated) RightButtonDown();
    if ((code == kUpKey || code == kDownKey) && !PlayerWatchesComputer()) {
        PassMouseMove(code == kDownKey ? 1 : -1);
    }
}

// The controller leans as the arrow keys do (with or without the keys switch: a pad has no
// other way to lean) and Start picks the menu's first choice.
void HandlePad(uintptr_t input) {
    if (input == kPadStart) {
        PressFirstMenuChoice();
    } else if ((input == kPadLeanUp || input == kPadLeanDown) && !PlayerWatchesComputer()) {
        PassMouseMove(input == kPadLeanDown ? 1 : -1);
    }
}

void KeyDown(uintptr_t code) {
    if (EscapeTakenByReplay(code)) return;
    const bool repeated = code < sizeof keyDown && keyDown[code] != 0;
    SetKeyState(code, 1);
    HandleControlKey(code, repeated);
}

}  // namespace

intptr_t WindowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_SIZE:
            ResizeViewport(static_cast<int>(LowWord(static_cast<uintptr_t>(lParam))),
                           static_cast<int>(HighWord(static_cast<uintptr_t>(lParam))));
            return 0;
        case WM_ACTIVATE:
            appActive = HighWord(wParam) == 0;
            windowFocused = LowWord(wParam) != 0;
            return 0;
        case WM_KEYDOWN:
            KeyDown(wParam);
            return 0;
        case WM_KEYUP:
            if (wParam == kEscapeKey) escapeEndedReplay = false;
            SetKeyState(wParam, 0);
            return 0;
        case WM_CHAR:
            if (TextEntryTakesCharacter(wParam)) return 0;  // a name or address being typed
            if (EscapeTakenByReplay(wParam)) return 0;
            HandleCharacter(wParam);
            SetKeyState(wParam, 1);
            return 0;
        case WM_SYSCOMMAND:
            // Screen saver and monitor power-off never start while the game runs.
            if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) return 0;
            return DefaultWindowProcedure(message, wParam, lParam);
        case WM_MOUSEMOVE:
            TrackCursor(lParam);
            return 0;
        case WM_INPUT:
            TrackRelativeMotion(lParam);
            return 0;
        case WM_GAMEPAD:
            HandlePad(wParam);
            return 0;
        case WM_LBUTTONDOWN:
            LeftButtonDown();
            return DefaultWindowProcedure(message, wParam, lParam);
        case WM_MOUSEWHEEL:
            // A notch away from the user scrolls the table back towards its first rows.
            ScrollTables(-static_cast<int16_t>(HighWord(wParam)) / 120);
            ScrollSeasonTables(-static_cast<int16_t>(HighWord(wParam)) / 120);
            ScrollOnlineBoard(-static_cast<int16_t>(HighWord(wParam)) / 120);
            ScrollReplayList(-static_cast<int16_t>(HighWord(wParam)) / 120);
            return 0;
        case WM_RBUTTONDOWN:
            RightButtonDown();
            return DefaultWindowProcedure(message, wParam, lParam);
        default:
            return DefaultWindowProcedure(message, wParam, lParam);
    }
}

bool KeyPressedSinceLastLook(int code) {
    if (code < 0 || code >= static_cast<int>(sizeof keyDown)) return false;
    const bool pressed = keyDown[code] != 0 || keyPressedSinceLook[code] != 0;
    keyPressedSinceLook[code] = 0;
    return pressed;
}

void ForgetKeyPresses() {
    for (uint8_t& pressed : keyPressedSinceLook) pressed = 0;
    windowFocused = true;
}

// Captured only while the player flies: a jump scene of his own (a replay steers itself),
// the window focused and not minimised, Escape not on its way.
bool MouseCaptureWanted() {
    const bool jumpScene = GameState == TrainingJump || GameState == WorldCupJump;
    const bool escaping = keyDown[27] != 0 || keyPressedSinceLook[27] != 0;
    return gameOptions.mouseCaptured && jumpScene && !ReplayRunning() && windowFocused &&
           appActive && !escaping;
}

void UpdateMouseCapture() {
    const bool wanted = MouseCaptureWanted();
    if (wanted != PlatformMouseCaptured()) PlatformCaptureMouse(wanted);
}
