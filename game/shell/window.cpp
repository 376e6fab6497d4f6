// SPDX-License-Identifier: GPL-3.0-or-later
// The game window, its OpenGL context and the main loop.
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "game/view/view.h"

bool fullscreenMode = true;
bool appActive = true;
int frameLimit = 0;
DisplayChoice displayChoice = DisplayChoice::Fullscreen;
int resizableWindowWidth = 0, resizableWindowHeight = 0;

namespace {

bool windowMade = false;
bool openGLLoaded = false;
bool contextMade = false;
int pictureWidth = 1024, pictureHeight = 768;  // what CreateGameWindow was asked for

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

// The one recoverable failure, decided here alone: the display cannot give the full-screen
// mode (no such mode, or a window that comes out at another size). The player chooses
// between a window and closing; a window clears fullscreenMode.
bool PlayInWindowInstead() {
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

enum class WindowOutcome { Made, Failed, PlayerClosed };

bool PictureScaledFor(DisplayChoice choice) {
    return choice != DisplayChoice::Fullscreen;
}

// The resizable window opens at the picture's size unless asked for another.
void ResizableWindowSize(int& width, int& height) {
    if (resizableWindowWidth > 0 && resizableWindowHeight > 0) {
        width = resizableWindowWidth;
        height = resizableWindowHeight;
    }
}

// Full screen at the desktop's size, or else a resizable window.
WindowResult MakeScaledWindow(const char* title, int width, int height) {
    if (displayChoice == DisplayChoice::Desktop) {
        const WindowResult made =
            PlatformCreateWindow(title, width, height, WindowKind::DesktopFullscreen);
        if (made == WindowResult::Made) return made;
    }
    ResizableWindowSize(width, height);
    return PlatformCreateWindow(title, width, height, WindowKind::ResizableWindow);
}

WindowOutcome MakeWindow(const char* title, int width, int height) {
    if (PictureScaledFor(displayChoice)) {
        return MakeScaledWindow(title, width, height) == WindowResult::Made ? WindowOutcome::Made
                                                                            : WindowOutcome::Failed;
    }
    WindowResult result = PlatformCreateWindow(title, width, height, fullscreenMode);
    if (result == WindowResult::FullscreenRefused) {
        if (!PlayInWindowInstead()) return WindowOutcome::PlayerClosed;
        result = PlatformCreateWindow(title, width, height, false);
    }
    return result == WindowResult::Made ? WindowOutcome::Made : WindowOutcome::Failed;
}

}  // namespace

namespace {

// The computer's messages take the player's path: the window procedure, flagged.
void SendComputerInput(unsigned message, uintptr_t wParam, intptr_t lParam) {
    DispatchWindowMessage({message, wParam, lParam});
}

}  // namespace

bool SwitchDisplay(DisplayChoice choice) {
    if (!windowMade) return false;
    int width = pictureWidth, height = pictureHeight;
    WindowKind kind = WindowKind::ExactFullscreen;
    if (choice == DisplayChoice::Desktop) kind = WindowKind::DesktopFullscreen;
    if (choice == DisplayChoice::Window) {
        kind = WindowKind::ResizableWindow;
        ResizableWindowSize(width, height);
    }
    if (!PlatformSwitchWindow(kind, width, height)) return false;
    displayChoice = choice;
    fullscreenMode = choice == DisplayChoice::Fullscreen;
    // Once switched the picture is always fitted: at exactly 1024 x 768 that is the picture
    // as drawn unscaled, and a window made for HiDPI may give full screen more pixels.
    PlatformScalePicture(true, pictureWidth, pictureHeight);
    ResizeViewport(pictureWidth, pictureHeight);
    return true;
}

void ConnectSubsystems() {
    displaySwitch = SwitchDisplay;
    afterJumpReset = ResetMenuScreens;
    computerInputSink = SendComputerInput;
    afterWorldCupAdvance = ChooseComputerStart;
}

void ResizeViewport(int width, int height) {
    // A scaled picture keeps its own size whatever the window's; the window's new size only
    // moves where the picture is fitted.
    if (PlatformPictureScaled()) {
        PlatformRefreshPicturePlace();
        width = pictureWidth;
        height = pictureHeight;
    }
    windowWidth = width;
    windowHeight = height;
    if (height == 0) height = 1;
    PlatformPictureViewport(0, 0, width, height);
    HoldWholePictureEdges(PlatformPictureScaled() && PlatformPicturePlace().scale != 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<GLdouble>(width) / static_cast<GLdouble>(height), 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreen) {
    ConnectSubsystems();
    // Full screen at the desktop's size or in a window changes no display mode.
    fullscreenMode = fullscreen && !PictureScaledFor(displayChoice);
    pictureWidth = width;
    pictureHeight = height;
    if (!PlatformStartVideo(WindowProcedure)) {
        return Fail("Failed To Register The Window Class.");
    }
    PlatformStartControllers();
    if (fullscreenMode && !PlatformFindFullscreenMode(width, height, bits) &&
        !PlayInWindowInstead()) {
        return false;
    }
    if (fullscreenMode) PlatformShowCursor(true);
    if (!PlatformRequestPixelFormat(bits, 32)) {
        return FailAfterTeardown("Can't Find A Suitable PixelFormat.");
    }
    const WindowOutcome made = MakeWindow(title, width, height);
    if (made == WindowOutcome::Failed) return FailAfterTeardown("Window Creation Error.");
    if (made == WindowOutcome::PlayerClosed) {
        DestroyGameWindow();
        return false;
    }
    windowMade = true;
    if (!PlatformLoadOpenGL()) return FailAfterTeardown("Can't Create A GL Device Context.");
    openGLLoaded = true;
    if (!PlatformCreateGLContext()) {
        return FailAfterTeardown("Can't Create A GL Rendering Context.");
    }
    contextMade = true;
    if (!PlatformCheckDepthBuffer()) return FailAfterTeardown("Can't Set The PixelFormat.");
    if (!PlatformMakeContextCurrent()) {
        return FailAfterTeardown("Can't Activate The GL Rendering Context.");
    }
    PlatformShowWindow();
    PlatformScalePicture(PictureScaledFor(displayChoice), width, height);
    ResizeViewport(width, height);
    if (!InitRenderer()) return FailAfterTeardown("Initialization Failed.");
    ApplyVolumeOptions();
    StartTheWorld();
    return true;
}

void StartTheWorld() {
    SeedGameRandomFromClock();
    for (int& pick : menuBackgroundPick) pick = GameRandom() * 17 / 32768;
    InitWind();
    ChooseOverlayFlags();
    BuildTerrainGrid();
    PrepareSceneDrawing();
    WarmUpJumpSceneDrawing();
}

void DestroyGameWindow() {
    PlatformCaptureMouse(false);
    PlatformStopControllers();
    if (fullscreenMode) {
        PlatformRestoreDesktopMode();
        PlatformShowCursor(true);
    }
    if (contextMade) {
        if (!PlatformReleaseCurrentContext()) ShutdownError("Release Of DC And RC Failed.");
        if (!PlatformDeleteGLContext()) ShutdownError("Release Rendering Context Failed.");
        contextMade = false;
    }
    if (openGLLoaded && !PlatformUnloadOpenGL()) {
        ShutdownError("Release Device Context Failed.");
    }
    openGLLoaded = false;
    if (windowMade && !PlatformDestroyWindow()) ShutdownError("Could Not Release hWnd.");
    windowMade = false;
    if (!PlatformStopVideo()) ShutdownError("Could Not Unregister Class.");
}

void InitProgramState() {
    soundEngine = CreateMixerSoundEngine();
    PlaceJumperAtStart();
    GameState = Intro;
    ReadRecords();
    ReadInstalledHills(kHillFolder);
    for (const std::string& problem : hillProblems) {
        std::fprintf(stderr, "%s/%s\n", kHillFolder, problem.c_str());
    }
}

bool DispatchPendingMessages(int& exitCode) {
    WindowMessage message;
    while (PeekWindowMessage(message)) {
        if (message.message == WM_QUIT) {
            exitCode = static_cast<int>(message.wParam);
            PlatformCaptureMouse(false);
            return false;
        }
        DispatchWindowMessage(message);
    }
    UpdateMouseCapture();
    return true;
}

// Held, or pressed and released since the last frame: a quick tap counts too.
bool EscapeEndsGame() {
    return KeyPressedSinceLastLook(27);
}

void DrawAndPresentFrame() {
    DrawFrame();
    PlatformSwapBuffers();
}

int FrameStepsBeforePicture() {
    const int due = FrameStepsDue(framePace, PlatformFrameClockMilliseconds());
    return gameOptions.steadyPace && PlatformFrameLimited() ? due : 1;
}

MainLoopPass RunMainLoopPass(int& exitCode) {
    if (!DispatchPendingMessages(exitCode)) return MainLoopPass::Ended;
    if (!appActive) return MainLoopPass::Inactive;
    // Escape ends the game with exit code 0, like the Exit button.
    if (EscapeEndsGame()) {
        exitCode = 0;
        return MainLoopPass::Ended;
    }
    // The frames the picture comes late for are stepped first, each with all its state
    // changes and none of its drawing; the picture's own frame is the last.
    const int steps = FrameStepsBeforePicture();
    for (int step = 1; step < steps && StepJumpSceneFrameUndrawn(); ++step) {
    }
    DrawAndPresentFrame();
    return MainLoopPass::Drew;
}

MainLoopPass RunMainLoopPassWithoutPicture(int& exitCode) {
    if (!DispatchPendingMessages(exitCode)) return MainLoopPass::Ended;
    if (!appActive) return MainLoopPass::Inactive;
    if (EscapeEndsGame()) {
        exitCode = 0;
        return MainLoopPass::Ended;
    }
    const bool taken = jumpScenePicturesTaken;
    jumpScenePicturesTaken = false;
    const bool stepped = StepJumpSceneFrameUndrawn();
    jumpScenePicturesTaken = taken;
    if (stepped) {
        ShowReplayVerdict();
    } else {
        DrawAndPresentFrame();  // the other screens change what they show as they draw it
    }
    return MainLoopPass::Drew;
}

int RunMainLoop() {
    int exitCode = 0;
    int framesDrawn = 0;
    for (;;) {
        const MainLoopPass pass = RunMainLoopPass(exitCode);
        if (pass == MainLoopPass::Ended) return exitCode;
        if (pass == MainLoopPass::Inactive) PlatformIdle();
        if (pass == MainLoopPass::Drew && frameLimit > 0 && ++framesDrawn >= frameLimit) return 0;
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
    std::fputs(CommandLineHelp(program).c_str(), stderr);
    return false;
}

}  // namespace

std::string CommandLineHelp(const char* program) {
    return std::string("usage: ") + program +
           " [--frames N] [--replay FILE]\n"
           "  --frames N     N frames, then the game ends\n"
           "  --replay FILE  starts straight into a kept replay\n"
           "  --help         this text\n"
           "  --version      the version and the licence\n";
}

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
    displayChoice = ReadGameOptions().display;  // the window's kind is chosen before it exists
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, fullscreenMode)) return 0;
    StartCommandLineReplay();
    const int exitCode = RunMainLoop();
    DestroyGameWindow();
    ReleaseSoundEngine();
    return exitCode;
}
