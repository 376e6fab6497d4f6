// SPDX-License-Identifier: GPL-3.0-or-later
// Renderer set-up, textures and the bitmap font, on the offscreen window.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "game/assets/assets.h"
#include "tests/support/game_fixture.h"

namespace {

// A plain frame for text: a black background, blending on, as the menus print.
void StartTextFrame() {
    glViewport(0, 0, 1024, 768);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glColor3f(1, 1, 1);
}

TEST_F(GameWindowTest, TheCatalogueIsLoadedWithTheLanguagesButtons) {
    EXPECT_EQ(language, 2.0f);
    EXPECT_EQ(detailLevel, 1.0f);
    for (GLuint name : {texMetal, texFont, texMenuBG[16], texCrowd[6][3], texTrybuna, texFlag[21],
                        texButtonPowrot, texButtonTrybOnlineDolacz, texLogo}) {
        EXPECT_TRUE(glIsTexture(name)) << name;
    }
    // The English Back button is the one bound.
    glBindTexture(GL_TEXTURE_2D, texButtonPowrot);
    std::vector<uint8_t> texel(64 * 64 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    const auto expected = TestTextureColour("textures/ENG_button_Powrot.bmp");
    EXPECT_EQ(texel[0], expected[0]);
    EXPECT_EQ(texel[1], expected[1]);
    EXPECT_EQ(texel[2], expected[2]);
}

TEST_F(GameWindowTest, AMissingPictureLeavesAnEmptyTextureAndTheGameGoesOn) {
    GLuint name = 0;
    LoadTexture("textures/not-there.bmp", name);
    EXPECT_NE(name, 0u);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
    glDeleteTextures(1, &name);
}

TEST_F(GameWindowTest, TheStartStateIsAsTheGameNeedsIt) {
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_NE(sphereQuadric, nullptr);
    EXPECT_NE(cylinderQuadric, nullptr);
    GLint mode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(mode, GL_SPHERE_MAP);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
}

// The text space is 640 x 480 stretched over the window: a glyph at (0, 0) covers the
// bottom-left 12.8 x 12.8 pixels of a 1024 x 768 window.
TEST_F(GameWindowTest, APrintedLetterLandsInItsGlyphSquare) {
    StartTextFrame();
    PrintText(0, 0, "A", 0);
    const auto glyph = TestTextureColour("textures/czcionka2.bmp");
    const auto inside = ReadPixel(6, 767 - 6);
    EXPECT_EQ(inside[0], glyph[0]);
    EXPECT_EQ(inside[1], glyph[1]);
    EXPECT_EQ(inside[2], glyph[2]);
    const auto outside = ReadPixel(20, 767 - 6);
    EXPECT_EQ(outside[0], 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "printing leaves depth testing on";
}

TEST_F(GameWindowTest, TheGlyphComesFromItsCell) {
    // Feedback mode reports the texture coordinates of the quad the list draws.
    StartTextFrame();
    GLfloat feedback[256];
    glFeedbackBuffer(256, GL_3D_COLOR_TEXTURE, feedback);
    glRenderMode(GL_FEEDBACK);
    PrintText(0, 0, "A", 1);  // glyph 161: column 1, row 10 from the top
    const GLint values = glRenderMode(GL_RENDER);
    ASSERT_GT(values, 0);
    // The quad comes back as triangles: token, count 3, then per vertex x y z, r g b a,
    // s t r q.
    float lowestS = 2, lowestT = 2, highestS = -1;
    for (GLint at = 0; at + 1 < values; at += 2 + 3 * 11) {
        for (int vertex = 0; vertex < 3; ++vertex) {
            const GLfloat* v = feedback + at + 2 + vertex * 11;
            lowestS = std::min(lowestS, v[7]);
            highestS = std::max(highestS, v[7]);
            lowestT = std::min(lowestT, v[8]);
        }
    }
    EXPECT_NEAR(lowestS, 1 * 0.0625f, 1e-5f);
    EXPECT_NEAR(highestS, 2 * 0.0625f, 1e-5f);
    EXPECT_NEAR(lowestT, 1 - 10 * 0.0625f - 0.0625f, 1e-5f);
}

TEST_F(GameWindowTest, BytesWithoutAGlyphDrawNothing) {
    StartTextFrame();
    GLfloat feedback[256];
    glFeedbackBuffer(256, GL_2D, feedback);
    glRenderMode(GL_FEEDBACK);
    PrintText(0, 0, "\x01\x1f\xa0\xff", 0);
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
    glRenderMode(GL_FEEDBACK);
    PrintText(0, 0, "ab", 0);
    // Two glyphs of two triangles each: token, count, three x y pairs per triangle.
    const GLint values = glRenderMode(GL_RENDER);
    ASSERT_EQ(values, 2 * 2 * (2 + 3 * 2));
    // The second glyph starts 5 text units (8 pixels) right of the first.
    EXPECT_NEAR(feedback[16 + 2] - feedback[2], 8.0f, 1e-3f);
}

}  // namespace
