// SPDX-License-Identifier: GPL-3.0-or-later
// Making and tearing down the game window: the full-screen question with both answers, and
// the renderer state each detail level and language gives. Each test makes its own window.
#include "platform/window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/assets/assets.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"
#include "tests/support/recording_sound.h"
#include "tests/support/test_files.h"
#include "tools/harness/graphics_libraries.h"

namespace {

// These tests tear the window down, which would unload Mesa and hide its names from the
// leak checker's suppressions.
const bool graphicsLibrariesKept = [] {
    KeepGraphicsLibrariesLoaded();
    return true;
}();

struct Box {
    std::string text;
    std::string caption;
    MessageBoxKind kind;
};
std::vector<Box> boxes;
MessageBoxAnswer answer = MessageBoxAnswer::Yes;

MessageBoxAnswer Record(const char* text, const char* caption, MessageBoxKind kind) {
    boxes.push_back({text, caption, kind});
    return kind == MessageBoxKind::YesNoExclamation ? answer : MessageBoxAnswer::Ok;
}

class WindowCreationTest : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder = std::filesystem::temp_directory_path() /
                 ("valtrand-window-" + std::to_string(getpid()));
        WriteTestFolder(folder.string());
        std::filesystem::current_path(folder);
        soundEngine = RecordingSoundEngine();
        PlatformSetMessageBoxRecorder(Record);
        PlatformSetFrameLimit(false);
        boxes.clear();
        answer = MessageBoxAnswer::Yes;
        language = detailLevel = 0;
        speedFactor = 1.0f;
    }
    void TearDown() override {
        DestroyGameWindow();
        PlatformRestrictDisplayModes(0, 0);
        displayChoice = DisplayChoice::Fullscreen;
        resizableWindowWidth = resizableWindowHeight = 0;
        useFixedRandomSeed = false;
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

const char* const kQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
    "Instead?";

TEST_F(WindowCreationTest, ARefusedModeAnsweredNoClosesWithExitCodeZero) {
    PlatformRestrictDisplayModes(800, 600);
    answer = MessageBoxAnswer::No;
    fullscreenMode = true;
    EXPECT_EQ(WinMain(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Oskel GL");
    EXPECT_EQ(boxes[0].text, kQuestion);
    EXPECT_EQ(boxes[0].kind, MessageBoxKind::YesNoExclamation);
    EXPECT_EQ(boxes[1].caption, "ERROR");
    EXPECT_EQ(boxes[1].text, "Program Will Now Close.");
    EXPECT_EQ(boxes[1].kind, MessageBoxKind::Stop);
}

TEST_F(WindowCreationTest, ARefusedModeAnsweredYesGivesAWindowOfTheSameSize) {
    PlatformRestrictDisplayModes(800, 600);
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kQuestion);
    EXPECT_FALSE(fullscreenMode);
    int width = 0, height = 0;
    PlatformClientSize(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(windowHeight, 768);
}

TEST_F(WindowCreationTest, AnOfferedModeGoesFullScreenWithoutAsking) {
    PlatformRestrictDisplayModes(1024, 768);
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    EXPECT_TRUE(fullscreenMode);
    EXPECT_TRUE(boxes.empty());
    DestroyGameWindow();
    EXPECT_TRUE(boxes.empty()) << "a clean teardown shows no SHUTDOWN ERROR";
}

TEST_F(WindowCreationTest, FullScreenIsNotMinimisedWhenTheFocusMoves) {
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    ASSERT_NE(SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS), "0");
}

// With no display SDL falls back to a driver that shows nothing; the game then stops at the
// first step instead of running unseen. Here SDL is steered to that driver by its hint, the
// environment asking for none.
TEST_F(WindowCreationTest, AHiddenDriverNobodyAskedForIsRefused) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        boxes.clear();
        unsetenv("SDL_VIDEODRIVER");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        PostQuitMessage(5);  // ends the loop at once should a window open after all
        ::testing::internal::CaptureStderr();
        const int exitCode = WinMain();
        ClearWindowMessages();
        const std::string said = ::testing::internal::GetCapturedStderr();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "ERROR");
        EXPECT_EQ(boxes[0].text, "Failed To Register The Window Class.");
        EXPECT_EQ(boxes[0].kind, MessageBoxKind::Exclamation);
        EXPECT_NE(said.find("SDL_VIDEODRIVER"), std::string::npos) << said;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, false)) << "asked for, it works";
}

