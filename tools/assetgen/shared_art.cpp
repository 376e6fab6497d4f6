// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of art that several groups share: lettering, plates, the flying jumper and the
// game's name.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"

float DrawLettering(Canvas& c, const Lettering& l, const std::string& utf8, float cx,
                    float baseline, bool centred) {
    const float width = TextWidth(l.style, utf8);
    const float x = centred ? cx - width / 2 : cx;
    Mask text = MakeMask(c.width, c.height);
    RenderText(text, l.style, utf8, x, baseline);
    const float cap = CapHeight(l.style);
    if (l.shadowOpacity > 0) {
        Mask shadow = l.outline > 0 ? Dilate(text, l.outline) : text;
        const int d = static_cast<int>(std::lround(l.shadowOffset));
        shadow = Blur(Shifted(shadow, d, d), l.shadowBlur);
        PaintMask(c, shadow, Colour{0.02f, 0.04f, 0.1f}, l.shadowOpacity);
    }
    if (l.outline > 0) PaintMask(c, Dilate(text, l.outline), l.outlineColour);
    PaintMask(c, text, [&](float, float y) {
        return Mix(l.fill, l.fillBottom, Clamp01((y - (baseline - cap)) / std::max(1.0f, cap)));
    });
    return width;
}

void DrawPlate(Canvas& c, Box box, float radius, Colour top, Colour bottom, Colour rim,
               float rimWidth) {
    const float h = box.y1 - box.y0;
    FillShape(
        c, box, [&](Vec2 p) { return RoundRectDistance(p, box, radius); },
        [&](float, float y) { return Mix(top, bottom, Clamp01((y - box.y0) / h)); });
    if (rimWidth > 0) {
        FillShape(
            c, box,
            [&](Vec2 p) {
                const float d = RoundRectDistance(p, box, radius);
                return std::max(d, -d - rimWidth);  // a ring just inside the edge
            },
            [&](float, float) { return rim; });
    }
    // Sheen: a soft light over the upper half, fading out towards the middle.
    const float inner = std::max(0.0f, radius - rimWidth);
    const Box upper{box.x0 + rimWidth, box.y0 + rimWidth, box.x1 - rimWidth, box.y1 - rimWidth};
    const int y0 = std::max(0, static_cast<int>(upper.y0));
    const int y1 = std::min(c.height, static_cast<int>(box.y0 + h * 0.55f) + 1);
    for (int y = y0; y < y1; ++y) {
        const float fade = 1 - Clamp01((y + 0.5f - upper.y0) / (h * 0.55f));
        for (int x = std::max(0, static_cast<int>(upper.x0));
             x < std::min(c.width, static_cast<int>(upper.x1) + 1); ++x) {
            const float inside =
                Clamp01(0.5f - RoundRectDistance({x + 0.5f, y + 0.5f}, upper, inner));
            if (inside > 0) Blend(c, x, y, Colour{1, 1, 1}, inside * 0.2f * fade * fade);
        }
    }
}

std::vector<JumperStroke> FlyingJumperStrokes(Vec2 centre, float size, float angle,
                                              const JumperLook& look) {
    // Parts in the jumper's own frame: x forward, y down, one unit the length of a ski.
    struct Part {
        Vec2 a, b;
        float radius;
        int colour;  // 0 suit, 1 helmet, 2 skis, 3 dark suit (far arm and leg), 4 goggles
    };
    const Part parts[] = {
        {{-0.46f, 0.06f}, {0.52f, -0.17f}, 0.015f, 2},    // far ski, its tip spread out of the V
        {{-0.03f, -0.02f}, {0.09f, -0.095f}, 0.04f, 3},   // far shin
        {{0.09f, -0.095f}, {0.21f, -0.16f}, 0.047f, 3},   // far thigh
        {{0.40f, -0.235f}, {0.2f, -0.14f}, 0.024f, 3},    // far arm, back along the body
        {{-0.46f, 0.05f}, {0.55f, -0.05f}, 0.017f, 2},    // near ski
        {{-0.06f, -0.005f}, {0.01f, -0.025f}, 0.03f, 3},  // boot
        {{-0.02f, -0.015f}, {0.1f, -0.085f}, 0.042f, 0},  // near shin
        {{0.1f, -0.085f}, {0.22f, -0.15f}, 0.05f, 0},     // near thigh
        {{0.21f, -0.16f}, {0.43f, -0.245f}, 0.066f, 0},   // torso, leaning far over the skis
        {{0.53f, -0.275f}, {0.53f, -0.275f}, 0.05f, 1},   // helmet
        {{0.56f, -0.262f}, {0.575f, -0.255f}, 0.02f, 4},  // goggles
        {{0.42f, -0.225f}, {0.19f, -0.12f}, 0.026f, 0},   // near arm, the hand by the hip
    };
    const Colour colours[5] = {look.suit, look.helmet, look.skis, Scale(look.suit, 0.72f),
                               Hex(0xFFB13B)};
    const float co = std::cos(angle), si = std::sin(angle);
    auto place = [&](Vec2 p) {
        return Vec2{centre.x + (p.x * co - p.y * si) * size,
                    centre.y + (p.x * si + p.y * co) * size};
    };
    std::vector<JumperStroke> strokes;
    for (int pass = look.outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const Part& part : parts) {
            const float r = part.radius * size + (pass == 0 ? look.outline : 0);
            strokes.push_back({place(part.a), place(part.b), 2 * r,
                               pass == 0 ? look.outlineColour : colours[part.colour]});
        }
    }
    return strokes;
}

void DrawFlyingJumper(Canvas& c, Vec2 centre, float size, float angle, const JumperLook& look) {
    for (const JumperStroke& s : FlyingJumperStrokes(centre, size, angle, look)) {
        DrawLine(c, s.a, s.b, s.width, s.colour);
    }
}

void DrawLogoLettering(Canvas& c, float cx, float baseline, float size, bool withShadow) {
    TextStyle style{kFontSansBold, size, 1, -size * 0.02f};
    style.slant = 0.2f;
    const std::string name = "Valtrand";
    const float x = cx - TextWidth(style, name) / 2 - size * 0.06f;
    Mask text = MakeMask(c.width, c.height);
    RenderText(text, style, name, x, baseline);
    const Mask navy = Dilate(text, size * 0.075f);
    const Mask white = Dilate(navy, size * 0.04f);
    if (withShadow) {
        const int d = static_cast<int>(size * 0.04f);
        PaintMask(c, Blur(Shifted(white, d, d), size * 0.05f), Colour{0.02f, 0.06f, 0.14f}, 0.55f);
    }
    PaintMask(c, white, Hex(0xF4FAFF));
    PaintMask(c, navy, Hex(0x0B2545));
    const float cap = CapHeight(style);
    PaintMask(c, text, [&](float, float y) {
        const float t = Clamp01((y - (baseline - cap)) / cap);
        // White at the top through ice blue, with a bright line across the middle.
        Colour col = Ramp({{0, Hex(0xFFFFFF)},
                           {0.48f, Hex(0xCFEBFF)},
                           {0.52f, Hex(0x7CC4FA)},
                           {1, Hex(0x2F8FE6)}},
                          t);
        return col;
    });
}
