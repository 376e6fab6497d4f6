// SPDX-License-Identifier: GPL-3.0-or-later
// The landscape painter: layers from the sky to the foreground, each over the last.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "tools/assetgen/assetgen.h"

namespace {

// Turns one Landscape description into a finished picture by painting layers in place on a shared
// canvas, back to front, each covering what lies below it. PaintLandscape sets the order: sky,
// mountain ranges, far forest, lake, ski jump, near forest, village, foreground, weather. The
// order matters because the sky sets every pixel and the lake copies pixels already on the canvas.
// Positions and sizes are mostly fractions of the canvas, so a scene scales with its resolution.
// Random detail comes from the scene's seed plus a different offset per use, which lets one layer
// change without reshuffling the others. ParallelFor stands apart and spreads independent jobs
// over threads.
constexpr float kPi = 3.14159265f;

// Paints everything below a curve y = top(x) between x0 and x1, antialiased along the curve:
// hills and slopes are height fields, much cheaper than general polygons.
template <typename Top, typename Paint>
void FillBelow(Canvas& c, float x0, float x1, Top top, Paint paint) {
    // Both ends are clipped to the canvas, so x0 and x1 may lie outside it, as the ends of the ski
    // jump's embankment can.
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(c.width, static_cast<int>(x1) + 1);
         ++x) {
        // Share of this column that lies between x0 and x1, which softens the vertical ends as
        // well. With x0 = 10.25, column 10 gets 0.75 and column 11 gets 1.
        const float edge = Clamp01(std::min(x + 1 - x0, x1 - x));
        if (edge <= 0) continue;
        const float y0 = top(x + 0.5f);
        for (int y = std::max(0, static_cast<int>(y0)); y < c.height; ++y) {
            // The row the curve passes through is covered in part: with y0 = 20.3, row 20 gets 0.7
            // and the rows below it get 1.
            const float cover = Clamp01(y + 1 - y0) * edge;
            if (cover > 0) Blend(c, x, y, paint(x + 0.5f, y + 0.5f), cover);
        }
    }
}

// A soft light: full at the centre, fading out by radius.
void Glow(Canvas& c, Vec2 centre, float radius, Colour colour, float strength) {
    const int x0 = std::max(0, static_cast<int>(centre.x - radius));
    const int x1 = std::min(c.width, static_cast<int>(centre.x + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - radius));
    const int y1 = std::min(c.height, static_cast<int>(centre.y + radius) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = Length(x + 0.5f - centre.x, y + 0.5f - centre.y) / radius;
            if (d >= 1) continue;
            // Squaring the falloff lets the light die out without a visible rim: half-way out a
            // quarter of the strength is left, and at the radius none.
            const float k = strength * (1 - d) * (1 - d);
            Colour& col = c.colour[static_cast<size_t>(y) * c.width + x];
            // Light is added and capped at 1, not blended, so overlapping glows brighten each
            // other and never darken what is behind. The lamp or window itself is drawn
            // separately.
            col = {std::min(1.0f, col.r + colour.r * k), std::min(1.0f, col.g + colour.g * k),
                   std::min(1.0f, col.b + colour.b * k)};
        }
    }
}

// --- Sky ------------------------------------------------------------------------------------