// Without any display a message box cannot appear: its caption and text go to standard
// error, and the windowed-mode question takes the answer that lets the game go on.
TEST_F(WindowCreationTest, BoxesThatCannotBeShownGoToStandardError) {
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    const std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");  // never a real box on a developer's desktop
    unsetenv("WAYLAND_DISPLAY");
    PlatformSetMessageBoxRecorder(nullptr);
    ::testing::internal::CaptureStderr();
    const MessageBoxAnswer question =
        PlatformMessageBox(kQuestion, "Oskel GL", MessageBoxKind::YesNoExclamation);
    const MessageBoxAnswer notice =
        PlatformMessageBox("Program Will Now Close.", "ERROR", MessageBoxKind::Stop);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(question, MessageBoxAnswer::Yes);
    EXPECT_EQ(notice, MessageBoxAnswer::Ok);
    EXPECT_NE(said.find(std::string("Oskel GL: ") + kQuestion), std::string::npos) << said;
    EXPECT_NE(said.find("ERROR: Program Will Now Close."), std::string::npos) << said;
}

struct DetailCase {
    const char* file;
    GLint perspectiveHint;
    bool smoothing;
};

class DetailLevelTest : public WindowCreationTest,
                        public ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailLevelTest, SetsOnlyItsOwnHintsAndSmoothing) {
    WriteTextFile(kDetailFile, GetParam().file);
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, false));
    GLint hint = 0;
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &hint);
    EXPECT_EQ(hint, GetParam().perspectiveHint);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_SMOOTH) == GL_TRUE, GetParam().smoothing);
    EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE, GetParam().smoothing);
    EXPECT_EQ(glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE, GetParam().smoothing);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DetailLevelTest,
    ::testing::Values(DetailCase{"1", GL_DONT_CARE, false}, DetailCase{"2", GL_NICEST, false},
                      DetailCase{"3", GL_NICEST, true}, DetailCase{"0", GL_DONT_CARE, false}),
    [](const auto& param) { return std::string("detail_") + param.param.file; });

TEST_F(WindowCreationTest, WithoutALanguageNoButtonIsLoaded) {
    WriteTextFile(kLanguageFile, "9");
    GLuint* const buttons[] = {
        &texButtonOpcje,   &texButtonPucharSwiata,    &texButtonTrybOnline, &texButtonTrening,
        &texButtonWyjscie, &texButtonStart,           &texButtonSkocznie,   &texButtonZawodnicy,
        &texButtonPowrot,  &texButtonTrybOnlineDolacz};
    for (GLuint* button : buttons) *button = 0;  // as at program start
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, false));
    EXPECT_EQ(language, 0);
    for (GLuint* button : buttons) EXPECT_EQ(*button, 0u);
    EXPECT_NE(texLogo, 0u) << "the rest of the catalogue still loads";
}

// --- Display choices ------------------------------------------------------------------------

struct DisplayCase {
    DisplayChoice choice;
    unsigned fullscreenBits;  // SDL_WINDOW_FULLSCREEN alone: the mode changed; _DESKTOP: not
    bool resizable, highDpi, scaled, modeChanged;
};

