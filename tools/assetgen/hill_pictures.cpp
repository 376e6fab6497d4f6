// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection's pictures of the shipped hills and the maps of their countries. Each
// hill is drawn from its own file's profile, fitted to the picture, with its K and HS lines
// where the distance along the profile reaches them, and a sky and mountains of its own; each
// country's map is the map of Europe enlarged around it, as the hill selection's table says.
// The built-in hill keeps its own picture and map (maps.cpp).
#include <algorithm>
#include <cmath>
#include <string>

#include "game/jump/jump.h"
#include "game/menus/country_maps.h"
#include "tools/assetgen/assetgen.h"

namespace {

// Folds the characters in one after another, so their order counts and the same name gives the
// same seed on each run. HillPicture takes its daylight, ridges and forest from it,
// CountryMapPicture the grain of its red; renaming a hill therefore repaints it.
uint32_t SeedOf(const std::string& name) {
    uint32_t seed = 2207;
    for (char ch : name) seed = Hash(seed, static_cast<uint32_t>(ch));
    return seed;
}

// --- The hill in profile -------------------------------------------------------------------

// Where the distance along the landing profile reaches d: z and y on the profile.
Vec2 AlongProfile(const HillProfile& hill, float d) {
    // Twelve points make eleven segments. Segment lengths are taken off d until the rest falls
    // within one: with segments of 30 and 40, d = 50 leaves 20 and lands halfway along the second.
    // The last segment takes whatever is left, and f stops at 1, so a distance past the end gives
    // the last point.
    for (int i = 0; i < 11; ++i) {
        const float dz = hill.landingZ[i + 1] - hill.landingZ[i];
        const float dy = hill.landingY[i + 1] - hill.landingY[i];
        const float length = Length(dz, dy);
        if (d <= length || i == 10) {
            const float f = std::min(d / length, 1.0f);
            return {hill.landingZ[i] + f * dz, hill.landingY[i] + f * dy};
        }
        d -= length;
    }
    return {hill.landingZ[11], hill.landingY[11]};
}

// The light of the day the hill is painted in: sky from the top down to the horizon, and the
// far mountains.
struct Daylight {
    Colour skyTop, skyLow, far, near;
};

// HillPicture picks a row by the seed modulo the number of rows, so adding or removing one can
// change the light on hills that already have a picture.
constexpr Daylight kDaylights[] = {
    {Hex(0x2F7FD6), Hex(0xCFE6F8), Hex(0xA9C3DD), Hex(0xDCE8F3)},  // clear noon
    {Hex(0x4A5FA8), Hex(0xF4C9A0), Hex(0x9C9FC4), Hex(0xD9D6E6)},  // late afternoon
    {Hex(0x5E8FC0), Hex(0xE4EEF6), Hex(0xB7C6D6), Hex(0xE3EAF1)},  // high cloud
    {Hex(0x1E5FB0), Hex(0xB9DDF7), Hex(0x8FB0D0), Hex(0xCFDFEE)},  // cold and clear
};

// Turns profile coordinates into canvas pixels. Height grows upwards in the profile and downwards
// on the canvas, hence yTop - y; one scale serves both axes, so slopes keep their true angle.
struct HillView {
    float zMin, yTop, scale, left;
    Vec2 operator()(float z, float y) const {
        return {left + (z - zMin) * scale, (yTop - y) * scale};
    }
};

// The smaller of the two scales lets the whole span fit, margins included. A span of 200 by 160 in
// 410 by 256 could take 2.05 across but 1.6 down: it gets 1.6, is 320 pixels wide and starts at
// left = 45. Spare height stays at the bottom, as yMax maps to row 0. The last landing point gives
// its height here but not its z; the right edge is measured from point 10.
HillView FitHill(const HillProfile& hill, int w, int h) {
    const float zMin = hill.inrunZ[0] - 12, zMax = hill.landingZ[10] + 45;
    const float yMax = hill.inrunY[0] + 30, yMin = hill.landingY[11] - 12;
    const float scale = std::min(w / (zMax - zMin), h / (yMax - yMin));
    return {zMin, yMax, scale, (w - (zMax - zMin) * scale) / 2};
}

// Both ridges are polygons closed along the bottom edge, with a point every 4 pixels. The far one
// goes first, as the near one, set lower on the canvas, has to cover its foot; seed + 1 keeps the
// two from following the same line.
void PaintSkyAndMountains(Canvas& c, const Daylight& light, uint32_t seed) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    PaintAll(c, [&](float, float y) { return Mix(light.skyTop, light.skyLow, Clamp01(y / 170)); });
    std::vector<Vec2> range{{0, h}};
    for (int x = 0; x <= c.width; x += 4) {
        range.push_back({static_cast<float>(x), 60 + 50 * (0.5f + Fbm1(x / 70.0f, 4, seed))});
    }
    range.push_back({w, h});
    FillPolygon(c, range, light.far);
    std::vector<Vec2> hills{{0, h}};
    for (int x = 0; x <= c.width; x += 4) {
        hills.push_back({static_cast<float>(x), 115 + 30 * (0.5f + Fbm1(x / 50.0f, 3, seed + 1))});
    }
    hills.push_back({w, h});
    FillPolygon(c, hills, light.near);
}