void PaintSkyLayer(Canvas& c, const Landscape& l) {
    const float horizonY = l.horizon * c.height;
    const Vec2 sun{l.sun.x * c.width, l.sun.y * c.height};
    const float sunRadius = l.sunSize * c.height;
    for (int y = 0; y < c.height; ++y) {
        // Runs from 0 at the top of the picture to 1 at the horizon. Rows below the horizon get
        // plain haze, which shows wherever later layers leave gaps.
        const float t = Clamp01((y + 0.5f) / horizonY);
        const Colour base = y < horizonY ? Ramp(l.sky, t) : l.haze;
        for (int x = 0; x < c.width; ++x) {
            Colour col = base;
            // A negative sun.x means there is no sun or moon; the disc further down uses the same
            // test.
            if (l.sun.x >= 0) {
                const float d = Length(x + 0.5f - sun.x, (y + 0.5f - sun.y) * 1.15f);
                // Two halos are added: a tight one that fades over 3.5 disc radii and a wide one
                // that fades over 14. At the centre they come to 0.9 times the glow, before
                // clamping.
                col = Mix(col, l.sunColour,
                          Clamp01(l.glow * (0.55f * std::exp(-d / (sunRadius * 3.5f)) +
                                            0.35f * std::exp(-d / (sunRadius * 14)))));
            }
            if (l.aurora > 0 && y < horizonY) {
                // Curtains: a wavy band with fine vertical rays, green below, violet above.
                const float u = x / static_cast<float>(c.width);
                const float centre = c.height * (0.22f + 0.07f * std::sin(u * 7 + 1) +
                                                 0.05f * Noise1(u * 5, l.seed + 11));
                // Distance from the curtain's middle line in units of 7% of the height, positive
                // downwards. The test against -2.2 trims the faint upper tail of the green, where
                // the violet band, centred 12% of the height higher, takes over.
                const float below = (y - centre) / (c.height * 0.07f);
                const float rays = 0.55f + 0.45f * Noise1(u * 90, l.seed + 12);
                const float curtain = std::exp(-below * below) * rays * (below > -2.2f);
                const float upper =
                    std::exp(-std::pow((y - centre + c.height * 0.12f) / (c.height * 0.1f), 2));
                col = Add(col, Scale(Hex(0x3CF2A0), l.aurora * curtain * 0.65f));
                col = Add(col, Scale(Hex(0x9B5CF0), l.aurora * upper * rays * 0.3f));
            }
            if (l.clouds > 0 && y < horizonY) {
                // Soft-edged heaps, flatter and smaller towards the horizon, lit from above.
                const float u = x / static_cast<float>(c.width);
                const float v = std::pow(t, 0.6f);
                const float n = 0.5f + Fbm(u * 3.2f, v * 3.4f, 4, l.seed + 21);
                // More cloud lowers the bar the noise must pass: clouds = 0.5 gives 0.51 and
                // clouds = 1 gives 0.36, so more of the sky fills in.
                const float threshold = 0.66f - l.clouds * 0.3f;
                const float density =
                    Smooth(threshold, threshold + 0.12f, n) * Smooth(1.0f, 0.8f, t);
                if (density > 0) {
                    const float lower = 0.5f + Fbm(u * 3.2f, v * 3.4f + 0.05f, 4, l.seed + 21);
                    const float lit = Clamp01(0.55f + (n - lower) * 9);
                    col = Mix(col, Mix(l.cloudShade, l.cloudLit, lit), density * 0.95f);
                }
            }
            // Colour and alpha are stored outright, not blended, so this layer has to come first:
            // it wipes anything already on the canvas and makes it opaque.
            c.colour[static_cast<size_t>(y) * c.width + x] = col;
            c.alpha[static_cast<size_t>(y) * c.width + x] = 1;
        }
    }
    if (l.stars > 0) {
        Rng rng{l.seed + 31};
        const int count = static_cast<int>(l.stars * 420);
        for (int k = 0; k < count; ++k) {
            // Stars stop at 95% of the way down to the horizon and dim on the way: the position
            // factor is 1 at the top and about 0.34 at the lowest star.
            const float x = Uniform(rng, 0, c.width), y = Uniform(rng, 0, horizonY * 0.95f);
            const float bright = Uniform(rng, 0.3f, 1) * (1 - y / horizonY * 0.7f);
            const float size = Uniform(rng, 0, 1) < 0.08f ? 1.6f : 0.8f;
            FillCircle(c, {x, y}, size, Hex(0xFFFFFF), bright);
        }
    }
    if (l.sun.x >= 0) {
        // Drawn after the stars so that none of them shine through the disc.
        FillCircle(c, sun, sunRadius, l.sunColour);
        if (l.moon) {
            Rng rng{l.seed + 41};
            // The dark patches stay inside the disc: a centre is at most 0.71 radii out (0.5 both
            // ways) and a patch at most 0.25 radii wide from its centre, 0.96 in all.
            for (int k = 0; k < 6; ++k) {
                FillCircle(c,
                           {sun.x + Uniform(rng, -0.5f, 0.5f) * sunRadius,
                            sun.y + Uniform(rng, -0.5f, 0.5f) * sunRadius},
                           sunRadius * Uniform(rng, 0.12f, 0.25f), Hex(0xB9C3D6), 0.45f);
            }
        }
    }
}

