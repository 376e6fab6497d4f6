// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas, colours, shapes, masks, noise and the seeded random generator.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"

// --- Colour ---------------------------------------------------------------------------------

Colour Mix(Colour a, Colour b, float t) {
    // t is not clamped here, so a value outside 0..1 runs past a or b; callers wanting a limit
    // clamp first.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Colour Add(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float Smooth(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Needs at least one stop, in ascending order. Positions before the first stop or after the last
// take that stop's colour, so t needs no clamping.
Colour Ramp(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or beyond t closes the segment. Two stops at the same position make a
        // hard edge: t exactly there still gets the earlier colour, and anything above it blends
        // on from the later one.
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour,
                       span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    }
    return stops.back().colour;
}

// --- Canvas ---------------------------------------------------------------------------------

Canvas MakeCanvas(int width, int height) {
    Canvas c;
    c.width = width;
    c.height = height;
    // Zero colour with zero coverage is the empty state that Blend and Paste build on; both then
    // keep the colour premultiplied.
    c.colour.assign(static_cast<size_t>(width) * height, Colour{});
    c.alpha.assign(static_cast<size_t>(width) * height, 0.0f);
    return c;
}

Canvas MakeCanvas(int width, int height, Colour fill) {
    Canvas c = MakeCanvas(width, height);
    std::fill(c.colour.begin(), c.colour.end(), fill);
    // At full coverage the premultiplied colour equals the plain one, so fill can be stored as it
    // is.
    std::fill(c.alpha.begin(), c.alpha.end(), 1.0f);
    return c;
}

Colour PixelColour(const Canvas& c, int x, int y) {
    const size_t i = static_cast<size_t>(y) * c.width + x;
    const float a = c.alpha[i];
    // Undoes the premultiplication: a stored 0.25 at coverage 0.5 was painted as 0.5. An unpainted
    // pixel has no colour to recover, so it gives black instead of dividing by zero.
    return a > 0 ? Scale(c.colour[i], 1 / a) : Colour{};
}

namespace {

// Weights of a tent filter mapping source samples onto each target sample along one axis.
struct Tap {
    int index;
    float weight;
};

// Returns one list of taps per target sample. Halving 4 samples to 2 gives scale and support 2;
// target 0 has its centre at 1 and weighs samples -1 to 2 by 0.25, 0.75, 0.75 and 0.25, which
// become 0.125, 0.375, 0.375 and 0.125.
std::vector<std::vector<Tap>> FilterTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(to);
    const float scale = static_cast<float>(from) / to;
    // When shrinking, the tent widens with the scale so that no source sample is skipped. When
    // enlarging it stays one sample wide on each side, which is linear interpolation.
    const float support = std::max(1.0f, scale);
    for (int i = 0; i < to; ++i) {
        const float centre = (i + 0.5f) * scale;
        const int first = static_cast<int>(std::floor(centre - support));
        const int last = static_cast<int>(std::ceil(centre + support));
        float total = 0;
        for (int s = first; s <= last; ++s) {
            const float w = 1 - std::fabs((s + 0.5f - centre) / support);
            if (w <= 0) continue;
            // Samples beyond the ends repeat the edge sample, so one index can occur more than
            // once in a list.
            taps[i].push_back({std::clamp(s, 0, from - 1), w});
            total += w;
        }
        // Weights that add up to 1 keep a flat area at its own colour and coverage, at the borders
        // too.
        for (Tap& t : taps[i]) t.weight /= total;
    }
    return taps;
}

}  // namespace

// Filters rows first, then columns of that result, which costs far less than a full
// two-dimensional kernel. Because the colour is premultiplied, averaging it alongside the coverage
// keeps unpainted black from darkening the cut-out edges.
Canvas Resample(const Canvas& source, int width, int height) {
    const auto across = FilterTaps(source.width, width);
    const auto down = FilterTaps(source.height, height);
    // The halfway picture has the new width but still the old height.
    Canvas wide = MakeCanvas(width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum;
            float a = 0;
            for (const Tap& t : across[x]) {
                const size_t i = static_cast<size_t>(y) * source.width + t.index;
                sum = Add(sum, Scale(source.colour[i], t.weight));
                a += source.alpha[i] * t.weight;
            }
            wide.colour[static_cast<size_t>(y) * width + x] = sum;
            wide.alpha[static_cast<size_t>(y) * width + x] = a;
        }
    }
    Canvas out = MakeCanvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum;
            float a = 0;
            for (const Tap& t : down[y]) {
                const size_t i = static_cast<size_t>(t.index) * width + x;
                sum = Add(sum, Scale(wide.colour[i], t.weight));
                a += wide.alpha[i] * t.weight;
            }
            out.colour[static_cast<size_t>(y) * width + x] = sum;
            out.alpha[static_cast<size_t>(y) * width + x] = a;
        }
    }
    return out;
}

