// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl_start_up.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
SDL_DisplayMode fullscreenDisplayMode{};
bool frameLimited = true;
bool cursorVisible = true;
double nextFrameTick = 0;
int swapInterval = 0;            // refreshes per frame while vsync paces, 0 without
double simulatedRefreshHz = 0;   // tests: the refresh of a pretended display
bool simulatedSwapsWait = true;  // and whether its driver honours the swap interval
int quickSwapsInARow = 0;        // vsynced swaps that came back without waiting
double lastSwapEnd = 0;
int requestedColourBits = 32;
int requestedDepthBits = 32;
MessageBoxRecorder messageBoxRecorder = nullptr;

// What the window was made with, to make it again with a shallower depth buffer.
std::string windowTitle;
int windowRequestWidth = 0, windowRequestHeight = 0;
WindowKind windowKind = WindowKind::FixedWindow;

// The picture's fit into the drawable, kept from the last refresh.
bool pictureScaled = false;
int pictureWidth = 1024, pictureHeight = 768;
PicturePlace picturePlace;
int drawableWidth = 0, drawableHeight = 0;

constexpr double kFrameMilliseconds = 1000.0 / 60.0;
// Swaps said to wait for the display but coming back this quickly, this many times in a
// row, mean the driver ignores the interval: the limiter takes over. (A waiting swap comes
// back a whole frame after the last, give or take the scheduler's jitter.)
constexpr double kQuickSwapMilliseconds = kFrameMilliseconds * 0.75;
constexpr int kQuickSwapsBeforeGivingUp = 10;

double SdlMilliseconds() {
    return PlatformMilliseconds();
}

void SdlSleep(double milliseconds) {
    SDL_Delay(static_cast<Uint32>(std::ceil(milliseconds)));
}

const PlatformClock kSdlClock{SdlMilliseconds, SdlSleep};
const PlatformClock* frameClock = &kSdlClock;