// --- Mountains ------------------------------------------------------------------------------

float RidgeHeight(float u, uint32_t seed) {
    // Folding the noise at zero turns its smooth zero crossings into sharp crests, and squaring
    // widens the valleys between them. The small unfolded term keeps the crests from all being
    // level. For example, n = 0 gives 0.925, n = 0.5 about 0.20 and n = -0.5 about 0.05.
    const float n = Fbm1(u * 5, 6, seed);
    const float ridged = 1 - std::fabs(n) * 1.5f;
    return Clamp01(ridged) * Clamp01(ridged) * 0.85f + 0.15f * (0.5f + n);
}

void PaintRange(Canvas& c, const Landscape& l, const MountainRange& r, uint32_t seed) {
    const float horizonY = l.horizon * c.height;
    // Ridge heights in pixels with one spare column at each side, so column x is stored at index x
    // + 1.
    std::vector<float> top(c.width + 2);
    for (int x = -1; x <= c.width; ++x) {
        top[x + 1] =
            horizonY - (r.base + r.height * RidgeHeight((x + 0.5f) / c.width, seed)) * c.height;
    }
    const float facet = c.height * 0.09f;
    for (int x = 0; x < c.width; ++x) {
        const float ridge = top[x + 1];
        // Faces rising towards the light are lit, the others in shadow.
        // Broad faces: the slope of the ridge over a stretch, not of its every wrinkle.
        const int span = c.width / 60;
        // Canvas y grows downwards, so a positive slope means the ridge falls to the right; a
        // positive lightSide lights those faces and a negative one the opposite faces. Span stays
        // above zero for widths of 60 or more. Near the picture's edges the indices are clamped
        // but the divisor is not, which flattens the slope there.
        const float slope =
            (top[std::min(c.width + 1, x + 1 + span)] - top[std::max(0, x + 1 - span)]) /
            (2.0f * span);
        // The tanh squeezes any steepness into 0 to 1, with level ground at 0.5.
        const float faceLit = Clamp01(0.5f + std::tanh(slope * 2.5f * l.lightSide) * 0.5f);
        // Nearer hills always cover the range a little below the horizon.
        const int bottom = std::min(c.height, static_cast<int>(horizonY + c.height * 0.06f));
        for (int y = std::max(0, static_cast<int>(ridge)); y < bottom; ++y) {
            // 0 at the ridge and 1 just below the horizon. The floor of 8 pixels keeps the divisor
            // positive where the ridge is at or under the horizon.
            const float depth =
                Clamp01((y - ridge) / std::max(8.0f, horizonY - ridge + c.height * 0.02f));
            // Couloirs run down the faces; snow lies on the upper slopes and thins lower down,
            // where the rock shows through and the air turns it blue.
            const float streak = Fbm(x / (c.height * 0.02f), y / (c.height * 0.14f), 3, seed + 5);
            const float patch = Fbm(x / facet, y / facet, 2, seed + 6);
            const float lit = Clamp01(faceLit * 0.85f + 0.15f + streak * 0.25f);
            // Without noise, depth 0 gives 1.25 and depth 1 gives -0.1. Against the 0.4 to 0.62
            // limits below, that is full snow down to a depth of about 0.47 and bare rock from
            // about 0.63; the noise frays this line.
            const float snowy = 1.25f - depth * 1.35f + streak * 0.7f + patch * 0.25f;
            const Colour rock = Mix(Scale(r.rock, 0.62f), r.rock, lit);
            const Colour snow =
                Mix(Mix(r.snow, l.snowShade, 0.6f), r.snow, Smooth(0.25f, 0.75f, lit));
            Colour col = Mix(rock, snow, Smooth(0.4f, 0.62f, snowy));
            // The range's own haze is the minimum and the foot gets more: with r.haze = 0.2 the
            // mix is 0.2 at the ridge and 0.68 at depth 1.
            col = Mix(col, l.haze, Clamp01(r.haze + depth * depth * 0.6f * (1 - r.haze)));
            Blend(c, x, y, col, Clamp01(y + 1 - ridge));
        }
    }
}

// --- Trees, forest and snow -----------------------------------------------------------------

