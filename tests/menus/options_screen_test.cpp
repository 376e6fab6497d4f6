// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: every choice takes effect at once and writes what the setup program
// writes for it; the switches go to the options file; Back returns to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/online/online.h"
#include "game/settings/game_options.h"
#include "game/settings/settings_file.h"
#include "tests/menus/menu_test_support.h"
#include "tests/support/recording_sound.h"

namespace {

class OptionsScreenTest : public MenuTest {
   protected:
    void TearDown() override {
        WriteTextFile(kSpeedFile, "3");
        WriteTextFile(kLanguageFile, "2");
        WriteTextFile(kDetailFile, "1");
        language = 2.0f;
        ReloadButtonTextures();
        ApplyDetailLevel();
        MenuTest::TearDown();
    }

    // Draws the screen once (the cursor where the click will be) and clicks.
    static void ClickChoice(int row, int choice) {
        GameState = Options;
        const OptionsChoicePlace place = OptionsChoiceAt(row, choice);
        SendMouseMove(place.x, place.y);
        DrawFrame();
        SendLeftClick();
    }
};

struct SettingChoice {
    int row, choice;
    const char* file;
    const char* bytes;  // as the setup program writes the same item
    float speed, language, detail;
};

std::ostream& operator<<(std::ostream& out, const SettingChoice& c) {
    return out << "row " << c.row << " choice " << c.choice;
}

class SettingChoiceTest : public OptionsScreenTest,
                          public ::testing::WithParamInterface<SettingChoice> {};

TEST_P(SettingChoiceTest, WritesTheSetupProgramsDigitAndTakesEffectAtOnce) {
    const SettingChoice c = GetParam();
    ClickChoice(c.row, c.choice);
    EXPECT_EQ(ReadWholeFile(c.file), c.bytes);
    EXPECT_EQ(speedFactor, c.speed);
    EXPECT_EQ(language, c.language);
    EXPECT_EQ(detailLevel, c.detail);
    EXPECT_EQ(GameState, Options);
    EXPECT_FALSE(optionsSaveFailed);
}

// The fixture starts at speed 1.0, English, low detail. The language row is clicked in the
// language the screen shows, so its items' places do not move under the cursor.
INSTANTIATE_TEST_SUITE_P(EveryItem, SettingChoiceTest,
                         ::testing::Values(SettingChoice{0, 0, kSpeedFile, "1", 0.1f, 2, 1},
                                           SettingChoice{0, 1, kSpeedFile, "2", 0.5f, 2, 1},
                                           SettingChoice{0, 2, kSpeedFile, "3", 1.0f, 2, 1},
                                           SettingChoice{1, 0, kLanguageFile, "1", 1.0f, 1, 1},
                                           SettingChoice{1, 1, kLanguageFile, "2", 1.0f, 2, 1},
                                           SettingChoice{1, 2, kLanguageFile, "3", 1.0f, 3, 1},
                                           SettingChoice{2, 0, kDetailFile, "1", 1.0f, 2, 1},
                                           SettingChoice{2, 1, kDetailFile, "2", 1.0f, 2, 2},
                                           SettingChoice{2, 2, kDetailFile, "3", 1.0f, 2, 3}));

TEST_F(OptionsScreenTest, SwitchesAreKeptTogetherInTheOptionsFile) {
    ClickChoice(3, 0);  // hints on
    ClickChoice(5, 0);  // computer opponents
    ClickChoice(4, 1);  // ghost off
    EXPECT_TRUE(gameOptions.hints);
    EXPECT_TRUE(gameOptions.opponents);
    EXPECT_FALSE(gameOptions.ghost);
    const GameOptionsRecord saved = ReadGameOptions();
    EXPECT_TRUE(saved.hints);
    EXPECT_TRUE(saved.opponents);
    EXPECT_FALSE(saved.ghost);
    ClickChoice(5, 1);
    EXPECT_FALSE(ReadGameOptions().opponents);
}

// The column at the right: a volume's level goes to the sound engine for each file of its
// group at once and into the options file; a display choice the window can take at once
// leaves no "next start" line.
TEST_F(OptionsScreenTest, VolumesReachTheSoundEngineAndTheFile) {
    auto clickSide = [](int row, int choice) {
        GameState = Options;
        const OptionsChoicePlace place = OptionsSideChoiceAt(row, choice);
        SendMouseMove(place.x, place.y);
        DrawFrame();
        SendLeftClick();
    };
    clickSide(1, 4);
    clickSide(2, 0);
    clickSide(3, 10);
    EXPECT_FALSE(optionsSaveFailed);
    EXPECT_FLOAT_EQ(RecordedVolume("m2.wav"), 0.4f);
    for (const char* effect : {"start.wav", "jump.wav", "land.wav"})
        EXPECT_FLOAT_EQ(RecordedVolume(effect), 0.0f) << effect;
    for (const char* loop : {"wind.wav", "najazd.wav"})
        EXPECT_FLOAT_EQ(RecordedVolume(loop), 1.0f) << loop;
    const GameOptionsRecord saved = ReadGameOptions();
    EXPECT_EQ(saved.musicVolume, 4);
    EXPECT_EQ(saved.effectsVolume, 0);
    EXPECT_EQ(saved.loopsVolume, 10);
    ApplySoundVolumes(10, 10, 10, kFullVolume);
}

// The display's choices go to the shell's switch and into the file; one the window cannot
// take at once is kept for the next start, and the screen says so until one is taken.
TEST_F(OptionsScreenTest, TheDisplayChoiceIsSwitchedOrKeptForTheNextStart) {
    static std::vector<DisplayChoice> asked;
    static bool canSwitch = false;
    asked.clear();
    bool (*const shellSwitch)(DisplayChoice) = displaySwitch;
    displaySwitch = [](DisplayChoice choice) {
        asked.push_back(choice);
        return canSwitch;
    };
    auto clickDisplay = [](int choice) {
        GameState = Options;
        const OptionsChoicePlace place = OptionsSideChoiceAt(0, choice);
        SendMouseMove(place.x, place.y);
        DrawFrame();
        SendLeftClick();
    };
    clickDisplay(2);
    EXPECT_TRUE(displayAtNextStart);
    EXPECT_EQ(ReadGameOptions().display, DisplayChoice::Window);
    canSwitch = true;
    clickDisplay(1);
    EXPECT_FALSE(displayAtNextStart);
    EXPECT_EQ(ReadGameOptions().display, DisplayChoice::Desktop);
    EXPECT_EQ(asked, (std::vector<DisplayChoice>{DisplayChoice::Window, DisplayChoice::Desktop}));
    EXPECT_FALSE(optionsSaveFailed);
    displaySwitch = shellSwitch;
}

TEST_F(OptionsScreenTest, ChangingTheLanguageLoadsThatLanguagesButtons) {
    ClickChoice(1, 2);  // Deutsch
    // The Back button, drawn at rest, shows the German picture.
    for (float& lift : buttonLift) lift = 0;
    PointAt(0, 0);
    DrawScreen(Options);
    EXPECT_TRUE(PixelNear(850, 660, Scaled(ColourOf("textures/GER_button_Powrot.bmp"), 0.9), 3));
}

TEST_F(OptionsScreenTest, DetailTakesEffectOnTheOpenGlStateAtOnce) {
    ClickChoice(2, 2);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
    ClickChoice(2, 0);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
}

TEST_F(OptionsScreenTest, TheChosenItemIsDrawnYellowTheOthersNot) {
    ClickChoice(0, 1);
    const OptionsChoicePlace chosen = OptionsChoiceAt(0, 1);
    SendMouseMove(0, 0);
    DrawScreen(Options);
    // Somewhere across the chosen word the text is yellow: the glyphs cover the picture and
    // keep no blue.
    auto yellowAcross = [](OptionsChoicePlace place) {
        for (int dx = -30; dx <= 30; ++dx) {
            for (int dy = -6; dy <= 6; ++dy) {
                const Rgb p = PixelAt(place.x + dx, place.y + dy);
                if (p[2] < 8 && p[0] + p[1] > 80) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(yellowAcross(chosen));
    EXPECT_FALSE(yellowAcross(OptionsChoiceAt(0, 0)));
}

TEST_F(OptionsScreenTest, BackReturnsToTheMainMenuAndNoChoiceLeavesTheScreen) {
    ClickChoice(3, 1);
    EXPECT_EQ(GameState, Options);
    SendMouseMove(700, 650);
    SendLeftClick();
    EXPECT_EQ(GameState, MainMenu);
}

// Typing belongs to the screen it started on: once the player has left it, the keys are the
// game's again, and the address typed so far is dropped as Escape drops it.
TEST_F(OptionsScreenTest, LeavingWhileTypingTheServerGivesTheKeysBack) {
    const std::string server = onlineSettings.server;
    GameState = Options;
    BeginTextEntry(TextField::Server, server);  // as a click on the address does
    SendChar('x');
    SendMouseMove(700, 650);
    SendLeftClick();  // Back
    ASSERT_EQ(GameState, MainMenu);
    GameState = TrainingJump;
    jump.runStarted = true;
    SendChar('q');
    EXPECT_EQ(GameState, TrainingMenu) << "the abort key reached the game";
    EXPECT_EQ(textEntry.field, TextField::None);
    EXPECT_EQ(onlineSettings.server, server) << "nothing typed was kept";
}

TEST_F(OptionsScreenTest, AFileThatCannotBeWrittenIsReportedNotPretendedSaved) {
    // A folder where the options file should be makes the rename fail; an earlier test in
    // the same run may have left the file itself there.
    std::filesystem::remove_all(kGameOptionsFile);
    std::filesystem::create_directories(std::string(kGameOptionsFile) + "/blocked");
    ClickChoice(3, 0);
    EXPECT_TRUE(optionsSaveFailed);
    EXPECT_TRUE(gameOptions.hints) << "the choice still holds for this run";
    std::filesystem::remove_all(kGameOptionsFile);
    ClickChoice(3, 1);
    EXPECT_FALSE(optionsSaveFailed);
}

}  // namespace