class DisplayChoiceTest : public WindowCreationTest,
                          public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayChoiceTest, MakesItsKindOfWindowWithThePictureAt1024By768) {
    const DisplayCase c = GetParam();
    PlatformRestrictDisplayModes(1024, 768);
    displayChoice = c.choice;
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    const unsigned flags = PlatformWindowFlags();
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, c.fullscreenBits);
    EXPECT_EQ((flags & SDL_WINDOW_RESIZABLE) != 0, c.resizable);
    EXPECT_EQ((flags & SDL_WINDOW_ALLOW_HIGHDPI) != 0, c.highDpi);
    EXPECT_EQ(PlatformPictureScaled(), c.scaled);
    EXPECT_EQ(fullscreenMode, c.modeChanged);
    EXPECT_TRUE(boxes.empty());
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    int width = 0, height = 0;
    PlatformClientSize(width, height);
    EXPECT_EQ(width, c.choice == DisplayChoice::Desktop ? desktop.w : 1024);
    EXPECT_EQ(height, c.choice == DisplayChoice::Desktop ? desktop.h : 768);
    EXPECT_EQ(windowWidth, 1024) << "the menus lay out the picture, not the window";
    EXPECT_EQ(windowHeight, 768);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, DisplayChoiceTest,
    ::testing::Values(DisplayCase{DisplayChoice::Fullscreen, SDL_WINDOW_FULLSCREEN, false, false,
                                  false, true},
                      DisplayCase{DisplayChoice::Desktop, SDL_WINDOW_FULLSCREEN_DESKTOP, false,
                                  true, true, false},
                      DisplayCase{DisplayChoice::Window, 0, true, true, true, false}),
    [](const auto& param) { return std::to_string(static_cast<int>(param.param.choice)); });

// The fit of the picture, and the mouse mapped back, for the window shapes that matter: the
// same shape, wider (bars at the sides), taller (bars above and below), smaller, and a HiDPI
// window with twice the pixels of its points.
TEST(PictureFitTest, KeepsTheShapeCentresAndMapsTheMouseBack) {
    struct Case {
        int pointsW, pointsH, pixelsW, pixelsH;
        PicturePlace place;
        int mouseX, mouseY;  // a position in the window's points
        int pictureX, pictureY;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768, 1.0}, 700, 650, 700, 650},
        {1600, 900, 1600, 900, {200, 0, 1200, 900, 1.171875}, 1020, 762, 700, 650},
        {1024, 1024, 1024, 1024, {0, 128, 1024, 768, 1.0}, 10, 138, 10, 10},
        {512, 384, 512, 384, {0, 0, 512, 384, 0.5}, 350, 325, 701, 651},
        {960, 540, 1920, 1080, {240, 0, 1440, 1080, 1.40625}, 120, 0, 0, 0},
        {960, 540, 1920, 1080, {240, 0, 1440, 1080, 1.40625}, 839, 539, 1023, 767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointsW) + "x" + std::to_string(c.pointsH) + " over " +
                     std::to_string(c.pixelsW) + "x" + std::to_string(c.pixelsH));
        const PicturePlace place = FitPicture(c.pixelsW, c.pixelsH, 1024, 768);
        EXPECT_EQ(place.x, c.place.x);
        EXPECT_EQ(place.y, c.place.y);
        EXPECT_EQ(place.width, c.place.width);
        EXPECT_EQ(place.height, c.place.height);
        EXPECT_DOUBLE_EQ(place.scale, c.place.scale);
        int x = c.mouseX, y = c.mouseY;
        WindowToPicture(place, c.pointsW, c.pointsH, c.pixelsW, c.pixelsH, x, y);
        EXPECT_EQ(x, c.pictureX);
        EXPECT_EQ(y, c.pictureY);
    }
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// A window the player widens to 1600 x 900: the picture is 1200 x 900 in its middle, and a
// click where the Back button now shows hits it (the button's rectangle is still 1024 x
// 768's); the same click unmapped would have missed it.
TEST_F(WindowCreationTest, AResizedWindowFitsThePictureAndClicksHitWhatTheyShow) {
    displayChoice = DisplayChoice::Window;
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1600, 900);
    int exitCode = 0;
    ASSERT_TRUE(DispatchPendingMessages(exitCode));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 200);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 1200);
    EXPECT_EQ(viewport[3], 900);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(windowHeight, 768);

    GameState = Options;
    PushMouse(SDL_MOUSEMOTION, 200 + 700 * 1200 / 1024, 650 * 900 / 768);
    PushMouse(SDL_MOUSEBUTTONDOWN, 200 + 700 * 1200 / 1024, 650 * 900 / 768);
    ASSERT_TRUE(DispatchPendingMessages(exitCode));
    EXPECT_EQ(GameState, MainMenu);
    EXPECT_NEAR(mouseX, 700, 1);
    EXPECT_NEAR(mouseY, 650, 1);
}

