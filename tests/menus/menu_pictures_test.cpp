// SPDX-License-Identifier: GPL-3.0-or-later
// The menus drawn for what shows against the plain drawing, with the game's own pictures (a
// panel that is mostly clear, opaque backgrounds, buttons and text in each language): every
// screen, pixel for pixel the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/competition/competition.h"
#include "tests/menus/menu_test_support.h"
#include "tests/support/test_files.h"

namespace {

std::string RunPicture(const std::string& name) {
    return std::string(VALTRAND_RUN_DIR) + "/textures/" + name + ".bmp";
}

// The menus' pictures from the run folder in place of the test folder's solid colours, and
// back afterwards.
struct RealMenuArt {
    std::vector<GLuint*> names;
    std::vector<GLuint> saved;

    void Load(const std::string& buttonPrefix) {
        std::vector<TextureFile> files = {
            {RunPicture("menu2"), &texMenu2},           {RunPicture("title2"), &texTitle2},
            {RunPicture("czcionka2"), &texFont},        {RunPicture("stat"), &texStat},
            {RunPicture("playerstat"), &texPlayerStat}, {RunPicture("logo"), &texLogo},
            {RunPicture("euromap"), &texEuroMap},       {RunPicture("hill1"), &texHill1},
            {RunPicture("austriamap"), &texAustriaMap}};
        for (int i = 0; i < 17; ++i)
            files.push_back({RunPicture("menuBG" + std::to_string(i + 1)), &texMenuBG[i]});
        for (int i = 0; i < 22; ++i) files.push_back({RunPicture(kFlagCodes[i]), &texFlag[i]});
        const std::pair<const char*, GLuint*> buttons[] = {
            {"button_Opcje", &texButtonOpcje},
            {"button_Puchar_Swiata", &texButtonPucharSwiata},
            {"button_Tryb_ONLINE", &texButtonTrybOnline},
            {"button_Trening", &texButtonTrening},
            {"button_Wyjscie", &texButtonWyjscie},
            {"button_Skocznie", &texButtonSkocznie},
            {"button_Zawodnicy", &texButtonZawodnicy},
            {"button_Powrot", &texButtonPowrot}};
        for (const auto& [file, name] : buttons)
            files.push_back({RunPicture(buttonPrefix + file), name});
        files.push_back({RunPicture("button_Start"), &texButtonStart});
        files.push_back({RunPicture("button_Tryb_Online_Dolacz"), &texButtonTrybOnlineDolacz});
        for (const TextureFile& file : files) {
            names.push_back(file.name);
            saved.push_back(*file.name);
        }
        LoadTextures(files);
    }

    void PutBack() {
        for (size_t i = 0; i < names.size(); ++i) {
            glDeleteTextures(1, names[i]);
            *names[i] = saved[i];
        }
    }
};

// What drawing a menu frame moves on: put back so both drawings start alike.
struct MenuMotion {
    float zoom = menuZoom;
    bool returning = menuZoomReturning;
    float angle = previewAngle;
    float lifts[6] = {buttonLift[0], buttonLift[1], buttonLift[2],
                      buttonLift[3], buttonLift[4], buttonLift[5]};
    void PutBack() const {
        menuZoom = zoom;
        menuZoomReturning = returning;
        previewAngle = angle;
        std::copy_n(lifts, 6, buttonLift);
    }
};

struct Screen {
    const char* name;
    int state;
};

const Screen kScreens[] = {
    {"main menu", MainMenu},
    {"world cup menu", WorldCupMenu},
    {"training menu", TrainingMenu},
    {"online mode", OnlineMode},
    {"online competitors", OnlineCompetitors},
    {"options", Options},
    {"hill selection", HillSelection},
    {"kept replays", ReplayList},
    {"equipment editor", EquipmentEditor},
    {"competitor list", WorldCupCompetitors},
    {"standings", WorldCupResults},
    {"season results", SeasonResults},
    {"season menu", SeasonMenu},
};

// Where the cursor and the drifting background stand: at rest, over a lifted button (or
// the hill's name) with the background close enough to cover the window.
struct Moment {
    const char* name;
    int mouseX, mouseY;
    float zoom, lift;
};
const Moment kMoments[] = {{"at rest", 0, 0, 0, 0},
                           {"over a button, close", 850, 256, 2.15f, 0.3f},
                           {"over the hill's name", 500, 110, 1.2f, 0},
                           {"the background at the buttons' depth", 0, 0, 2.2f, 0}};

class MenuPicturesTest : public MenuTest, public ::testing::WithParamInterface<float> {
   protected:
    void SetUp() override {
        MenuTest::SetUp();
        language = GetParam();
        const char* prefix = language == 1.0f ? "" : language == 2.0f ? "ENG_" : "GER_";
        art.Load(prefix);
        ReadRosterForWorldCup();
        OpenReplayList();
    }
    void TearDown() override {
        plainMenuDrawing = false;
        art.PutBack();
        detailLevel = 1;
        ApplyDetailLevel();
        language = 2;
        MenuTest::TearDown();
    }