void PaintLandingHill(Canvas& c, const HillProfile& hill, const HillView& at) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The outrun is drawn to 60 past point 10, beyond the 45 that FitHill allows, so the snow does
    // not stop short of the fitted span. Point 11 lends its height alone.
    const float zEnd = hill.landingZ[10] + 60;
    // Runs from the bottom left corner up the left edge, along the landing profile and back by the
    // right edge. The left edge needs a height alone, so the z of 0 passed to the view has no
    // effect.
    std::vector<Vec2> ground{{0, h}, {0, at(0, hill.inrunY[10] - 16).y}};
    // Stands in for landing point 0, set a little back and down, which is why the loop after it
    // starts at 1.
    ground.push_back(at(hill.landingZ[0] - 3, hill.landingY[0] - 3));
    for (int i = 1; i < 11; ++i) ground.push_back(at(hill.landingZ[i], hill.landingY[i]));
    ground.push_back(at(zEnd, hill.landingY[11]));
    ground.push_back({w, at(zEnd, hill.landingY[11]).y});
    ground.push_back({w, h});
    const float top = at(0, hill.landingY[0]).y;
    // Snow turns bluer over the 150 pixels below the top of the landing; from 60% of the width on,
    // a paler tone is mixed in, reaching 40% at the right edge.
    FillPolygonWith(c, ground, [&](float x, float y) {
        const float shade = Clamp01((y - top) / 150);
        return Mix(Mix(Hex(0xFFFFFF), Hex(0xD5E4F2), shade), Hex(0xEAF2FA), Clamp01(x / w - 0.6f));
    });
    std::vector<Vec2> surface;
    for (int i = 0; i < 11; ++i) surface.push_back(at(hill.landingZ[i], hill.landingY[i]));
    surface.push_back(at(zEnd, hill.landingY[11]));
    // The blue line lies 2.2 pixels lower and is drawn before the white one, so it shows as a thin
    // shaded edge under the snow's surface.
    std::vector<Vec2> below;
    for (Vec2 p : surface) below.push_back({p.x, p.y + 2.2f});
    DrawPolyline(c, below, 2.2f, Hex(0x9DB7D2));
    DrawPolyline(c, surface, 1.6f, Hex(0xFFFFFF));
}

void PaintForest(Canvas& c, const HillProfile& hill, const HillView& at, uint32_t seed) {
    Rng rng{seed};
    for (int k = 0; k < 30; ++k) {
        const float z = Uniform(rng, hill.inrunZ[0] - 10, hill.landingZ[3]);
        const float y = hill.inrunY[10] - 20 + (z - hill.inrunZ[0]) * -0.15f + Uniform(rng, -6, 4);
        const Vec2 p = at(z, y);
        const float size = Uniform(rng, 7, 11);
        FillPolygon(c,
                    {{p.x - size * 0.5f, p.y}, {p.x, p.y - size * 1.6f}, {p.x + size * 0.5f, p.y}},
                    Mix(Hex(0x1F5A36), Hex(0x2E7A48), Uniform(rng, 0, 1)));
    }
}