std::vector<uint8_t> ReadDrawable(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The Options screen drawn from rest, as both windows draw it.
void DrawOptionsAtRest() {
    ResetMenuScreens();
    for (float& lift : buttonLift) lift = 0;
    mouseX = mouseY = 0;
    GameState = Options;
    DrawFrame();
    glFinish();
}

std::vector<uint8_t> OptionsPicture(DisplayChoice choice, int width, int height) {
    useFixedRandomSeed = true;  // the same menu backgrounds in every window
    fixedRandomSeed = 1;
    displayChoice = choice;
    resizableWindowWidth = width;
    resizableWindowHeight = height;
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, false)) return {};
    language = 2;
    DrawOptionsAtRest();
    std::vector<uint8_t> pixels = ReadDrawable(width, height);
    DestroyGameWindow();
    return pixels;
}

// The scaled picture is the 1024 x 768 one: drawn at the window's own size it matches it
// sampled at the mapped places, with black bars beside it; at exactly 1024 x 768 the scaled
// path draws every pixel as the unscaled one does.
TEST_F(WindowCreationTest, TheScaledPictureIsThe1024By768OneWithBarsBeside) {
    const std::vector<uint8_t> plain = OptionsPicture(DisplayChoice::Fullscreen, 1024, 768);
    const std::vector<uint8_t> same = OptionsPicture(DisplayChoice::Window, 1024, 768);
    ASSERT_EQ(plain.size(), 1024u * 768 * 3);
    EXPECT_TRUE(plain == same) << "a picture that fits exactly is drawn as unscaled";

    const std::vector<uint8_t> wide = OptionsPicture(DisplayChoice::Window, 1600, 900);
    ASSERT_EQ(wide.size(), 1600u * 900 * 3);
    const double scale = 900.0 / 768;
    int samples = 0, matching = 0;
    for (int y = 4; y < 768; y += 8) {
        for (int x = 4; x < 1024; x += 8) {
            const int wx = 200 + static_cast<int>((x + 0.5) * scale);
            const int wy = static_cast<int>((y + 0.5) * scale);
            const uint8_t* a = &plain[(static_cast<size_t>(y) * 1024 + x) * 3];
            const uint8_t* b = &wide[(static_cast<size_t>(wy) * 1600 + wx) * 3];
            int worst = 0;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
            ++samples;
            matching += worst <= 40;
        }
    }
    EXPECT_GT(matching, samples * 9 / 10) << matching << " of " << samples;
    for (int y = 0; y < 900; y += 30) {
        for (int x : {0, 100, 199, 1400, 1500, 1599}) {
            const uint8_t* p = &wide[(static_cast<size_t>(y) * 1600 + x) * 3];
            EXPECT_EQ(p[0] + p[1] + p[2], 0) << "bar pixel " << x << ", " << y;
        }
    }
}

