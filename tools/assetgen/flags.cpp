// SPDX-License-Identifier: GPL-3.0-or-later
// The 22 national flags in flag-index order, simplified but true to the real ones so they
// read at 25 x 12 units on the jump overlay and in the competitor lists.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/assetgen.h"

namespace {

// Every flag is painted at 2:1 whatever its real proportions, so the painters place things by
// fractions of these sizes or in pixels.
constexpr int kW = 128, kH = 64;
constexpr float kPi = 3.14159265f;
// Black bands and trigrams are painted one step above pure black, which would be see-through.
const Colour kFlagBlack = Hex(0x121212);
const Colour kWhite = Hex(0xFFFFFF);

void HorizontalBands(Canvas& c, std::initializer_list<Colour> colours) {
    // Bands share the height equally, 21.33 pixels each for three. Neighbours compute their common
    // edge from the same product, so no gap opens between them.
    const float h = static_cast<float>(kH) / colours.size();
    int i = 0;
    for (Colour col : colours) {
        FillRect(c, {0, i * h, kW, (i + 1) * h}, col);
        ++i;
    }
}

void VerticalBands(Canvas& c, std::initializer_list<Colour> colours) {
    // Equal widths only; a wider band is made by repeating its colour, as Canada does.
    const float w = static_cast<float>(kW) / colours.size();
    int i = 0;
    for (Colour col : colours) {
        FillRect(c, {i * w, 0, (i + 1) * w, kH}, col);
        ++i;
    }
}

// A Nordic cross: the upright stands nearer the hoist.
void NordicCross(Canvas& c, float upright, float thickness, Colour colour) {
    // upright is the left edge of the upright bar, not its middle; the crossbar is centred on the
    // height.
    FillRect(c, {upright, 0, upright + thickness, kH}, colour);
    FillRect(c, {0, (kH - thickness) / 2, kW, (kH + thickness) / 2}, colour);
}

// With y pointing down, a positive angle turns clockwise on the picture.
Vec2 Rotate(Vec2 p, Vec2 centre, float angle) {
    const float s = std::sin(angle), co = std::cos(angle);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * co - dy * s, centre.y + dx * s + dy * co};
}

// The corners follow one another round the rectangle, as a polygon needs; the sizes are half the
// width and half the height.
std::vector<Vec2> RotatedRect(Vec2 centre, float halfW, float halfH, float angle) {
    std::vector<Vec2> out;
    for (Vec2 p :
         {Vec2{-halfW, -halfH}, Vec2{halfW, -halfH}, Vec2{halfW, halfH}, Vec2{-halfW, halfH}}) {
        out.push_back(Rotate({centre.x + p.x, centre.y + p.y}, centre, angle));
    }
    return out;
}

std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int points, float turn = 0) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -kPi / 2 puts the first tip straight up when turn is 0. Tips and notches
        // alternate, so five points make ten corners 36 degrees apart.
        const float a = turn - kPi / 2 + i * kPi / points;
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

void Austria(Canvas& c) {
    HorizontalBands(c, {Hex(0xC8102E), kWhite, Hex(0xC8102E)});
}

void Belarus(Canvas& c) {
    FillRect(c, {0, 0, kW, kH * 2.0f / 3}, Hex(0xC8313E));
    FillRect(c, {0, kH * 2.0f / 3, kW, kH}, Hex(0x4AA657));
    // The white hoist band with its red ornament, as a chain of diamonds.
    const float band = kW / 9.0f;
    FillRect(c, {0, 0, band, kH}, kWhite);
    for (int i = 0; i < 4; ++i) {
        // Diamonds are centred at 8, 24, 40 and 56. Each reaches about 9.6 pixels up and down,
        // more than half the spacing of 16, so they overlap into a chain.
        const float cy = (i + 0.5f) * kH / 4, cx = band / 2, r = band * 0.42f;
        FillPolygon(c, {{cx, cy - r * 1.6f}, {cx + r, cy}, {cx, cy + r * 1.6f}, {cx - r, cy}},
                    Hex(0xC8313E));
        // A smaller white diamond hollows out the red one, so it has to come second.
        FillPolygon(
            c,
            {{cx, cy - r * 0.7f}, {cx + r * 0.45f, cy}, {cx, cy + r * 0.7f}, {cx - r * 0.45f, cy}},
            kWhite);
    }
}