void DrawFir(Canvas& c, Vec2 base, float height, Colour green, Colour snow, float opacity) {
    // Half the width of the lowest tier, not of the whole tree. The base point is the foot of the
    // trunk.
    const float w = height * 0.42f;
    FillRect(c, {base.x - w * 0.08f, base.y - height * 0.12f, base.x + w * 0.08f, base.y},
             Hex(0x3A2A20), opacity);
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
        // Tiers go from the bottom up, each over the one before. The 1.6 makes them overlap: the
        // first spans about 0.10 to 0.36 of the height and the second starts at 0.28. The last tip
        // ends near 0.85, so a fir is drawn somewhat shorter than its nominal height.
        const float f0 = t / static_cast<float>(tiers), f1 = (t + 1.6f) / tiers;
        const float yBase = base.y - height * (0.1f + 0.85f * f0 * 0.85f);
        const float yTop = base.y - height * std::min(1.0f, 0.1f + 0.9f * f1 * 0.72f);
        const float half = w * (1 - f0 * 0.72f);
        FillPolygon(c,
                    {{base.x - half, yBase},
                     {base.x - half * 0.3f, yBase - height * 0.04f},
                     {base.x, yTop},
                     {base.x + half * 0.3f, yBase - height * 0.04f},
                     {base.x + half, yBase},
                     {base.x, yBase - height * 0.06f}},
                    green, opacity);
        // Snow along the upper edges of each tier.
        FillPolygon(c,
                    {{base.x - half * 0.78f, yBase - height * 0.03f},
                     {base.x, yTop + height * 0.03f},
                     {base.x + half * 0.7f, yBase - height * 0.035f},
                     {base.x, yTop + height * 0.1f}},
                    snow, opacity * 0.85f);
    }
}

// A rolling snowy hillside with a band of forest on it; returns nothing, paints over.
void PaintForestHill(Canvas& c, const Landscape& l, float lineY, float roll, float treeSize,
                     float haze, uint32_t seed) {
    // Nominal highest point of the rolling line, used only as the start of the shading, so the
    // snow darkens evenly by row whatever the local crest does.
    const float topY = lineY - roll * c.height;
    FillBelow(
        c, 0, static_cast<float>(c.width),
        [&](float x) { return lineY + roll * c.height * Fbm1(x / (c.width * 0.35f), 3, seed); },
        [&](float, float y) {
            const Colour snow =
                Mix(l.snowLit, l.snowShade, Clamp01((y - topY) / (c.height * 0.35f)) * 0.6f);
            return Mix(snow, l.haze, haze);
        });
    if (l.forestDensity <= 0) return;
    Rng rng{seed + 3};
    const Colour green = Mix(l.forest, l.haze, haze);
    const Colour snow = Mix(l.snowLit, l.haze, haze * 0.8f);
    // Number of tries, not of trees, since clearings reject some. A width of 1600 with treeSize 40
    // and density 1 gives 360.
    const int count = static_cast<int>(c.width / treeSize * 9 * l.forestDensity);
    for (int k = 0; k < count; ++k) {
        const float x = Uniform(rng, -treeSize, c.width + treeSize);
        // Thin out the forest in clearings.
        if (Noise1(x / (c.width * 0.12f), seed + 9) < -0.35f) continue;
        // Must stay the same formula and seed as the hill's outline above, or the trees would
        // float over the snow or sink into it. The offset below runs mostly downwards, planting
        // them on the near side of the crest.
        const float ground = lineY + roll * c.height * Fbm1(x / (c.width * 0.35f), 3, seed);
        const float size = treeSize * Uniform(rng, 0.7f, 1.35f);
        DrawFir(c, {x, ground + Uniform(rng, -treeSize * 0.05f, treeSize * 0.35f)}, size, green,
                snow, 1);
    }
}

// --- The ski jump ---------------------------------------------------------------------------