void Paste(Canvas& target, const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target.height) continue;
        for (int sx = 0; sx < source.width; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= target.width) continue;
            const size_t si = static_cast<size_t>(sy) * source.width + sx;
            const size_t ti = static_cast<size_t>(ty) * target.width + tx;
            const float a = source.alpha[si];
            // The source colour already contains its coverage, so it is added unscaled; Blend,
            // which takes plain paint, has to multiply.
            target.colour[ti] = Add(Scale(target.colour[ti], 1 - a), source.colour[si]);
            target.alpha[ti] = target.alpha[ti] * (1 - a) + a;
        }
    }
}

// --- Shapes ---------------------------------------------------------------------------------

float CircleDistance(Vec2 p, Vec2 centre, float radius) {
    return Length(p.x - centre.x, p.y - centre.y) - radius;
}

float EllipseDistance(Vec2 p, Vec2 centre, float rx, float ry) {
    // Scaled circle distance, corrected by the gradient length: good near the outline.
    const float dx = (p.x - centre.x) / rx, dy = (p.y - centre.y) / ry;
    // k is 1 on the outline, below 1 inside and above 1 outside.
    const float k = std::sqrt(dx * dx + dy * dy);
    const float gx = dx / rx, gy = dy / ry;
    const float g = std::sqrt(gx * gx + gy * gy);
    // At the exact centre the gradient vanishes and the division below would fail; the shorter
    // radius is the true distance to the outline there.
    if (g == 0) return -std::min(rx, ry);
    // For a circle this is exact: with both radii 10 and p 12 from the centre, k = 1.2 and g =
    // 0.12, giving 0.2 * 1.2 / 0.12 = 2.
    return (k - 1) * k / g;
}

