// SPDX-License-Identifier: GPL-3.0-or-later
// The game window and its OpenGL context over SDL2, plus message boxes, the cursor and the
// frame limiter.
//
// Implemented: one window, full screen at an exact mode or an ordinary framed window;
// double buffering, 32-bit colour, a 32-bit depth buffer where the driver has one (else 24);
// the screen saver kept off while the window exists; desktop mode restored whenever the
// window goes, on every exit path; 60 frames a second whatever the display's refresh (vsync
// only where the refresh is a multiple of 60, a 1/60 s tick otherwise).
// Also: full screen at the desktop's size and a resizable window, the 1024 x 768 picture scaled
// into them with its shape kept (PicturePlace below), switched while the game runs.
// Missing: several windows, re-creating the window.
//
// The window is made in steps, so the shell can report the failure of each with its own
// message (the game's messages name the steps as a Windows start-up does). SDL wants the
// pixel format before the window exists, so requesting it comes first here:
//   step                        what it does on SDL              message when it fails
//   PlatformStartVideo          SDL_Init(SDL_INIT_VIDEO)         "Failed To Register The Window
//   Class." PlatformFindFullscreenMode  an exact mode of that size       (the full-screen question)
//   PlatformRequestPixelFormat  GL attributes: RGBA, depth 32    "Can't Find A Suitable
//   PixelFormat." PlatformCreateWindow        SDL_CreateWindow                 "Window Creation
//   Error." PlatformLoadOpenGL          SDL_GL_LoadLibrary               "Can't Create A GL Device
//   Context." PlatformCreateGLContext     SDL_GL_CreateContext             "Can't Create A GL
//   Rendering Context." PlatformCheckDepthBuffer    the context has a depth buffer   "Can't Set The
//   PixelFormat." PlatformMakeContextCurrent  SDL_GL_MakeCurrent               "Can't Activate The
//   GL Rendering Context."
#pragma once

#include "platform/events.h"

// Called first by the window creation: starts SDL video and remembers the procedure that
// DispatchWindowMessage hands messages to. Fails (saying why on standard error) where SDL
// could start only a driver that shows nothing, offscreen or dummy, unless SDL_VIDEODRIVER
// asks for it. Full screen is not minimised when the focus moves.
bool PlatformStartVideo(WindowProcedureFn procedure);

// Called before creating a full-screen window: true when the display can show exactly
// width x height at this colour depth (the mode the window will use).
bool PlatformFindFullscreenMode(int width, int height, int bitsPerPixel);

// Called before the window: the GL attributes the window is made with (double-buffered
// RGBA of colourBits, depthBits of depth; a window refused at 32 bits of depth is made with
// 24 instead).
bool PlatformRequestPixelFormat(int colourBits, int depthBits);

// Creates the window, full screen (borderless at the mode found) or framed with a caption.
// A full-screen window that cannot be made, or comes out at another size, is destroyed and
// reported as FullscreenRefused, so the shell can offer a window instead.
enum class WindowResult { Made, Failed, FullscreenRefused };
WindowResult PlatformCreateWindow(const char* title, int width, int height, bool fullscreen);

// The kinds of window: full screen at the exact mode found, a framed window of fixed size
// (the two above), full screen at the desktop's own size, and a framed window the player can
// resize. The last two allow a HiDPI drawable (more pixels than the window's size in points).
enum class WindowKind { ExactFullscreen, FixedWindow, DesktopFullscreen, ResizableWindow };
WindowResult PlatformCreateWindow(const char* title, int width, int height, WindowKind kind);
// Turns the window made into another kind while the game runs (the same GL context goes on
// drawing into it); a resizable window comes back at width x height. False where the display
// cannot show it: no exact mode of that size for ExactFullscreen (the window then stays as
// it was), or a driver that cannot make a window resizable once made (it is then a window of
// that size, fixed).
bool PlatformSwitchWindow(WindowKind kind, int width, int height);
// The SDL window flags of the window made (tests), 0 without a window.
unsigned PlatformWindowFlags();

// The game draws one picture of a fixed size (1024 x 768). Scaled, it is fitted into the
// window's drawable with its shape kept and centred, bars beside or above it; the mouse is
// mapped back into the picture's pixels, so the game's hit rectangles stay as they are. Not
// scaled (the default), the picture is the drawable itself, as the game first drew it.
struct PicturePlace {
    int x = 0, y = 0;           // lower left corner in drawable pixels (OpenGL's origin)
    int width = 0, height = 0;  // the picture's size in drawable pixels
    double scale = 1;           // drawable pixels per picture pixel
};
// Fits a picture into a drawable: the largest scale at which all of it shows, centred.
PicturePlace FitPicture(int drawableWidth, int drawableHeight, int pictureWidth, int pictureHeight);
// A position in the window (points, y down, as mouse events give it) in picture pixels (y
// down), for a window of windowWidth x windowHeight points over the drawable the place was
// fitted to.
void WindowToPicture(const PicturePlace& place, int windowWidth, int windowHeight,
                     int drawableWidth, int drawableHeight, int& x, int& y);

