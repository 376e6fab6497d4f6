// SPDX-License-Identifier: GPL-3.0-or-later
// Window messages: SDL events turned into the messages the game's window procedure expects.
//
// Implemented: size, activate/minimise, key down/up with Windows virtual-key numbers, typed
// characters (with Escape, Enter, Backspace and Tab as control characters, between key down
// and key up as Windows sends them), mouse moves in client pixels (merged while one is still
// queued, as Windows merges them), relative motion while the mouse is captured (summed while
// one is still queued), left and right presses, the mouse wheel (120 a notch, away from the
// user positive, in the high word of wParam), the window manager's close request, the quit
// message, and game controllers (platform/controller.cpp), plugged in and out while the
// game runs.
// Missing: button releases, middle button; the game reads none of them.
#pragma once

#include <cstdint>

// Message numbers and parameters keep their Windows values, so the window procedure reads
// like any Win32 one.
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_INPUT = 0x00FF;  // relative motion: signed dx, dy words in lParam
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
// The game's own message (Windows leaves the range from WM_APP to applications): a game
// controller's lean or Start, wParam one of the PadInput values. The controller's A and B
// arrive as WM_LBUTTONDOWN and WM_RBUTTONDOWN, its Back as the Escape key.
constexpr unsigned WM_GAMEPAD = 0x8000;
enum PadInput : uintptr_t { kPadLeanUp = 1, kPadLeanDown = 2, kPadStart = 3 };

constexpr uintptr_t SC_SCREENSAVE = 0xF140;
constexpr uintptr_t SC_MONITORPOWER = 0xF170;
constexpr uintptr_t SIZE_MINIMIZED_FLAG = 1;  // high word of WM_ACTIVATE's wParam

struct WindowMessage {
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The game's window procedure, handed to PlatformStartVideo.
using WindowProcedureFn = intptr_t (*)(unsigned message, uintptr_t wParam, intptr_t lParam);

// Packs two 16-bit words the way Windows packs coordinates and sizes into lParam.
constexpr intptr_t MakeLongParam(unsigned low, unsigned high) {
    return static_cast<intptr_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned LowWord(uintptr_t value) {
    return static_cast<unsigned>(value & 0xFFFFu);
}
constexpr unsigned HighWord(uintptr_t value) {
    return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}
// The words of WM_INPUT's lParam read as signed motion.
constexpr int SignedLowWord(intptr_t value) {
    return static_cast<int16_t>(LowWord(static_cast<uintptr_t>(value)));
}
constexpr int SignedHighWord(intptr_t value) {
    return static_cast<int16_t>(HighWord(static_cast<uintptr_t>(value)));
}

// Called when the window class is registered: the procedure messages are dispatched to.
void PlatformSetWindowProcedure(WindowProcedureFn procedure);

// Called by the main loop once per pass: takes the next message without waiting, pulling
// fresh SDL events when the queue is empty. Returns false when there is none.
bool PeekWindowMessage(WindowMessage& message);

// Called by the main loop for every message that is not WM_QUIT: hands it to the registered
// window procedure and returns its result.
intptr_t DispatchWindowMessage(const WindowMessage& message);

// What a window procedure falls back on for messages it does not handle itself. The close
// request posts the quit message with exit code 0, as the game's Exit button does.
intptr_t DefaultWindowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam);

// Queues WM_QUIT with this exit code; the main loop leaves when it takes it.
void PostQuitMessage(int exitCode);

// Queues any message behind those already waiting (used by scripted input).
void PostWindowMessage(const WindowMessage& message);

// Drops every queued message and pending SDL event (test fixtures start clean).
void ClearWindowMessages();

// Captures the mouse (SDL's relative mode: the pointer hidden and held in the window, its
// motion reported without end as WM_INPUT) or lets it go (positions as WM_MOUSEMOVE again).
// Where the driver has no relative mode, motion still comes as WM_INPUT, from the positions.
void PlatformCaptureMouse(bool captured);
bool PlatformMouseCaptured();  // what the game last asked for

// Game controllers: started with the window, stopped with it. Every controller plugged in
// (also later) is opened, every one pulled out closed.
void PlatformStartControllers();
void PlatformStopControllers();
int PlatformControllerCount();