float RoundRectDistance(Vec2 p, Box box, float radius) {
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // Half sizes of the inner box that is left after taking the radius off each side. The radius
    // should not exceed half the shorter side, or these turn negative.
    const float hx = (box.x1 - box.x0) / 2 - radius, hy = (box.y1 - box.y0) / 2 - radius;
    const float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Distance to the inner box, less the radius. For a box from 0 to 10 with radius 2 and p =
    // (11, 5), qx = 3 and qy = -3, so the result is 3 - 2 = 1. The min term supplies the negative
    // depth when p is within the inner box.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float px = p.x - a.x, py = p.y - a.y;
    const float length2 = bx * bx + by * by;
    // Clamping to the ends gives the line round caps. A segment of no length falls back to t = 0
    // and becomes a round dot.
    const float t = length2 > 0 ? Clamp01((px * bx + py * by) / length2) : 0;
    return Length(px - bx * t, py - by * t) - halfWidth;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    float best = 1e30f;
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[j], b = points[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float wx = p.x - a.x, wy = p.y - a.y;
        const float length2 = ex * ex + ey * ey;
        const float t = length2 > 0 ? Clamp01((wx * ex + wy * ey) / length2) : 0;
        const float dx = wx - ex * t, dy = wy - ey * t;
        // Squared distances are compared, so one square root at the end is enough.
        best = std::min(best, dx * dx + dy * dy);
        // Even-odd test with a ray to the right. Taking one end of the edge as strictly above and
        // the other not counts a shared corner once, and skips level edges, so b.y - a.y cannot be
        // zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) {
            inside = !inside;
        }
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

Box PolygonBounds(const std::vector<Vec2>& points) {
    // Starts inside out so that the first point sets all four sides.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vec2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

namespace {

auto Solid(Colour colour) {
    return [colour](float, float) { return colour; };
}

}  // namespace

void FillRect(Canvas& c, Box box, Colour colour, float opacity) {
    // With radius 0 the corners stay sharp. Edges on whole pixels come out crisp, because the
    // nearest pixel centres lie half a pixel to either side; an edge at 1.5 half covers pixel 1.
    FillRoundRect(c, box, 0, colour, opacity);
}

void FillCircle(Canvas& c, Vec2 centre, float radius, Colour colour, float opacity) {
    FillShape(
        c, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
        [&](Vec2 p) { return CircleDistance(p, centre, radius); }, Solid(colour), opacity);
}

void FillEllipse(Canvas& c, Vec2 centre, float rx, float ry, Colour colour, float opacity) {
    FillShape(
        c, {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry},
        [&](Vec2 p) { return EllipseDistance(p, centre, rx, ry); }, Solid(colour), opacity);
}

void FillRoundRect(Canvas& c, Box box, float radius, Colour colour, float opacity) {
    FillShape(
        c, box, [&](Vec2 p) { return RoundRectDistance(p, box, radius); }, Solid(colour), opacity);
}

void FillPolygon(Canvas& c, const std::vector<Vec2>& points, Colour colour, float opacity) {
    FillPolygonWith(c, points, Solid(colour), opacity);
}

// Works out one row for FillPolygonWith. The result is indexed from x0, so the coverage of pixel x
// is at x - x0.
std::vector<float> PolygonCoverage(const std::vector<Vec2>& points, int y, int width, int& x0,
                                   int& x1) {
    // Four sub-scanlines per row; along each, exact span overlap with every pixel.
    constexpr int kSub = 4;
    const Box b = PolygonBounds(points);
    x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    x1 = std::min(width, static_cast<int>(std::ceil(b.x1)) + 1);
    // The spare element keeps the size valid when the polygon lies wholly to one side; x1 <= x0
    // then makes the caller's loop empty.
    std::vector<float> cover(std::max(0, x1 - x0) + 1, 0.0f);
    if (x1 <= x0) return cover;
    std::vector<float> crossings;
    const size_t n = points.size();
    for (int sub = 0; sub < kSub; ++sub) {
        // The samples sit in the middle of each quarter: y + 0.125, 0.375, 0.625 and 0.875.
        const float sy = y + (sub + 0.5f) / kSub;
        crossings.clear();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[j], bb = points[i];
            // The same half-open test as in PolygonDistance. A closed outline therefore gives an
            // even number of crossings, which the pairing below relies on.
            if ((a.y > sy) != (bb.y > sy)) {
                crossings.push_back(a.x + (sy - a.y) / (bb.y - a.y) * (bb.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // After sorting, the stretches between crossings 0 and 1, 2 and 3 and so on are inside;
        // the gaps between the pairs are holes or outside.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const float l = std::max(crossings[k], static_cast<float>(x0));
            const float r = std::min(crossings[k + 1], static_cast<float>(x1));
            if (r <= l) continue;
            const int first = static_cast<int>(std::floor(l)),
                      last = static_cast<int>(std::floor(r));
            // r can equal x1, whose floor is one past the last pixel, hence the second condition.
            for (int px = first; px <= last && px < x1; ++px) {
                const float overlap = std::min(r, px + 1.0f) - std::max(l, static_cast<float>(px));
                // A span from 2.25 to 4.5 overlaps pixels 2, 3 and 4 by 0.75, 1 and 0.5; each
                // sub-scanline adds a quarter of that.
                if (overlap > 0) cover[px - x0] += overlap / kSub;
            }
        }
    }
    return cover;
}

void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, Colour colour, float opacity) {
    const float h = width / 2;
    const Box box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                  std::max(a.y, b.y) + h};
    FillShape(
        c, box, [&](Vec2 p) { return SegmentDistance(p, a, b, h); }, Solid(colour), opacity);
}

void DrawPolyline(Canvas& c, const std::vector<Vec2>& points, float width, Colour colour,
                  float opacity) {
    // One pass over the union of the segments, so joints are not painted twice; each pixel
    // measures only the segments whose boxes come near it.
    const float h = width / 2;
    std::vector<Box> boxes;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // boxes[i] belongs to the segment from points[i] to points[i + 1]. The extra pixel leaves
        // room for the antialiased rim, which reaches half a pixel beyond the stroke.
        boxes.push_back({std::min(a.x, b.x) - h - 1, std::min(a.y, b.y) - h - 1,
                         std::max(a.x, b.x) + h + 1, std::max(a.y, b.y) + h + 1});
    }
    Box box = PolygonBounds(points);
    box = {box.x0 - h, box.y0 - h, box.x1 + h, box.y1 + h};
    FillShape(
        c, box,
        [&](Vec2 p) {
            // Stays huge when no segment is near, which FillShape turns into zero coverage. A
            // single point has no segments and so paints nothing.
            float d = 1e30f;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& b = boxes[i];
                if (p.x < b.x0 || p.x > b.x1 || p.y < b.y0 || p.y > b.y1) continue;
                d = std::min(d, SegmentDistance(p, points[i], points[i + 1], h));
            }
            return d;
        },
        Solid(colour), opacity);
}

// --- Masks ----------------------------------------------------------------------------------