// The display's refresh in Hz, 0 when nobody says.
double RefreshRate() {
    if (simulatedRefreshHz > 0) return simulatedRefreshHz;
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Vsync where the display's refresh gives exactly 60 frames a second; elsewhere the swap
// does not wait and the limiter alone paces.
void ChooseSwapInterval() {
    swapInterval = VsyncIntervalFor(RefreshRate());
    quickSwapsInARow = 0;
    if (simulatedRefreshHz > 0 || !context) return;
    if (SDL_GL_SetSwapInterval(swapInterval) != 0) {
        swapInterval = 0;
        SDL_GL_SetSwapInterval(0);
    }
}

// A pretended display shows a frame at the first refresh after the swap.
void WaitForSimulatedRefresh() {
    const double period = 1000.0 / simulatedRefreshHz;
    const double now = frameClock->milliseconds();
    const double refresh = (std::floor(now / period + 1e-9) + swapInterval) * period;
    if (refresh > now) frameClock->sleep(refresh - now);
}

// A vsynced swap paces by itself, unless the driver keeps returning at once.
bool VsyncPaced(double now) {
    if (swapInterval == 0) return false;
    const bool quick = lastSwapEnd > 0 && now - lastSwapEnd < kQuickSwapMilliseconds;
    lastSwapEnd = now;
    quickSwapsInARow = quick ? quickSwapsInARow + 1 : 0;
    if (quickSwapsInARow < kQuickSwapsBeforeGivingUp) return true;
    swapInterval = 0;
    if (simulatedRefreshHz == 0 && context) SDL_GL_SetSwapInterval(0);
    return false;
}

// 60 ticks a second. The schedule runs on from the tick, not from the wake-up, so sleeps
// that overshoot do not lower the average; a frame that comes late is made up for by at
// most one frame drawn without waiting, never by a race of quick ones.
void WaitForNextTick(double now) {
    if (nextFrameTick == 0) nextFrameTick = now;
    nextFrameTick += kFrameMilliseconds;
    if (nextFrameTick < now - kFrameMilliseconds) nextFrameTick = now - kFrameMilliseconds;
    const double wait = nextFrameTick - now;
    if (wait > 0) frameClock->sleep(wait);
}

void SetGlAttributes() {
    const int channel = requestedColourBits >= 32 ? 8 : requestedColourBits / 3;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, requestedDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Uint32 FlagsFor(WindowKind kind) {
    switch (kind) {
        case WindowKind::ExactFullscreen:
            return SDL_WINDOW_FULLSCREEN;
        case WindowKind::FixedWindow:
            return 0;
        case WindowKind::DesktopFullscreen:
            return SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
        case WindowKind::ResizableWindow:
            return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    return 0;
}

bool FullscreenKind(WindowKind kind) {
    return kind == WindowKind::ExactFullscreen || kind == WindowKind::DesktopFullscreen;
}

SDL_Window* MakeWindow() {
    const Uint32 flags = SDL_WINDOW_OPENGL | FlagsFor(windowKind);
    const int position = FullscreenKind(windowKind) ? 0 : SDL_WINDOWPOS_CENTERED;
    BeginSdlStartUp();
    SDL_Window* made = SDL_CreateWindow(windowTitle.c_str(), position, position, windowRequestWidth,
                                        windowRequestHeight, flags);
    EndSdlStartUp();
    if (made && windowKind == WindowKind::ExactFullscreen)
        SDL_SetWindowDisplayMode(made, &fullscreenDisplayMode);
    return made;
}

// X11 and Wayland choose the visual when the window is made, so a driver without a 32-bit
// depth buffer refuses the window itself: make it again with 24 bits.
SDL_Window* MakeWindowWithDepthFallback() {
    SDL_Window* made = MakeWindow();
    if (!made && requestedDepthBits > 24) {
        requestedDepthBits = 24;
        SetGlAttributes();
        made = MakeWindow();
    }
    return made;
}

// Tests: the only full-screen size the display offers, 0 x 0 for whatever it really offers.
int onlyModeWidth = 0, onlyModeHeight = 0;

SDL_MessageBoxFlags SdlFlagsFor(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::Stop:
            return SDL_MESSAGEBOX_ERROR;
        case MessageBoxKind::Information:
            return SDL_MESSAGEBOX_INFORMATION;
        default:
            return SDL_MESSAGEBOX_WARNING;
    }
}

// SDL falls back to drivers that draw into memory when no display opens; the game would then
// run unseen until killed. Tests and tools that want them say so in SDL_VIDEODRIVER.
bool DrawsNowhere(const char* driver) {
    if (!driver) return true;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

bool DriverAskedFor() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

}  // namespace

bool PlatformStartVideo(WindowProcedureFn procedure) {
    // Full screen keeps drawing when another program takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    KeepGraphicsForLeakCheck();
    BeginSdlStartUp();
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    EndSdlStartUp();
    if (!started) return false;
    if (!DriverAskedFor() && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr,
                     "Valtrand: no display to open the window on (SDL found only its \"%s\" "
                     "driver; set SDL_VIDEODRIVER to use it anyway)\n",
                     SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL_Quit puts the desktop's display mode back, also when the program leaves early.
    static bool quitRegistered = false;
    if (!quitRegistered) {
        std::atexit(SDL_Quit);
        quitRegistered = true;
    }
    PlatformSetWindowProcedure(procedure);
    return true;
}

bool PlatformFindFullscreenMode(int width, int height, int bitsPerPixel) {
    if (onlyModeWidth && (width != onlyModeWidth || height != onlyModeHeight)) return false;
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) return false;
    if (closest.w != width || closest.h != height) return false;
    if (bitsPerPixel > 0 && SDL_BITSPERPIXEL(closest.format) > 0 &&
        SDL_BITSPERPIXEL(closest.format) < 24 && bitsPerPixel >= 24) {
        return false;
    }
    fullscreenDisplayMode = closest;
    return true;
}

bool PlatformRequestPixelFormat(int colourBits, int depthBits) {
    requestedColourBits = colourBits;
    requestedDepthBits = depthBits;
    SetGlAttributes();
    return true;
}

WindowResult PlatformCreateWindow(const char* title, int width, int height, bool fullscreen) {
    return PlatformCreateWindow(title, width, height,
                                fullscreen ? WindowKind::ExactFullscreen : WindowKind::FixedWindow);
}

WindowResult PlatformCreateWindow(const char* title, int width, int height, WindowKind kind) {
    windowTitle = title;
    windowRequestWidth = width;
    windowRequestHeight = height;
    windowKind = kind;
    const bool fullscreen = kind == WindowKind::ExactFullscreen;
    window = MakeWindowWithDepthFallback();
    // A full-screen window that cannot be made at all may still work in a window.
    if (!window) return fullscreen ? WindowResult::FullscreenRefused : WindowResult::Failed;
    if (fullscreen) {
        int madeWidth = 0, madeHeight = 0;
        SDL_GetWindowSize(window, &madeWidth, &madeHeight);
        if (madeWidth != width || madeHeight != height) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return WindowResult::FullscreenRefused;
        }
    }
    SDL_DisableScreenSaver();
    return WindowResult::Made;
}

bool PlatformLoadOpenGL() {
    if (!window) return false;
    BeginSdlStartUp();
    const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    EndSdlStartUp();
    return loaded;
}

namespace {

SDL_GLContext MakeContext() {
    BeginSdlStartUp();
    SDL_GLContext made = SDL_GL_CreateContext(window);
    EndSdlStartUp();
    return made;
}

// Some drivers make a 32-bit-depth window and refuse only its context: the same fallback
// to 24 bits as at window creation, which needs a new window.
bool RemakeWindowWithDepth24() {
    if (requestedDepthBits <= 24) return false;
    SDL_DestroyWindow(window);
    requestedDepthBits = 24;
    SetGlAttributes();
    window = MakeWindow();
    return window != nullptr;
}

}  // namespace

bool PlatformCreateGLContext() {
    context = MakeContext();
    if (!context && RemakeWindowWithDepth24()) context = MakeContext();
    return context != nullptr;
}

bool PlatformCheckDepthBuffer() {
    // Double buffering is asked for but not demanded: the offscreen driver draws into a
    // single buffer and the game still works there. A depth buffer it cannot do without.
    int depth = 0;
    return SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) == 0 && depth >= 16;
}

