// SPDX-License-Identifier: GPL-3.0-or-later
// The intro logo, the title over the menus and the menu panel.
//
// The panel covers the whole screen and everything of the menus is seen through it: the
// background is drawn behind it, the buttons and list bars stand behind its plane, and the
// title is drawn before the background and writes depth. So the panel is a frame with a band
// across the top and a see-through middle, and the title is cut out of black: its lettering
// multiplies onto the white the menus clear to, and the background shows round it.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

Canvas Logo() {
    constexpr int w = 1024, h = 512;
    Canvas c = MakeCanvas(w, h, Hex(0xFFFFFF));
    Landscape scene;
    scene.seed = 5;
    scene.sky = {{0, Hex(0x1553A8)}, {0.55f, Hex(0x3E93E6)}, {1, Hex(0xCBE7FA)}};
    scene.haze = Hex(0xD5EAF9);
    scene.horizon = 0.7f;
    scene.sun = {0.92f, 0.24f};
    scene.sunSize = 0.05f;
    scene.glow = 0.8f;
    scene.lightSide = 1;
    scene.clouds = 0.25f;
    scene.ranges = {{0.02f, 0.3f, Hex(0x6A80A0), Hex(0xFFFFFF), 0.45f},
                    {-0.02f, 0.2f, Hex(0x4C6280), Hex(0xFFFFFF), 0.15f}};
    PaintLandscape(c, scene);
    // The flight: a trail of air behind the jumper, sweeping down to the right.
    const Vec2 jumper{w * 0.6f, h * 0.3f};
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec2> trail;
        for (int i = 0; i <= 30; ++i) {
            const float f = i / 30.0f;
            trail.push_back(
                {Lerp(w * 0.08f, jumper.x - 90, f),
                 Lerp(h * 0.06f, jumper.y + 14, f) - 40 * std::sin(f * 3.14159f) + k * 12});
        }
        DrawPolyline(c, trail, 4.5f - k * 1.2f, Hex(0xFFFFFF), 0.5f - k * 0.12f);
    }
    DrawFlyingJumper(c, jumper, 330, 0.15f,
                     {kOrange, Hex(0x1565D8), Hex(0x1457C8), 5, Hex(0x0B2545)});
    DrawLogoLettering(c, w / 2.0f, h * 0.66f, 190, true);
    Lettering subtitle{{kFontSansBold, 40, 1, 16}};
    subtitle.fill = subtitle.fillBottom = Hex(0xFFFFFF);
    subtitle.outline = 4;
    subtitle.outlineColour = Hex(0x0B2545);
    subtitle.shadowOffset = 3;
    subtitle.shadowOpacity = 0.5f;
    DrawLettering(c, subtitle, "SKI JUMPING", w / 2.0f, h * 0.79f);
    return c;
}

Canvas Title() {
    constexpr int w = 512, h = 256;
    Canvas c = MakeCanvas(w, h);
    const Vec2 jumper{w * 0.64f, h * 0.24f};
    std::vector<Vec2> trail;
    for (int i = 0; i <= 24; ++i) {
        const float f = i / 24.0f;
        trail.push_back({Lerp(w * 0.12f, jumper.x - 60, f),
                         Lerp(h * 0.2f, jumper.y + 8, f) - 22 * std::sin(f * 3.14159f)});
    }
    DrawPolyline(c, trail, 9, Hex(0x0B2545));
    DrawPolyline(c, trail, 4, Hex(0xFF8A1F));
    DrawFlyingJumper(c, jumper, 170, 0.15f,
                     {kOrange, Hex(0x1565D8), Hex(0x1457C8), 3.5f, Hex(0x0B2545)});
    DrawLogoLettering(c, w / 2.0f, h * 0.8f, 100, false);
    return c;
}

Canvas Panel() {
    constexpr int w = 1350, h = 1024;
    Canvas c = MakeCanvas(w, h);
    // The band across the top: above the highest list row, the title and the button column.
    const float band = 126;
    FillShape(
        c, {0, 0, w, band},
        [&](Vec2 p) {
            return RoundRectDistance(p, {-40, -40, w + 40.0f, band}, 0);
        },
        [&](float x, float y) {
            const Colour across = Mix(Hex(0x0B2545), Hex(0x1D5C9E), x / w);
            return Mix(across, Scale(across, 0.75f), y / band);
        });
    // Faint snowflakes along the band.
    Rng rng{808};
    for (int k = 0; k < 26; ++k) {
        const Vec2 p{Uniform(rng, 20, w - 20.0f), Uniform(rng, 22, band - 28)};
        const float r = Uniform(rng, 8, 18);
        for (int arm = 0; arm < 3; ++arm) {
            const float a = arm * 3.14159f / 3;
            DrawLine(c, {p.x - r * std::cos(a), p.y - r * std::sin(a)},
                     {p.x + r * std::cos(a), p.y + r * std::sin(a)}, 2, Hex(0xBFE3FF), 0.22f);
        }
    }
    FillRect(c, {0, band - 10, w, band - 5}, kOrange);
    FillRect(c, {0, band - 5, w, band}, Hex(0x8FD0FF));
    // A thin frame down the sides and along the bottom.
    FillRect(c, {0, band, 5, h}, Hex(0x8FD0FF));
    FillRect(c, {w - 5.0f, band, w, h}, Hex(0x8FD0FF));
    FillRect(c, {0, h - 4.0f, w, h}, Hex(0x8FD0FF));
    return c;
}

}  // namespace

void PaintTitles(std::vector<TextureEntry>& out) {
    out.push_back(MakeEntry("menu2.bmp", Panel(), 1024, 1024, Transparency::CutoutHard));
    out.push_back(MakeEntry("logo.bmp", Logo(), 1024, 512, Transparency::Opaque));
    out.push_back(MakeEntry("title2.bmp", Title(), 512, 256, Transparency::CutoutHard));
}