Mask MakeMask(int width, int height) {
    Mask m;
    m.width = width;
    m.height = height;
    m.value.assign(static_cast<size_t>(width) * height, 0.0f);
    return m;
}

Mask MaskOf(const Canvas& c) {
    Mask m = MakeMask(c.width, c.height);
    m.value = c.alpha;
    return m;
}

namespace {

// One pass of the exact squared distance transform along a line (Felzenszwalb and
// Huttenlocher): f holds 0 at shape pixels and a large value elsewhere.
void DistanceLine(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                  std::vector<float>& z, int n) {
    // Each position p raises a parabola (q - p)^2 + f[p], and the result is their lower envelope.
    // v lists the positions whose parabolas form it, from left to right, and parabola k is lowest
    // between z[k] and z[k + 1]; z therefore needs n + 1 elements.
    int k = 0;
    v[0] = 0;
    z[0] = -1e30f;
    z[1] = 1e30f;
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            const int p = v[k];
            // Where the parabola of q drops below that of p. Two shape pixels at 0 and 4 meet at
            // 16 / 8 = 2, halfway between them.
            s = ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * q - 2.0f * p);
            // If the crossing lies left of where parabola k begins, k is hidden entirely and is
            // dropped. Stopping at k = 0 keeps the index in range.
            if (s > z[k] || k == 0) break;
            --k;
        }
        if (s <= z[k]) {
            v[0] = q;
            z[0] = -1e30f;
            z[1] = 1e30f;
            k = 0;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30f;
    }
    // q rises steadily, so k only has to move forward and the whole line takes linear time.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const int p = v[k];
        d[q] = (q - p) * (q - p) + f[p];
    }
}

}  // namespace

Mask Dilate(const Mask& m, float radius) {
    // Distance from every pixel to the shape (pixels at least half covered), then a one-pixel
    // soft rim at the grown edge.
    const int w = m.width, h = m.height, n = std::max(w, h);
    std::vector<float> dist(static_cast<size_t>(w) * h);
    // The large value stands for "no shape found yet" and still leaves room in a float for the
    // squares added to it.
    for (size_t i = 0; i < dist.size(); ++i) dist[i] = m.value[i] >= 0.5f ? 0 : 1e20f;
    // The work buffers fit the longer side, so both the column and the row pass can reuse them.
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    // Columns first, then rows over their results, which adds the two squared parts: a pixel 3
    // down and 4 across from the shape gets 9, then 9 + 16 = 25.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = dist[static_cast<size_t>(y) * w + x];
        DistanceLine(f, d, v, z, h);
        for (int y = 0; y < h; ++y) dist[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = dist[static_cast<size_t>(y) * w + x];
        DistanceLine(f, d, v, z, w);
        for (int x = 0; x < w; ++x) dist[static_cast<size_t>(y) * w + x] = d[x];
    }
    Mask out = MakeMask(w, h);
    for (size_t i = 0; i < dist.size(); ++i) {
        // With radius 3, a pixel 2.5 away is fully covered, one 3 away half and one 3.5 away not
        // at all.
        const float grown = Clamp01(radius + 0.5f - std::sqrt(dist[i]));
        // Keeps faint original coverage below the half threshold, which the distances ignore.
        out.value[i] = std::max(m.value[i], grown);
    }
    return out;
}

namespace {

void BoxBlurPass(std::vector<float>& v, int width, int height, int r, bool horizontal) {
    std::vector<float> line(horizontal ? width : height);
    const int n = static_cast<int>(line.size());
    const int lines = horizontal ? height : width;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? v[static_cast<size_t>(l) * width + i]
                              : v[static_cast<size_t>(i) * width + l];
        };
        // The results overwrite v in place, so the sums must read from an untouched copy of the
        // line.
        for (int i = 0; i < n; ++i) line[i] = at(i);
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, n - 1)];
        for (int i = 0; i < n; ++i) {
            at(i) = sum / (2 * r + 1);
            // Slides the window by one: the sample entering on the right is added and the one
            // leaving on the left removed, so the cost does not grow with r. Beyond the ends the
            // edge value repeats.
            sum += line[std::clamp(i + r + 1, 0, n - 1)] - line[std::clamp(i - r, 0, n - 1)];
        }
    }
}

}  // namespace

Mask Blur(const Mask& m, float radius) {
    Mask out = m;
    // Turns the radius into the half width of the box: 5 gives 3, a window of 7 pixels. It is at
    // least 1, so even a radius of 0 softens a little.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlurPass(out.value, out.width, out.height, r, true);
        BoxBlurPass(out.value, out.width, out.height, r, false);
    }
    return out;
}

