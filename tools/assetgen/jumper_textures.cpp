// SPDX-License-Identifier: GPL-3.0-or-later
// The jumper: six helmets, six suit colours (drawn sphere-mapped, so each is a glossy lit
// ball), the belly panel, face, goggles, neck and four ski designs.
//
// GLU's quadrics wrap s around the part with s = 0.5 facing forward (+z after the model's
// turn) and t from the bottom (0) to the top (1); helmet, face, goggles and neck are drawn
// with their texture replacing the lit colour, so their light is painted in.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Kit {
    const char* name;  // file name part
    Colour base;
    Colour stripe;  // helmet racing stripe
};

constexpr Kit kKits[] = {
    {"Blue", Hex(0x1565D8), Hex(0xFFFFFF)},   {"Red", Hex(0xD7262E), Hex(0xFFFFFF)},
    {"Green", Hex(0x24A04A), Hex(0xFFFFFF)},  {"Yellow", Hex(0xFFCC1A), Hex(0x1A3A6E)},
    {"Orange", Hex(0xFF7A12), Hex(0xFFFFFF)}, {"White", Hex(0xF3F5F8), Hex(0x1565D8)},
};

// Direction on a sphere for equirectangular coordinates: s around (0.5 forward), t up.
struct Direction {
    float x, y, z;
};

Direction SphereDirection(float s, float t) {
    const float lon = (s - 0.5f) * 2 * kPi;  // 0 forward
    const float lat = (t - 0.5f) * kPi;
    return {std::sin(lon) * std::cos(lat), std::sin(lat), std::cos(lon) * std::cos(lat)};
}

// Painted-in light: from above, in front and a little to the left.
float Lambert(Direction n) {
    const float lx = -0.35f, ly = 0.75f, lz = 0.56f;
    return std::fmax(0.0f, n.x * lx + n.y * ly + n.z * lz);
}

float Specular(Direction n, float power) {
    // Half-way between the light and a viewer in front.
    const float hx = -0.18f, hy = 0.4f, hz = 0.9f;
    const float len = std::sqrt(hx * hx + hy * hy + hz * hz);
    return std::pow(std::fmax(0.0f, (n.x * hx + n.y * hy + n.z * hz) / len), power);
}

Canvas Helmet(const Kit& kit) {
    constexpr int w = 256, h = 128;
    Canvas c = MakeCanvas(w, h, kit.base);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float s = (x + 0.5f) / w, t = 1 - (y + 0.5f) / h;
            const Direction n = SphereDirection(s, t);
            Colour col = kit.base;
            // A racing stripe over the crown, front to back.
            const float fromFront = std::fabs(s - 0.5f), fromBack = std::fmin(s, 1 - s);
            const float stripe = std::fmin(fromFront, fromBack);
            if (t > 0.52f && stripe < 0.035f) col = kit.stripe;
            if (t > 0.52f && stripe >= 0.035f && stripe < 0.045f) col = Scale(kit.base, 0.7f);
            // The shell's lower rim, and the padding inside it.
            if (t < 0.4f) col = Scale(kit.base, 0.45f);
            if (t >= 0.4f && t < 0.44f) col = Hex(0x22262E);
            const float light = 0.42f + 0.7f * Lambert(n);
            col = Scale(col, light);
            col = Mix(col, Colour{1, 1, 1}, 0.75f * Specular(n, 40) * (t > 0.44f));
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    return c;
}

