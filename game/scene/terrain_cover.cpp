// SPDX-License-Identifier: GPL-3.0-or-later
// What the terrain hides. The terrain is drawn after the stands, which are built into the
// slope beside the outrun: from most camera views their parts lie under the surface or
// behind one of its hills, and every pixel they make is then drawn over by the terrain.
//
// Why that holds: the terrain is a height field over a rectangle, continuous, its upper
// faces the front ones, and each line of the grid is an edge of its triangles, so along it
// the surface runs straight from vertex to vertex. A line of sight from an eye above the
// surface to a point under it, or to a point beyond a grid line it crosses under the
// surface, has gone through the surface on the way, from above, through a face that is
// drawn, nearer, into the same pixel; the depth test then leaves the terrain there whether
// the box was drawn or not. What is checked on top: the eye far enough above the surface
// that the crossing lies beyond the near plane, the box far enough past the crossing that
// the two depths differ by several steps of the depth buffer, the snow picture without a
// cut-out texel, and culling and depth testing as the scene sets them.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "game/assets/assets.h"
#include "game/scene/scene.h"

namespace {

constexpr int kColumns = kTerrainColumns;
constexpr int kRows = kTerrainRows;

// The near and far distances, and the cosine of the widest angle a line of sight makes
// with the view axis, of a symmetric perspective projection; false for any other kind.
struct Perspective {
    float near, far, widestCosine;
};

// The terrain ahead in this picture as the eye sees it: the modelview it will be drawn
// under, the eye in grid coordinates, and whether it can hide anything from there at all.
struct TerrainSight {
    bool known = false;
    bool hides = false;
    float terrainToEye[16] = {};
    float eyeToGrid[16] = {};
    float eye[3] = {};
    float scale[3] = {};  // eye units per grid unit along x, y and z
    float slope = 0;      // the steepest rise over run of the surface, plus 1
    Perspective view{};
};
TerrainSight sight;

float Height(int i, int j) {
    return terrainGrid[kRows * i + j][1];
}

// x' = m x + t for a column-major affine matrix.
void TransformPoint(const float m[16], const float p[3], float out[3]) {
    for (int row = 0; row < 3; ++row) {
        out[row] = m[12 + row] + m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2];
    }
}

// The inverse of an affine matrix (last row 0 0 0 1); false where it has none.
bool InvertAffine(const float m[16], float out[16]) {
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                 k = m[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1 || std::fabs(det) < 1e-12) {
        return false;
    }
    const double inv[9] = {(e * k - f * h) / det, (c * h - b * k) / det, (b * f - c * e) / det,
                           (f * g - d * k) / det, (a * k - c * g) / det, (c * d - a * f) / det,
                           (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    // inv is row-major: inv[3 r + c] is row r, column c.
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) out[col * 4 + r] = static_cast<float>(inv[3 * r + col]);
        out[12 + r] = static_cast<float>(
            -(inv[3 * r] * m[12] + inv[3 * r + 1] * m[13] + inv[3 * r + 2] * m[14]));
        out[3 + 4 * r] = 0;
    }
    out[15] = 1;
    return true;
}

// How far the eye sees per unit of the grid along x, y and z, when the grid's axes stay at
// right angles to each other in eye space (a rotation and scales along the axes); false
// otherwise, and then nothing is culled.
bool AxisScales(const float m[16], float scale[3]) {
    const float* axis[3] = {&m[0], &m[4], &m[8]};
    for (int i = 0; i < 3; ++i) {
        scale[i] =
            std::sqrt(axis[i][0] * axis[i][0] + axis[i][1] * axis[i][1] + axis[i][2] * axis[i][2]);
        if (scale[i] <= 0) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const float dot =
            axis[i][0] * axis[j][0] + axis[i][1] * axis[j][1] + axis[i][2] * axis[j][2];
        if (std::fabs(dot) > 1e-4f * scale[i] * scale[j]) return false;
    }
    return true;
}