void PaintSkiJump(Canvas& c, const Landscape& l) {
    const float s = c.height * 0.0042f * l.jumpScale;  // pixels per metre-ish
    const float x0 = l.jumpAt * c.width;
    const float ground = l.horizon * c.height + c.height * 0.16f;
    const Colour haze = l.haze;
    // Maps jump coordinates to pixels: z runs to the right from the take-off edge and y runs up
    // from the ground line, both scaled by s.
    auto at = [&](float z, float y) { return Vec2{x0 + z * s, ground - y * s}; };
    // The landing hill: a white slope falling to the right, flattening into the outrun, on a
    // shoulder of snow that runs back under the in-run.
    auto surface = [](float z) {
        // Both branches give 70 at z = 0, so the profile has no step at the take-off edge. To the
        // right it falls along a half cosine to about 30 at z = 85 and -9.75 at z = 170, then
        // stays level.
        if (z < 0) return 70.0f - 62 * Smooth(0, -75, z);
        return std::max(70 - 55 * (1 - std::cos(std::min(1.0f, z / 170) * kPi)) / 2 * 1.45f,
                        -10.0f);
    };
    std::vector<Vec2> slope;
    // Samples every 9 units from 0 to 216. The distance lines and the hill lamps pick points by
    // index, so changing the step or count moves them too.
    for (int i = 0; i <= 24; ++i) slope.push_back(at(i * 9.0f, surface(i * 9.0f)));
    const Vec2 edge = at(0, 70);
    // The embankment in shade, then the landing surface as a lit ribbon along the profile.
    FillBelow(
        c, at(-75, 0).x, at(260, 0).x, [&](float x) { return ground - surface((x - x0) / s) * s; },
        [&](float, float y) {
            const float shade = Clamp01((y - edge.y) / (s * 110));
            Colour col = Mix(Mix(l.snowLit, l.snowShade, 0.55f), l.snowShade, shade);
            if (l.lights) col = Mix(col, Hex(0xFFF2C8), 0.2f);
            return Mix(col, haze, 0.12f);
        });
    std::vector<Vec2> ribbon;
    for (int i = 0; i <= 60; ++i) {
        const float z = i * 4.3f;
        const Vec2 p = at(z, surface(z));
        // Lowered a little so that the thick stroke lies mainly within the hill instead of
        // straddling its outline.
        ribbon.push_back({p.x, p.y + s * 2.5f});
    }
    Colour lit = l.lights ? Mix(l.snowLit, Hex(0xFFF6DA), 0.5f) : l.snowLit;
    DrawPolyline(c, ribbon, std::max(3.0f, s * 5.5f), Mix(lit, haze, 0.05f));
    // Distance lines across the landing hill.
    for (int k = 3; k <= 14; k += 2) {
        const Vec2 p = slope[k];
        // Index 11 is z = 99, the one line drawn in red; the other five are blue.
        DrawLine(c, {p.x - s * 2, p.y + s}, {p.x + s * 2, p.y + s * 2}, std::max(1.0f, s * 0.7f),
                 k == 11 ? Hex(0xE0202A) : Hex(0x3A7BD5), 0.7f);
    }
    // The in-run on its tower, rising to the left from the take-off edge.
    const Colour steel = Mix(Hex(0x3C4A5C), haze, 0.2f);
    std::vector<Vec2> track;
    // Points run from the take-off edge leftwards and up, from (-4, 70) to (-99, 145), steepening
    // on the way: half-way the height is 92.5. The support search and the hut both rely on this
    // order, with the top as the last point.
    for (int i = 0; i <= 16; ++i) {
        const float f = i / 16.0f;
        const float z = -4 - f * 95;
        const float y = 70 + 75 * f * f * (1.4f - 0.4f * f);
        track.push_back(at(z, y));
    }
    for (float z : {-30.0f, -60.0f, -92.0f}) {
        float y = 70;
        for (size_t i = 1; i < track.size(); ++i) {
            // x falls along the track, so the first match is the sample at or just beyond the
            // support. For z = -30 that is point 5, at about -33.7; its pixel row is turned back
            // into jump units.
            if ((x0 + z * s) >= track[i].x) {
                y = (ground - track[i].y) / s;
                break;
            }
        }
        // The legs reach 2 units into the snow and stop 1 under the track, which is drawn after
        // them and hides their top ends.
        const Vec2 top = at(z, y - 1), bottom = at(z, surface(z) - 2);
        DrawLine(c, {top.x - s * 2, top.y}, {bottom.x - s * 4, bottom.y}, std::max(1.5f, s * 1.2f),
                 steel);
        DrawLine(c, {top.x + s * 2, top.y}, {bottom.x + s * 4, bottom.y}, std::max(1.5f, s * 1.2f),
                 steel);
        for (int k = 0; k < 5; ++k) {
            const float f0 = k / 5.0f, f1 = (k + 1) / 5.0f;
            // Each brace goes from the left leg at one fifth to the right leg at the next,
            // following the legs as they spread from 2 to 4 units off centre.
            DrawLine(c, {Lerp(top.x - s * 2, bottom.x - s * 4, f0), Lerp(top.y, bottom.y, f0)},
                     {Lerp(top.x + s * 2, bottom.x + s * 4, f1), Lerp(top.y, bottom.y, f1)},
                     std::max(1.0f, s * 0.6f), steel);
        }
    }
    DrawPolyline(c, track, std::max(3.0f, s * 4.5f), steel);
    std::vector<Vec2> rail = track;
    for (Vec2& p : rail) p.y -= s * 2.2f;
    DrawPolyline(c, rail, std::max(1.2f, s * 1.2f), Mix(Hex(0xE8EEF5), haze, 0.2f));
    // The starting hut at the top.
    const Vec2 hut = track.back();
    FillRect(c, {hut.x - s * 6, hut.y - s * 9, hut.x + s * 5, hut.y + s}, steel);
    FillPolygon(c,
                {{hut.x - s * 8, hut.y - s * 9},
                 {hut.x - s * 0.5f, hut.y - s * 14},
                 {hut.x + s * 7, hut.y - s * 9}},
                Mix(l.snowLit, haze, 0.1f));
    if (l.lights) {
        for (size_t i = 0; i < track.size(); i += 3) {
            const Vec2 p{track[i].x, track[i].y - s * 6};
            Glow(c, p, s * 12, Hex(0xFFE2A0), 0.55f);
            FillCircle(c, p, std::max(1.2f, s * 1.4f), Hex(0xFFFBEA));
        }
        for (int k = 2; k < 22; k += 4) {
            // Lamps at indices 2, 6, 10, 14 and 18, within the 25 slope points. The glow goes
            // first so that the bulb stays crisp on top of it.
            const Vec2 p{slope[k].x, slope[k].y - s * 14};
            Glow(c, p, s * 16, Hex(0xFFE2A0), 0.5f);
            FillCircle(c, p, std::max(1.2f, s * 1.5f), Hex(0xFFFBEA));
        }
    }
}