// Switched while the game runs: to the exact mode, back to the window and to the desktop's
// size; where the display has no such mode the window stays as it is and the choice waits
// for the next start.
TEST_F(WindowCreationTest, TheDisplayIsSwitchedWhileTheGameRuns) {
    PlatformRestrictDisplayModes(1024, 768);
    displayChoice = DisplayChoice::Window;
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    ASSERT_NE(displaySwitch, nullptr);
    ASSERT_TRUE(displaySwitch(DisplayChoice::Fullscreen));
    EXPECT_EQ(PlatformWindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP,
              unsigned{SDL_WINDOW_FULLSCREEN});
    EXPECT_TRUE(fullscreenMode) << "the desktop's mode is put back at the end";
    ASSERT_TRUE(displaySwitch(DisplayChoice::Window));
    EXPECT_NE(PlatformWindowFlags() & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(PlatformWindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_FALSE(fullscreenMode);
    EXPECT_TRUE(PlatformPictureScaled());
    ASSERT_TRUE(displaySwitch(DisplayChoice::Fullscreen));
    EXPECT_EQ(PlatformWindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP,
              unsigned{SDL_WINDOW_FULLSCREEN});
    EXPECT_TRUE(fullscreenMode) << "the desktop's mode is put back at the end";
    ASSERT_TRUE(displaySwitch(DisplayChoice::Desktop));
    PlatformRestrictDisplayModes(800, 600);
    EXPECT_FALSE(displaySwitch(DisplayChoice::Fullscreen));
    EXPECT_EQ(PlatformWindowFlags() & SDL_WINDOW_FULLSCREEN_DESKTOP,
              unsigned{SDL_WINDOW_FULLSCREEN_DESKTOP});
    EXPECT_TRUE(boxes.empty());
}

// A window made without a frame to resize (full screen at first) either becomes resizable
// or, on a driver that cannot, says the choice waits for the next start.
TEST_F(WindowCreationTest, AWindowThatCannotBecomeResizableSaysSo) {
    PlatformRestrictDisplayModes(1024, 768);
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, true));
    const bool switched = displaySwitch(DisplayChoice::Window);
    EXPECT_EQ(switched, (PlatformWindowFlags() & SDL_WINDOW_RESIZABLE) != 0);
    EXPECT_EQ(PlatformWindowFlags() & SDL_WINDOW_FULLSCREEN, 0u);
}

// A font whose every glyph but the space is solid ink over the left 10 columns of its 16 x 16
// cell, as the real glyphs keep to them: in a scaled picture the filter must not carry the
// ink of the cells beside, above or below into the gap a space leaves between two glyphs.
void LoadInkedFont() {
    std::vector<uint8_t> rgb(256 * 256 * 3, 0);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int glyph = (y / 16) * 16 + x / 16;
            const bool ink = x % 16 < 10 && glyph != 0 && glyph != 128;
            if (ink) std::fill_n(&rgb[(static_cast<size_t>(y) * 256 + x) * 3], 3, uint8_t{255});
        }
    }
    WriteBinaryFile("textures/czcionka2.bmp", MakeBitmap(256, 256, rgb));
    LoadTexture("textures/czcionka2.bmp", texFont);
}

struct WindowSize {
    int width, height;
};
class ScaledTextTest : public WindowCreationTest,
                       public ::testing::WithParamInterface<WindowSize> {};

