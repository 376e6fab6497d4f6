// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment editor: the swatches stand where their clicks land, the labels follow the
// language, and the turning preview shows what the equipment files hold from the next frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/menus/menu_test_support.h"

namespace {

// The middle of each click row and column of the grid.
constexpr int kRowY[6] = {138, 168, 202, 235, 267, 300};
constexpr int kColumnX[6] = {235, 270, 305, 340, 375, 410};

// Pixels in the preview's part of the window that show exactly this texture.
int CountPreviewPixelsOf(const Frame& frame, const char* file) {
    const Rgb colour = ColourOf(file);
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 600; x < frame.width; ++x) count += frame.At(x, y) == colour;
    }
    return count;
}

int TopRowOf(const Frame& frame, const char* file) {
    const Rgb colour = ColourOf(file);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 600; x < frame.width; ++x) {
            if (frame.At(x, y) == colour) return y;
        }
    }
    return -1;
}

TEST_F(MenuTest, EachSwatchLiesUnderItsClickRangeOverThePanel) {
    const char* const colours[6] = {"textures/redC.bmp",    "textures/orangeC.bmp",
                                    "textures/yellowC.bmp", "textures/greenC.bmp",
                                    "textures/blueC.bmp",   "textures/whiteC.bmp"};
    const char* const skis[4] = {"textures/alanSled.bmp", "textures/atomixSled.bmp",
                                 "textures/fishenSled.bmp", "textures/rosigmolSled.bmp"};
    PointAt(0, 0);
    DrawScreen(EquipmentEditor);
    // Drawn after the Back button without a colour of their own: its light grey.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            EXPECT_TRUE(
                PixelNear(kColumnX[column], kRowY[row], Scaled(ColourOf(colours[column]), 0.9)))
                << "row " << row + 1 << " column " << column + 1;
        }
    }
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(PixelNear(kColumnX[column], kRowY[5], Scaled(ColourOf(skis[column]), 0.9)))
            << "skis column " << column + 1;
    }
    const Rgb panel = ColourOf("textures/menu2.bmp");
    EXPECT_TRUE(PixelNear(kColumnX[4], kRowY[5], panel));  // skis 5 and 6 have no swatch
    EXPECT_TRUE(PixelNear(kColumnX[5], kRowY[5], panel));
    // The Back button is drawn over the panel even at rest.
    EXPECT_TRUE(PixelNear(850, 660, Scaled(ColourOf("textures/ENG_button_Powrot.bmp"), 0.9)));
}

TEST_F(MenuTest, TheEditorsLabelsFollowTheLanguageAndAreLeftOutWithoutOne) {
    constexpr int kLabelY[7] = {420, 390, 370, 350, 330, 310, 290};
    language = 0;
    DrawScreen(EquipmentEditor);
    const Frame unlabelled = ReadFrame();
    const Rgb panel = ColourOf("textures/menu2.bmp");
    for (const int y : kLabelY) {
        for (int x = 130; x < 225; x += 5) {
            EXPECT_EQ(unlabelled.At(x, TextMiddleRow(y)), panel) << "x " << x << " y " << y;
        }
    }

    // Title and rows 1..6: their lengths tell the texts apart.
    const struct {
        float language;
        const char* texts[7];
    } languages[] = {
        {1, {"Skoczek", "Kask:", "Rekawy:", "Rekawice:", "Spodnie:", "Buty:", "Narty:"}},
        {2, {"Jumper:", "Helmet:", "Sleeves:", "Gloves:", "Pants:", "Boots:", "Skis:"}},
        {3, {"Springer:", "Helm:", "Oberteil:", "Handschuhe:", "Hosen:", "Schue:", "Ski:"}},
    };
    for (const auto& set : languages) {
        language = set.language;
        DrawScreen(EquipmentEditor);
        const Frame labelled = ReadFrame();
        for (int i = 0; i < 7; ++i) {
            const Span span =
                ChangedSpan(unlabelled, labelled, TextMiddleRow(kLabelY[i]), 130, 260);
            const int glyphs = static_cast<int>(std::string(set.texts[i]).size());
            EXPECT_NEAR(span.first, TextPixelX(90), 1) << set.texts[i];
            EXPECT_NEAR(span.last, TextLastPixel(90, glyphs), 2) << set.texts[i];
        }
    }
}

