// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the menu tests: a fixture that starts every menu from rest, whole-frame reads and
// pixel comparisons. The test textures are solid colours (TestTextureColour), so a quad shows
// its file's colour scaled by the colour it was drawn in.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"

using Rgb = std::array<int, 3>;

inline Rgb ColourOf(const char* file) {
    const auto c = TestTextureColour(file);
    return {c[0], c[1], c[2]};
}

inline Rgb Scaled(const Rgb& c, double f) {
    return {static_cast<int>(std::lround(c[0] * f)), static_cast<int>(std::lround(c[1] * f)),
            static_cast<int>(std::lround(c[2] * f))};
}

inline Rgb Mix(const Rgb& front, double alpha, const Rgb& back) {
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = static_cast<int>(std::lround(front[i] * alpha + back[i] * (1 - alpha)));
    }
    return out;
}

inline Rgb PixelAt(int x, int y) {
    const auto p = ReadPixel(x, y);
    return {p[0], p[1], p[2]};
}

inline ::testing::AssertionResult PixelNear(int x, int y, const Rgb& expected, int tolerance = 2) {
    const Rgb got = PixelAt(x, y);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << got[0] << ", " << got[1] << ", "
                   << got[2] << "), expected (" << expected[0] << ", " << expected[1] << ", "
                   << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The whole frame last drawn, RGB, row 0 at the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Frame ReadFrame() {
    Frame frame{windowWidth, windowHeight, {}};
    std::vector<uint8_t> bottomFirst(static_cast<size_t>(frame.width) * frame.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    frame.rgb.resize(bottomFirst.size());
    const size_t row = static_cast<size_t>(frame.width) * 3;
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(&bottomFirst[(frame.height - 1 - y) * row], row, &frame.rgb[y * row]);
    }
    return frame;
}

// Pixel x of text-space x on the 1024 x 768 window, and the pixel row through the middle of
// a line of text printed at text-space y.
inline int TextPixelX(double x) {
    return static_cast<int>(x * 1.6);
}
inline int TextMiddleRow(int y) {
    return static_cast<int>(768 - (y + 4) * 1.6);
}

// Where a text of n glyphs printed at text-space x ends on the window: each glyph is 8 wide
// and the pen moves on by 5.
inline int TextLastPixel(int x, int glyphs) {
    return static_cast<int>((x + 5 * (glyphs - 1) + 8) * 1.6) - 1;
}

// The first and last pixel of a row, between x0 and x1, where two frames differ.
struct Span {
    int first = -1;
    int last = -1;
};
inline Span ChangedSpan(const Frame& a, const Frame& b, int y, int x0, int x1) {
    Span span;
    for (int x = x0; x <= x1; ++x) {
        if (a.At(x, y) != b.At(x, y)) {
            if (span.first < 0) span.first = x;
            span.last = x;
        }
    }
    return span;
}

// Every menu starts from rest: lifts down, the background at its start, unlit as the intro
// leaves the renderer. A test may make the panel see-through (as the real panel is where
// the buttons and the preview stand) to look at what lies behind it.
class MenuTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        glDisable(GL_LIGHTING);
        for (float& lift : buttonLift) lift = 0;
        menuZoom = 0;
        menuZoomReturning = false;
        savedPanel = texMenu2;
        std::copy_n(menuBackgroundPick, 17, savedPicks);
    }
    void TearDown() override {
        texMenu2 = savedPanel;
        std::copy_n(savedPicks, 17, menuBackgroundPick);
        for (const char* file :
             {kHelmetFile, kSleevesFile, kGlovesFile, kTrousersFile, kBootsFile, kSkisFile}) {
            WriteTextFile(file, "1");
        }
    }

    // All black, so every texel is cut away by the alpha test.
    static void MakePanelSeeThrough() {
        static GLuint clear = 0;
        if (clear == 0) {
            WriteBinaryFile("textures/test_clear.bmp", MakeSolidBitmap(8, 8, {0, 0, 0}));
            LoadTexture("textures/test_clear.bmp", clear);
        }
        texMenu2 = clear;
    }

    static void DrawScreen(int state) {
        GameState = state;
        DrawFrame();
    }

    static void PointAt(int x, int y) {
        mouseX = x;
        mouseY = y;
    }

    GLuint savedPanel = 0;
    int savedPicks[17] = {};
};