// A sphere map: the texture point (s, t) is the lit colour of a ball whose normal there is
// (2s - 1, 2t - 1, ...). Glossy: a soft key light, a sharp highlight, snow light from below
// and a darker rim.
Canvas SuitColour(Colour base, float gloss, float weave) {
    constexpr int s = 128;
    Canvas c = MakeCanvas(s, s, base);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            float nx = (x + 0.5f) / s * 2 - 1, ny = 1 - (y + 0.5f) / s * 2;
            float r = std::sqrt(nx * nx + ny * ny);
            if (r > 0.999f) {  // the corners continue the rim
                nx *= 0.999f / r;
                ny *= 0.999f / r;
                r = 0.999f;
            }
            const Direction n{nx, ny, std::sqrt(1 - r * r)};
            const float diffuse = Lambert(n);
            const float snowLight = std::fmax(0.0f, -n.y) * 0.25f;
            const float rim = Smooth(0.75f, 1.0f, r);
            Colour col = Scale(base, 0.38f + 0.72f * diffuse + snowLight);
            col = Mix(col, Scale(base, 0.25f), rim * 0.55f);
            // The reflected horizon: a faint darker band just below the middle.
            col = Scale(col, 1 - 0.08f * std::exp(-std::pow((ny + 0.08f) / 0.06f, 2)));
            if (weave > 0) {
                const bool cell = ((x / 3) + (y / 3)) % 2 == 0;
                col = Scale(col, cell ? 1 - weave : 1 + weave * 0.5f);
            }
            col = Mix(col, Colour{1, 1, 1},
                      Clamp01(gloss * Specular(n, 30) + 0.3f * Specular(n, 6) * gloss));
            c.colour[static_cast<size_t>(y) * s + x] = col;
        }
    }
    return c;
}

Canvas Face() {
    constexpr int w = 256, h = 128;
    const Colour skin = Hex(0xEDBE9E);
    Canvas c = MakeCanvas(w, h, skin);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float s = (x + 0.5f) / w, t = 1 - (y + 0.5f) / h;
            const Direction n = SphereDirection(s, t);
            Colour col = Scale(skin, 0.55f + 0.55f * Lambert(n));
            // Rosy cheeks either side of the nose.
            for (float side : {0.43f, 0.57f}) {
                const float d = Length((s - side) * 3, t - 0.38f);
                col = Mix(col, Hex(0xE58F7F), 0.35f * std::exp(-d * d / 0.004f));
            }
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    // Features where the face shows under the goggles: nose, mouth, chin.
    FillEllipse(c, {128, 128 * (1 - 0.47f)}, 5, 7, Hex(0xC9927A), 0.8f);
    FillEllipse(c, {127, 128 * (1 - 0.45f)}, 3, 4, Hex(0xF6D2B8), 0.7f);
    FillEllipse(c, {128, 128 * (1 - 0.3f)}, 12, 3.2f, Hex(0x9E4A44));
    FillEllipse(c, {128, 128 * (1 - 0.31f)}, 9, 1.2f, Hex(0x5A2222));
    FillEllipse(c, {128, 128 * (1 - 0.16f)}, 16, 6, Hex(0xD9A688), 0.5f);
    return c;
}

Canvas Goggles() {
    constexpr int w = 512, h = 64;
    Canvas c = MakeCanvas(w, h, Hex(0x1B1F27));
    // The strap: dark, with a two-tone band.
    FillRect(c, {0, 18, w, 24}, kIce);
    FillRect(c, {0, 40, w, 46}, kOrange);
    // A wrap-round mirrored lens across the front (s 0.3 to 0.7).
    const Box lens{w * 0.3f, 4, w * 0.7f, 60};
    FillRoundRect(c, {lens.x0 - 6, 0, lens.x1 + 6, 64}, 10, Hex(0xE8ECF2));
    FillShape(
        c, lens, [&](Vec2 p) { return RoundRectDistance(p, lens, 12); },
        [&](float x, float y) {
            const float u = (x - lens.x0) / (lens.x1 - lens.x0),
                        v = (y - lens.y0) / (lens.y1 - lens.y0);
            Colour mirror =
                Ramp({{0, Hex(0xFFB13B)}, {0.45f, Hex(0xFF4F7A)}, {1, Hex(0x3A5BD9)}}, v);
            mirror = Mix(mirror, Hex(0x2A1C4A), 0.3f * std::fabs(u - 0.5f) * 2);
            // A sky reflection streak.
            const float streak = std::exp(-std::pow((v - 0.3f + 0.4f * (u - 0.5f)) / 0.08f, 2));
            return Mix(mirror, Colour{1, 1, 1}, 0.6f * streak);
        });
    return c;
}