// The real panel is open where the preview stands; the test panel is made so too.
TEST_F(MenuTest, ThePreviewShowsAChangedEquipmentFileOnTheNextFrame) {
    MakePanelSeeThrough();
    DrawScreen(EquipmentEditor);
    Frame frame = ReadFrame();
    EXPECT_GT(CountPreviewPixelsOf(frame, "textures/redC.bmp"), 200);
    EXPECT_EQ(CountPreviewPixelsOf(frame, "textures/greenC.bmp"), 0);

    WriteTextFile(kTrousersFile, "4");
    DrawScreen(EquipmentEditor);
    frame = ReadFrame();
    EXPECT_GT(CountPreviewPixelsOf(frame, "textures/greenC.bmp"), 200);

    WriteTextFile(kHelmetFile, "5");
    DrawScreen(EquipmentEditor);
    frame = ReadFrame();
    EXPECT_EQ(CountPreviewPixelsOf(frame, "textures/kaskRed.bmp"), 0);
    EXPECT_GT(CountPreviewPixelsOf(frame, "textures/kaskBlue.bmp"), 50);
}

// The grid leaves the matrix five row steps lower, and the preview is drawn under it: the
// helmet's top (0.6 above the figure's origin at (3, 0.75, 0.45)) stands at 0.9, not 1.35.
TEST_F(MenuTest, ThePreviewStandsLowerByTheGridsRowSteps) {
    MakePanelSeeThrough();
    DrawScreen(EquipmentEditor);
    EXPECT_NEAR(TopRowOf(ReadFrame(), "textures/kaskRed.bmp"), 183, 6);
}

// Seen from behind, so that the face would show through the helmet if the figure were drawn
// without depth testing.
TEST_F(MenuTest, WithoutALanguageThePreviewIsDrawnAsWithOne) {
    MakePanelSeeThrough();
    Frame frames[2];
    for (const int i : {0, 1}) {
        language = i == 0 ? 2.0f : 0.0f;
        menuZoom = 0;
        menuZoomReturning = false;
        previewAngle = 179;
        DrawScreen(EquipmentEditor);
        frames[i] = ReadFrame();
    }
    int differing = 0;
    for (int y = 150; y < 600; ++y) {
        for (int x = 600; x < 1000; ++x) differing += frames[0].At(x, y) != frames[1].At(x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(MenuTest, ThePreviewTurnsByTheSpeedFactorEachFrame) {
    for (const float speed : {1.0f, 0.5f, 0.1f}) {
        previewAngle = 0;
        speedFactor = speed;
        for (int frame = 0; frame < 10; ++frame) DrawScreen(EquipmentEditor);
        EXPECT_NEAR(previewAngle, 10 * speed, 1e-4) << "speed " << speed;
    }
}

}  // namespace

// A save the disk refuses leaves every file with its old bytes, and the click's choice stays
// on the figure for the rest of the run instead of being read back from the stale files; the
// next save that works stores it.
TEST_F(MenuTest, AFailedSaveKeepsTheOldFilesAndTheChoiceInMemory) {
    const char* const files[6] = {kHelmetFile,   kSleevesFile, kGlovesFile,
                                  kTrousersFile, kBootsFile,   kSkisFile};
    for (const char* file : files) WriteTextFile(file, "3");
    ReadEquipment();
    GameState = EquipmentEditor;
    PointAt(kColumnX[3], kRowY[2]);  // green gloves
    {
        FileSizeLimit full(0);
        EquipmentClick();
    }
    for (const char* file : files) EXPECT_EQ(ReadWholeFile(file), "3") << file;
    DrawScreen(EquipmentEditor);
    EXPECT_EQ(glovesColour, 4) << "the draw's re-read took the stale file";
    EXPECT_EQ(helmetColour, 3);

    PointAt(0, 0);  // no swatch: saves what is held
    EquipmentClick();
    EXPECT_EQ(ReadWholeFile(kGlovesFile), "4");
    EXPECT_EQ(ReadWholeFile(kHelmetFile), "3");
    WriteTextFile(kHelmetFile, "6");
    DrawScreen(EquipmentEditor);
    EXPECT_EQ(helmetColour, 6) << "once saved, the files lead again";
}