// The steepest slope of any terrain triangle, rise over run in eye units. Each cell is the
// strip (i, j), (i+1, j), (i, j+1), (i+1, j+1): triangles (0, 1, 2) and (2, 1, 3).
float SteepestSlope(const float scale[3]) {
    const float run[2] = {kTerrainColumnStep * scale[0], kTerrainRowStep * scale[2]};
    float steepest = 0;
    for (int i = 0; i + 1 < kColumns; ++i) {
        for (int j = 0; j + 1 < kRows; ++j) {
            const float first[2] = {Height(i + 1, j) - Height(i, j),
                                    Height(i, j + 1) - Height(i, j)};
            const float second[2] = {Height(i + 1, j + 1) - Height(i, j + 1),
                                     Height(i + 1, j + 1) - Height(i + 1, j)};
            for (const float* rise : {first, second}) {
                const float x = rise[0] * scale[1] / run[0], z = rise[1] * scale[1] / run[1];
                steepest = std::max(steepest, std::sqrt(x * x + z * z));
            }
        }
    }
    return steepest;
}

// The surface's height at (x, z), false outside the grid. Cell (i, j) is the strip
// (i, j), (i+1, j), (i, j+1), (i+1, j+1), drawn as the triangles (0, 1, 2) and (2, 1, 3).
bool SurfaceHeight(float x, float z, float& height) {
    const float u = x / kTerrainColumnStep, v = -z / kTerrainRowStep;
    if (u < 0 || v < 0 || u > kColumns - 1 || v > kRows - 1) return false;
    const int i = std::min(static_cast<int>(u), kColumns - 2);
    const int j = std::min(static_cast<int>(v), kRows - 2);
    const float a = u - static_cast<float>(i), b = v - static_cast<float>(j);
    if (a + b <= 1) {
        height = Height(i, j) + a * (Height(i + 1, j) - Height(i, j)) +
                 b * (Height(i, j + 1) - Height(i, j));
    } else {
        height = Height(i + 1, j + 1) + (1 - a) * (Height(i, j + 1) - Height(i + 1, j + 1)) +
                 (1 - b) * (Height(i + 1, j) - Height(i + 1, j + 1));
    }
    return true;
}

// A line of the grid: column i (x = 195 i, along z) or row j (z = -97.5 j, along x). Its
// position along the line is u = x or u = -z.
struct GridLine {
    bool column;
    int index;
};

float LineHeight(GridLine line, int k) {
    return line.column ? Height(line.index, k) : Height(k, line.index);
}

// The lowest height of the surface along the line between positions from and to, false
// where they reach past the grid. The surface is straight between the line's vertices.
bool LowestAlong(GridLine line, float from, float to, float& lowest) {
    const float step = line.column ? kTerrainRowStep : kTerrainColumnStep;
    const int last = (line.column ? kRows : kColumns) - 1;
    if (from < 0 || to > step * static_cast<float>(last) || from > to) return false;
    auto heightAt = [&](float u) {
        const int k = std::min(static_cast<int>(u / step), last - 1);
        const float t = u / step - static_cast<float>(k);
        return LineHeight(line, k) + t * (LineHeight(line, k + 1) - LineHeight(line, k));
    };
    lowest = std::min(heightAt(from), heightAt(to));
    for (int k = static_cast<int>(std::ceil(from / step)); static_cast<float>(k) * step < to; ++k) {
        lowest = std::min(lowest, LineHeight(line, k));
    }
    return true;
}

// One of a cell's two triangles: its corners' ground plan (x, z) and heights.
struct Spot {
    float x, z;
};
struct Facet {
    Spot corner[3];
    float height[3];
};

Facet CellFacet(int i, int j, int which) {
    const int strip[2][3][2] = {{{0, 0}, {1, 0}, {0, 1}}, {{0, 1}, {1, 0}, {1, 1}}};
    Facet facet{};
    for (int k = 0; k < 3; ++k) {
        const int ci = i + strip[which][k][0], cj = j + strip[which][k][1];
        facet.corner[k] = {kTerrainColumnStep * static_cast<float>(ci),
                           -kTerrainRowStep * static_cast<float>(cj)};
        facet.height[k] = Height(ci, cj);
    }
    return facet;
}