Canvas Neck() {
    constexpr int w = 128, h = 64;
    const Colour skin = Hex(0xE4B092);
    Canvas c = MakeCanvas(w, h, skin);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float s = (x + 0.5f) / w;
            const float facing = 0.5f + 0.5f * std::cos((s - 0.5f) * 2 * kPi);
            Colour col = Scale(skin, 0.6f + 0.45f * facing);
            // Shadow under the chin towards the top.
            col = Scale(col, 1 - 0.25f * Smooth(0.5f, 1, 1 - (y + 0.5f) / h));
            c.colour[static_cast<size_t>(y) * w + x] = col;
        }
    }
    return c;
}

// --- Skis -----------------------------------------------------------------------------------

// A ski's top face: s across, t along with the tip at t = 0 (the bottom of the picture) and
// the binding a little behind the middle.
constexpr int kSkiW = 64, kSkiH = 256;

// The ski box draws its running surface with the texture's origin alone, where the filter
// blends the four corner texels (the texture repeats): they carry the design's base colour,
// so a ski seen from below is that colour and not the dark edge.
void BaseColourCorners(Canvas& c, Colour base) {
    for (float x : {0.0f, kSkiW - 2.0f}) {
        for (float y : {0.0f, kSkiH - 2.0f}) FillRect(c, {x, y, x + 2, y + 2}, base);
    }
}

void SkiFinish(Canvas& c) {
    // Binding plate, edges and a gloss line down the middle.
    const float bind = kSkiH * 0.36f;
    FillRoundRect(c, {10, bind, kSkiW - 10.0f, bind + 34}, 4, Hex(0x2B2F38));
    FillRect(c, {16, bind + 6, kSkiW - 16.0f, bind + 9}, Hex(0x8C96A6));
    FillRect(c, {16, bind + 25, kSkiW - 16.0f, bind + 28}, Hex(0x8C96A6));
    FillRect(c, {0, 0, 3, kSkiH}, Hex(0x23262C));
    FillRect(c, {kSkiW - 3.0f, 0, kSkiW, kSkiH}, Hex(0x23262C));
    FillRect(c, {22, 0, 26, kSkiH}, Colour{1, 1, 1}, 0.12f);
}

Canvas SkiRedArrow() {
    Canvas c = MakeCanvas(kSkiW, kSkiH, Hex(0xD7262E));
    FillRect(c, {26, 0, 38, kSkiH}, Hex(0xFFFFFF));
    for (int k = 0; k < 3; ++k) {
        const float y = kSkiH - 30.0f - k * 16;
        FillPolygon(c, {{0, y}, {32, y - 14}, {64, y}, {64, y + 7}, {32, y - 7}, {0, y + 7}},
                    Hex(0xFFFFFF));
    }
    FillRect(c, {0, 0, kSkiW, 22}, Hex(0x23262C));
    SkiFinish(c);
    BaseColourCorners(c, Hex(0xD7262E));
    return c;
}

Canvas SkiBlueOrange() {
    Canvas c = MakeCanvas(kSkiW, kSkiH, Hex(0x1457C8));
    for (int k = 0; k < 4; ++k) {
        const float y = kSkiH - 20.0f - k * 22;
        FillPolygon(c, {{0, y}, {kSkiW, y - 26}, {kSkiW, y - 16}, {0, y + 10}},
                    k % 2 ? Hex(0xFFFFFF) : Hex(0xFF7A12));
    }
    FillRect(c, {6, 0, 9, kSkiH * 0.8f}, Hex(0xFF7A12));
    FillRect(c, {kSkiW - 9.0f, 0, kSkiW - 6.0f, kSkiH * 0.8f}, Hex(0xFF7A12));
    FillRect(c, {0, 0, kSkiW, 16}, Hex(0xFF7A12));
    SkiFinish(c);
    BaseColourCorners(c, Hex(0x1457C8));
    return c;
}