bool PlatformMakeContextCurrent() {
    if (SDL_GL_MakeCurrent(window, context) != 0) return false;
    ChooseSwapInterval();
    return true;
}

void PlatformShowWindow() {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    SDL_StartTextInput();
}

bool PlatformSwitchWindow(WindowKind kind, int width, int height) {
    if (!window) return false;
    if (kind == WindowKind::ExactFullscreen) {
        if (!PlatformFindFullscreenMode(width, height, requestedColourBits)) return false;
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
        if (SDL_SetWindowDisplayMode(window, &fullscreenDisplayMode) != 0 ||
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
            SDL_SetWindowFullscreen(window, FlagsFor(windowKind) & SDL_WINDOW_FULLSCREEN_DESKTOP);
            return false;
        }
    } else if (kind == WindowKind::DesktopFullscreen) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    } else {
        const bool resizable = kind == WindowKind::ResizableWindow;
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // Some drivers cannot give a window a frame to resize once it exists.
        if (resizable && !(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE)) {
            windowKind = WindowKind::FixedWindow;
            PlatformRefreshPicturePlace();
            return false;
        }
    }
    windowKind = kind;
    PlatformRefreshPicturePlace();
    return true;
}

unsigned PlatformWindowFlags() {
    return window ? SDL_GetWindowFlags(window) : 0;
}

PicturePlace FitPicture(int drawableWidth, int drawableHeight, int pictureWidth,
                        int pictureHeight) {
    PicturePlace place;
    if (drawableWidth <= 0 || drawableHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        place.width = pictureWidth;
        place.height = pictureHeight;
        return place;
    }
    place.scale = std::min(static_cast<double>(drawableWidth) / pictureWidth,
                           static_cast<double>(drawableHeight) / pictureHeight);
    // The side that fills the drawable is taken whole, so no stray line of bar shows.
    place.width = drawableWidth * pictureHeight >= drawableHeight * pictureWidth
                      ? static_cast<int>(std::lround(pictureWidth * place.scale))
                      : drawableWidth;
    place.height = drawableWidth * pictureHeight >= drawableHeight * pictureWidth
                       ? drawableHeight
                       : static_cast<int>(std::lround(pictureHeight * place.scale));
    place.x = (drawableWidth - place.width) / 2;
    place.y = (drawableHeight - place.height) / 2;
    return place;
}

void WindowToPicture(const PicturePlace& place, int windowWidth, int windowHeight,
                     int drawableWidth, int drawableHeight, int& x, int& y) {
    if (windowWidth <= 0 || windowHeight <= 0 || place.scale <= 0) return;
    // Points to drawable pixels (a HiDPI window has more pixels than points), y still down.
    const double pixelX = (x + 0.5) * drawableWidth / windowWidth;
    const double pixelY = (y + 0.5) * drawableHeight / windowHeight;
    const double top = drawableHeight - (place.y + place.height);
    x = static_cast<int>(std::floor((pixelX - place.x) / place.scale));
    y = static_cast<int>(std::floor((pixelY - top) / place.scale));
}

void PlatformScalePicture(bool scaled, int width, int height) {
    pictureScaled = scaled;
    pictureWidth = width;
    pictureHeight = height;
    PlatformRefreshPicturePlace();
}

bool PlatformPictureScaled() {
    return pictureScaled;
}

void PlatformRefreshPicturePlace() {
    PlatformClientSize(drawableWidth, drawableHeight);
    picturePlace = pictureScaled
                       ? FitPicture(drawableWidth, drawableHeight, pictureWidth, pictureHeight)
                       : PicturePlace{0, 0, drawableWidth, drawableHeight, 1};
}

PicturePlace PlatformPicturePlace() {
    return picturePlace;
}

// Rounded at both edges, so rectangles that meet in the picture meet on the screen.
void PlatformPictureViewport(int x, int y, int width, int height) {
    if (!pictureScaled) {
        glViewport(x, y, width, height);
        return;
    }
    const double s = picturePlace.scale;
    const int left = picturePlace.x + static_cast<int>(std::lround(x * s));
    const int bottom = picturePlace.y + static_cast<int>(std::lround(y * s));
    const int right = picturePlace.x + static_cast<int>(std::lround((x + width) * s));
    const int top = picturePlace.y + static_cast<int>(std::lround((y + height) * s));
    glViewport(left, bottom, right - left, top - bottom);
}