void PaintInrun(Canvas& c, const HillProfile& hill, const HillView& at) {
    // Lattice towers under the platform and the middle of the in-run.
    for (int pillar : {0, 5}) {
        // The tower starts just under the track, and the body painted later covers the join. Its
        // legs spread from 5 units apart at the top to 8 at the foot.
        const float z = hill.inrunZ[pillar] + 1, top = hill.inrunY[pillar] - 1.5f;
        const float foot = hill.inrunY[10] - 18;
        const Vec2 a = at(z - 2.5f, top), b = at(z + 2.5f, top);
        const Vec2 c0 = at(z - 4, foot), c1 = at(z + 4, foot);
        DrawLine(c, a, c0, 2, Hex(0x5E7288));
        DrawLine(c, b, c1, 2, Hex(0x5E7288));
        // Four braces, each from the left leg at one quarter to the right leg at the next, so they
        // all slant the same way.
        for (int k = 0; k < 4; ++k) {
            const float f0 = k / 4.0f, f1 = (k + 1) / 4.0f;
            DrawLine(c, {Lerp(a.x, c0.x, f0), Lerp(a.y, c0.y, f0)},
                     {Lerp(b.x, c1.x, f1), Lerp(b.y, c1.y, f1)}, 1.2f, Hex(0x7A8DA2));
        }
    }
    std::vector<Vec2> track, body;
    for (int i = 0; i < 12; ++i) track.push_back(at(hill.inrunZ[i], hill.inrunY[i]));
    // The body is the track followed forwards, then back 3.5 units lower, which closes it into one
    // band. The white track is drawn last, along its upper edge.
    body = track;
    for (int i = 11; i >= 0; --i) body.push_back(at(hill.inrunZ[i], hill.inrunY[i] - 3.5f));
    FillPolygon(c, body, Hex(0x2F5F94));
    DrawPolyline(c, track, 1.8f, Hex(0xFFFFFF));
}

// The distance lines every 10 m, the K line in red and the HS line in blue.
void PaintDistanceLines(Canvas& c, const HillEntry& entry, const HillView& at) {
    const HillProfile& hill = entry.profile;
    // Stops short of the hill size: for 140 the last thin mark is at 130. The HS mark and then the
    // K mark go on top, so a K point of 120 hides the thin mark under its wider red one.
    for (float d = 10; d < entry.hillSize; d += 10) {
        const Vec2 p = AlongProfile(hill, d);
        const Vec2 q = at(p.x, p.y);
        DrawLine(c, {q.x, q.y - 1}, {q.x, q.y + 4}, 1.2f, Hex(0x3A7BD5));
    }
    const Vec2 hs = AlongProfile(hill, entry.hillSize);
    const Vec2 h = at(hs.x, hs.y);
    DrawLine(c, {h.x, h.y - 2}, {h.x, h.y + 7}, 3, Hex(0x1565D8));
    const Vec2 k = AlongProfile(hill, entry.kPoint);
    const Vec2 kp = at(k.x, k.y);
    DrawLine(c, {kp.x, kp.y - 2}, {kp.x, kp.y + 7}, 3.5f, Hex(0xE0202A));
}