Canvas SkiYellowChecker() {
    Canvas c = MakeCanvas(kSkiW, kSkiH, Hex(0xFFD21F));
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            if ((row + col) % 2) continue;
            const float y = kSkiH - 12.0f - row * 12;
            FillRect(c, {col * 16.0f, y - 12, col * 16.0f + 16, y}, Hex(0x1A1C22));
        }
    }
    FillRect(c, {18, 0, 46, kSkiH - 84.0f}, Hex(0x22A650));
    FillRect(c, {24, 0, 40, kSkiH - 84.0f}, Hex(0xFFD21F));
    SkiFinish(c);
    BaseColourCorners(c, Hex(0xFFD21F));
    return c;
}

Canvas SkiWhiteStripes() {
    Canvas c = MakeCanvas(kSkiW, kSkiH, Hex(0xF2F4F7));
    const Colour stripes[3] = {Hex(0xE0245E), Hex(0x18A999), Hex(0x3B5BDB)};
    for (int k = 0; k < 3; ++k) {
        const float x = 14.0f + k * 14;
        FillRect(c, {x, 0, x + 8, kSkiH}, stripes[k]);
    }
    FillShape(
        c, {0, kSkiH - 60.0f, kSkiW, kSkiH}, [](Vec2) { return -1.0f; },
        [](float, float y) { return Mix(Hex(0xF2F4F7), Hex(0xE0245E), Clamp01((y - 196) / 60)); });
    SkiFinish(c);
    BaseColourCorners(c, Hex(0xF2F4F7));
    return c;
}

}  // namespace

void PaintJumperTextures(std::vector<TextureEntry>& out) {
    out.push_back(MakeEntry("alanSled.bmp", SkiRedArrow(), kSkiW, kSkiH, Transparency::Opaque));
    out.push_back(MakeEntry("atomixSled.bmp", SkiBlueOrange(), kSkiW, kSkiH, Transparency::Opaque));
    out.push_back(
        MakeEntry("fishenSled.bmp", SkiYellowChecker(), kSkiW, kSkiH, Transparency::Opaque));
    out.push_back(
        MakeEntry("rosigmolSled.bmp", SkiWhiteStripes(), kSkiW, kSkiH, Transparency::Opaque));
    for (const Kit& kit : kKits) {
        out.push_back(MakeEntry(std::string("kask") + kit.name + ".bmp", Helmet(kit), 256, 128,
                                Transparency::Opaque));
    }
    out.push_back(MakeEntry("wit2.bmp", Face(), 256, 128, Transparency::Opaque));
    out.push_back(MakeEntry("gogle.bmp", Goggles(), 256, 32, Transparency::Opaque));
    out.push_back(MakeEntry("neck.bmp", Neck(), 128, 64, Transparency::Opaque));
    const std::pair<const char*, Colour> suits[6] = {
        {"blueC", Hex(0x1565D8)},  {"redC", Hex(0xD7262E)},   {"yellowC", Hex(0xFFCC1A)},
        {"whiteC", Hex(0xEEF1F5)}, {"greenC", Hex(0x24A04A)}, {"orangeC", Hex(0xFF7A12)},
    };
    for (const auto& [name, colour] : suits) {
        out.push_back(MakeEntry(std::string(name) + ".bmp", SuitColour(colour, 0.85f, 0), 128, 128,
                                Transparency::Opaque));
    }
    // The belly panel: the same orange, deeper, with a fine weave.
    out.push_back(MakeEntry("orangeCS.bmp", SuitColour(Hex(0xF06A0C), 0.7f, 0.06f), 128, 128,
                            Transparency::Opaque));
}