float Cross(Spot o, Spot a, Spot b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// A convex polygon of up to seven spots: a rectangle cut by a triangle's three sides.
struct Outline {
    Spot spot[8];
    int count = 0;
};

// The part of the outline on the side of the line a -> b that sign gives.
Outline CutBy(const Outline& in, Spot a, Spot b, float sign) {
    Outline out;
    for (int k = 0; k < in.count; ++k) {
        const Spot p = in.spot[k], q = in.spot[(k + 1) % in.count];
        const float dp = sign * Cross(a, b, p), dq = sign * Cross(a, b, q);
        if (dp >= 0) out.spot[out.count++] = p;
        if ((dp < 0) != (dq < 0)) {
            const float t = dp / (dp - dq);
            out.spot[out.count++] = {p.x + t * (q.x - p.x), p.z + t * (q.z - p.z)};
        }
    }
    return out;
}

float HeightOn(const Facet& f, Spot s) {
    const float area = Cross(f.corner[0], f.corner[1], f.corner[2]);
    const float w0 = Cross(s, f.corner[1], f.corner[2]) / area;
    const float w1 = Cross(f.corner[0], s, f.corner[2]) / area;
    return w0 * f.height[0] + w1 * f.height[1] + (1 - w0 - w1) * f.height[2];
}

// The lowest height of the surface over a rectangle of the ground plan, false where it
// reaches past the grid. The surface is flat on each triangle, so over the part of the
// rectangle a triangle covers it is lowest at a corner of that part.
bool LowestOver(float x0, float x1, float z0, float z1, float& lowest) {
    const float width = kTerrainColumnStep * static_cast<float>(kColumns - 1);
    const float depth = kTerrainRowStep * static_cast<float>(kRows - 1);
    if (x0 < 0 || x1 > width || z1 > 0 || -z0 > depth) return false;
    const int i0 = std::min(static_cast<int>(x0 / kTerrainColumnStep), kColumns - 2);
    const int i1 = std::min(static_cast<int>(x1 / kTerrainColumnStep), kColumns - 2);
    const int j0 = std::min(static_cast<int>(-z1 / kTerrainRowStep), kRows - 2);
    const int j1 = std::min(static_cast<int>(-z0 / kTerrainRowStep), kRows - 2);
    Outline rectangle;
    rectangle.spot[0] = {x0, z0};
    rectangle.spot[1] = {x1, z0};
    rectangle.spot[2] = {x1, z1};
    rectangle.spot[3] = {x0, z1};
    rectangle.count = 4;
    bool found = false;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            for (int which = 0; which < 2; ++which) {
                const Facet f = CellFacet(i, j, which);
                const float sign = Cross(f.corner[0], f.corner[1], f.corner[2]) > 0 ? 1.0f : -1.0f;
                Outline part = rectangle;
                for (int k = 0; k < 3 && part.count > 0; ++k) {
                    part = CutBy(part, f.corner[k], f.corner[(k + 1) % 3], sign);
                }
                for (int k = 0; k < part.count; ++k) {
                    const float h = HeightOn(f, part.spot[k]);
                    lowest = found ? std::min(lowest, h) : h;
                    found = true;
                }
            }
        }
    }
    return found;
}

bool CurrentPerspective(Perspective& view) {
    float p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    if (p[11] != -1 || p[15] != 0 || p[8] != 0 || p[9] != 0 || p[0] <= 0 || p[5] <= 0) {
        return false;
    }
    view.near = p[14] / (p[10] - 1);
    view.far = p[14] / (p[10] + 1);
    const float tanX = 1 / p[0], tanY = 1 / p[5];
    view.widestCosine = 1 / std::sqrt(1 + tanX * tanX + tanY * tanY);
    return view.near > 0 && view.far > view.near;
}

