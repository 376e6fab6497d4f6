// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection's pictures: Europe with Austria marked, Austria alone, and the hill in
// profile, drawn from the same catalogue profile the physics runs on.
#include <cmath>

#include "game/jump/jump.h"
#include "tools/assetgen/assetgen.h"

namespace {

using LonLat = Vec2;  // x longitude east, y latitude north, degrees

// Coastlines, simplified by hand to a few points per hundred kilometres. The continent runs
// off the edges of the map, so its outline closes through points outside the frame.
const std::vector<LonLat> kContinent = {
    {5.0f, 62.3f},  {5.3f, 60.4f},   {5.6f, 58.9f},  {6.6f, 58.1f},  {7.0f, 58.0f},  {8.6f, 57.1f},
    {8.1f, 56.6f},  {8.1f, 55.5f},   {8.6f, 54.9f},  {8.9f, 54.0f},  {8.6f, 53.9f},  {7.0f, 53.4f},
    {5.5f, 53.4f},  {4.7f, 52.9f},   {4.2f, 52.0f},  {3.6f, 51.4f},  {2.5f, 51.1f},  {1.6f, 50.9f},
    {1.5f, 50.2f},  {0.2f, 49.5f},   {-1.2f, 49.4f}, {-1.6f, 49.7f}, {-1.9f, 48.7f}, {-3.5f, 48.8f},
    {-4.8f, 48.4f}, {-4.5f, 47.9f},  {-3.0f, 47.5f}, {-2.2f, 47.2f}, {-1.2f, 46.0f}, {-1.4f, 44.6f},
    {-1.8f, 43.4f}, {-3.8f, 43.45f}, {-5.8f, 43.6f}, {-8.0f, 43.7f}, {-9.3f, 43.0f}, {-8.7f, 41.9f},
    {-8.9f, 40.2f}, {-9.5f, 38.8f},  {-8.8f, 38.5f}, {-8.9f, 37.0f}, {-7.4f, 37.2f}, {-6.3f, 36.5f},
    {-5.6f, 36.0f}, {-4.4f, 36.7f},  {-2.2f, 36.7f}, {-0.8f, 37.6f}, {0.2f, 38.8f},  {-0.3f, 39.5f},
    {0.9f, 40.8f},  {2.2f, 41.4f},   {3.2f, 42.0f},  {3.1f, 43.0f},  {4.0f, 43.5f},  {5.4f, 43.3f},
    {6.6f, 43.1f},  {7.5f, 43.8f},   {8.9f, 44.4f},  {9.8f, 44.1f},  {10.3f, 43.5f}, {11.1f, 42.4f},
    {12.3f, 41.7f}, {13.0f, 41.2f},  {14.2f, 40.8f}, {15.0f, 40.2f}, {15.7f, 40.0f}, {15.6f, 38.2f},
    {16.1f, 38.0f}, {16.6f, 38.4f},  {17.1f, 39.0f}, {16.5f, 39.8f}, {17.2f, 40.4f}, {18.5f, 40.1f},
    {18.0f, 40.6f}, {17.0f, 41.1f},  {16.0f, 41.5f}, {15.9f, 41.9f}, {14.5f, 42.2f}, {13.6f, 43.6f},
    {12.3f, 44.5f}, {12.3f, 45.4f},  {13.7f, 45.7f}, {13.6f, 45.1f}, {14.3f, 45.2f}, {15.2f, 44.2f},
    {16.4f, 43.5f}, {18.1f, 42.6f},  {19.1f, 42.0f}, {19.5f, 41.8f}, {19.4f, 40.4f}, {20.2f, 39.5f},
    {20.7f, 38.8f}, {21.4f, 37.6f},  {21.7f, 36.8f}, {22.4f, 36.4f}, {23.1f, 36.5f}, {22.9f, 37.5f},
    {24.0f, 37.7f}, {23.6f, 38.2f},  {22.9f, 39.3f}, {22.6f, 40.0f}, {22.9f, 40.6f}, {23.7f, 40.0f},
    {24.4f, 40.9f}, {26.0f, 40.8f},  {26.2f, 40.0f}, {26.2f, 39.5f}, {26.8f, 38.7f}, {27.1f, 38.4f},
    {26.4f, 38.2f}, {27.2f, 37.0f},  {28.0f, 36.7f}, {29.1f, 36.6f}, {30.6f, 36.8f}, {32.0f, 36.5f},
    {34.0f, 36.3f}, {35.0f, 36.7f},  {36.0f, 36.0f}, {40.0f, 35.0f}, {45.0f, 36.0f}, {45.0f, 70.0f},
    {30.0f, 71.0f}, {20.0f, 70.0f},  {12.0f, 67.0f}, {8.0f, 64.0f},
};

// Water inside the continent's outline: Skagerrak, Kattegat and the Baltic with its gulfs.
const std::vector<LonLat> kBaltic = {
    {7.3f, 57.6f},  {8.0f, 58.1f},   {9.5f, 58.95f}, {10.5f, 59.6f}, {10.8f, 59.0f}, {11.2f, 58.9f},
    {11.9f, 57.7f}, {12.8f, 56.7f},  {12.6f, 56.2f}, {13.0f, 55.5f}, {14.2f, 55.4f}, {15.6f, 56.2f},
    {16.4f, 56.6f}, {16.6f, 57.9f},  {16.8f, 58.6f}, {18.1f, 59.3f}, {18.9f, 59.8f}, {18.6f, 60.2f},
    {17.3f, 60.7f}, {17.4f, 61.7f},  {17.8f, 62.5f}, {19.0f, 63.5f}, {21.0f, 64.8f}, {23.0f, 65.8f},
    {25.4f, 65.2f}, {24.0f, 64.7f},  {23.0f, 64.0f}, {21.5f, 63.3f}, {21.4f, 61.0f}, {22.3f, 60.4f},
    {23.0f, 59.9f}, {25.0f, 60.2f},  {27.0f, 60.5f}, {28.5f, 60.6f}, {29.9f, 59.9f}, {28.0f, 59.5f},
    {26.5f, 59.5f}, {24.7f, 59.45f}, {23.5f, 59.2f}, {23.4f, 58.6f}, {24.4f, 58.3f}, {23.9f, 57.0f},
    {22.6f, 57.7f}, {21.6f, 57.5f},  {21.0f, 56.5f}, {21.2f, 55.2f}, {21.0f, 54.9f}, {19.9f, 54.4f},
    {18.6f, 54.4f}, {18.5f, 54.8f},  {17.0f, 54.7f}, {15.5f, 54.2f}, {14.2f, 53.9f}, {13.6f, 54.4f},
    {12.3f, 54.2f}, {11.0f, 54.0f},  {10.2f, 54.4f}, {10.0f, 54.7f}, {9.8f, 55.3f},  {10.2f, 56.2f},
    {10.3f, 56.7f}, {10.6f, 57.7f},  {9.5f, 57.2f},  {8.6f, 57.1f},
};

// Drawn as water over the land. The continent's outline runs south of Turkey and out to 45° east,
// so this sea lies inside it and would show as land if it weren't filled afterwards.
const std::vector<LonLat> kBlackSea = {
    {29.1f, 41.2f}, {28.0f, 41.6f}, {27.5f, 42.5f}, {27.9f, 43.2f}, {28.6f, 43.8f}, {28.7f, 44.2f},
    {29.6f, 45.0f}, {30.2f, 45.8f}, {30.8f, 46.5f}, {31.6f, 46.6f}, {32.6f, 46.1f}, {33.5f, 45.9f},
    {32.6f, 45.4f}, {33.6f, 44.5f}, {34.5f, 44.7f}, {35.4f, 45.0f}, {36.5f, 45.3f}, {37.3f, 44.9f},
    {37.8f, 44.7f}, {38.7f, 44.3f}, {39.8f, 43.5f}, {41.6f, 41.6f}, {39.7f, 41.0f}, {38.0f, 40.9f},
    {36.3f, 41.3f}, {35.0f, 42.0f}, {33.0f, 41.9f}, {31.5f, 41.3f}, {30.0f, 41.2f},
};

// The order matters: EuropeMap and PaintEuropeLand pick out entries 8, 9 and 10 (Zealand, Funen,
// Gotland) by index to paint them a second time. Put a new island after those three, or change the
// indices in both functions. The African coast closes through points as far south as 30° north,
// below the frame of the Europe map.
const std::vector<std::vector<LonLat>> kIslands = {
    // Great Britain
    {{-5.7f, 50.1f}, {-4.2f, 50.4f}, {-3.4f, 50.6f}, {-1.5f, 50.7f}, {0.2f, 50.8f},  {1.4f, 51.3f},
     {0.8f, 51.6f},  {1.7f, 52.6f},  {0.3f, 52.9f},  {0.0f, 53.5f},  {-0.1f, 54.1f}, {-1.2f, 54.6f},
     {-1.6f, 55.6f}, {-2.5f, 56.0f}, {-1.8f, 57.5f}, {-3.0f, 57.7f}, {-4.0f, 57.6f}, {-3.0f, 58.6f},
     {-5.0f, 58.6f}, {-5.5f, 57.5f}, {-5.8f, 56.8f}, {-5.5f, 56.0f}, {-4.9f, 55.7f}, {-5.1f, 55.0f},
     {-3.5f, 54.9f}, {-3.0f, 54.0f}, {-3.0f, 53.4f}, {-4.6f, 53.3f}, {-4.1f, 52.8f}, {-4.1f, 52.3f},
     {-5.2f, 51.8f}, {-4.0f, 51.6f}, {-3.0f, 51.5f}, {-4.2f, 51.2f}, {-5.0f, 50.8f}},
    // Ireland
    {{-6.3f, 52.2f},
     {-6.1f, 53.3f},
     {-6.0f, 54.1f},
     {-5.5f, 54.5f},
     {-6.2f, 55.2f},
     {-7.4f, 55.3f},
     {-8.3f, 55.1f},
     {-8.5f, 54.3f},
     {-10.0f, 54.2f},
     {-9.5f, 53.4f},
     {-10.2f, 53.0f},
     {-9.0f, 53.2f},
     {-9.9f, 52.2f},
     {-10.3f, 51.9f},
     {-9.6f, 51.5f},
     {-8.5f, 51.6f},
     {-7.0f, 52.1f}},
    // Corsica, Sardinia, Sicily, Crete, Cyprus, Mallorca
    {{9.35f, 43.0f}, {9.55f, 42.1f}, {9.2f, 41.4f}, {8.6f, 41.9f}, {8.6f, 42.4f}, {9.0f, 42.7f}},
    {{9.4f, 41.2f},
     {9.8f, 40.5f},
     {9.6f, 39.2f},
     {9.0f, 39.0f},
     {8.4f, 39.0f},
     {8.4f, 40.5f},
     {8.2f, 40.9f},
     {9.0f, 41.2f}},
    {{12.4f, 37.8f},
     {13.4f, 38.2f},
     {15.6f, 38.3f},
     {15.1f, 37.5f},
     {15.1f, 36.7f},
     {14.3f, 37.0f},
     {12.6f, 37.6f}},
    {{23.5f, 35.5f},
     {24.3f, 35.4f},
     {26.3f, 35.2f},
     {26.0f, 35.0f},
     {24.8f, 34.9f},
     {23.5f, 35.3f}},
    {{32.3f, 34.8f},
     {32.5f, 35.1f},
     {33.0f, 35.4f},
     {34.6f, 35.7f},
     {34.0f, 35.0f},
     {33.0f, 34.6f}},
    {{2.4f, 39.6f}, {3.1f, 39.9f}, {3.5f, 39.7f}, {3.2f, 39.3f}, {2.7f, 39.4f}},
    // Zealand, Funen, Gotland
    {{11.0f, 55.3f},
     {11.6f, 55.9f},
     {12.1f, 56.1f},
     {12.6f, 55.7f},
     {12.2f, 55.3f},
     {11.8f, 55.0f}},
    {{9.8f, 55.5f}, {10.5f, 55.5f}, {10.7f, 55.1f}, {10.1f, 55.0f}},
    {{18.1f, 57.0f}, {18.7f, 57.9f}, {19.0f, 57.7f}, {18.5f, 57.1f}},
    // The coast of North Africa
    {{-10.0f, 30.0f}, {-6.8f, 34.0f}, {-5.9f, 35.8f}, {-5.3f, 35.9f}, {-4.0f, 35.2f},
     {-2.0f, 35.1f},  {-0.6f, 35.7f}, {1.5f, 36.5f},  {3.0f, 36.8f},  {5.0f, 36.7f},
     {7.8f, 36.9f},   {9.8f, 37.3f},  {10.3f, 36.9f}, {11.1f, 37.1f}, {10.6f, 35.8f},
     {10.0f, 35.0f},  {11.0f, 33.0f}, {30.0f, 31.0f}, {35.0f, 33.0f}, {36.0f, 30.0f}},
};

// Austria's border, clockwise from Lake Constance.
const std::vector<LonLat> kAustria = {
    {9.60f, 47.53f},  {9.97f, 47.54f},  {10.23f, 47.39f}, {10.45f, 47.56f}, {10.90f, 47.48f},
    {11.10f, 47.40f}, {11.63f, 47.59f}, {12.17f, 47.61f}, {12.44f, 47.68f}, {12.79f, 47.67f},
    {13.02f, 47.47f}, {13.08f, 47.70f}, {12.91f, 47.95f}, {12.75f, 48.12f}, {13.02f, 48.26f},
    {13.44f, 48.56f}, {13.80f, 48.77f}, {14.05f, 48.67f}, {14.70f, 48.58f}, {15.01f, 49.02f},
    {15.33f, 48.99f}, {16.04f, 48.76f}, {16.54f, 48.80f}, {16.94f, 48.62f}, {17.07f, 48.14f},
    {17.16f, 48.01f}, {16.90f, 47.74f}, {16.58f, 47.75f}, {16.45f, 47.43f}, {16.50f, 47.00f},
    {16.11f, 46.87f}, {15.99f, 46.68f}, {15.60f, 46.71f}, {15.00f, 46.63f}, {14.56f, 46.40f},
    {13.71f, 46.52f}, {12.43f, 46.69f}, {12.13f, 47.01f}, {11.50f, 47.00f}, {11.02f, 46.77f},
    {10.47f, 46.87f}, {10.10f, 46.85f}, {9.60f, 47.05f},  {9.53f, 47.27f},
};

// An open line, not an outline: AustriaMap strokes it with DrawPolyline. It starts and ends within
// a few hundredths of a degree of points in kAustria, so the river spans the country from border
// to border.
const std::vector<LonLat> kDanube = {
    {13.44f, 48.57f}, {13.9f, 48.4f},  {14.29f, 48.31f}, {14.8f, 48.2f},  {15.3f, 48.23f},
    {15.6f, 48.4f},   {16.0f, 48.35f}, {16.37f, 48.21f}, {16.8f, 48.13f}, {17.1f, 48.14f},
};

// Where the game's hill stands, in the Salzburg mountains.
constexpr LonLat kHillSite{13.2f, 47.42f};

// Equirectangular at the map's middle latitude.
struct Projection {
    // The point lon0, lat0 in degrees lands on pixel cx, cy, and scale is pixels per degree of
    // latitude. Both maps fill these by position, so the field order must stay.
    float lon0, lat0, scale, cx, cy;
    // A degree of longitude is narrowed by the cosine of lat0. In EuropeMap the scale is 512 / 30
    // = 17.07, which gives about 11.3 pixels per degree of longitude. The latitude term is
    // subtracted because pixel rows grow downwards. The hill site at 13.2, 47.42 therefore lands
    // near 264, 274.
    Vec2 operator()(LonLat p) const {
        return {cx + (p.x - lon0) * std::cos(lat0 * 3.14159265f / 180) * scale,
                cy - (p.y - lat0) * scale};
    }
};

// Keeps the number and order of the points, so an outline stays an outline and a river stays a
// line.
std::vector<Vec2> Project(const Projection& proj, const std::vector<LonLat>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const LonLat& p : points) out.push_back(proj(p));
    return out;
}