// A flight from the edge to the K line, dashed, with the jumper on it.
void PaintFlight(Canvas& c, const HillEntry& entry, const HillView& at) {
    const HillProfile& hill = entry.profile;
    const Vec2 k = AlongProfile(hill, entry.kPoint);
    std::vector<Vec2> arc;
    // The path is the straight line from the edge, at z = 0, to the K point, plus a bulge that
    // vanishes at both ends. With the K point at z = 100, the bulge halfway is 9 * 0.85 = 7.65.
    // The factor falling with f moves its highest part towards the edge.
    for (int i = 0; i <= 40; ++i) {
        const float f = i / 40.0f;
        const float z = k.x * f;
        const float y = hill.inrunY[11] + (k.y - hill.inrunY[11]) * f +
                        0.09f * k.x * std::sin(f * 3.14159f) * (1 - f * 0.3f);
        arc.push_back(at(z, y));
    }
    // Joins points 0-1, 2-3 and so on, leaving out the pieces between: 41 points give 20 dashes.
    for (size_t i = 0; i + 1 < arc.size(); i += 2)
        DrawLine(c, arc[i], arc[i + 1], 1.6f, Hex(0xFFFFFF), 0.85f);
    // Point 12 of 40 is 30% of the way to the K line. The index is tied to the number of steps
    // above, so changing that moves the jumper.
    DrawFlyingJumper(c, {arc[12].x, arc[12].y - 6}, 30, 0.15f,
                     {kOrange, Hex(0x1565D8), Hex(0x1457C8), 1.2f, Hex(0x0E2A47)});
}