void Canada(Canvas& c) {
    const Colour red = Hex(0xD52B1E);
    // White is listed twice to give the middle half the width: 32, 64 and 32 pixels.
    VerticalBands(c, {red, kWhite, kWhite, red});
    // The eleven-pointed maple leaf, right half mirrored.
    const std::vector<Vec2> half = {
        {0.00f, -0.50f}, {0.085f, -0.34f}, {0.16f, -0.38f}, {0.12f, -0.12f}, {0.27f, -0.30f},
        {0.30f, -0.22f}, {0.45f, -0.25f},  {0.40f, -0.09f}, {0.47f, -0.05f}, {0.23f, 0.13f},
        {0.26f, 0.21f},  {0.035f, 0.17f},  {0.03f, 0.42f}};
    std::vector<Vec2> leaf;
    const float size = kH * 0.82f;
    const Vec2 centre{kW / 2.0f, kH / 2.0f + 1};
    // Goes down the right side from tip to stalk, in fractions of the leaf's size, about 52.5
    // pixels.
    for (const Vec2& p : half) leaf.push_back({centre.x + p.x * size, centre.y + p.y * size});
    // Comes back up the left side in reverse order, so that the outline stays one closed loop.
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        // The tip lies on the axis and is already in the outline; mirroring it would add it twice.
        // The 13 points thus become 25.
        if (it->x == 0) continue;
        leaf.push_back({centre.x - it->x * size, centre.y + it->y * size});
    }
    FillPolygon(c, leaf, red);
}

void Czechia(Canvas& c) {
    HorizontalBands(c, {kWhite, Hex(0xD7141A)});
    // The triangle's point lies at the centre of the flag, where the two bands meet at the hoist
    // side's half height.
    FillPolygon(c, {{0, 0}, {kW / 2.0f, kH / 2.0f}, {0, kH}}, Hex(0x11457E));
}

void Estonia(Canvas& c) {
    HorizontalBands(c, {Hex(0x0072CE), kFlagBlack, kWhite});
}

void Finland(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, kWhite);
    NordicCross(c, kW * 0.28f, kH * 0.27f, Hex(0x003580));
}

void France(Canvas& c) {
    VerticalBands(c, {Hex(0x0055A4), kWhite, Hex(0xEF4135)});
}
void Germany(Canvas& c) {
    HorizontalBands(c, {kFlagBlack, Hex(0xDD0000), Hex(0xFFCE00)});
}
void Italy(Canvas& c) {
    VerticalBands(c, {Hex(0x009246), kWhite, Hex(0xCE2B37)});
}

void Japan(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, kWhite);
    FillCircle(c, {kW / 2.0f, kH / 2.0f}, kH * 0.3f, Hex(0xBC002D));
}

void Kazakhstan(Canvas& c) {
    const Colour gold = Hex(0xFEC50C);
    FillRect(c, {0, 0, kW, kH}, Hex(0x00AFCA));
    // Hoist ornament: a column of gold lozenges.
    for (int i = 0; i < 6; ++i) {
        // The lozenges are 10 high at a spacing of 10.67, so a thin line of blue stays between
        // them.
        const float cy = (i + 0.5f) * kH / 6, cx = 8;
        FillPolygon(c, {{cx, cy - 5}, {cx + 3.5f, cy}, {cx, cy + 5}, {cx - 3.5f, cy}}, gold);
    }
    FillRect(c, {3, 0, 4.2f, kH}, gold);
    const Vec2 sun{kW * 0.55f, kH * 0.38f};
    FillPolygon(c, Star(sun, 15, 10.5f, 32), gold);
    FillCircle(c, sun, 9.5f, gold);
    // The steppe eagle below the sun, wings spread.
    const float y = kH * 0.7f, cx = sun.x;
    // The points follow the upper edge from wing tip to wing tip and return underneath, mirrored
    // about the sun's middle.
    FillPolygon(c,
                {{cx - 27, y - 6},
                 {cx - 12, y - 1},
                 {cx - 3, y - 4},
                 {cx, y - 8},
                 {cx + 3, y - 4},
                 {cx + 12, y - 1},
                 {cx + 27, y - 6},
                 {cx + 16, y + 4},
                 {cx + 4, y + 3},
                 {cx, y + 7},
                 {cx - 4, y + 3},
                 {cx - 16, y + 4}},
                gold);
}