// --- Village, lake, foreground, weather -----------------------------------------------------

void PaintVillage(Canvas& c, const Landscape& l) {
    Rng rng{l.seed + 51};
    const float ground = l.horizon * c.height + c.height * 0.2f;
    float x = l.village * c.width;
    for (int k = 0; k < 6; ++k) {
        const float w = c.height * Uniform(rng, 0.05f, 0.075f), h = w * Uniform(rng, 0.55f, 0.75f);
        const float y = ground + Uniform(rng, -0.015f, 0.02f) * c.height;
        const Colour wall = Mix(Hex(0x7A4E2E), Hex(0xA8733F), Uniform(rng, 0, 1));
        FillRect(c, {x, y - h, x + w, y}, Mix(wall, l.haze, 0.1f));
        FillPolygon(
            c, {{x - w * 0.12f, y - h}, {x + w / 2, y - h - w * 0.45f}, {x + w * 1.12f, y - h}},
            Mix(l.snowLit, l.haze, 0.05f));
        // Lights change only colours and glow and draw no random numbers, so a seed gives the same
        // houses by day and by night.
        const Colour window = l.lights ? Hex(0xFFD36B) : Hex(0x2D3B4E);
        for (int wi = 0; wi < 2; ++wi) {
            const float wx = x + w * (0.22f + wi * 0.38f);
            FillRect(c, {wx, y - h * 0.62f, wx + w * 0.2f, y - h * 0.3f}, window);
            if (l.lights) Glow(c, {wx + w * 0.1f, y - h * 0.46f}, w * 0.6f, Hex(0xFFC861), 0.35f);
        }
        // The step is at least 1.25 house widths, so neighbouring walls never touch.
        x += w * Uniform(rng, 1.25f, 1.8f);
    }
}