// Rounds to the nearest whole metre, halves away from zero: 89.5 becomes "90".
std::string Metres(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

void PaintHillLabels(Canvas& c, const HillEntry& entry, const HillView& at) {
    const Vec2 k = AlongProfile(entry.profile, entry.kPoint);
    const Vec2 kp = at(k.x, k.y);
    Lettering label{{kFontSansBold, 21}};
    label.fill = Hex(0xFFFFFF);
    label.fillBottom = Hex(0xFFE9B0);
    label.outline = 2.5f;
    label.outlineColour = Hex(0xB3141C);
    const std::string sizes = "K " + Metres(entry.kPoint) + "  HS " + Metres(entry.hillSize);
    const float width = TextWidth(label.style, sizes);
    // x is the middle of the text. It starts 4 pixels right of the K mark unless that would bring
    // its end closer than 6 pixels to the right edge: a text 120 wide is centred no further than
    // 344. The height is likewise held 8 pixels above the bottom.
    const float x = std::min(kp.x + 4 + width / 2, c.width - 6 - width / 2);
    DrawLettering(c, label, sizes, x, std::min(kp.y + 32, c.height - 8.0f));
    const CountryMap* country = FindCountryMap(entry.country.c_str());
    Lettering name{{kFontSansBold, 24, 1, 2}};
    name.fill = Hex(0xFFFFFF);
    name.shadowOffset = 2;
    name.shadowOpacity = 0.6f;
    // A country without an entry in the table is shown by the code from the hill's file.
    const std::string text = country ? country->name : entry.country;
    // The name is fitted to 55% of the width before it is placed, because its right edge is set 12
    // pixels from the border using the fitted width.
    const TextStyle fitted = FitText(name.style, text, c.width * 0.55f);
    name.style = fitted;
    DrawLettering(c, name, text, c.width - 12 - TextWidth(fitted, text) / 2, 32);
}

// Painted from back to front, so the order of the calls matters: the forest covers the snow, the
// in-run covers the forest, and the labels come last to stay readable. The ridges use seed and
// seed + 1, so the forest takes seed + 2. Pixel sizes in the painters refer to this 410 by 256
// canvas, not to the 512 by 256 given to the entry.
Canvas HillPicture(const HillEntry& entry) {
    constexpr int w = 410, h = 256;
    Canvas c = MakeCanvas(w, h, kSnow);
    const uint32_t seed = SeedOf(entry.name);
    const HillView at = FitHill(entry.profile, w, h);
    PaintSkyAndMountains(c, kDaylights[seed % std::size(kDaylights)], seed);
    PaintLandingHill(c, entry.profile, at);
    PaintForest(c, entry.profile, at, seed + 2);
    PaintInrun(c, entry.profile, at);
    PaintDistanceLines(c, entry, at);
    PaintFlight(c, entry, at);
    PaintHillLabels(c, entry, at);
    return c;
}

// --- The countries ---------------------------------------------------------------------------

using LonLat = Vec2;

// Borders and coasts, clockwise, simplified by hand to a point every fifty to a hundred
// kilometres.
const std::vector<LonLat> kGermany = {
    {7.0f, 53.3f},    {8.0f, 53.6f},    {8.6f, 53.9f},    {8.9f, 54.0f},    {8.6f, 54.9f},
    {9.9f, 54.8f},    {10.2f, 54.4f},   {11.0f, 54.0f},   {12.3f, 54.2f},   {13.6f, 54.4f},
    {14.2f, 53.9f},   {14.4f, 53.3f},   {14.1f, 52.8f},   {14.6f, 52.6f},   {14.7f, 52.0f},
    {15.0f, 51.1f},   {14.3f, 50.9f},   {12.9f, 50.4f},   {12.1f, 50.3f},   {12.5f, 49.7f},
    {13.0f, 49.3f},   {13.8f, 48.8f},   {13.45f, 48.57f}, {13.02f, 48.26f}, {12.75f, 48.12f},
    {12.91f, 47.95f}, {13.08f, 47.70f}, {13.02f, 47.47f}, {12.79f, 47.67f}, {12.44f, 47.68f},
    {12.17f, 47.61f}, {11.63f, 47.59f}, {11.10f, 47.40f}, {10.90f, 47.48f}, {10.45f, 47.56f},
    {10.23f, 47.39f}, {9.97f, 47.54f},  {9.60f, 47.53f},  {9.0f, 47.65f},   {8.6f, 47.8f},
    {7.6f, 47.6f},    {7.8f, 48.6f},    {8.2f, 48.97f},   {7.0f, 49.1f},    {6.4f, 49.5f},
    {6.1f, 49.9f},    {6.4f, 50.3f},    {6.0f, 50.7f},    {6.1f, 51.2f},    {5.95f, 51.8f},
    {6.8f, 51.9f},    {7.0f, 52.3f},    {7.05f, 52.6f},   {7.2f, 53.2f},
};

// Longitude comes first, then latitude, and the first point is not repeated at the end. The first
// four points are also in Germany's outline, so a change to that border belongs in both.
const std::vector<LonLat> kSwitzerland = {
    {7.6f, 47.6f},  {8.6f, 47.8f},   {9.0f, 47.65f},   {9.6f, 47.53f},  {9.53f, 47.27f},
    {9.6f, 47.05f}, {10.1f, 46.85f}, {10.47f, 46.87f}, {10.1f, 46.6f},  {10.05f, 46.25f},
    {9.3f, 46.5f},  {9.0f, 45.82f},  {8.6f, 46.1f},    {8.4f, 46.45f},  {7.85f, 45.95f},
    {7.0f, 45.9f},  {6.8f, 46.4f},   {6.1f, 46.15f},   {6.45f, 46.75f}, {6.95f, 47.05f},
    {7.0f, 47.45f},
};

// The corner by the Baltic and the points down to 14.7, 52.0 match Germany's outline and should
// move together with it.
const std::vector<LonLat> kPoland = {
    {14.2f, 53.9f},  {15.5f, 54.2f},  {17.0f, 54.7f}, {18.5f, 54.8f}, {18.6f, 54.4f},
    {19.6f, 54.45f}, {22.8f, 54.35f}, {23.5f, 54.2f}, {23.9f, 53.9f}, {23.6f, 53.0f},
    {23.2f, 52.3f},  {23.6f, 51.6f},  {24.1f, 50.9f}, {24.1f, 50.5f}, {23.5f, 50.4f},
    {22.7f, 49.6f},  {22.6f, 49.1f},  {22.0f, 49.2f}, {21.0f, 49.4f}, {19.9f, 49.2f},
    {19.3f, 49.5f},  {18.85f, 49.5f}, {18.0f, 50.0f}, {17.6f, 50.3f}, {16.9f, 50.2f},
    {16.3f, 50.6f},  {15.0f, 51.0f},  {14.7f, 52.0f}, {14.6f, 52.6f}, {14.1f, 52.8f},
    {14.4f, 53.3f},
};

// Goes up the coast to 71.1 degrees north, then back south along the inland border. It is a single
// polygon, so islands have no place in it.
const std::vector<LonLat> kNorway = {
    {11.4f, 59.0f}, {10.2f, 59.0f}, {8.5f, 58.3f},  {7.0f, 58.0f},  {6.0f, 58.3f},  {5.5f, 58.9f},
    {5.2f, 59.5f},  {5.0f, 60.5f},  {5.0f, 61.5f},  {5.2f, 62.2f},  {6.5f, 62.6f},  {8.0f, 63.2f},
    {9.8f, 63.9f},  {11.0f, 64.8f}, {12.5f, 66.0f}, {13.5f, 67.2f}, {15.0f, 68.3f}, {16.5f, 69.0f},
    {18.5f, 69.8f}, {21.0f, 70.2f}, {23.5f, 70.8f}, {25.8f, 71.1f}, {28.5f, 70.9f}, {31.0f, 70.3f},
    {29.0f, 69.7f}, {28.9f, 69.0f}, {27.0f, 69.9f}, {26.0f, 69.7f}, {25.0f, 68.9f}, {22.0f, 69.0f},
    {20.5f, 69.1f}, {20.0f, 68.4f}, {18.0f, 68.5f}, {17.0f, 67.9f}, {15.8f, 66.7f}, {14.5f, 65.7f},
    {13.8f, 64.5f}, {12.2f, 63.5f}, {12.1f, 62.5f}, {12.5f, 61.5f}, {12.6f, 60.5f}, {11.8f, 59.8f},
};

// Goes north along the western border, down the eastern one, and back by the coast.
const std::vector<LonLat> kFinland = {
    {24.1f, 65.8f}, {23.6f, 66.6f}, {23.6f, 67.5f},  {21.0f, 69.0f}, {20.6f, 69.1f}, {22.0f, 68.9f},
    {24.7f, 68.6f}, {25.8f, 69.0f}, {26.5f, 69.9f},  {28.4f, 69.8f}, {29.0f, 69.0f}, {28.5f, 68.2f},
    {30.0f, 67.7f}, {29.1f, 66.9f}, {30.1f, 65.7f},  {29.7f, 64.8f}, {30.6f, 64.1f}, {31.5f, 63.0f},
    {30.0f, 61.8f}, {29.0f, 61.2f}, {27.8f, 60.55f}, {26.5f, 60.4f}, {25.0f, 60.2f}, {23.5f, 60.0f},
    {22.5f, 59.9f}, {22.2f, 60.4f}, {21.4f, 61.0f},  {21.5f, 62.4f}, {21.2f, 63.0f}, {22.3f, 63.8f},
    {23.5f, 64.5f}, {24.6f, 64.9f}, {25.4f, 65.2f},  {24.6f, 65.6f},
};

// The country spans little more than 3 degrees of longitude, so its points lie closer together
// than those of the larger ones.
const std::vector<LonLat> kSlovenia = {
    {13.71f, 46.52f}, {14.56f, 46.40f}, {15.00f, 46.63f}, {15.60f, 46.71f}, {15.99f, 46.68f},
    {16.11f, 46.87f}, {16.6f, 46.5f},   {16.3f, 46.3f},   {15.6f, 46.15f},  {15.7f, 45.85f},
    {15.3f, 45.7f},   {15.2f, 45.45f},  {14.6f, 45.6f},   {13.9f, 45.45f},  {13.6f, 45.5f},
    {13.9f, 45.65f},  {13.6f, 45.8f},   {13.65f, 46.2f},  {13.4f, 46.3f},
};

// The codes have to match those in the table of country maps. An unlisted code gives an empty
// outline, so a new country needs its points and a branch here as well as its row in the table.
std::vector<LonLat> OutlineOf(const std::string& code) {
    if (code == "AUT") return AustriaOutline();
    if (code == "GER") return kGermany;
    if (code == "SUI") return kSwitzerland;
    if (code == "POL") return kPoland;
    if (code == "NOR") return kNorway;
    if (code == "FIN") return kFinland;
    if (code == "SLO") return kSlovenia;
    return {};
}

// The map of Europe's projection (maps.cpp: equirectangular at 48.5 degrees north, 30 degrees
// of latitude across 512 pixels) enlarged zoom times around the centre.
struct CountryProjection {
    // scale is in pixels per degree of latitude; a degree of longitude is narrower by cos 48.5,
    // about 0.66. cx and cy are where 12.5 east, 48.5 north falls on the canvas.
    float scale, cx, cy;
    Vec2 operator()(LonLat p) const {
        return {cx + (p.x - 12.5f) * std::cos(48.5f * 3.14159265f / 180) * scale,
                cy - (p.y - 48.5f) * scale};
    }
};

Canvas CountryMapPicture(const CountryMap& country) {
    constexpr int s = 512;
    Canvas c = MakeCanvas(s, s, kNavy);
    const float zoom = country.zoom;
    // centreX and centreY are fractions of the Europe map, and the offsets bring that point to the
    // middle of the canvas. With zoom 4 and centreX 0.6, the point lies 51.2 pixels right of the
    // middle at zoom 1 and 204.8 enlarged; cx = 256 - 204.8 = 51.2 puts it at 256.
    const CountryProjection proj{s / 30.0f * zoom,
                                 s / 2.0f + zoom * (s / 2.0f - s * country.centreX),
                                 s / 2.0f + zoom * (s / 2.0f - s * country.centreY)};
    PaintAll(c, [](float x, float y) {
        const float d = Length(x / s - 0.5f, y / s - 0.5f);
        return Mix(Hex(0x1D5C96), Hex(0x0B2646), Clamp01(d * 1.5f));
    });
    // Uses the same projection as the outline below; with another one the country would not sit on
    // its place in the land.
    PaintEuropeLand(c, proj, 3);
    const std::vector<Vec2> outline = [&] {
        std::vector<Vec2> out;
        for (const LonLat& p : OutlineOf(country.code)) out.push_back(proj(p));
        return out;
    }();
    std::vector<Vec2> shadow;
    for (Vec2 p : outline) shadow.push_back({p.x + 5, p.y + 6});
    FillPolygon(c, shadow, Hex(0x040E1C), 0.5f);
    FillPolygon(c, outline, Hex(0xFFFFFF));
    const uint32_t seed = SeedOf(country.code);
    // Adding 3 to the distance draws the red 3 pixels inside the outline, so the white polygon
    // painted just before remains as a rim.
    FillShape(
        c, PolygonBounds(outline), [&](Vec2 p) { return PolygonDistance(p, outline) + 3; },
        [&](float x, float y) {
            const float n = Fbm(x / 40, y / 40, 3, seed);
            return Scale(Mix(Hex(0xF0343C), Hex(0xC8102E), Clamp01(y / s)), 0.93f + 0.07f * n);
        });
    Lettering title{{kFontSansBold, 48, 1, 4}};
    title.fill = Hex(0xFFFFFF);
    title.fillBottom = Hex(0xD6E9F8);
    title.outline = 3;
    title.outlineColour = Hex(0x0E2A47);
    title.shadowOffset = 3;
    title.shadowOpacity = 0.6f;
    // Leaves 20 pixels free on either side of the centred title; a long name is fitted to 472
    // pixels.
    title.style = FitText(title.style, country.name, s - 40.0f);
    DrawLettering(c, title, country.name, s / 2.0f, 70);
    return c;
}

}  // namespace

// The hill's name becomes part of the texture's name as well as the seed of its picture, so two
// hills sharing a name would give entries with the same name.
void PaintHillPictures(std::vector<TextureEntry>& out) {
    for (const HillEntry& hill : ShippedHills()) {
        if (hill.builtIn) continue;
        out.push_back(MakeEntry("hill-" + hill.name + ".bmp", HillPicture(hill), 512, 256,
                                Transparency::Opaque));
    }
}

// Goes by the table, not by the hills: each row gives one map, however many hills the country has.
// The canvas is twice the 256 by 256 given to the entry in both directions.
void PaintCountryMaps(std::vector<TextureEntry>& out) {
    for (const CountryMap& country : kCountryMaps) {
        out.push_back(MakeEntry(std::string("map-") + country.code + ".bmp",
                                CountryMapPicture(country), 256, 256, Transparency::Opaque));
    }
}