// Positive dx moves right and positive dy down. What leaves the mask is lost, and the uncovered
// strip stays at zero.
Mask Shifted(const Mask& m, int dx, int dy) {
    Mask out = MakeMask(m.width, m.height);
    for (int y = 0; y < m.height; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= m.height) continue;
        for (int x = 0; x < m.width; ++x) {
            const int sx = x - dx;
            if (sx < 0 || sx >= m.width) continue;
            out.value[static_cast<size_t>(y) * m.width + x] =
                m.value[static_cast<size_t>(sy) * m.width + sx];
        }
    }
    return out;
}

void PaintMask(Canvas& c, const Mask& m, Colour colour, float opacity) {
    // The mask must be at least as large as the canvas, because the template loops over the
    // canvas's size.
    PaintMask(c, m, Solid(colour), opacity);
}

// --- Random numbers and noise -------------------------------------------------------------

uint32_t NextU32(Rng& rng) {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (rng.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Uniform(Rng& rng, float low, float high) {
    // Keeps the top 24 bits, which a float holds exactly. The largest, 16777215 / 16777216, is
    // still below 1, so the default range does not reach 1.
    return low + (high - low) * (NextU32(rng) >> 8) * (1.0f / 16777216.0f);
}

int UniformInt(Rng& rng, int low, int high) {
    // Needs low <= high. For 1 to 6 the remainder runs from 0 to 5; equal limits give that value
    // but still advance the generator.
    return low + static_cast<int>(NextU32(rng) % static_cast<uint32_t>(high - low + 1));
}

// Keeps no state: the same three inputs give the same bits, so neighbouring noise cells agree on
// the corner they share. The multiplications are meant to wrap round.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace {

int Wrap(int i, int period) {
    if (period <= 0) return i;
    // The remainder of a negative number is negative in C++: -1 with period 8 gives -1 and is
    // moved up to 7.
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float Fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring noise cells join without visible
    // creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// 256 unit gradients round the circle, looked up by hash instead of computing sines.
struct GradientTable {
    float x[256], y[256];
    GradientTable() {
        for (int i = 0; i < 256; ++i) {
            x[i] = std::cos(i * 6.2831853f / 256);
            y[i] = std::sin(i * 6.2831853f / 256);
        }
    }
};
// Filled during static initialisation and only read afterwards, so painters on several threads can
// share it.
const GradientTable kGradients;

float Gradient(int ix, int iy, uint32_t seed, float dx, float dy) {
    const uint32_t h = Hash(static_cast<uint32_t>(ix), static_cast<uint32_t>(iy), seed) & 255;
    // Dot product of the corner's gradient with the offset from that corner to the point; it is
    // zero at the corner itself.
    return kGradients.x[h] * dx + kGradients.y[h] * dy;
}

}  // namespace

float Noise(float x, float y, uint32_t seed, int periodX, int periodY) {
    // A plain cast would round towards zero; floor puts x = -0.25 in cell -1 with dx = 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    // Both corners wrap, so with period 4 the right corner of cell 3 is the left corner of cell 0
    // and the edges match.
    const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    const float n00 = Gradient(x0, y0, seed, dx, dy);
    const float n10 = Gradient(x1, y0, seed, dx - 1, dy);
    const float n01 = Gradient(x0, y1, seed, dx, dy - 1);
    const float n11 = Gradient(x1, y1, seed, dx - 1, dy - 1);
    const float u = Fade(dx), v = Fade(dy);
    // Unit gradients reach only about 0.71 in the middle of a cell; the factor stretches that to
    // about 1.
    return 1.41f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Fbm(float x, float y, int octaves, uint32_t seed, int periodX, int periodY) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // A different seed per octave keeps the finer layers from being shrunken copies of the
        // first.
        sum += weight * Noise(x, y, seed + o * 1013u, periodX, periodY);
        total += weight;
        x *= 2;
        y *= 2;
        // The period counts lattice cells, so it doubles with the frequency to keep the tile the
        // same size; 0 stays 0.
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }
    // Brings the sum back to the range of a single octave: three octaves weigh 0.5 + 0.25 + 0.125
    // = 0.875. At least one octave is needed, or the total is zero.
    return sum / total;
}

float Noise1(float x, uint32_t seed, int period) {
    // A level slice through the two-dimensional noise. On a whole-numbered y the result would be
    // zero at each whole x, so the slice runs between the lattice rows.
    return Noise(x, 0.37f, seed, period, 0);
}

float Fbm1(float x, int octaves, uint32_t seed, int period) {
    return Fbm(x, 0.37f, octaves, seed, period, 0);
}