// Eight lines of "H H", each a text unit further right and nine up, so the glyphs' edges
// fall at every eighth of a pixel: the gap between the two glyphs' ink (5 to 10 units along)
// stays black in each, top to bottom, while the glyphs themselves show.
TEST_P(ScaledTextTest, ASpaceBetweenGlyphsShowsNoInk) {
    const WindowSize size = GetParam();
    displayChoice = DisplayChoice::Window;
    resizableWindowWidth = size.width;
    resizableWindowHeight = size.height;
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, false));
    LoadInkedFont();
    for (int set : {0, 1}) {
        PlatformPictureViewport(0, 0, 1024, 768);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        for (int line = 0; line < 8; ++line)
            PrintYellowText(100 + line, 120 + 9 * line, "H H", set);
        glFinish();
        const std::vector<uint8_t> pixels = ReadDrawable(size.width, size.height);
        const PicturePlace place = PlatformPicturePlace();
        const double pixelsPerUnit = 1.6 * place.scale;
        // The brightest red or green in a rectangle of text units of a line, pixels whose
        // centres lie inside it.
        auto brightest = [&](int line, double fromX, double toX, double fromY, double toY) {
            const double x0 = 100 + line, y0 = 120 + 9 * line;
            int most = 0;
            for (int py = place.y + static_cast<int>(std::ceil((y0 + fromY) * pixelsPerUnit - 0.5));
                 py + 0.5 <= place.y + (y0 + toY) * pixelsPerUnit; ++py) {
                for (int px =
                         place.x + static_cast<int>(std::ceil((x0 + fromX) * pixelsPerUnit - 0.5));
                     px + 0.5 <= place.x + (x0 + toX) * pixelsPerUnit; ++px) {
                    const uint8_t* p = &pixels[(static_cast<size_t>(py) * size.width + px) * 3];
                    most = std::max({most, int{p[0]}, int{p[1]}});
                }
            }
            return most;
        };
        for (int line = 0; line < 8; ++line) {
            EXPECT_LE(brightest(line, 5.5, 9.5, -1, 9), 8)
                << "set " << set << ", line " << line << ": ink in the space";
            EXPECT_GE(brightest(line, 1, 4, 1, 7), 200) << "set " << set << ": the first H";
            EXPECT_GE(brightest(line, 11, 14, 1, 7), 200) << "set " << set << ": the second H";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScaledWindows, ScaledTextTest,
                         ::testing::Values(WindowSize{1600, 900}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1440}, WindowSize{800, 600}));

// A flag white over red, drawn whole over a quarter of a 1920 x 1080 window: its top row of
// pixels is the flag's white, not blended with the red of the far edge; back at the exact
// 1024 x 768 mode the flags repeat as they always have.
TEST_F(WindowCreationTest, AScaledFlagKeepsItsOwnEdges) {
    PlatformRestrictDisplayModes(1024, 768);
    displayChoice = DisplayChoice::Window;
    resizableWindowWidth = 1920;
    resizableWindowHeight = 1080;
    ASSERT_TRUE(CreateGameWindow("Valtrand", 1024, 768, 32, false));
    std::vector<uint8_t> rgb(64 * 32 * 3, 255);
    for (size_t k = 64 * 16 * 3; k < rgb.size(); k += 3) rgb[k + 1] = rgb[k + 2] = 0;
    WriteBinaryFile("textures/flagPOL.bmp", MakeBitmap(64, 32, rgb));
    LoadTexture("textures/flagPOL.bmp", texFlag[14]);

    PlatformPictureViewport(0, 0, 1024, 768);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, texFlag[14]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(100.3f, 100.3f);
    glTexCoord2f(1, 0);
    glVertex2f(356.3f, 100.3f);
    glTexCoord2f(1, 1);
    glVertex2f(356.3f, 228.3f);
    glTexCoord2f(0, 1);
    glVertex2f(100.3f, 228.3f);
    glEnd();
    glFinish();
    const std::vector<uint8_t> pixels = ReadDrawable(1920, 1080);
    const PicturePlace place = PlatformPicturePlace();
    const int top = place.y + static_cast<int>(228.3 * place.scale - 0.5);
    const int bottom = place.y + static_cast<int>(std::ceil(100.3 * place.scale - 0.5));
    for (int x = place.x + 150 * 14 / 10; x < place.x + 330 * 14 / 10; x += 7) {
        const uint8_t* white = &pixels[(static_cast<size_t>(top) * 1920 + x) * 3];
        EXPECT_GE(std::min(white[1], white[2]), 240) << "top edge at " << x;
        const uint8_t* red = &pixels[(static_cast<size_t>(bottom) * 1920 + x) * 3];
        EXPECT_LE(std::max(red[1], red[2]), 15) << "bottom edge at " << x;
    }

    ASSERT_TRUE(displaySwitch(DisplayChoice::Fullscreen));
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, texFlag[14]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
}

}  // namespace