// The middle of the base sits on the given point and the tip is 1.1 sizes above it. The white cap
// goes on second and starts at 0.72 of the size, where the sides are 1 - 0.72 / 1.1 = 0.345 sizes
// from the middle. Its half width of 0.35 thus follows the slopes, and changing one of these
// numbers means changing the others.
void MountainSymbol(Canvas& c, Vec2 at, float size, Colour colour) {
    FillPolygon(c, {{at.x - size, at.y}, {at.x, at.y - size * 1.1f}, {at.x + size, at.y}}, colour);
    FillPolygon(c,
                {{at.x - size * 0.35f, at.y - size * 0.72f},
                 {at.x, at.y - size * 1.1f},
                 {at.x + size * 0.35f, at.y - size * 0.72f}},
                Colour{1, 1, 1});
}

void PaintSea(Canvas& c, const Projection& proj) {
    // The constant negative distance counts every point as inside, so the shape filled is simply
    // the box, here the whole canvas.
    FillShape(
        c, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
        [](Vec2) { return -1.0f; },
        [&](float x, float y) {
            // Distance from the centre as a share of the canvas: 0.5 at the middle of a side,
            // about 0.71 in a corner. Times 1.5, the darkest blue is reached at 0.67, so just the
            // corners are fully dark.
            const float d = Length(x / c.width - 0.5f, y / c.height - 0.5f);
            return Mix(Hex(0x1D5C96), Hex(0x0B2646), Clamp01(d * 1.5f));
        });
    // Graticule every five degrees.
    for (int lon = -10; lon <= 40; lon += 5) {
        // On EuropeMap's projection the frame shows about 33.5° to 63.5° north, so lines from 30°
        // to 66° run off both ends. Land painted later covers the grid, which remains visible on
        // the sea.
        DrawLine(c, proj({static_cast<float>(lon), 30}), proj({static_cast<float>(lon), 66}), 1.2f,
                 Hex(0x7FB6E6), 0.25f);
    }
    for (int lat = 30; lat <= 65; lat += 5) {
        DrawLine(c, proj({-15, static_cast<float>(lat)}), proj({40, static_cast<float>(lat)}), 1.2f,
                 Hex(0x7FB6E6), 0.25f);
    }
}