    // Draws the screen plainly and for what shows from the same start; the number of pixels
    // that differ.
    static int DifferingFromPlain(int state) {
        const MenuMotion start;
        plainMenuDrawing = true;
        DrawScreen(state);
        const Frame plain = ReadFrame();
        start.PutBack();
        plainMenuDrawing = false;
        DrawScreen(state);
        const Frame cut = ReadFrame();
        int differing = 0;
        for (size_t i = 0; i < plain.rgb.size(); i += 3) {
            if (plain.rgb[i] != cut.rgb[i] || plain.rgb[i + 1] != cut.rgb[i + 1] ||
                plain.rgb[i + 2] != cut.rgb[i + 2]) {
                ++differing;
            }
        }
        return differing;
    }

    RealMenuArt art;
};

TEST_P(MenuPicturesTest, EveryScreenDrawnForWhatShowsIsThePlainPicture) {
    for (const float detail : {1.0f, 3.0f}) {
        detailLevel = detail;
        ApplyDetailLevel();
        for (const Moment& moment : kMoments) {
            for (const Screen& screen : kScreens) {
                SCOPED_TRACE(std::string(screen.name) + ", " + moment.name + ", detail " +
                             std::to_string(static_cast<int>(detail)));
                PointAt(moment.mouseX, moment.mouseY);
                // The first frame of a screen may settle what it shows; both drawings follow it.
                DrawScreen(screen.state);
                menuZoom = moment.zoom;
                menuZoomReturning = false;
                for (float& lift : buttonLift) lift = moment.lift;
                const long cutBefore = menuPixelsCut;
                EXPECT_EQ(DifferingFromPlain(screen.state), 0);
                // Not a comparison of two plain drawings: the clear part of the panel was left out.
                EXPECT_GT(menuPixelsCut - cutBefore, 1024 * 768 / 2);
            }
        }
    }
}

// The veil folded into the background rounds as the two passes do at every depth of the
// drift, the background's lower edge inside the window near its far end included, with
// polygon smoothing (detail 3) and without.
TEST_P(MenuPicturesTest, TheVeilFoldedIntoTheBackgroundLeavesTheBytesOfTheTwoPasses) {
    for (const float detail : {1.0f, 3.0f}) {
        detailLevel = detail;
        ApplyDetailLevel();
        for (const int state : {EquipmentEditor, WorldCupResults, Options, HillSelection}) {
            int frames = 0, folded = 0;
            for (float zoom = -0.04f; zoom < 2.25f; zoom += 0.0923f, ++frames) {
                SCOPED_TRACE("state " + std::to_string(state) + ", background at " +
                             std::to_string(zoom) + ", detail " + std::to_string(detail));
                DrawScreen(state);
                menuZoom = zoom;
                menuZoomReturning = false;
                const long foldedBefore = menuVeilsFolded;
                EXPECT_EQ(DifferingFromPlain(state), 0);
                folded += static_cast<int>(menuVeilsFolded - foldedBefore);
            }
            // An edge too close to a row's centre is left to the two passes; few frames are.
            EXPECT_GT(folded, frames * 3 / 4) << "state " << state << ", detail " << detail;
        }
    }
}

// The rows of the World Cup's tables hide the backdrop where the panel is clear: it is left
// out there, on every page, with a short table, and not under a flag that lets it show through.
TEST_P(MenuPicturesTest, TheTablesRowsHideTheBackdropWhereThePanelIsClear) {
    DrawScreen(EquipmentEditor);
    const long editorBefore = menuPixelsCut;
    EXPECT_EQ(DifferingFromPlain(EquipmentEditor), 0);
    const long backdropCut = menuPixelsCut - editorBefore;
    const int savedCount = competitorCount;
    long standingsCut = 0;
    const std::string savedFlags = ReadWholeFile(kFlagsFile);
    std::string flags;
    for (int row = 0; row < 30; ++row) flags += std::to_string(row % 22) + "\n";
    WriteBinaryFile(kFlagsFile, std::vector<uint8_t>(flags.begin(), flags.end()));
    struct Case {
        const char* name;
        int state, rows, scroll;
        bool rowsCut;
    };
    const Case cases[] = {{"competitor list", WorldCupCompetitors, 0, 0, true},
                          {"competitor list scrolled", WorldCupCompetitors, 0, 7, true},
                          {"standings", WorldCupResults, 50, 0, true},
                          {"standings scrolled", WorldCupResults, 50, 30, true},
                          {"three rows", WorldCupResults, 3, 0, true},
                          {"no rows", WorldCupResults, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.state == WorldCupResults) competitorCount = c.rows;
        tableScrollRows = c.scroll;
        DrawScreen(c.state);
        const long before = menuPixelsCut;
        EXPECT_EQ(DifferingFromPlain(c.state), 0);
        const long cut = menuPixelsCut - before;
        if (c.state == WorldCupResults && c.rows == 50 && c.scroll == 0) standingsCut = cut;
        if (c.rowsCut) {
            EXPECT_GT(cut, backdropCut + 1024 * 768 / 20);
        } else {
            EXPECT_LT(cut, backdropCut + 1024 * 768 / 20);
        }
    }

    // A half-clear flag blends over the backdrop: it is drawn under that flag.
    competitorCount = 50;
    tableScrollRows = 0;
    GLuint seeThrough = 0;
    glGenTextures(1, &seeThrough);
    glBindTexture(GL_TEXTURE_2D, seeThrough);
    const GLubyte halfRed[4 * 4] = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, halfRed);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    const GLuint flag = texFlag[roster[0].flagIndex];
    texFlag[roster[0].flagIndex] = seeThrough;
    DrawScreen(WorldCupResults);
    const long before = menuPixelsCut;
    EXPECT_EQ(DifferingFromPlain(WorldCupResults), 0);
    EXPECT_LT(menuPixelsCut - before, standingsCut);
    EXPECT_GT(menuPixelsCut - before, backdropCut + 1024 * 768 / 20);
    texFlag[roster[0].flagIndex] = flag;
    glDeleteTextures(1, &seeThrough);
    competitorCount = savedCount;
    tableScrollRows = 0;
    WriteBinaryFile(kFlagsFile, std::vector<uint8_t>(savedFlags.begin(), savedFlags.end()));
}

// The buttons hide the background where their plates are opaque and the panel is clear, but
// not once the drifting background has come as close as they stand.
TEST_P(MenuPicturesTest, TheButtonsHideTheBackgroundUntilItComesAsCloseAsThey) {
    for (const int state : {MainMenu, WorldCupMenu, TrainingMenu, OnlineMode}) {
        SCOPED_TRACE("state " + std::to_string(state));
        long cut[2] = {};
        const float zooms[2] = {1.0f, 2.2f};
        for (int k = 0; k < 2; ++k) {
            DrawScreen(state);
            menuZoom = zooms[k];
            menuZoomReturning = false;
            const long before = menuPixelsCut;
            EXPECT_EQ(DifferingFromPlain(state), 0);
            cut[k] = menuPixelsCut - before;
        }
        // At least the middles of three buttons.
        EXPECT_GT(cut[0], cut[1] + 3 * 200 * 32);
    }
}

std::string LanguageName(const ::testing::TestParamInfo<float>& info) {
    return info.param == 1.0f ? "Polish" : info.param == 2.0f ? "English" : "German";
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuPicturesTest, ::testing::Values(1.0f, 2.0f, 3.0f),
                         LanguageName);

}  // namespace
