// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection: pointing at the hill's name swaps the picture and the map, lights a
// bar under the name and turns it red; the label follows the language. Pointing at a listed
// hill shows its own picture and its country's map, or the logo and Europe without them.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "tests/menus/menu_test_support.h"

namespace {

constexpr int kPictureX = 173, kPictureY = 223;
constexpr int kMapX = 173, kMapY = 491;
// Neighbouring glyphs overlap (8 wide, 5 apart); x 502 lies under one glyph only.
constexpr int kNameX = 502, kNameY = 105;
constexpr int kBarOnlyY = 114;  // inside the bar, below the name

Rgb Added(const Rgb& base, const Rgb& light) {
    return {std::min(255, base[0] + light[0]), std::min(255, base[1] + light[1]),
            std::min(255, base[2] + light[2])};
}

TEST_F(MenuTest, PointingAtTheNameShowsTheHillAndAustriaAndTurnsTheNameRed) {
    const Rgb panel = ColourOf("textures/menu2.bmp");
    const Rgb font = ColourOf("textures/czcionka2.bmp");

    PointAt(0, 0);
    DrawScreen(HillSelection);
    EXPECT_TRUE(PixelNear(kPictureX, kPictureY, ColourOf("textures/logo.bmp")));
    EXPECT_TRUE(PixelNear(kMapX, kMapY, Mix(ColourOf("textures/euromap.bmp"), 0.7, panel)));
    EXPECT_TRUE(PixelNear(kNameX, kNameY, Added(panel, {font[0], font[1], 0})));  // yellow
    EXPECT_TRUE(PixelNear(kNameX, kBarOnlyY, panel));                             // no bar

    PointAt(500, 110);
    DrawScreen(HillSelection);
    const Rgb austria = ColourOf("textures/austriamap.bmp");
    EXPECT_TRUE(PixelNear(kPictureX, kPictureY, ColourOf("textures/hill1.bmp")));
    EXPECT_TRUE(PixelNear(kMapX, kMapY, Mix(austria, 0.7, panel)));
    // The bar is white at half opacity, tinted by the map's texture still bound.
    const Rgb bar = Mix(austria, 0.5, panel);
    EXPECT_TRUE(PixelNear(kNameX, kBarOnlyY, bar));
    EXPECT_TRUE(PixelNear(kNameX, kNameY, Added(bar, {font[0], 0, 0})));  // red

    PointAt(586, 110);  // just right of the start area
    DrawScreen(HillSelection);
    EXPECT_TRUE(PixelNear(kPictureX, kPictureY, ColourOf("textures/logo.bmp")));
}

TEST_F(MenuTest, TheHillLabelFollowsTheLanguageAndIsLeftOutWithoutOne) {
    const int row = TextMiddleRow(410);
    language = 0;
    DrawScreen(HillSelection);
    const Frame unlabelled = ReadFrame();
    const Rgb panel = ColourOf("textures/menu2.bmp");
    for (int x = 130; x < 470; x += 7) {
        EXPECT_EQ(unlabelled.At(x, row), panel) << "x " << x;
    }

    const struct {
        float language;
        int glyphs;
    } labels[] = {{1, 9}, {2, 5}, {3, 8}};  // "Skocznia:", "Hill:", "Schanze:"
    for (const auto& label : labels) {
        language = label.language;
        DrawScreen(HillSelection);
        const Span span = ChangedSpan(unlabelled, ReadFrame(), row, 130, 470);
        EXPECT_NEAR(span.first, TextPixelX(90), 1) << "language " << label.language;
        EXPECT_NEAR(span.last, TextLastPixel(90, label.glyphs), 2) << "language " << label.language;
    }
}

// A hill whose picture and country map are in the textures folder shows them; one whose
// files are missing (as for a hill a player wrote) shows the logo and Europe as before.
TEST_F(MenuTest, PointingAtAListedHillShowsItsPictureAndItsCountrysMap) {
    ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
    ASSERT_GE(installedHills.size(), 3u);
    ASSERT_EQ("GERMANY K 90", installedHills[1].label);
    ASSERT_EQ("SWITZERLAND K 98", installedHills[2].label);
    const std::string picture = "textures/hill-" + installedHills[1].name + ".bmp";
    WriteBinaryFile(picture, MakeSolidBitmap(64, 32, TestTextureColour(picture.c_str())));
    WriteBinaryFile("textures/map-GER.bmp",
                    MakeSolidBitmap(32, 32, TestTextureColour("textures/map-GER.bmp")));
    const Rgb panel = ColourOf("textures/menu2.bmp");
    const struct {
        int y;  // on the hill's name in the list
        Rgb picture, map;
    } cases[] = {
        {195, ColourOf(picture.c_str()), ColourOf("textures/map-GER.bmp")},
        {252, ColourOf("textures/logo.bmp"), ColourOf("textures/euromap.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        PointAt(500, c.y);
        ASSERT_GT(HillRowUnderCursor(), 0);
        DrawScreen(HillSelection);
        EXPECT_TRUE(PixelNear(kPictureX, kPictureY, c.picture));
        EXPECT_TRUE(PixelNear(kMapX, kMapY, Mix(c.map, 0.7, panel)));
    }
    ReadInstalledHills("no-such-folder");
}

}  // namespace
