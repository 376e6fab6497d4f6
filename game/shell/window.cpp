// The game window, its OpenGL context and the main loop.
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"

bool fullscreenMode = true;
bool appActive = true;
int windowWidth = 0, windowHeight = 0;
int frameLimit = 0;

namespace {

bool windowMade = false;
bool deviceContextMade = false;
bool contextMade = false;

bool Fail(const char* message) {
    PlatformMessageBox(message, "ERROR", MessageBoxKind::Exclamation);
    return false;
}

bool FailAfterTeardown(const char* message) {
    DestroyGameWindow();
    return Fail(message);
}

void ShutdownError(const char* message) {
    PlatformMessageBox(message, "SHUTDOWN ERROR", MessageBoxKind::Information);
}

// The one recoverable failure: the display cannot give the full-screen mode.
bool AcceptWindowedMode() {
    const MessageBoxAnswer answer = PlatformMessageBox(
        "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
        "Instead?",
        "Oskel GL", MessageBoxKind::YesNoExclamation);
    if (answer == MessageBoxAnswer::Yes) {
        fullscreenMode = false;
        return true;
    }
    PlatformMessageBox("Program Will Now Close.", "ERROR", MessageBoxKind::Stop);
    return false;
}

bool MakeWindow(const char* title, int width, int height) {
    if (PlatformCreateWindow(title, width, height, fullscreenMode)) return true;
    if (!PlatformFullscreenRefused()) return false;
    // The display offered the mode but the window came out at another size.
    if (!AcceptWindowedMode()) return false;
    return PlatformCreateWindow(title, width, height, false);
}

}  // namespace

void ResizeViewport(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<GLdouble>(width) / static_cast<GLdouble>(height), 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreen) {
    fullscreenMode = fullscreen;
    if (!PlatformRegisterWindowClass(WindowProcedure)) {
        return Fail("Failed To Register The Window Class.");
    }
    if (fullscreenMode && !PlatformChangeDisplayMode(width, height, bits)) {
        if (!AcceptWindowedMode()) return false;
    }
    if (fullscreenMode) PlatformShowCursor(true);
    if (!PlatformChoosePixelFormat(bits, 32)) {
        return FailAfterTeardown("Can't Find A Suitable PixelFormat.");
    }
    if (!MakeWindow(title, width, height)) {
        if (!PlatformFullscreenRefused() || !fullscreenMode) {
            return FailAfterTeardown("Window Creation Error.");
        }
        DestroyGameWindow();
        return false;  // the player chose to close rather than play in a window
    }
    windowMade = true;
    if (!PlatformGetDeviceContext()) return FailAfterTeardown("Can't Create A GL Device Context.");
    deviceContextMade = true;
    if (!PlatformCreateRenderingContext()) {
        return FailAfterTeardown("Can't Create A GL Rendering Context.");
    }
    contextMade = true;
    if (!PlatformSetPixelFormat()) return FailAfterTeardown("Can't Set The PixelFormat.");
    if (!PlatformActivateRenderingContext()) {
        return FailAfterTeardown("Can't Activate The GL Rendering Context.");
    }
    PlatformShowWindow();
    ResizeViewport(width, height);
    if (!InitRenderer()) return FailAfterTeardown("Initialization Failed.");
    return true;
}

void DestroyGameWindow() {
    if (fullscreenMode) {
        PlatformRestoreDisplayMode();
        PlatformShowCursor(true);
    }
    if (contextMade) {
        if (!PlatformReleaseContext()) ShutdownError("Release Of DC And RC Failed.");
        if (!PlatformDeleteContext()) ShutdownError("Release Rendering Context Failed.");
        contextMade = false;
    }
    if (deviceContextMade && !PlatformReleaseDeviceContext()) {
        ShutdownError("Release Device Context Failed.");
    }
    deviceContextMade = false;
    if (windowMade && !PlatformDestroyWindow()) ShutdownError("Could Not Release hWnd.");
    windowMade = false;
    if (!PlatformUnregisterWindowClass()) ShutdownError("Could Not Unregister Class.");
}

void InitProgramState() {
    soundEngine = CreateMixerSoundEngine();
    PlaceJumperAtStart();
    GameState = Intro;
    ReadRecords();
}

int RunMainLoop() {
    WindowMessage message;
    int framesDrawn = 0;
    for (;;) {
        if (PeekWindowMessage(message)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            DispatchWindowMessage(message);
            continue;
        }
        if (!appActive) {
            PlatformIdle();
            continue;
        }
        // Escape ends the game with exit code 0, like the Exit button.
        if (keyDown[27]) return 0;
        DrawFrame();
        PlatformSwapBuffers();
        if (frameLimit > 0 && ++framesDrawn >= frameLimit) return 0;
    }
}

namespace {

// A whole positive int and nothing else, or 0.
int ParseFrameCount(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long frames = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || frames < 1 || frames > INT_MAX) return 0;
    return static_cast<int>(frames);
}

bool CommandLineUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--frames N] [--replay FILE]\n"
                 "  --frames N     N frames, then the game ends\n"
                 "  --replay FILE  starts straight into a kept replay\n",
                 program);
    return false;
}

}  // namespace

bool ReadCommandLine(int argc, const char* const* argv) {
    const char* program = argc > 0 ? argv[0] : "game";
    int frames = 0;
    const char* replay = nullptr;
    // Each option at most once, each with its value; nothing takes effect unless all is well.
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return CommandLineUsage(program);
        if (std::strcmp(argv[i], "--frames") == 0 && frames == 0) {
            frames = ParseFrameCount(argv[i + 1]);
            if (frames == 0) return CommandLineUsage(program);
        } else if (std::strcmp(argv[i], "--replay") == 0 && replay == nullptr && argv[i + 1][0]) {
            replay = argv[i + 1];
        } else {
            return CommandLineUsage(program);
        }
    }
    frameLimit = frames;
    if (replay) RememberCommandLineReplay(replay);
    return true;
}

int WinMain() {
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, fullscreenMode)) return 0;
    StartCommandLineReplay();
    const int exitCode = RunMainLoop();
    DestroyGameWindow();
    ReleaseSoundEngine();
    return exitCode;
}
