// SPDX-License-Identifier: GPL-3.0-or-later
// The hill and its surroundings: snow (whose first bytes are also the terrain heights), the
// K-point snow, the in-run track, its walls and underside, the pillars, the advertising
// boards, the concrete of the stands and the fir branch of the forest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/assetgen/assetgen.h"

namespace {

// --- Snow -----------------------------------------------------------------------------------

constexpr int kSnowSize = 256;

// Tiling snow: soft drifts, fine grain and a few glints.
Canvas Snow(uint32_t seed) {
    Canvas c = MakeCanvas(kSnowSize, kSnowSize, kSnow);
    const float n = kSnowSize;
    for (int y = 0; y < kSnowSize; ++y) {
        for (int x = 0; x < kSnowSize; ++x) {
            const float u = x / n, v = y / n;
            const float drift = Fbm(u * 4, v * 4, 4, seed, 4, 4);
            const float grain = Noise(u * 64, v * 64, seed + 7, 64, 64);
            // Corduroy from the grooming machines, running down the hill (along t).
            const float groove = 0.5f + 0.5f * std::cos(u * 10 * 6.2831853f);
            const float shade = 0.93f + 0.05f * drift + 0.018f * grain - 0.022f * groove * groove;
            const Colour base = Mix(Hex(0xDCE8F4), Hex(0xFFFFFF), Clamp01(shade * 1.6f - 0.6f));
            Colour col = Scale(base, 0.965f + 0.035f * drift);
            // Cold blue in the hollows of the drifts.
            col = Mix(col, Hex(0xC5D8EE), Clamp01(-drift * 0.9f) * 0.5f);
            const size_t i = static_cast<size_t>(y) * kSnowSize + x;
            c.colour[i] = col;
        }
    }
    Rng rng{seed};
    for (int k = 0; k < 220; ++k) {
        const int x = UniformInt(rng, 0, kSnowSize - 1), y = UniformInt(rng, 0, kSnowSize - 1);
        c.colour[static_cast<size_t>(y) * kSnowSize + x] = Colour{1, 1, 1};
    }
    return c;
}

// The terrain samples byte 30 j + 5 i of the pixel data (red, green, blue per pixel, bottom
// row first) for grid column i = 0..15 and row j = 0..31, as its height + 210; its shade is
// that height / 40, so low ground is also dark. Those bytes form one sequence h(6 j + i): a
// rolling landscape of light snow between about 230 and 255, everywhere above the snow plane
// at -60.5 m (byte 231 is -55.3 m), which would otherwise show through as a bright strip.
// Where the hill stands (column 3, rows 12 to 17) the ground lies as low as that allows, so
// the terrain never rises through the landing hill or the in-run; under the outrun (rows 13
// and 14), which lies at -60 m, only byte 230 (-61 m) keeps it from rising through the
// outrun's snow, and the outrun hides it. The columns either side rise as the valley's walls.
int TerrainByte(int n) {
    const float rolling = Fbm1(n * 0.33f, 3, 9001);
    int b = std::clamp(static_cast<int>(std::lround(245 + 16 * rolling)), 231, 255);
    const int column = n % 6;  // n = 6 j + i also meets columns 3, 9 and 15 of other rows
    const int row = n / 6;
    if (column >= 2 && column <= 4 && row >= 12 && row <= 17) {
        const bool underOutrun = row == 13 || row == 14;
        b = column == 3 ? (underOutrun ? 230 : 231) : std::min(b, 244);
    }
    return b;
}

void ImprintTerrainHeights(Canvas& snow) {
    for (int n = 0; n <= 6 * 31 + 15; ++n) {
        const int byte = 5 * n;
        const int pixel = byte / 3, channel = byte % 3;
        const int x = pixel % kSnowSize, y = kSnowSize - 1 - pixel / kSnowSize;
        Colour& col = snow.colour[static_cast<size_t>(y) * kSnowSize + x];
        const float v = TerrainByte(n) / 255.0f;
        // Pull the other two channels halfway, so the pixel stays a neutral snow grey.
        float* channels[3] = {&col.r, &col.g, &col.b};
        for (int k = 0; k < 3; ++k) *channels[k] = k == channel ? v : Lerp(*channels[k], v, 0.5f);
    }
}

// The K-point segment is 20 m long and shows this picture once, mostly far off and at a
// glancing angle, so from its smaller mipmap levels. The K-line is a solid red band across
// the hill, 8 texels (about 0.6 m) on rows that start on a multiple of 8: down to the level
// at which it is one texel wide it stays pure red, rather than being averaged into a pink
// haze over the whole segment. Nothing else is painted on it.
Canvas KPointSnow() {
    Canvas c = Snow(77);
    FillRect(c, {0, 128, static_cast<float>(kSnowSize), 136}, Hex(0xD81E28));
    return c;
}

// --- In-run ---------------------------------------------------------------------------------

Canvas InrunTrack() {
    constexpr int w = 128, h = 256;
    Canvas c = MakeCanvas(w, h, kSnow);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = x / static_cast<float>(w), v = y / static_cast<float>(h);
            const float grain = Fbm(u * 8, v * 16, 3, 4242, 8, 16);
            Colour col = Mix(Hex(0xE4EEF7), Hex(0xFAFCFF), 0.6f + 0.3f * grain);
            // Two ice grooves the skis run in; polished, with streaks along the track.
            for (float centre : {0.385f, 0.615f}) {
                const float d = std::fabs(u - centre);
                if (d < 0.05f) {
                    const float streak = Noise(u * 90, v * 3, 4343, 0, 3);
                    const float depth = 1 - d / 0.05f;
                    Colour ice = Mix(Hex(0x9DBCD6), Hex(0xD3E6F5), 0.5f + 0.5f * streak);
                    ice = Mix(ice, Hex(0x7E9FBD), Smooth(0.7f, 1.0f, 1 - depth) * 0.8f);
                    col = Mix(col, ice, Smooth(0, 0.25f, depth));
                } else if (d < 0.065f) {
                    col = Scale(col, 0.9f + 0.1f * (d - 0.05f) / 0.015f);  // groove lip
                }
            }
            // The edges of the track: a packed ridge and a red marker line.
            if (u < 0.06f || u > 0.94f) col = Mix(col, Hex(0xC9D9EA), 0.6f);
            if (std::fabs(u - 0.1f) < 0.012f || std::fabs(u - 0.9f) < 0.012f) {
                col = Mix(col, Hex(0xD8313A), 0.85f);
            }
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    return c;
}

Canvas InrunWall() {
    constexpr int w = 192, h = 128;
    Canvas c = MakeCanvas(w, h, Hex(0xEEF3F8));
    // Wall boards: white panels, a blue band under the top rail, a darker plinth.
    FillShape(
        c, {0, 0, w, h}, [](Vec2) { return -1.0f; },
        [](float x, float y) {
            const float grain = Fbm(x / 48.0f, y / 16.0f, 3, 611, 4, 8);
            return Mix(Hex(0xE3EAF2), Hex(0xF9FBFD), 0.6f + 0.35f * grain);
        });
    FillRect(c, {0, 0, w, 14}, Hex(0x9AA7B5));
    FillRect(c, {0, 12, w, 15}, Hex(0x5E6B7A));
    FillRect(c, {0, 22, w, 44}, Hex(0x1E62B0));
    FillRect(c, {0, 44, w, 47}, Hex(0xFF8A1F));
    FillRect(c, {0, 104, w, h}, Hex(0x8895A5));
    for (float x : {0.0f, 96.0f}) FillRect(c, {x, 15, x + 3, 104}, Hex(0xB7C3D0));
    for (float x : {12.0f, 84.0f, 108.0f, 180.0f}) FillCircle(c, {x, 7}, 2.2f, Hex(0x4A5664));
    return c;
}

Canvas Underside() {
    constexpr int w = 256, h = 128;
    Canvas c = MakeCanvas(w, h, Hex(0x8A7A66));
    // Weathered planks along the boards, with posts at the joints.
    for (int y = 0; y < h; ++y) {
        const int plank = y / 16;
        for (int x = 0; x < w; ++x) {
            const float grain = Fbm(x / 64.0f, (y + plank * 37) / 4.0f, 3, 700 + plank, 4, 0);
            const float tone = 0.86f + 0.09f * grain + 0.04f * ((plank * 7) % 3 - 1);
            Colour col = Scale(Mix(Hex(0x9B8B76), Hex(0x7C8896), 0.35f), tone);
            if (y % 16 == 0 || y % 16 == 15) col = Scale(col, 0.7f);
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    for (float x : {0.0f, 128.0f}) {
        FillRect(c, {x, 0, x + 12, h}, Hex(0x5E5449));
        FillRect(c, {x + 1, 0, x + 3, h}, Hex(0x7A6E60));
    }
    return c;
}

Canvas Metal() {
    constexpr int w = 64, h = 160;
    Canvas c = MakeCanvas(w, h, Hex(0x8896A4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = x / static_cast<float>(w), v = y / static_cast<float>(h);
            const float streak = Fbm(u * 16, v * 2, 3, 812, 16, 2);
            // A box column: light from the left, a darker right flank.
            const float side = 0.88f + 0.2f * (1 - u) - 0.12f * Smooth(0.8f, 1.0f, u);
            Colour col = Scale(Mix(Hex(0x7C8B9B), Hex(0xA3B0BD), 0.5f + 0.4f * streak), side);
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    // A joint plate with rivets where the sections meet.
    FillRect(c, {0, 0, w, 10}, Hex(0x6A7887));
    FillRect(c, {0, 10, w, 12}, Hex(0x4C5866));
    for (float x : {10.0f, 32.0f, 54.0f}) {
        FillCircle(c, {x, 5}, 2.5f, Hex(0xB9C4CF));
        FillCircle(c, {x + 0.6f, 5.6f}, 1.2f, Hex(0x56616E));
    }
    // Diagonal bracing drawn faintly across the face.
    DrawLine(c, {4, 14}, {60, h - 4}, 3, Hex(0x5D6A78), 0.55f);
    return c;
}

// --- Boards and stands ----------------------------------------------------------------------

void MountainMark(Canvas& c, Vec2 at, float size, Colour colour) {
    FillPolygon(c,
                {{at.x - size, at.y},
                 {at.x - size * 0.35f, at.y - size * 0.8f},
                 {at.x - size * 0.1f, at.y - size * 0.45f},
                 {at.x + size * 0.25f, at.y - size},
                 {at.x + size, at.y}},
                colour);
    FillPolygon(c,
                {{at.x + size * 0.05f, at.y - size * 0.7f},
                 {at.x + size * 0.25f, at.y - size},
                 {at.x + size * 0.45f, at.y - size * 0.72f},
                 {at.x + size * 0.25f, at.y - size * 0.8f}},
                Colour{1, 1, 1});
}

Canvas Advertising() {
    // Two boards of invented sponsors per repeat.
    Canvas c = MakeCanvas(512, 128, kSnow);
    // FROSTBERG, a mineral water: white lettering on glacier blue.
    FillShape(
        c, {0, 0, 256, 128}, [](Vec2) { return -1.0f; },
        [](float, float y) { return Mix(Hex(0x1F7BD8), Hex(0x0D3E7A), y / 128); });
    MountainMark(c, {44, 88}, 30, Hex(0x9FD3FF));
    Lettering frost{FitText({kFontSansBold, 44, 0.86f, 0}, "FROSTBERG", 150)};
    frost.fill = Colour{1, 1, 1};
    frost.fillBottom = Hex(0xD9EEFF);
    DrawLettering(c, frost, "FROSTBERG", 166, 80);
    Lettering tag{{kFontSans, 15}};
    tag.fill = tag.fillBottom = Hex(0xBFE3FF);
    DrawLettering(c, tag, "mineral water", 166, 104);
    // SOLVANO, an energy drink: white on orange with a sun.
    FillShape(
        c, {256, 0, 512, 128}, [](Vec2) { return -1.0f; },
        [](float, float y) { return Mix(Hex(0xFF9A2E), Hex(0xE5531A), y / 128); });
    FillCircle(c, {296, 64}, 24, Hex(0xFFE066));
    for (int k = 0; k < 12; ++k) {
        const float a = k * 3.14159265f / 6;
        DrawLine(c, {296 + 29 * std::cos(a), 64 + 29 * std::sin(a)},
                 {296 + 38 * std::cos(a), 64 + 38 * std::sin(a)}, 4, Hex(0xFFE066));
    }
    Lettering sol{FitText({kFontSansBold, 50, 0.9f, 0}, "SOLVANO", 160)};
    sol.shadowOffset = 2;
    sol.shadowOpacity = 0.35f;
    DrawLettering(c, sol, "SOLVANO", 416, 82);
    // Frames round each board.
    for (float x : {0.0f, 256.0f}) {
        FillShape(
            c, {x, 0, x + 256, 128},
            [x](Vec2 p) {
                const float d = RoundRectDistance(p, {x, 0, x + 256, 128}, 0);
                return std::max(d, -d - 5);
            },
            [](float, float) { return Hex(0xF2F5F8); });
    }
    return c;
}

Canvas Concrete() {
    constexpr int s = 128;
    Canvas c = MakeCanvas(s, s, Hex(0xD8DCE0));
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float u = x / static_cast<float>(s), v = y / static_cast<float>(s);
            const float tone = Fbm(u * 6, v * 6, 4, 901, 6, 6);
            const float pore = Noise(u * 40, v * 40, 902, 40, 40);
            Colour col = Scale(Hex(0xE4E7EA), 0.92f + 0.06f * tone);
            if (pore > 0.55f) col = Scale(col, 0.9f);
            c.colour[static_cast<size_t>(y) * s + x] = col;
        }
    }
    // Step edges and a joint line at the tile border.
    FillRect(c, {0, 0, s, 3}, Hex(0xA9AFB6));
    FillRect(c, {0, 0, 2, s}, Hex(0xBCC2C8));
    return c;
}

// --- Forest ---------------------------------------------------------------------------------

// A fir branch: its base at the top right corner (the trunk, where the four cards of a ring
// meet) and its tip at the bottom left, on black. The foliage fills a broad teardrop so the
// rings read as full, layered fir trees.
Canvas FirBranch() {
    constexpr int s = 256;
    Canvas c = MakeCanvas(s, s);
    Rng rng{31337};
    const Vec2 base{254, 2}, tip{12, 244};
    const Colour needleDark = Hex(0x143722), needleLight = Hex(0x4A8C52), stem = Hex(0x4E3828);
    const float axisX = tip.x - base.x, axisY = tip.y - base.y;
    const float axisLen = Length(axisX, axisY);
    const Vec2 dir{axisX / axisLen, axisY / axisLen}, normal{-dir.y, dir.x};
    auto along = [&](float t) { return Vec2{base.x + axisX * t, base.y + axisY * t}; };
    auto halfWidth = [](float t) {
        return 12 + 118 * std::pow(1 - t, 0.8f) * Smooth(0, 0.12f, t + 0.04f);
    };
    const float spread = 0.8f;  // twig angle from the branch, radians
    for (int k = 0; k < 64; ++k) {
        const float t = 0.02f + k * 0.0145f;
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 start = along(t + (side > 0 ? 0.007f : 0));
            const Vec2 d{dir.x * std::cos(spread) + normal.x * side * std::sin(spread),
                         dir.y * std::cos(spread) + normal.y * side * std::sin(spread)};
            const float length = halfWidth(t) / std::sin(spread) * Uniform(rng, 0.8f, 1.05f);
            const Vec2 end{start.x + d.x * length, start.y + d.y * length};
            const int steps = static_cast<int>(length / 2.2f);
            for (int n = 0; n < steps; ++n) {
                const float f = n / static_cast<float>(steps);
                const Vec2 p{Lerp(start.x, end.x, f), Lerp(start.y, end.y, f)};
                for (float needleSide : {-1.0f, 1.0f}) {
                    const float len = (1.1f - f * 0.6f) * Uniform(rng, 7, 12);
                    const float angle = Uniform(rng, 0.7f, 1.1f);
                    const Vec2 nn{-d.y * needleSide, d.x * needleSide};
                    const Vec2 q{p.x + (d.x * std::cos(angle) + nn.x * std::sin(angle)) * len,
                                 p.y + (d.y * std::cos(angle) + nn.y * std::sin(angle)) * len};
                    const float light = Clamp01(f * 0.9f + Uniform(rng, -0.25f, 0.3f));
                    DrawLine(c, p, q, 1.9f, Mix(needleDark, needleLight, light));
                }
            }
            DrawLine(c, start, end, 1.8f, stem, 0.8f);
        }
    }
    DrawLine(c, base, along(0.96f), 5, stem);
    // Snow lying along the twigs on the upper side of the branch.
    for (int k = 0; k < 46; ++k) {
        const float t = Uniform(rng, 0.05f, 0.8f);
        const Vec2 p = along(t);
        const float off = -Uniform(rng, 0.1f, 0.9f) * halfWidth(t);
        const Vec2 q{p.x + normal.x * off, p.y + normal.y * off};
        FillEllipse(c, q, Uniform(rng, 5, 10), Uniform(rng, 2.5f, 4.5f), Hex(0xEEF4FA),
                    Uniform(rng, 0.75f, 1));
    }
    return c;
}

}  // namespace

void PaintHillSurfaces(std::vector<TextureEntry>& out) {
    out.push_back(MakeEntry("metal.bmp", Metal(), 64, 128, Transparency::Opaque));
    out.push_back(MakeEntry("tree.bmp", FirBranch(), 256, 256, Transparency::CutoutHard));
    out.push_back(MakeEntry("Kpointsnow.bmp", KPointSnow(), 256, 256, Transparency::Opaque));
    Canvas snow = Snow(77);
    ImprintTerrainHeights(snow);
    if (getenv("ASSETGEN_TERRAIN")) {
        for (int j = 31; j >= 0; --j) {
            for (int i = 0; i < 16; ++i)
                fprintf(stderr, "%5.0f", 5.7f * (TerrainByte(6 * j + i) - 210) - 175);
            fprintf(stderr, "   row %d z=%.0f\n", j, 1530 - 97.5f * j);
        }
    }
    out.push_back(MakeEntry("snow.bmp", snow, 256, 256, Transparency::Opaque));
    out.push_back(MakeEntry("rozbieg.bmp", InrunTrack(), 128, 256, Transparency::Opaque));
    out.push_back(MakeEntry("boknajazdu1.bmp", InrunWall(), 128, 128, Transparency::Opaque));
    out.push_back(MakeEntry("boknajazdu1t.bmp", Underside(), 128, 128, Transparency::Opaque));
    out.push_back(MakeEntry("ads.bmp", Advertising(), 512, 128, Transparency::Opaque));
    out.push_back(MakeEntry("trybuna.bmp", Concrete(), 128, 128, Transparency::Opaque));
}