void PaintLake(Canvas& c, const Landscape& l) {
    // The lake mirrors what stands above its shore, darkened and streaked.
    const int shore = static_cast<int>(l.horizon * c.height + c.height * 0.12f);
    const int bottom = std::min(c.height, shore + static_cast<int>(c.height * 0.14f));
    for (int y = shore; y < bottom; ++y) {
        // Row shore + 10 copies row shore - 10. Sources are never below the shore, so no row
        // already turned to water is reflected again. Only layers painted before this call appear
        // in the water, which leaves out the ski jump, the near hills and the village.
        const int mirrored = std::max(0, 2 * shore - y);
        for (int x = 0; x < c.width; ++x) {
            const float streak = Noise(x / 60.0f, y / 2.5f, l.seed + 61);
            const Colour above = c.colour[static_cast<size_t>(mirrored) * c.width + x];
            Colour col = Mix(Scale(above, 0.82f), Hex(0x9FB8D0), 0.25f + 0.1f * streak);
            c.colour[static_cast<size_t>(y) * c.width + x] = col;
        }
    }
    FillRect(c,
             {0, static_cast<float>(shore) - 1, static_cast<float>(c.width),
              static_cast<float>(shore) + 1},
             l.snowLit, 0.8f);
}

void PaintForeground(Canvas& c, const Landscape& l) {
    const float top = c.height * 0.86f;
    FillBelow(
        c, 0, static_cast<float>(c.width),
        [&](float x) {
            // Same kind of rolling line as the forest hills, around 86% of the height.
            return top + c.height * 0.05f * Fbm1(x / (c.width * 0.4f), 3, l.seed + 71);
        },
        [&](float x, float y) {
            const float drift = Fbm(x / 90, y / 30, 3, l.seed + 72);
            return Mix(l.snowLit, l.snowShade,
                       Clamp01(0.2f + drift * 0.35f + (y - top) / c.height * 1.5f));
        });
    Rng rng{l.seed + 73};
    // Ski tracks curving across the snow in pairs, and soft shadows along the drifts.
    for (int pair = 0; pair < 2; ++pair) {
        const float startX = Uniform(rng, 0.1f, 0.5f) * c.width,
                    endX = startX + Uniform(rng, 0.3f, 0.5f) * c.width;
        const float y0 = c.height * Uniform(rng, 0.93f, 1.02f),
                    y1 = c.height * Uniform(rng, 0.8f, 0.86f);
        const float bend = Uniform(rng, -0.06f, 0.06f) * c.height;
        for (float offset : {0.0f, 7.0f}) {
            std::vector<Vec2> track;
            for (int i = 0; i <= 24; ++i) {
                const float f = i / 24.0f;
                // The two tracks start 7 pixels apart and end about 3 apart, as the scale falls
                // from 1 to 0.45.
                const float scale = 1 - f * 0.55f;  // narrower as it goes off into the distance
                // The sine is zero at both ends, so the bend bows the middle of the track without
                // moving its start or finish.
                track.push_back(
                    {Lerp(startX, endX, f) + offset * scale,
                     Lerp(y0, y1, f) + bend * std::sin(f * kPi) + offset * 0.2f * scale});
            }
            DrawPolyline(c, track, 2.2f, l.snowShade, 0.45f);
        }
    }
    for (int k = 0; k < 140; ++k) {
        const float x = Uniform(rng, 0, c.width), y = Uniform(rng, top + 6, c.height);
        FillCircle(c, {x, y}, 0.9f, Hex(0xFFFFFF), Uniform(rng, 0.4f, 1));
    }
    // Big firs framing the picture at both edges.
    if (l.forestDensity > 0) {
        const Colour green = Scale(l.forest, 0.8f);
        // The feet lie below the bottom edge, so these trees grow out of the frame. The density
        // only switches them on or off.
        DrawFir(c, {c.width * 0.03f, c.height * 1.02f}, c.height * 0.62f, green, l.snowLit, 1);
        DrawFir(c, {c.width * 0.11f, c.height * 1.04f}, c.height * 0.44f, green, l.snowLit, 1);
        DrawFir(c, {c.width * 0.975f, c.height * 1.03f}, c.height * 0.55f, green, l.snowLit, 1);
    }
}