namespace {

void ClearBar(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glScissor(x, y, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void PlatformClearPictureBars() {
    if (!pictureScaled) return;
    const PicturePlace& p = picturePlace;
    if (p.x <= 0 && p.y <= 0 && p.width >= drawableWidth && p.height >= drawableHeight) return;
    GLint scissor[4];
    GLfloat clearColour[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    ClearBar(0, 0, p.x, drawableHeight);
    ClearBar(p.x + p.width, 0, drawableWidth - p.x - p.width, drawableHeight);
    ClearBar(0, 0, drawableWidth, p.y);
    ClearBar(0, p.y + p.height, drawableWidth, drawableHeight - p.y - p.height);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

void PlatformMouseToPicture(int& x, int& y) {
    if (!pictureScaled || !window) return;
    int pointsWidth = 0, pointsHeight = 0;
    SDL_GetWindowSize(window, &pointsWidth, &pointsHeight);
    WindowToPicture(picturePlace, pointsWidth, pointsHeight, drawableWidth, drawableHeight, x, y);
    // In a bar the pointer acts at the picture's nearest edge: the lean in flight follows it
    // there and never leaps to a position outside the picture.
    x = std::clamp(x, 0, pictureWidth - 1);
    y = std::clamp(y, 0, pictureHeight - 1);
}

void PlatformRestoreDesktopMode() {
    if (window) SDL_SetWindowFullscreen(window, 0);
}

void PlatformRestrictDisplayModes(int width, int height) {
    onlyModeWidth = width;
    onlyModeHeight = height;
}

bool PlatformUnloadOpenGL() {
    SDL_GL_UnloadLibrary();
    return true;
}

bool PlatformReleaseCurrentContext() {
    return !window || SDL_GL_MakeCurrent(window, nullptr) == 0;
}

bool PlatformDeleteGLContext() {
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    return true;
}

bool PlatformDestroyWindow() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    return true;
}

bool PlatformStopVideo() {
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

void PlatformClientSize(int& width, int& height) {
    width = height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
}

void PlatformSwapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
    if (simulatedRefreshHz > 0 && simulatedSwapsWait && swapInterval > 0) {
        WaitForSimulatedRefresh();
    }
    if (!frameLimited) return;
    const double now = frameClock->milliseconds();
    if (!VsyncPaced(now)) WaitForNextTick(now);
}

int VsyncIntervalFor(double refreshHz) {
    if (refreshHz <= 0) return 0;
    const double multiple = std::round(refreshHz / 60);
    if (multiple < 1) return 0;
    return std::fabs(refreshHz - multiple * 60) <= 0.005 * multiple * 60
               ? static_cast<int>(multiple)
               : 0;
}

int PlatformSwapInterval() {
    return swapInterval;
}

bool PlatformFrameLimited() {
    return frameLimited;
}

double PlatformFrameClockMilliseconds() {
    return frameClock->milliseconds();
}

void PlatformSetClock(const PlatformClock* clock) {
    frameClock = clock ? clock : &kSdlClock;
    nextFrameTick = 0;
    lastSwapEnd = 0;
}

void PlatformSimulateDisplay(double refreshHz, bool swapsWait) {
    simulatedRefreshHz = refreshHz;
    simulatedSwapsWait = swapsWait;
    nextFrameTick = 0;
    lastSwapEnd = 0;
    ChooseSwapInterval();
}

void PlatformSetFrameLimit(bool limited) {
    frameLimited = limited;
}

void PlatformIdle() {
    SDL_Delay(10);
}

MessageBoxAnswer PlatformMessageBox(const char* text, const char* caption, MessageBoxKind kind) {
    if (messageBoxRecorder) return messageBoxRecorder(text, caption, kind);
    const bool question = kind == MessageBoxKind::YesNoExclamation;
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
         "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"}};
    SDL_MessageBoxData box{};
    box.flags = SdlFlagsFor(kind);
    box.window = window;
    box.title = caption;
    box.message = text;
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNoButtons : okButton;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No way to show a box (no display at all): say it on the terminal and take the
        // answer that lets the game go on.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return question ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
    }
    if (!question) return MessageBoxAnswer::Ok;
    return pressed == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

void PlatformSetMessageBoxRecorder(MessageBoxRecorder recorder) {
    messageBoxRecorder = recorder;
}

void PlatformShowCursor(bool visible) {
    if (visible == cursorVisible) return;
    cursorVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool PlatformCursorVisible() {
    return cursorVisible;
}

double PlatformMilliseconds() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(frequency);
}
