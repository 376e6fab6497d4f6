// SPDX-License-Identifier: GPL-3.0-or-later
// Text in one batch against text through the glyph lists one call per character: whole
// frames compared pixel by pixel, with a font picture whose every texel differs from its
// neighbours, so a glyph placed or sampled a step away shows.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"
#include "tools/harness/png.h"

namespace {

constexpr const char* kFontFile = "textures/czcionka2.bmp";

// Texels of a hash of their place; one in five black, which the loader makes transparent.
void LoadPatternedFont() {
    std::vector<uint8_t> rgb(256 * 256 * 3);
    for (uint32_t k = 0; k < 256 * 256; ++k) {
        uint32_t h = k * 2654435761u;
        h ^= h >> 13;
        const bool hole = h % 5 == 0;
        for (int c = 0; c < 3; ++c) rgb[3 * k + c] = hole ? 0 : static_cast<uint8_t>(h >> (8 * c));
    }
    WriteBinaryFile(kFontFile, MakeBitmap(256, 256, rgb));
    LoadTexture(kFontFile, texFont);
}

void LoadSolidFont() {
    WriteBinaryFile(kFontFile, MakeSolidBitmap(64, 64, TestTextureColour(kFontFile)));
    LoadTexture(kFontFile, texFont);
}

// Every printable byte of both sets, and the bytes that have no glyph.
std::string AllBytes() {
    std::string text;
    for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
    return text;
}

struct TextCase {
    const char* name;
    int viewportWidth, viewportHeight;  // the menus' window, the jump scene's viewport
    GLenum blendDestination;            // the menus blend over, the lists add
};

// The patterned font for the test, the game's own again afterwards.
class PatternedFontTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        LoadPatternedFont();
    }
    void TearDown() override {
        plainTextDrawing = false;
        LoadSolidFont();
        GameWindowTest::TearDown();
    }
};

class TextDrawingTest : public PatternedFontTest, public ::testing::WithParamInterface<TextCase> {
   protected:
    static std::vector<uint8_t> DrawTexts(const TextCase& c, bool plain) {
        plainTextDrawing = plain;
        glViewport(0, 0, c.viewportWidth, c.viewportHeight);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, c.blendDestination);
        glColor3f(1, 0.8f, 0.6f);
        const std::string all = AllBytes();
        for (int set = 0; set < 2; ++set) {
            PrintText(3, 20 + 30 * set, all.c_str(), set);
            PrintText(-17, 101 + 30 * set, all.c_str() + 90, set);
        }
        const char* lines[] = {"Record 20 m", "0.1 m/s", "-0.2m/s", "Nazwisko:", "183.5"};
        for (int k = 0; k < 5; ++k) PrintText(37 * k + 1, 200 + 23 * k, lines[k], k % 2);
        PrintText(631, 471, "edge", 0);
        glDisable(GL_BLEND);
        return ReadFramePixels(windowWidth, windowHeight);
    }
};

TEST_P(TextDrawingTest, OneBatchDrawsWhatTheGlyphListsDraw) {
    const std::vector<uint8_t> plain = DrawTexts(GetParam(), true);
    const std::vector<uint8_t> batched = DrawTexts(GetParam(), false);
    EXPECT_EQ(DifferingPixels(plain, batched), 0);
}

INSTANTIATE_TEST_SUITE_P(Viewports, TextDrawingTest,
                         ::testing::Values(TextCase{"menus", 1024, 768, GL_ONE_MINUS_SRC_ALPHA},
                                           TextCase{"scene", 1280, 1024, GL_ONE}),
                         [](const auto& param) { return std::string(param.param.name); });

// The screens with the most text, drawn whole by the game.
class TextScreensTest : public PatternedFontTest, public ::testing::WithParamInterface<int> {
   protected:
    static std::vector<uint8_t> DrawScreen(int state, bool plain) {
        plainTextDrawing = plain;
        GameState = state;
        menuZoom = 0.7f;  // the background drifts a step every frame
        menuZoomReturning = false;
        DrawFrame();
        return ReadFramePixels(windowWidth, windowHeight);
    }
};

TEST_P(TextScreensTest, OneBatchDrawsWhatTheGlyphListsDraw) {
    const std::vector<uint8_t> plain = DrawScreen(GetParam(), true);
    const std::vector<uint8_t> batched = DrawScreen(GetParam(), false);
    EXPECT_EQ(DifferingPixels(plain, batched), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextScreensTest,
                         ::testing::Values(WorldCupCompetitors, WorldCupResults, HillSelection));

}  // namespace
