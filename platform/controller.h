// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the platform: the game controllers' SDL events become the window messages
// events.h lists (A and B the two clicks, Back the Escape key, Start and the lean as
// WM_GAMEPAD); the public side is in events.h.
#pragma once

#include <SDL2/SDL.h>

// Called by the event translation for every SDL event it has no use for itself.
void QueueControllerEvent(const SDL_Event& event);

// Called whenever fresh SDL events have been taken: a lean held on the stick or the d-pad
// repeats, as a held arrow key does.
void QueueControllerRepeats();