// Whether the terrain's upper faces, wound counter-clockwise seen from above, are drawn: no
// culling, or the back faces culled and the grid not mirrored on its way to the eye.
bool UpperFacesDrawn(const float toEye[16]) {
    if (!glIsEnabled(GL_CULL_FACE)) return true;
    GLint culled = 0, front = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &culled);
    glGetIntegerv(GL_FRONT_FACE, &front);
    const float* x = &toEye[0];
    const float* y = &toEye[4];
    const float* z = &toEye[8];
    const float handedness = (x[1] * y[2] - x[2] * y[1]) * z[0] +
                             (x[2] * y[0] - x[0] * y[2]) * z[1] +
                             (x[0] * y[1] - x[1] * y[0]) * z[2];
    return culled == GL_BACK && front == GL_CCW && handedness > 0;
}

// Whether a fragment drawn later replaces a farther one as the scene draws them.
bool DepthAsTheSceneSetsIt() {
    GLint function = 0, bits = 0;
    GLboolean depthWrites = GL_FALSE, colourWrites[4] = {};
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    return glIsEnabled(GL_DEPTH_TEST) && bits > 0 && depthWrites &&
           (function == GL_LESS || function == GL_LEQUAL) && colourWrites[0] && colourWrites[1] &&
           colourWrites[2];
}

float DepthStep(const Perspective& view, float distance) {
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    // Window depth changes by far near / ((far - near) z^2) per unit of eye depth z.
    return std::ldexp(1.0f, -bits) * (view.far - view.near) * distance * distance /
           (view.far * view.near);
}

// A box's corners in grid coordinates, the bounds of them, and how far the farthest lies
// from the eye, in eye units.
struct GridBox {
    float corner[8][3];
    float low[3], high[3];
    float farthest;
};

GridBox BoxInGrid(const float low[3], const float high[3], const float boxToEye[16],
                  const float eyeToGrid[16]) {
    GridBox box{};
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                            (corner & 4) ? high[2] : low[2]};
        float eye[3];
        TransformPoint(boxToEye, p, eye);
        TransformPoint(eyeToGrid, eye, box.corner[corner]);
        box.farthest =
            std::max(box.farthest, std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]));
        for (int k = 0; k < 3; ++k) {
            const float v = box.corner[corner][k];
            box.low[k] = corner == 0 ? v : std::min(box.low[k], v);
            box.high[k] = corner == 0 ? v : std::max(box.high[k], v);
        }
    }
    return box;
}

// Whether every line of sight from the eye to the box passes under the surface where it
// crosses the grid line, which lies between them with at least gap grid units to spare on
// the box's side. Where a line of sight crosses it, its height and its position along the
// line change monotonically with each coordinate of the point it ends at, so over the box
// they are highest and lowest at its corners.
bool LineHidesBox(GridLine line, const float eye[3], const GridBox& box, float gap) {
    const int across = line.column ? 0 : 2, along = line.column ? 2 : 0;
    const float at = line.column ? kTerrainColumnStep * static_cast<float>(line.index)
                                 : -kTerrainRowStep * static_cast<float>(line.index);
    const bool boxBeyond = eye[across] < at && at < box.low[across] - gap;
    const bool boxBefore = box.high[across] + gap < at && at < eye[across];
    if (!boxBeyond && !boxBefore) return false;
    float highest = -1e30f, first = 1e30f, last = -1e30f;
    for (const float* p : box.corner) {
        const float t = (at - eye[across]) / (p[across] - eye[across]);
        highest = std::max(highest, eye[1] + t * (p[1] - eye[1]));
        const float position = eye[along] + t * (p[along] - eye[along]);
        first = std::min(first, line.column ? -position : position);
        last = std::max(last, line.column ? -position : position);
    }
    float lowest = 0;
    constexpr float kBelow = 1e-3f;  // grid units, against rounding
    return LowestAlong(line, first, last, lowest) && lowest > highest + kBelow;
}

bool AnyLineHidesBox(const float eye[3], const GridBox& box, const float gap[3]) {
    for (int i = 0; i < kColumns; ++i) {
        if (LineHidesBox({true, i}, eye, box, gap[0])) return true;
    }
    for (int j = 0; j < kRows; ++j) {
        if (LineHidesBox({false, j}, eye, box, gap[2])) return true;
    }
    return false;
}

}  // namespace