// Expects a shape already projected to pixels, with the shadow offset in pixels too. The shadow
// must be filled first: the land then covers most of it and leaves a dark rim at the lower right.
void PaintLand(Canvas& c, const std::vector<Vec2>& shape, float shadow) {
    // A soft shadow to the lower right lifts the land off the sea.
    std::vector<Vec2> offset;
    for (Vec2 p : shape) offset.push_back({p.x + shadow, p.y + shadow});
    FillPolygon(c, offset, Hex(0x061426), 0.45f);
    FillPolygonWith(c, shape, [&](float x, float y) {
        // The noise is sampled by canvas position, not per shape, so the mottling runs on from one
        // piece of land to the next.
        const float n = Fbm(x / 60, y / 60, 3, 1201);
        return Mix(Hex(0xDCE6EE), Hex(0xF6F9FB), 0.55f + 0.45f * n);
    });
}

// Works strictly from back to front: sea, land, inland water, the islands in that water,
// mountains, Austria, marker, label. Each stage relies on covering parts of the ones before it.
Canvas EuropeMap() {
    constexpr int s = 512;
    Canvas c = MakeCanvas(s, s, kNavy);
    // Centred on 12.5° east, 48.5° north, with 30 degrees of latitude over the height. The width
    // then takes in about 45 degrees of longitude, from roughly 10° west to 35° east.
    const Projection proj{12.5f, 48.5f, s / 30.0f, s / 2.0f, s / 2.0f};
    PaintSea(c, proj);
    PaintLand(c, Project(proj, kContinent), 3);
    for (const auto& island : kIslands) PaintLand(c, Project(proj, island), 3);
    // The water has to follow the land that encloses it, and it also wipes out the Danish islands
    // and Gotland painted by the loop above.
    FillPolygon(c, Project(proj, kBaltic), Hex(0x1B5790));
    FillPolygon(c, Project(proj, kBlackSea), Hex(0x1A5288));
    // Brings back the islands lying within the Baltic polygon, with a slightly shorter shadow.
    for (const auto& island : {kIslands[8], kIslands[9], kIslands[10]}) {
        PaintLand(c, Project(proj, island), 2);
    }
    // The big ranges, as little peaks: Alps, Pyrenees, Carpathians, Scandinavia.
    const LonLat peaks[] = {{6.8f, 45.8f},  {8.0f, 46.3f},  {9.5f, 46.5f},  {11.0f, 46.9f},
                            {12.5f, 47.1f}, {14.0f, 47.2f}, {-0.5f, 42.7f}, {1.5f, 42.6f},
                            {20.0f, 49.2f}, {24.5f, 47.5f}, {25.5f, 45.6f}, {8.5f, 61.5f},
                            {13.0f, 62.5f}, {7.5f, 60.5f}};
    // Painted before Austria, so the country's fill covers peaks inside its border, such as the
    // one at 14.0, 47.2.
    for (const LonLat& p : peaks) MountainSymbol(c, proj(p), 9, Hex(0x9AAFC3));
    // Austria in red with a white edge and a marker on the hill.
    const std::vector<Vec2> austria = Project(proj, kAustria);
    // This white shape becomes the border once the red one is laid over it.
    FillPolygon(c, austria, Hex(0xFFFFFF));
    std::vector<Vec2> inset;
    for (Vec2 p : austria) inset.push_back(p);
    // PolygonDistance is negative inside the outline, so adding 1.8 moves the edge 1.8 pixels
    // inwards and leaves a white rim of that width. The gradient runs from row 250 to row 280,
    // fitted to where this projection puts Austria, about rows 247 to 292. A change of centre or
    // scale needs new numbers here.
    FillShape(
        c, PolygonBounds(austria), [&](Vec2 p) { return PolygonDistance(p, austria) + 1.8f; },
        [](float, float y) { return Mix(Hex(0xF0343C), Hex(0xC8102E), Clamp01((y - 250) / 30)); });
    const Vec2 site = proj(kHillSite);
    // A faint halo, a white disc and a yellow one, largest first so that each smaller disc stays
    // visible.
    FillCircle(c, site, 16, Hex(0xFFC93C), 0.35f);
    FillCircle(c, site, 7, Hex(0xFFFFFF));
    FillCircle(c, site, 4.5f, Hex(0xFFB300));
    Lettering label{{kFontSansBold, 30}};
    label.fill = label.fillBottom = Hex(0x0E2A47);
    label.outline = 3;
    label.outlineColour = Hex(0xFFFFFF);
    // The label's position is given in degrees and moves with the projection. At 49.9° north it
    // falls near row 232, above Austria's northern tip at about row 247.
    DrawLettering(c, label, "AUSTRIA", proj({14.6f, 49.9f}).x, proj({14.6f, 49.9f}).y);
    return c;
}

