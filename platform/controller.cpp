// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers through SDL's game controller API, so every pad SDL knows has the same
// buttons: A and B click, the left stick or the d-pad leans, Start picks the menu's first
// choice, Back is Escape.
#include "platform/controller.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/events.h"

namespace {

std::vector<SDL_GameController*> openControllers;
bool controllersStarted = false;

// The stick leans past half way and stops leaning back under a quarter, so a stick resting
// near the threshold does not flicker.
constexpr int kStickLeans = 16384;
constexpr int kStickRests = 8192;
// A held lean repeats like a held key.
constexpr Uint64 kRepeatDelayMilliseconds = 300;
constexpr Uint64 kRepeatMilliseconds = 40;

struct LeanHold {
    bool padUp = false, padDown = false;  // the d-pad's buttons
    int stick = 0;                        // -1 up, 1 down, 0 at rest
    int leaning = 0;                      // the direction that leans now
    Uint64 nextRepeat = 0;
};
LeanHold lean;

void Post(unsigned message, uintptr_t wParam, intptr_t lParam = 0) {
    PostWindowMessage({message, wParam, lParam});
}

void PostLean(int direction) {
    Post(WM_GAMEPAD, direction > 0 ? kPadLeanDown : kPadLeanUp);
}

// The d-pad and the stick together say where the player leans; a new direction leans at
// once and starts the repeat over.
void UpdateLean() {
    int direction = lean.padDown ? 1 : lean.padUp ? -1 : lean.stick;
    if (lean.padDown && lean.padUp) direction = 0;
    if (direction == lean.leaning) return;
    lean.leaning = direction;
    if (direction == 0) return;
    PostLean(direction);
    lean.nextRepeat = SDL_GetTicks64() + kRepeatDelayMilliseconds;
}

void StickMoved(int value) {
    if (value >= kStickLeans) lean.stick = 1;
    if (value <= -kStickLeans) lean.stick = -1;
    if (value > -kStickRests && value < kStickRests) lean.stick = 0;
    UpdateLean();
}

void ButtonChanged(Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (down) Post(WM_LBUTTONDOWN, 1);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (down) Post(WM_RBUTTONDOWN, 2);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            // The Escape key, down with its character and up again.
            if (down) {
                Post(WM_KEYDOWN, 27, 1);
                Post(WM_CHAR, 27, 1);
            } else {
                Post(WM_KEYUP, 27, 1);
            }
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) Post(WM_GAMEPAD, kPadStart);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            lean.padUp = down;
            UpdateLean();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            lean.padDown = down;
            UpdateLean();
            break;
        default:
            break;
    }
}

void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // SDL reports a controller plugged in before the start once more; keep one handle.
    if (std::find(openControllers.begin(), openControllers.end(), controller) !=
        openControllers.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    openControllers.push_back(controller);
}

// A pad pulled out while a lean is held stops leaning.
void CloseController(SDL_JoystickID instance) {
    for (auto it = openControllers.begin(); it != openControllers.end(); ++it) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(*it);
        if (joystick && SDL_JoystickInstanceID(joystick) != instance) continue;
        SDL_GameControllerClose(*it);
        openControllers.erase(it);
        lean = LeanHold{};
        return;
    }
}

}  // namespace

void QueueControllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ButtonChanged(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickMoved(event.caxis.value);
            break;
        default:
            break;
    }
}

void QueueControllerRepeats() {
    if (lean.leaning == 0) return;
    const Uint64 now = SDL_GetTicks64();
    if (now < lean.nextRepeat) return;
    PostLean(lean.leaning);
    lean.nextRepeat = now + kRepeatMilliseconds;
}

void PlatformStartControllers() {
    if (controllersStarted) return;
    controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void PlatformStopControllers() {
    for (SDL_GameController* controller : openControllers) SDL_GameControllerClose(controller);
    openControllers.clear();
    lean = LeanHold{};
    if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted = false;
}

int PlatformControllerCount() {
    return static_cast<int>(openControllers.size());
}
