// SPDX-License-Identifier: GPL-3.0-or-later
// sky65.bmp: the sky dome. gluSphere after the scene's -90 degree turn puts s around the
// horizon and t from the bottom pole (0) to the top (1), so t = 0.5 is the horizon: a pale
// band of haze and distant peaks there, clouds above it, deep blue at the zenith. Everything
// tiles in s so the dome has no seam.
//
// The dome shows a texel three to four screen pixels wide, so nothing here is finer than a
// few texels: noise is limited to what those can hold, edges are ramps, and a last soft blur
// takes out what single-texel steps remain.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

constexpr int kW = 2048, kH = 1024;
constexpr int kRidgePeriod = 18;  // lattice cells around the horizon
constexpr int kCloudPeriod = 20;
// Finest detail the painting keeps, in cycles per degree of elevation: one per eight texels.
constexpr float kFinestPerDegree = kH / 180.0f / 8;
// Ridge silhouettes and snow lines fade over this many degrees.
constexpr float kEdgeDegrees = 0.6f;

// Elevation in degrees (-90 bottom .. 90 top) of a canvas row.
float Elevation(float y) {
    return 90 - y / kH * 180;
}

Colour SkyAt(float elevation, float s) {
    if (elevation < 0) {
        // Below the horizon: snow fields lost in haze.
        return Mix(Hex(0xE3ECF4), Hex(0xC9D6E3), Clamp01(-elevation / 40));
    }
    const Colour colour = Ramp({{0, Hex(0xE4EFF8)},
                                {4, Hex(0xC6DFF3)},
                                {14, Hex(0x8DC2EE)},
                                {35, Hex(0x4C93DA)},
                                {65, Hex(0x2466B8)},
                                {90, Hex(0x1A4F9A)}},
                               elevation);
    // A warm glow where the sun stands.
    const float ds = std::fabs(s - 0.32f);
    const float az = std::fmin(ds, 1 - ds) * 360;
    const float angle = Length(az * std::cos(elevation * 3.14159f / 180), elevation - 24);
    return Mix(colour, Hex(0xFFF6DC), 0.55f * std::exp(-angle / 9) + 0.2f * std::exp(-angle / 30));
}

// Height of a ridge line in degrees at s: ridged noise, sharp peaks over broad saddles.
float Ridge(float s, uint32_t seed, float base, float height) {
    const float n = Fbm1(s * kRidgePeriod, 5, seed, kRidgePeriod);
    const float ridged = 1 - std::fabs(n) * 1.4f;
    return base + height * ridged * ridged;
}

// Cloud noise at elevation e, with only the octaves fine enough to draw: the vertical scale
// (log e, for clouds flattening towards the horizon) grows without bound near the horizon,
// so the finer octaves fade out there instead of turning into texel noise.
float CloudNoise(float s, float e, float shift) {
    const float cy = std::log(e) * 3.2f + shift;
    const float perDegree = 3.2f / e;  // cycles of the first octave per degree
    const float perTexelAcross = static_cast<float>(kCloudPeriod) / kW;
    float sum = 0, weight = 0.5f, frequency = 1;
    for (int octave = 0; octave < 5; ++octave) {
        const float down = frequency * perDegree / kFinestPerDegree;
        const float across = frequency * perTexelAcross * 8;
        const float keep = Clamp01(2 - std::fmax(down, across));
        if (keep <= 0) break;
        const int period = kCloudPeriod * static_cast<int>(frequency);
        sum +=
            keep * weight *
            Noise(s * kCloudPeriod * frequency, cy * frequency, 4711 + octave * 1013u, period, 0);
        weight *= 0.5f;
        frequency *= 2;
    }
    return sum / 0.96875f;  // the weights of all five octaves, as the full sum has them
}