Canvas AustriaMap() {
    constexpr int s = 512;
    Canvas c = MakeCanvas(s, s, kNavy);
    // One degree of latitude is 512 / 6.7 = 76.4 pixels and one of longitude about 51.5. Austria
    // then covers roughly columns 59 to 452 and rows 173 to 374. The extra 22 pixels push it down
    // and leave room for the title at row 84.
    const Projection proj{13.35f, 47.65f, s / 6.7f, s / 2.0f, s / 2.0f + 22};
    FillShape(
        c, {0, 0, s, s}, [](Vec2) { return -1.0f; },
        [](float x, float y) {
            const float d = Length(x / s - 0.5f, y / s - 0.5f);
            // As in PaintSea, but with 1.6 the darkest tone is reached a little nearer the centre,
            // at 0.625. The lambda can read s without capturing it because s is constexpr.
            return Mix(Hex(0x21609C), Hex(0x0B2646), Clamp01(d * 1.6f));
        });
    for (int lon = 9; lon <= 18; ++lon) {
        DrawLine(c, proj({static_cast<float>(lon), 45}), proj({static_cast<float>(lon), 50.5f}),
                 1.2f, Hex(0x7FB6E6), 0.22f);
    }
    for (int lat = 45; lat <= 50; ++lat) {
        // From 8° to 19° east the line starts about 20 pixels left of the canvas and ends about 35
        // pixels to its right.
        DrawLine(c, proj({8, static_cast<float>(lat)}), proj({19, static_cast<float>(lat)}), 1.2f,
                 Hex(0x7FB6E6), 0.22f);
    }
    const std::vector<Vec2> austria = Project(proj, kAustria);
    std::vector<Vec2> shadow;
    for (Vec2 p : austria) shadow.push_back({p.x + 6, p.y + 7});
    FillPolygon(c, shadow, Hex(0x040E1C), 0.5f);
    FillPolygon(c, austria, Hex(0xFFFFFF));
    // The country in its own colours: red, white, red.
    const Box b = PolygonBounds(austria);
    // The bands come from the projected outline, so they follow any change of projection. With the
    // outline at rows 173 to 374 a band is about 67 rows: red to 240, white to 307, red below.
    const float third = (b.y1 - b.y0) / 3;
    // The same inset as on the Europe map, here 3 pixels, lets the white shape underneath show as
    // a border.
    FillShape(
        c, b, [&](Vec2 p) { return PolygonDistance(p, austria) + 3; },
        [&](float x, float y) {
            const float n = Fbm(x / 40, y / 40, 3, 1301);
            const bool white = y > b.y0 + third && y < b.y0 + 2 * third;
            const Colour base = white ? Hex(0xF7F9FB) : Hex(0xD81E34);
            return Scale(base, 0.93f + 0.07f * n);
        });
    // Comes after the flag colours, which would cover it, and before the city dots, which sit on
    // top of it.
    DrawPolyline(c, Project(proj, kDanube), 4, Hex(0x3F8EDB));
    struct City {
        const char* name;
        LonLat at;
        // Offset of the name from the city's dot in pixels. A dy of -14 puts the name above the
        // dot and 30 puts it below. Wien's dot is near row 235, so its name is drawn at row 221.
        float dx, dy;
    };
    const City cities[] = {{"Wien", {16.37f, 48.21f}, 0, -14},
                           {"Salzburg", {13.05f, 47.80f}, -10, -14},
                           {"Innsbruck", {11.39f, 47.27f}, -14, 30},
                           {"Graz", {15.44f, 47.07f}, 0, 30},
                           {"Linz", {14.29f, 48.31f}, 0, -14}};
    Lettering cityLabel{{kFontSansBold, 19}};
    cityLabel.fill = cityLabel.fillBottom = Hex(0x0E2A47);
    cityLabel.outline = 2.5f;
    cityLabel.outlineColour = Hex(0xFFFFFF);
    for (const City& city : cities) {
        const Vec2 p = proj(city.at);
        // The white disc is 2.5 pixels smaller in radius, which turns the dark one into a ring.
        FillCircle(c, p, 6, Hex(0x0E2A47));
        FillCircle(c, p, 3.5f, Hex(0xFFFFFF));
        DrawLettering(c, cityLabel, city.name, p.x + city.dx, p.y + city.dy);
    }
    // The hill, marked with a ski-jump sign and its size.
    const Vec2 site = proj(kHillSite);
    FillCircle(c, site, 22, Hex(0xFFC93C), 0.35f);
    FillCircle(c, site, 14, Hex(0x0E2A47));
    // The in-run in white, falling to the right and levelling out at the edge; the yellow line
    // after it is the landing slope. Both are pixel offsets from the site and must fit the dark
    // disc of radius 14. The farthest point, 10 right and 6 down, is 11.7 away, or 13.3 with half
    // the stroke.
    DrawPolyline(c, {{site.x - 8, site.y - 7}, {site.x - 1, site.y + 1}, {site.x + 3, site.y + 1}},
                 3.2f, Hex(0xFFFFFF));
    DrawPolyline(c, {{site.x + 2, site.y - 2}, {site.x + 6, site.y + 5}, {site.x + 10, site.y + 6}},
                 3.2f, Hex(0xFFC93C));
    Lettering kLabel{{kFontSansBold, 24}};
    kLabel.fill = kLabel.fillBottom = Hex(0xFFC93C);
    kLabel.outline = 3;
    kLabel.outlineColour = Hex(0x0E2A47);
    // The size is fixed text here and again in HillPicture. It isn't read from the catalogue, so a
    // different hill there needs both labels changed.
    DrawLettering(c, kLabel, "K 190", site.x + 26, site.y + 42);
    Lettering title{{kFontSansBold, 48, 1, 4}};
    title.fill = Hex(0xFFFFFF);
    title.fillBottom = Hex(0xD6E9F8);
    title.shadowOffset = 3;
    title.shadowOpacity = 0.6f;
    DrawLettering(c, title, "AUSTRIA", s / 2.0f, 84);
    return c;
}