void Korea(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, kWhite);
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    const float r = kH * 0.25f;
    // About 33.7 degrees. The canvas is wider than 3:2, so its own diagonal would be flatter and
    // would tilt the emblem too little.
    const float axis = std::atan2(2.0f, 3.0f);  // along the diagonal of the real 3:2 flag
    const Colour red = Hex(0xCD2E3A), blue = Hex(0x0047A0);
    FillShape(
        c, {centre.x - r, centre.y - r, centre.x + r, centre.y + r},
        [&](Vec2 p) { return CircleDistance(p, centre, r); },
        [&](float x, float y) {
            // Turns the pixel back by the axis, so that the dividing line becomes v = 0 and the
            // tests below need no angles.
            const Vec2 q = Rotate({x, y}, centre, -axis);
            const float u = q.x - centre.x, v = q.y - centre.y;
            // Each head is a circle of half the radius, 8 pixels, centred halfway out along the
            // line.
            const bool leftHead = Length(u + r / 2, v) < r / 2;
            const bool rightHead = Length(u - r / 2, v) < r / 2;
            const bool top = v < 0;
            // Above the line is red except in the right head; below it is blue except in the left
            // head. With r = 16, (u, v) = (-8, 4) is red and (8, -4) is blue, which bends the
            // straight line into an S.
            return (top && !rightHead) || leftHead ? red : blue;
        });
    // The four trigrams on the diagonals: solid bars or bars broken in the middle.
    const int trigrams[4][3] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 1}, {0, 0, 0}};
    const float angles[4] = {axis + kPi, -axis, kPi - axis, axis};  // upper left, upper right...
    const float distance = r * 1.55f;
    for (int k = 0; k < 4; ++k) {
        const Vec2 at{centre.x + distance * std::cos(angles[k]),
                      centre.y + distance * std::sin(angles[k])};
        // Bars lie across the diagonal, hence the quarter turn.
        const float along = angles[k] + kPi / 2;
        for (int bar = 0; bar < 3; ++bar) {
            const float offset = (bar - 1) * 4.2f;
            const Vec2 bc{at.x + offset * std::cos(angles[k]), at.y + offset * std::sin(angles[k])};
            if (trigrams[k][bar]) {
                FillPolygon(c, RotatedRect(bc, 8, 1.5f, along), kFlagBlack);
            } else {
                // The halves reach from 1.2 to 8 pixels either side, leaving a gap of 2.4 and the
                // same total length of 16 as a solid bar.
                for (float side : {-4.6f, 4.6f}) {
                    const Vec2 pc{bc.x + side * std::cos(along), bc.y + side * std::sin(along)};
                    FillPolygon(c, RotatedRect(pc, 3.4f, 1.5f, along), kFlagBlack);
                }
            }
        }
    }
}

void Netherlands(Canvas& c) {
    HorizontalBands(c, {Hex(0xAE1C28), kWhite, Hex(0x21468B)});
}

void Norway(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, Hex(0xBA0C2F));
    // White goes first, 16 pixels wide, then blue, 8 wide and moved in by 4, so that 4 pixels of
    // white remain on both sides.
    NordicCross(c, kW * 0.27f, kH * 0.25f, kWhite);
    NordicCross(c, kW * 0.27f + kH * 0.0625f, kH * 0.125f, Hex(0x00205B));
}

void Poland(Canvas& c) {
    HorizontalBands(c, {kWhite, Hex(0xDC143C)});
}
void Romania(Canvas& c) {
    VerticalBands(c, {Hex(0x002B7F), Hex(0xFCD116), Hex(0xCE1126)});
}
void Russia(Canvas& c) {
    HorizontalBands(c, {kWhite, Hex(0x0039A6), Hex(0xD52B1E)});
}

// A heraldic shield: flat top, sides curving to a point.
std::vector<Vec2> Shield(float cx, float top, float w, float h) {
    // The sides drop straight for 45% of the height, then two quarter ellipses close to the point.
    // The second loop counts down so that the outline climbs back up the left side.
    std::vector<Vec2> out;
    out.push_back({cx - w / 2, top});
    out.push_back({cx + w / 2, top});
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        out.push_back({cx + w / 2 * std::cos(t * kPi / 2),
                       top + h * 0.45f + h * 0.55f * std::sin(t * kPi / 2)});
    }
    for (int i = 12; i >= 0; --i) {
        const float t = i / 12.0f;
        out.push_back({cx - w / 2 * std::cos(t * kPi / 2),
                       top + h * 0.45f + h * 0.55f * std::sin(t * kPi / 2)});
    }
    return out;
}

void Switzerland(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, Hex(0xDA291C));
    // The arms reach 19.8 pixels from the centre and are about 12.2 thick; the two white bars
    // simply overlap.
    const float cx = kW / 2.0f, cy = kH / 2.0f, arm = kH * 0.31f, half = kH * 0.095f;
    FillRect(c, {cx - half, cy - arm, cx + half, cy + arm}, kWhite);
    FillRect(c, {cx - arm, cy - half, cx + arm, cy + half}, kWhite);
}

