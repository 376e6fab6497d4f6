// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/events.h"

#include <SDL2/SDL.h>

#include <deque>

#include "platform/controller.h"
#include "platform/window.h"

namespace {

// Everything the game reads as input passes through this one queue, in arrival order.
// PeekWindowMessage takes from the front and, once it is empty, has QueueSdlEvent turn SDL's
// waiting events into messages at the back. Controllers and PostQuitMessage append here too, so a
// quit or a pad's click keeps its place among the keys and mouse moves.
std::deque<WindowMessage> queuedMessages;
WindowProcedureFn windowProcedure = nullptr;
// Chooses how QueueSdlEvent reads mouse motion: relative steps as WM_INPUT while set, positions as
// WM_MOUSEMOVE otherwise.
bool mouseCaptured = false;

void Queue(unsigned message, uintptr_t wParam, intptr_t lParam) {
    queuedMessages.push_back({message, wParam, lParam});
}

// The mouse in the picture's pixels, where a scaled picture lies elsewhere in the window.
intptr_t PicturePosition(int x, int y) {
    PlatformMouseToPicture(x, y);
    return MakeLongParam(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// Windows keeps at most one mouse move waiting: a newer position overwrites the one still
// queued, so a fast mouse reaches the game as about one move a frame. A move queued before
// a click or a key stays, so the click still acts where the cursor was when it came.
void QueueMouseMove(int x, int y) {
    const intptr_t position = MakeLongParam(static_cast<unsigned>(x), static_cast<unsigned>(y));
    // Only the newest message may be overwritten. With a move, a click and another move, the
    // second move finds the click at the back and is queued after it.
    if (!queuedMessages.empty() && queuedMessages.back().message == WM_MOUSEMOVE) {
        queuedMessages.back().lParam = position;
        return;
    }
    Queue(WM_MOUSEMOVE, 0, position);
}

// Relative motion waiting is added to, as the position of a waiting move is overwritten, so
// a frame's motion reaches the game as one move either way and leans the body alike.
void QueueRelativeMotion(int dx, int dy) {
    if (!queuedMessages.empty() && queuedMessages.back().message == WM_INPUT) {
        const intptr_t waiting = queuedMessages.back().lParam;
        dx += SignedLowWord(waiting);
        dy += SignedHighWord(waiting);
        // The waiting message is taken out and queued again with the sum, so it ends up at the
        // back where it was.
        queuedMessages.pop_back();
    }
    constexpr int kWord = 32767;
    // Each sum must fit a signed 16-bit half of lParam, or a fast motion would wrap and change
    // direction: 30000 waiting plus 5000 new gives 35000, held at 32767.
    dx = dx < -kWord ? -kWord : dx > kWord ? kWord : dx;
    dy = dy < -kWord ? -kWord : dy > kWord ? kWord : dy;
    Queue(WM_INPUT, 0, MakeLongParam(static_cast<unsigned>(dx), static_cast<unsigned>(dy)));
}

// Windows virtual-key number for an SDL key, 0 for keys the game has no use for.
unsigned VirtualKeyFor(SDL_Keycode key) {
    // SDL's key codes for letters are lower case while Windows numbers them by the capital, so
    // SDLK_c becomes 'A' + 2, or 67, whether or not Shift is held.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<unsigned>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + static_cast<unsigned>(key - SDLK_F1);
    // SDL places keypad 0 after keypad 9, outside this run, so it has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<unsigned>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
            return 13;
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        case SDLK_KP_0:
            return 96;
        // The left and right keys of a modifier share one number, so the game cannot tell them
        // apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        default:
            return 0;
    }
}

// Keys that Windows also reports as a character, which SDL's text input leaves out.
unsigned ControlCharacterFor(SDL_Keycode key) {
    // Space and the printable keys give 0 here because SDL_TEXTINPUT already brings their
    // characters; listing them would type each one twice.
    switch (key) {
        case SDLK_ESCAPE:
            return 27;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        default:
            return 0;
    }
}

// Typed text arrives as UTF-8; each code point becomes one character message.
void QueueText(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes) {
        unsigned codePoint = *bytes++;
        int continuation = codePoint >= 0xF0   ? 3
                           : codePoint >= 0xE0 ? 2
                           : codePoint >= 0xC0 ? 1
                                               : 0;
        // Strips the length marker from the lead byte, keeping five, four or three bits for one,
        // two or three continuation bytes. For the bytes C3 A9, C3 leaves 3, and 3 shifted by six
        // with 29 hex added gives E9, the letter é.
        if (continuation) codePoint &= 0x3Fu >> continuation;
        // Stops at the first byte that is not a continuation, the closing zero included, so a
        // sequence cut short never reads past the text's end.
        for (; continuation > 0 && (*bytes & 0xC0) == 0x80; --continuation) {
            codePoint = (codePoint << 6) | (*bytes++ & 0x3Fu);
        }
        Queue(WM_CHAR, codePoint, 1);
    }
}

void QueueActivation(SDL_Window* window, bool active) {
    const bool minimised = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
    // The low word says whether the window is active and the high word whether it is minimised. A
    // window SDL no longer finds counts as not minimised.
    Queue(WM_ACTIVATE, (minimised ? SIZE_MINIMIZED_FLAG << 16 : 0) | (active ? 1 : 0), 0);
}

void QueueWindowEvent(const SDL_WindowEvent& event) {
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Queue(WM_SIZE, 0, MakeLongParam(event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Queue(WM_ACTIVATE, SIZE_MINIMIZED_FLAG << 16, 0);
            break;
        // One restore can raise several of these events, so the window procedure may get
        // activations in a row without a deactivation between them.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            QueueActivation(window, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            QueueActivation(window, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Queue(WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

void QueueSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Queue(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            QueueWindowEvent(event.window);
            break;
        case SDL_KEYDOWN: {
            const unsigned key = VirtualKeyFor(event.key.keysym.sym);
            // The key goes before its character, as on Windows. SDL repeats a held key as further
            // key-down events, so each repeat queues both again.
            if (key) Queue(WM_KEYDOWN, key, 1);
            if (unsigned character = ControlCharacterFor(event.key.keysym.sym)) {
                Queue(WM_CHAR, character, 1);
            }
            break;
        }
        case SDL_KEYUP:
            if (unsigned key = VirtualKeyFor(event.key.keysym.sym)) Queue(WM_KEYUP, key, 1);
            break;
        case SDL_TEXTINPUT:
            QueueText(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            // Captured motion leans by its sign alone, so it needs no mapping to the picture.
            if (mouseCaptured) {
                QueueRelativeMotion(event.motion.xrel, event.motion.yrel);
                break;
            }
            int x = event.motion.x, y = event.motion.y;
            PlatformMouseToPicture(x, y);
            QueueMouseMove(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Queue(WM_LBUTTONDOWN, 1, PicturePosition(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                Queue(WM_RBUTTONDOWN, 2, PicturePosition(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            const auto delta =
                static_cast<uint16_t>(static_cast<int16_t>(event.wheel.y * 120 * sign));
            Queue(WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, 0);
            break;
        }
        default:
            QueueControllerEvent(event);
            break;
    }
}

}  // namespace

void PlatformSetWindowProcedure(WindowProcedureFn procedure) {
    windowProcedure = procedure;
}

bool PeekWindowMessage(WindowMessage& message) {
    // SDL is asked only when nothing waits, so a batch is handed out whole before newer events are
    // translated, and moves merge within a batch.
    if (queuedMessages.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) QueueSdlEvent(event);
        // Runs after the whole batch, so a stick or d-pad released in it has stopped leaning
        // before a repeat could be posted.
        QueueControllerRepeats();
    }
    if (queuedMessages.empty()) return false;
    message = queuedMessages.front();
    queuedMessages.pop_front();
    return true;
}

intptr_t DispatchWindowMessage(const WindowMessage& message) {
    if (!windowProcedure)
        return DefaultWindowProcedure(message.message, message.wParam, message.lParam);
    return windowProcedure(message.message, message.wParam, message.lParam);
}

intptr_t DefaultWindowProcedure(unsigned message, uintptr_t, intptr_t) {
    // Closing takes two steps: WM_CLOSE reaches the procedure first, and only this default answer
    // queues the WM_QUIT.
    if (message == WM_CLOSE) PostQuitMessage(0);
    return 0;
}

void PostQuitMessage(int exitCode) {
    Queue(WM_QUIT, static_cast<uintptr_t>(exitCode), 0);
}

void PostWindowMessage(const WindowMessage& message) {
    // Appended as it is, without the merging that SDL's mouse motion gets.
    queuedMessages.push_back(message);
}

void ClearWindowMessages() {
    // Both stores are emptied, as events still in SDL's queue would otherwise become messages at
    // the next peek. A waiting WM_QUIT is dropped as well.
    queuedMessages.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void PlatformCaptureMouse(bool captured) {
    // The flag is kept even before SDL's video starts; only the switch to relative mode needs it
    // running.
    mouseCaptured = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

bool PlatformMouseCaptured() {
    return mouseCaptured;
}