// --- The hill in profile --------------------------------------------------------------------

Canvas HillPicture() {
    constexpr int w = 410, h = 256;
    Canvas c = MakeCanvas(w, h, kSnow);
    // Taken by reference from the first catalogue entry. Its in-run and landing are each read as
    // 12 points, index 0 to 11, with z running along the hill and y upwards, in metres.
    const HillProfile& hill = hillCatalogue[0];
    // Metres to pixels: the whole profile, in-run back to outrun end, with margins.
    const float zMin = hill.inrunZ[0] - 12, zMax = hill.landingZ[11] + 8;
    // One scale for both axes keeps the slopes at their true angles on this canvas. It's set by
    // the width alone, so a longer profile also comes out lower.
    const float scale = w / (zMax - zMin);
    const float yTop = hill.inrunY[0] + 70;
    // Height is flipped because rows grow downwards, and row 0 is 70 m above the top of the
    // in-run. That top point therefore lands at 12 * scale, 70 * scale.
    auto at = [&](float z, float y) { return Vec2{(z - zMin) * scale, (yTop - y) * scale}; };
    // Sky and far mountains.
    FillShape(
        c, {0, 0, w, h}, [](Vec2) { return -1.0f; },
        [](float, float y) { return Mix(Hex(0x3D8FE0), Hex(0xCFE6F8), Clamp01(y / 170)); });
    std::vector<Vec2> range{{0, h}};
    for (int x = 0; x <= w; x += 4) {
        // Where the noise is 0 this ridge is at row 90 and the nearer, paler one below at row 131,
        // so the second leaves the top of the first in view. Both outlines start and end at the
        // bottom corners to close along the lower edge.
        range.push_back({static_cast<float>(x), 70 + 40 * (0.5f + Fbm1(x / 70.0f, 4, 1401))});
    }
    range.push_back({w, h});
    FillPolygon(c, range, Hex(0xA9C3DD));
    std::vector<Vec2> hills{{0, h}};
    for (int x = 0; x <= w; x += 4) {
        hills.push_back({static_cast<float>(x), 118 + 26 * (0.5f + Fbm1(x / 50.0f, 3, 1402))});
    }
    hills.push_back({w, h});
    FillPolygon(c, hills, Hex(0xDCE8F3));
    // The landing hill and the ground under it, as snow, lit from the left.
    std::vector<Vec2> ground;
    // The outline goes up the left edge, along under the in-run to just below and before the first
    // landing point, down the landing, level to the right margin and back underneath. Landing
    // point 0 enters with a 3 m offset, which is why the loop starts at 1.
    ground.push_back(at(zMin, hill.landingY[11] - 40));
    ground.push_back(at(zMin, hill.inrunY[10] - 16));
    ground.push_back(at(hill.landingZ[0] - 3, hill.landingY[0] - 3));
    for (int i = 1; i < 12; ++i) ground.push_back(at(hill.landingZ[i], hill.landingY[i]));
    ground.push_back(at(zMax, hill.landingY[11]));
    ground.push_back(at(zMax, hill.landingY[11] - 40));
    FillPolygonWith(c, ground, [&](float x, float y) {
        // Goes from 0 at the height of the first landing point to 1 at 150 rows below it. The
        // second mix starts at column 246, which is 0.6 of the width, and reaches 0.4 at the right
        // edge.
        const float shade = Clamp01((y - at(0, hill.landingY[0]).y) / 150);
        return Mix(Mix(Hex(0xFFFFFF), Hex(0xD5E4F2), shade), Hex(0xEAF2FA), Clamp01(x / w - 0.6f));
    });
    std::vector<Vec2> surface;
    for (int i = 0; i < 12; ++i) surface.push_back(at(hill.landingZ[i], hill.landingY[i]));
    std::vector<Vec2> below;
    for (Vec2 p : surface) below.push_back({p.x, p.y + 2.2f});
    // The blue-grey line lies 2.2 pixels lower and goes first, so it shows as a thin shaded edge
    // under the white snow line.
    DrawPolyline(c, below, 2.2f, Hex(0x9DB7D2));
    DrawPolyline(c, surface, 1.6f, Hex(0xFFFFFF));
    // Forest on the slope below the in-run.
    Rng rng{1403};
    for (int k = 0; k < 26; ++k) {
        // The generator starts from a fixed seed and is drawn from in a set order: place, height,
        // size, colour. An extra draw or a reordering shifts the trees that follow.
        const float z = Uniform(rng, hill.inrunZ[0] - 10, hill.landingZ[2]);
        // The tree line starts 22 m below in-run point 10 and drops 0.1 m per metre, plus a random
        // part. At 50 m past the in-run's start a tree stands 23 to 33 m below that point.
        const float y = hill.inrunY[10] - 22 + (z - hill.inrunZ[0]) * -0.1f + Uniform(rng, -6, 4);
        const Vec2 p = at(z, y);
        const float size = Uniform(rng, 7, 11);
        FillPolygon(c,
                    {{p.x - size * 0.5f, p.y}, {p.x, p.y - size * 1.6f}, {p.x + size * 0.5f, p.y}},
                    Mix(Hex(0x1F5A36), Hex(0x2E7A48), Uniform(rng, 0, 1)));
    }
    // The in-run on its lattice towers.
    for (int pillar : {0, 5}) {
        const float z = hill.inrunZ[pillar] + 1, top = hill.inrunY[pillar] - 1.5f;
        // Starts from the height of the ground's left edge, 16 m below in-run point 10, and rises
        // 0.06 m per metre. For the first tower, 13 m from the left margin, that adds 0.78 m. The
        // legs are 5 m apart at the top and 8 m at the foot.
        const float foot = hill.inrunY[10] - 16 + (z - zMin) * 0.06f;
        const Vec2 a = at(z - 2.5f, top), b = at(z + 2.5f, top);
        const Vec2 c0 = at(z - 4, foot), c1 = at(z + 4, foot);
        DrawLine(c, a, c0, 2, Hex(0x5E7288));
        DrawLine(c, b, c1, 2, Hex(0x5E7288));
        for (int k = 0; k < 4; ++k) {
            const float f0 = k / 4.0f, f1 = (k + 1) / 4.0f;
            // Each brace runs from the left leg at f0 to the right leg at f1, a quarter further
            // down. The first starts at the left leg's top and the last ends at the right leg's
            // foot.
            const Vec2 l{Lerp(a.x, c0.x, f0), Lerp(a.y, c0.y, f0)};
            const Vec2 r{Lerp(b.x, c1.x, f1), Lerp(b.y, c1.y, f1)};
            DrawLine(c, l, r, 1.2f, Hex(0x7A8DA2));
        }
    }
    std::vector<Vec2> inrun;
    for (int i = 0; i < 12; ++i) inrun.push_back(at(hill.inrunZ[i], hill.inrunY[i]));
    std::vector<Vec2> underside;
    for (int i = 0; i < 12; ++i) underside.push_back(at(hill.inrunZ[i], hill.inrunY[i] - 3.5f));
    std::vector<Vec2> body = inrun;
    // The lower edge is added backwards so the outline goes out along the top and returns along
    // the bottom. In forward order the polygon would cross itself.
    for (auto it = underside.rbegin(); it != underside.rend(); ++it) body.push_back(*it);
    FillPolygon(c, body, Hex(0x2F5F94));
    DrawPolyline(c, inrun, 1.8f, Hex(0xFFFFFF));
    // Distance lines on the landing hill and the red K-line on segment 8.
    for (int i = 3; i <= 9; ++i) {
        const Vec2 p = at(hill.landingZ[i], hill.landingY[i]);
        DrawLine(c, {p.x, p.y - 1}, {p.x, p.y + 5}, 1.6f, Hex(0x3A7BD5));
    }
    // The K-line is taken as the midpoint between landing points 8 and 9. The flight path below
    // ends at this same spot.
    const float kz = (hill.landingZ[8] + hill.landingZ[9]) / 2;
    const float ky = (hill.landingY[8] + hill.landingY[9]) / 2;
    const Vec2 k = at(kz, ky);
    DrawLine(c, {k.x, k.y - 2}, {k.x, k.y + 7}, 3.5f, Hex(0xE0202A));
    // A flight from the edge to the K-line, dashed, with the jumper on it.
    std::vector<Vec2> arc;
    const Vec2 edge = at(hill.inrunZ[11], hill.inrunY[11]);
    for (int i = 0; i <= 40; ++i) {
        const float f = i / 40.0f;
        // The path is the straight line from the edge to the K-line plus a sine bulge that is zero
        // at both ends. Halfway, at f = 0.5, it adds 16 * 0.85 = 13.6 m. The last factor shrinks
        // the bulge towards the landing, which moves its highest part forward.
        const float z = hill.inrunZ[11] + (kz - hill.inrunZ[11]) * f;
        const float y = hill.inrunY[11] + (ky - hill.inrunY[11]) * f +
                        16 * std::sin(f * 3.14159f) * (1 - f * 0.3f);
        arc.push_back(at(z, y));
    }
    // Stepping by two draws every other piece, giving 20 dashes from the 41 points. The test on i
    // + 1 keeps the second index inside the list.
    for (size_t i = 0; i + 1 < arc.size(); i += 2)
        DrawLine(c, arc[i], arc[i + 1], 1.6f, Hex(0xFFFFFF), 0.85f);
    (void)edge;
    // Point 12 is three tenths of the way along the flight. The jumper is drawn after the dashes
    // to lie over them.
    DrawFlyingJumper(c, {arc[12].x, arc[12].y - 6}, 30, 0.15f,
                     {kOrange, Hex(0x1565D8), Hex(0x1457C8), 1.2f, Hex(0x0E2A47)});
    Lettering label{{kFontSansBold, 21}};
    label.fill = Hex(0xFFFFFF);
    label.fillBottom = Hex(0xFFE9B0);
    label.outline = 2.5f;
    label.outlineColour = Hex(0xB3141C);
    DrawLettering(c, label, "K 190", k.x + 4, k.y + 32);
    Lettering name{{kFontSansBold, 24, 1, 2}};
    name.fill = Hex(0xFFFFFF);
    name.shadowOffset = 2;
    name.shadowOpacity = 0.6f;
    DrawLettering(c, name, "AUSTRIA", w - 70.0f, 32);
    return c;
}

}  // namespace

