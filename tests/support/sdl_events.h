// SPDX-License-Identifier: GPL-3.0-or-later
// SDL events put on SDL's own queue, as a player's mouse would, for tests that go through the
// platform's translation into window messages.
#pragma once

#include <SDL2/SDL.h>

inline void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

inline void PushLeftPress() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
}