void ExpectTerrainUnderCurrentMatrix() {
    sight = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, sight.terrainToEye);
    sight.known = InvertAffine(sight.terrainToEye, sight.eyeToGrid);
    if (!sight.known) return;
    const float origin[3] = {0, 0, 0};
    TransformPoint(sight.eyeToGrid, origin, sight.eye);

    float underEye = 0;
    if (!TextureOpaque(texSnow) || !AxisScales(sight.terrainToEye, sight.scale) ||
        !CurrentPerspective(sight.view) || !DepthAsTheSceneSetsIt() ||
        !UpperFacesDrawn(sight.terrainToEye) ||
        !SurfaceHeight(sight.eye[0], sight.eye[2], underEye)) {
        return;
    }
    // Along a line of sight the height above the surface changes by at most (slope + 1) per
    // unit of length, so the line meets the surface no nearer than the eye's height over it
    // divided by that; beyond the near plane, with room, it is drawn.
    sight.slope = SteepestSlope(sight.scale) + 1;
    const float eyeAbove = (sight.eye[1] - underEye) * sight.scale[1];
    sight.hides = eyeAbove * sight.view.widestCosine > 1.5f * sight.slope * sight.view.near;
}

void ForgetTerrainAhead() {
    sight = {};
}

bool BoundsInTerrainGrid(const float low[3], const float high[3], GridBounds& bounds) {
    if (!sight.known) return false;
    float boxToEye[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, boxToEye);
    const GridBox box = BoxInGrid(low, high, boxToEye, sight.eyeToGrid);
    std::copy(box.low, box.low + 3, bounds.low);
    std::copy(box.high, box.high + 3, bounds.high);
    return true;
}

bool FirstAlwaysNearer(const GridBounds& first, const GridBounds& second) {
    if (!sight.known) return false;
    for (int k = 0; k < 3; ++k) {
        if (first.high[k] < second.low[k] && sight.eye[k] < second.low[k]) return true;
        if (second.high[k] < first.low[k] && sight.eye[k] > second.high[k]) return true;
    }
    return false;
}

BoxSight SightOfBox(const ViewVolume& volume, const float low[3], const float high[3]) {
    BoxSight sight;
    BoundsInTerrainGrid(low, high, sight.bounds);
    sight.onScreen = ScreenRectOfBox(volume, low, high, sight.screen);
    return sight;
}

bool CardCouldBlendOver(const BoxSight& hidden, const BoxSight& card) {
    if (FirstAlwaysNearer(hidden.bounds, card.bounds)) return false;
    return !(hidden.onScreen && card.onScreen && ScreenRectsApart(hidden.screen, card.screen));
}

void MarkCardOver(const BoxSight& hidden, const BoxSight& card, ScreenCells& cells) {
    if (!CardCouldBlendOver(hidden, card)) return;
    if (!card.onScreen) {
        MarkScreenCells(cells, hidden.screen);
        return;
    }
    ScreenRect both;
    for (int k = 0; k < 2; ++k) {
        both.low[k] = std::max(hidden.screen.low[k], card.screen.low[k]);
        both.high[k] = std::min(hidden.screen.high[k], card.screen.high[k]);
    }
    MarkScreenCells(cells, both);
}

bool BoxBehindTerrain(const float low[3], const float high[3]) {
    if (plainSceneDrawing || !sight.hides) return false;
    float boxToEye[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, boxToEye);
    const GridBox box = BoxInGrid(low, high, boxToEye, sight.eyeToGrid);
    // The box lies this far past where the line of sight meets the surface, at the least.
    constexpr float kDepthSteps = 4;
    const float gapInEyeUnits =
        kDepthSteps * DepthStep(sight.view, box.farthest) / sight.view.widestCosine;
    const float gap[3] = {gapInEyeUnits / sight.scale[0], 0, gapInEyeUnits / sight.scale[2]};
    // A box wholly under the surface is met there; one above it is hidden behind a hill.
    float lowest = 0;
    const bool buried = LowestOver(box.low[0], box.high[0], box.low[2], box.high[2], lowest) &&
                        (lowest - box.high[1]) * sight.scale[1] > sight.slope * gapInEyeUnits;
    return buried || AnyLineHidesBox(sight.eye, box, gap);
}