void PlatformScalePicture(bool scaled, int pictureWidth, int pictureHeight);
bool PlatformPictureScaled();
// Takes the window's present size (after a resize or a switch).
void PlatformRefreshPicturePlace();
PicturePlace PlatformPicturePlace();
// glViewport for a rectangle in picture pixels: where it lands in the drawable (unchanged
// when not scaled).
void PlatformPictureViewport(int x, int y, int width, int height);
// Clears the bars around a scaled picture to black (what a scene drew past its edge
// included); nothing when the picture fills the drawable. Called before each swap.
void PlatformClearPictureBars();
// Mouse positions from SDL in the picture's pixels (the events layer calls it); a pointer on a
// bar counts at the picture's nearest edge.
void PlatformMouseToPicture(int& x, int& y);

// The OpenGL steps after the window: load the GL library the window draws through, create
// the context (where a driver refuses only the context at 32 bits of depth, the window is
// made again with 24 first: SDL fixes a window's pixel format when it makes it), check that
// the context really has a depth buffer, and make it current (choosing vsync).
bool PlatformLoadOpenGL();
bool PlatformCreateGLContext();
bool PlatformCheckDepthBuffer();
bool PlatformMakeContextCurrent();

// Called once the context is current: shows and raises the window and gives it the focus.
void PlatformShowWindow();

// Tests: pretend the display offers only this full-screen size (0, 0: what it really offers).
void PlatformRestrictDisplayModes(int width, int height);

// Teardown steps; each is harmless when its part was never made. Return false on failure
// (SDL reports none but for releasing the context).
void PlatformRestoreDesktopMode();
bool PlatformReleaseCurrentContext();
bool PlatformDeleteGLContext();
bool PlatformUnloadOpenGL();
bool PlatformDestroyWindow();
bool PlatformStopVideo();

// Client size of the window in pixels.
void PlatformClientSize(int& width, int& height);

// Called by the main loop after each drawn frame: swaps buffers, then waits for the next
// 1/60 s tick unless frame limiting is off (tests and the snapshot tool run flat out).
// Every step of the game is one frame, so the pace is 60 frames a second on average on any
// display: the swap waits for the display only where its refresh is within half a percent
// of a whole multiple of 60 (every n-th refresh at n x 60 Hz); elsewhere the limiter paces.
void PlatformSwapBuffers();
void PlatformSetFrameLimit(bool limited);
bool PlatformFrameLimited();

// Refreshes per frame for vsync at this refresh rate; 0 where vsync cannot give 60 frames.
int VsyncIntervalFor(double refreshHz);
int PlatformSwapInterval();  // what the swaps use now

// The clock the pacing reads and sleeps on. Tests drive their own; null restores SDL's.
struct PlatformClock {
    double (*milliseconds)();
    void (*sleep)(double milliseconds);
};
void PlatformSetClock(const PlatformClock* clock);
// The pacing clock's milliseconds (SDL's, or the test's): for the main loop's pace.
double PlatformFrameClockMilliseconds();
// Tests: pretend the display refreshes at this rate (0: the real display). A vsynced swap
// then waits on the clock for its refresh, as a driver does, unless swapsWait is false (a
// driver that takes the interval and ignores it).
void PlatformSimulateDisplay(double refreshHz, bool swapsWait = true);

// Called by the main loop while the window is minimised: sleeps a little instead of spinning.
void PlatformIdle();

// Message boxes. The recorder lets tests see what would have been shown and answer it.
enum class MessageBoxKind { Exclamation, Stop, Information, YesNoExclamation };
enum class MessageBoxAnswer { Ok, Yes, No };
using MessageBoxRecorder = MessageBoxAnswer (*)(const char* text, const char* caption,
                                                MessageBoxKind kind);
// A box that cannot be shown (no display) is written to standard error instead; a question
// that cannot be asked is answered Yes, the answer that keeps the game playable.
MessageBoxAnswer PlatformMessageBox(const char* text, const char* caption, MessageBoxKind kind);
void PlatformSetMessageBoxRecorder(MessageBoxRecorder recorder);  // null restores SDL's boxes

// System cursor visibility; a state, not a count.
void PlatformShowCursor(bool visible);
bool PlatformCursorVisible();

// Milliseconds since SDL started; for the frame limiter and benchmarks, never for game state.
double PlatformMilliseconds();