// Three passes of a three-tap blur, across (wrapping round the dome) and down.
void SoftenTexels(Canvas& c) {
    std::vector<Colour> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < kH; ++y) {
            Colour* row = &c.colour[static_cast<size_t>(y) * kW];
            line.assign(row, row + kW);
            for (int x = 0; x < kW; ++x) {
                const Colour& l = line[(x + kW - 1) % kW];
                const Colour& r = line[(x + 1) % kW];
                row[x] = Add(Scale(line[x], 0.5f), Scale(Add(l, r), 0.25f));
            }
        }
        for (int x = 0; x < kW; ++x) {
            line.resize(kH);
            for (int y = 0; y < kH; ++y) line[y] = c.colour[static_cast<size_t>(y) * kW + x];
            for (int y = 0; y < kH; ++y) {
                const Colour& u = line[y > 0 ? y - 1 : 0];
                const Colour& d = line[y + 1 < kH ? y + 1 : kH - 1];
                c.colour[static_cast<size_t>(y) * kW + x] =
                    Add(Scale(line[y], 0.5f), Scale(Add(u, d), 0.25f));
            }
        }
    }
}

}  // namespace

void PaintSky(std::vector<TextureEntry>& out) {
    Canvas c = MakeCanvas(kW, kH, kSnow);
    // The two ridge lines, once per column.
    std::vector<float> ridgeTop[2], ridgeSlope[2];
    for (int range = 0; range < 2; ++range) {
        const float shift = range ? 0.137f : 0;
        const float base = range ? -2.5f : 0.5f, height = range ? 6.0f : 9.0f;
        const uint32_t seed = range ? 92 : 91;
        for (int x = 0; x < kW; ++x) {
            const float s = (x + 0.5f) / kW + shift;
            ridgeTop[range].push_back(Ridge(s, seed, base, height));
            ridgeSlope[range].push_back(Ridge(s + 0.002f, seed, base, height) -
                                        Ridge(s - 0.002f, seed, base, height));
        }
    }
    // Bands of rows in parallel: every pixel depends only on where it is.
    ParallelFor(16, [&](int strip) {
        for (int y = strip * kH / 16; y < (strip + 1) * kH / 16; ++y) {
            const float e = Elevation(y + 0.5f);
            for (int x = 0; x < kW; ++x) {
                const float s = (x + 0.5f) / kW;
                Colour col = SkyAt(e, s);
                // Clouds: puffy, thinning with height, flattened towards the horizon.
                if (e > 3 && e < 55) {
                    const float d = CloudNoise(s, e, 0);
                    const float band = Smooth(3, 10, e) * (1 - Smooth(30, 55, e));
                    const float density = Smooth(0.08f, 0.42f, d) * band;
                    if (density > 0) {
                        const float lower = CloudNoise(s, e, 0.25f);
                        const float shade = Clamp01(0.5f + (d - lower) * 4);  // lit from above
                        const Colour cloud = Mix(Hex(0xAFC0D4), Hex(0xFFFFFF), shade);
                        col = Mix(col, cloud, density * 0.92f);
                    }
                }
                // Two ranges of distant peaks along the horizon, the farther one paler; faces
                // turned towards the sun are lighter.
                for (int range = 0; range < 2; ++range) {
                    const float top = ridgeTop[range][x];
                    if (e >= top + kEdgeDegrees) continue;
                    const float lit = Clamp01(0.5f - ridgeSlope[range][x] * 0.6f);
                    // Rock and snow in patches a degree or more across.
                    const float rock = Fbm(s * 80, e * 0.35f, 2, 93 + range, 80, 0);
                    const float snowLine = top - 1.2f - 3.8f * Clamp01(rock + 0.5f);
                    const Colour snow = Mix(Hex(0xB9CCE0), Hex(0xF7FAFD), 0.35f + 0.65f * lit);
                    const Colour stone = Mix(Hex(0x6E86A2), Hex(0xA3B6CB), lit);
                    const Colour bare = Mix(stone, snow, Clamp01(rock * 0.6f + 0.2f));
                    Colour m = Mix(bare, snow, Clamp01((e - snowLine) / kEdgeDegrees + 0.5f));
                    m = Mix(m, Hex(0xD8E5F1), range ? 0.12f : 0.38f);  // distance haze
                    m = Mix(m, Hex(0xE3ECF4), Smooth(-0.5f, -5, e));   // valley mist
                    col = Mix(col, m, Clamp01((top - e) / kEdgeDegrees + 0.5f));
                }
                c.colour[static_cast<size_t>(y) * kW + x] = col;
            }
        }
    });
    SoftenTexels(c);
    out.push_back(MakeEntry("sky65.bmp", c, kW, kH, Transparency::Opaque));
}