// Hands out a copy in degrees, which the caller has to project itself. The tables in this file are
// filled during start-up, so don't call this from another file's static initialiser, where they
// may still be empty.
std::vector<Vec2> AustriaOutline() {
    return kAustria;
}

// Paints the same land and inland water as EuropeMap, in the same order, but through the caller's
// own projection from degrees to pixels. It leaves out the open sea, grid, mountains and Austria.
// The projection must not be an empty function, since calling one throws.
void PaintEuropeLand(Canvas& c, const std::function<Vec2(Vec2)>& project, float shadow) {
    const auto projected = [&](const std::vector<LonLat>& points) {
        std::vector<Vec2> out;
        for (const LonLat& p : points) out.push_back(project(p));
        return out;
    };
    PaintLand(c, projected(kContinent), shadow);
    for (const auto& island : kIslands) PaintLand(c, projected(island), shadow);
    FillPolygon(c, projected(kBaltic), Hex(0x1B5790));
    FillPolygon(c, projected(kBlackSea), Hex(0x1A5288));
    for (const auto& island : {kIslands[8], kIslands[9], kIslands[10]}) {
        // Keeps the shorter shadow in proportion: 3 pixels become 2.1, close to the fixed 2 in
        // EuropeMap.
        PaintLand(c, projected(island), shadow * 0.7f);
    }
}

void PaintMaps(std::vector<TextureEntry>& out) {
    // The size given here is separate from the canvas size: the hill's canvas is 410 by 256, and
    // the two maps are painted at 512 by 512. Entries are appended, so those already in the list
    // stay.
    out.push_back(MakeEntry("hill1.bmp", HillPicture(), 512, 256, Transparency::Opaque));
    out.push_back(MakeEntry("euromap.bmp", EuropeMap(), 256, 256, Transparency::Opaque));
    out.push_back(MakeEntry("austriamap.bmp", AustriaMap(), 256, 256, Transparency::Opaque));
}
