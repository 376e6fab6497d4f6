// SPDX-License-Identifier: GPL-3.0-or-later
// Making and tearing down the game window: the full-screen question with both answers, and
// the renderer state each detail level and language gives. Each test makes its own window.
#include "platform/window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/assets/assets.h"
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

}  // namespace