// Slovenia: the tricolour with Triglav under three stars on its shield.
void Slovenia(Canvas& c) {
    const Colour blue = Hex(0x005DA4), red = Hex(0xED1C24);
    HorizontalBands(c, {kWhite, blue, red});
    const float cx = kW * 0.27f, top = kH * 0.16f, w = 20, h = 25;
    // A larger red shield behind the blue one leaves a rim 1.5 pixels wide at the sides.
    FillPolygon(c, Shield(cx, top - 1.5f, w + 3, h + 3), red);
    FillPolygon(c, Shield(cx, top, w, h), blue);
    FillPolygon(c,
                {{cx - w / 2, top + h * 0.72f},
                 {cx - 5, top + h * 0.42f},
                 {cx - 2.5f, top + h * 0.52f},
                 {cx, top + h * 0.3f},
                 {cx + 2.5f, top + h * 0.52f},
                 {cx + 5, top + h * 0.42f},
                 {cx + w / 2, top + h * 0.72f}},
                kWhite);
    for (float dy : {0.78f, 0.88f}) {
        std::vector<Vec2> wave;
        for (int i = 0; i <= 10; ++i) {
            // Odd and even points go 0.7 down and up in turn, which reads as water at this size;
            // the ends are set in by 2 pixels.
            wave.push_back(
                {cx - w / 2 + 2 + i * (w - 4) / 10, top + h * dy + (i % 2 ? 1 : -1) * 0.7f});
        }
        DrawPolyline(c, wave, 1.3f, kWhite);
    }
    for (float sx : {-4.5f, 0.0f, 4.5f}) {
        // The middle star stands 2 pixels higher than the outer two, forming a triangle.
        FillPolygon(c, Star({cx + sx, top + (sx == 0 ? 4.5f : 6.5f)}, 2.6f, 1.1f, 6),
                    Hex(0xFFDD00));
    }
}

void Sweden(Canvas& c) {
    FillRect(c, {0, 0, kW, kH}, Hex(0x006AA7));
    NordicCross(c, kW * 0.3f, kH * 0.22f, Hex(0xFECC00));
}

void UnitedStates(Canvas& c) {
    for (int i = 0; i < 13; ++i) {
        // Even stripes are red, so the flag begins and ends in red: seven red, six white.
        FillRect(c, {0, i * kH / 13.0f, kW, (i + 1) * kH / 13.0f}, i % 2 ? kWhite : Hex(0xB22234));
    }
    // The canton is seven stripes high, so its lower edge falls on a stripe boundary.
    const float cw = kW * 0.4f, ch = kH * 7 / 13.0f;
    FillRect(c, {0, 0, cw, ch}, Hex(0x3C3B6E));
    for (int row = 0; row < 9; ++row) {
        // Five rows of six and four rows of five make 50 stars.
        const int count = row % 2 ? 5 : 6;
        for (int k = 0; k < count; ++k) {
            // Columns are counted in twelfths of the canton: 1, 3 to 11 in the long rows and 2, 4
            // to 10 in the short ones, which staggers them.
            const float x = cw * ((row % 2 ? 1 : 0) + 2 * k + 1) / 12.0f;
            const float y = ch * (row + 1) / 10.0f;
            FillPolygon(c, Star({x, y}, 2.1f, 0.9f, 5), kWhite);
        }
    }
}

// A little shade at the edges, so white flags keep their outline on light plates.
void Finish(Canvas& c) {
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. Only the three outer rings
            // are darkened, less with each ring inwards.
            const int edge = std::min(std::min(x, kW - 1 - x), std::min(y, kH - 1 - y));
            if (edge >= 3) continue;
            const float k = edge == 0 ? 0.62f : (edge == 1 ? 0.8f : 0.93f);
            // Changes the canvas in place, so this has to run after the painter; a second run
            // would darken the rim again.
            Colour& col = c.colour[static_cast<size_t>(y) * kW + x];
            col = Scale(col, k);
        }
    }
}

}  // namespace

void PaintFlags(std::vector<TextureEntry>& out) {
    // SLO is Slovenia's code in sport and SVN its ISO code: both files carry its flag.
    const std::pair<const char*, void (*)(Canvas&)> flags[22] = {
        {"AUT", Austria},     {"BLR", Belarus},      {"CAN", Canada},      {"CZE", Czechia},
        {"EST", Estonia},     {"FIN", Finland},      {"FRA", France},      {"GER", Germany},
        {"ITA", Italy},       {"JPN", Japan},        {"KAZ", Kazakhstan},  {"KOR", Korea},
        {"NED", Netherlands}, {"NOR", Norway},       {"POL", Poland},      {"ROM", Romania},
        {"RUS", Russia},      {"SLO", Slovenia},     {"SUI", Switzerland}, {"SVN", Slovenia},
        {"SWE", Sweden},      {"USA", UnitedStates},
    };
    // Appends 22 entries in table order. A roster's flag number counts along this same order, from
    // AUT = 0 to USA = 21, so rows cannot be moved freely.
    for (const auto& [code, paint] : flags) {
        Canvas c = MakeCanvas(kW, kH, kWhite);
        paint(c);
        Finish(c);
        // With Opaque, BitmapPixels lifts pure black to 1, 1, 1, so no part of a flag becomes
        // see-through.
        out.push_back(MakeEntry(std::string(code) + ".bmp", c, kW, kH, Transparency::Opaque));
    }
}