void PaintWeather(Canvas& c, const Landscape& l) {
    if (l.fog > 0) {
        for (int y = 0; y < c.height; ++y) {
            // Fog is a soft horizontal band centred 8% of the height below the horizon; 7% above
            // or below that it is down to about 37%.
            const float band = std::exp(
                -std::pow((y / static_cast<float>(c.height) - l.horizon - 0.08f) / 0.07f, 2));
            for (int x = 0; x < c.width; ++x) {
                const float n = 0.6f + 0.4f * Fbm(x / 160.0f, y / 20.0f, 3, l.seed + 81);
                Blend(c, x, y, l.haze, Clamp01(l.fog * band * n));
            }
        }
    }
    if (l.snowfall > 0) {
        Rng rng{l.seed + 91};
        const int count = static_cast<int>(l.snowfall * 1400);
        for (int k = 0; k < count; ++k) {
            // One number drives both size and opacity: radius 0.7 and opacity 0.45 at depth 0, 3.5
            // and 0.95 at depth 1. Squaring keeps large flakes rare, with half of them under a
            // radius of 1.4.
            const float depth = Uniform(rng, 0, 1);
            FillCircle(c, {Uniform(rng, 0, c.width), Uniform(rng, 0, c.height)},
                       0.7f + depth * depth * 2.8f, Hex(0xFFFFFF), 0.45f + 0.5f * depth);
        }
    }
    // A gentle vignette keeps the eye in the middle.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const float dx = x / static_cast<float>(c.width) - 0.5f,
                        dy = y / static_cast<float>(c.height) - 0.5f;
            // Nothing darkens within about 0.35 of the centre, measured in fractions of the width
            // and height. The middle of a side loses about 6% and a corner about 17%. This runs in
            // every scene, with or without fog and snow.
            const float v = Clamp01((dx * dx + dy * dy - 0.12f) * 1.6f);
            Colour& col = c.colour[static_cast<size_t>(y) * c.width + x];
            col = Scale(col, 1 - 0.28f * v);
        }
    }
}

}  // namespace

void PaintLandscape(Canvas& c, const Landscape& l) {
    PaintSkyLayer(c, l);
    // Spreads neighbouring scene seeds far apart, since each range then takes the next number;
    // without it, scene 2 would reuse ridges from scene 1. Ranges are painted in list order, so
    // the farthest must come first.
    uint32_t seed = l.seed * 7919u;
    for (const MountainRange& r : l.ranges) PaintRange(c, l, r, seed++);
    const float horizonY = l.horizon * c.height;
    // From far to near the forest belts grow larger trees and lose haze: 5%, 10% and 16% of the
    // height, with haze 0.45, 0.12 and 0.04.
    PaintForestHill(c, l, horizonY + c.height * 0.04f, 0.02f, c.height * 0.05f, 0.45f,
                    l.seed + 101);
    // Has to follow the ranges and far forest, which it reflects, and come before the near hill,
    // which would otherwise be overwritten by water.
    if (l.lake) PaintLake(c, l);
    if (l.jumpAt >= 0) PaintSkiJump(c, l);
    // With a lake, the near hill comes down below its shore.
    const float nearHill = l.lake ? 0.3f : 0.19f;
    PaintForestHill(c, l, horizonY + c.height * nearHill, 0.035f, c.height * 0.1f, 0.12f,
                    l.seed + 102);
    if (l.forestDensity > 1.5f) {
        PaintForestHill(c, l, horizonY + c.height * 0.27f, 0.04f, c.height * 0.16f, 0.04f,
                        l.seed + 103);
    }
    // A negative position leaves the village out, as it does for the jump.
    if (l.village >= 0) PaintVillage(c, l);
    PaintForeground(c, l);
    PaintWeather(c, l);
}

// Blocks until all the work is done, which is also what keeps the captured references valid. The
// calls run at the same time and in no fixed order, so work must not share unguarded state between
// indices, and an exception leaving it ends the program. The outer max covers a count of 0 and a
// hardware_concurrency of 0, both giving one worker.
void ParallelFor(int count, const std::function<void(int)>& work) {
    // A handful of workers pulling indices; each index is done by exactly one of them.
    const int workers =
        std::max(1, std::min({count, 8, static_cast<int>(std::thread::hardware_concurrency())}));
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // The atomic increment hands out each index once. A worker stops at its first number
            // past the end, so a slow job holds up only its own thread while the others take the
            // rest.
            for (int i = next++; i < count; i = next++) work(i);
        });
    }
    for (std::thread& t : threads) t.join();
}
