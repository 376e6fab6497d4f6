// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a box can show in the window: its corners against the planes of the part of the
// view volume that lands inside the window. Only boxes that lie wholly outside one plane
// count as out of view, so anything culled this way would not have left a single pixel.
#include <GL/gl.h>

#include <algorithm>

#include "game/core/core.h"
#include "game/scene/scene.h"
#include "platform/window.h"

bool plainSceneDrawing = false;

namespace {

// Column-major 4 x 4 product a b.
void Multiply(const float a[16], const float b[16], float out[16]) {
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            out[col * 4 + row] = sum;
        }
    }
}

// The window's share of the viewport in normalised device coordinates along one axis: the
// jump scene's viewport is larger than the window, and what falls outside it is never seen.
void VisibleRange(int origin, int size, int windowSize, float& low, float& high) {
    low = -1;
    high = 1;
    if (size <= 0 || windowSize <= 0) return;
    const float from = -1 + 2.0f * static_cast<float>(-origin) / static_cast<float>(size);
    const float to = -1 + 2.0f * static_cast<float>(windowSize - origin) / static_cast<float>(size);
    if (from > low) low = from;
    if (to < high) high = to;
}

}  // namespace

ViewVolume CurrentViewVolume() {
    ViewVolume volume{};
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    Multiply(projection, modelview, volume.toClip);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // What shows is the picture: the window's whole drawable, or where a scaled picture lies.
    const PicturePlace picture = PlatformPicturePlace();
    const bool scaled = PlatformPictureScaled();
    VisibleRange(viewport[0] - (scaled ? picture.x : 0), viewport[2],
                 scaled ? picture.width : windowWidth, volume.low[0], volume.high[0]);
    VisibleRange(viewport[1] - (scaled ? picture.y : 0), viewport[3],
                 scaled ? picture.height : windowHeight, volume.low[1], volume.high[1]);
    for (int axis = 0; axis < 2; ++axis) {
        const GLint size = viewport[2 + axis];
        volume.pixel[axis] = size > 0 ? 2.0f / static_cast<float>(size) : 2.0f;
    }
    return volume;
}

namespace {

void BoxCornerToClip(const ViewVolume& volume, const float low[3], const float high[3], int corner,
                     float clip[4]) {
    const float p[3] = {(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                        (corner & 4) ? high[2] : low[2]};
    for (int row = 0; row < 4; ++row) {
        clip[row] = volume.toClip[12 + row];
        for (int k = 0; k < 3; ++k) clip[row] += volume.toClip[k * 4 + row] * p[k];
    }
}

}  // namespace

// With every corner in front of the eye the box projects into the hull of its corners, and
// the rasteriser only fills pixels whose centres lie in a projected triangle.
bool ScreenRectOfBox(const ViewVolume& volume, const float low[3], const float high[3],
                     ScreenRect& rect) {
    constexpr float kNearestW = 1e-3f;
    rect = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int corner = 0; corner < 8; ++corner) {
        float clip[4];
        BoxCornerToClip(volume, low, high, corner, clip);
        if (!(clip[3] > kNearestW)) return false;
        for (int axis = 0; axis < 2; ++axis) {
            const float ndc = clip[axis] / clip[3];
            rect.low[axis] = std::min(rect.low[axis], ndc);
            rect.high[axis] = std::max(rect.high[axis], ndc);
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        rect.low[axis] -= volume.pixel[axis] / 2;
        rect.high[axis] += volume.pixel[axis] / 2;
    }
    return true;
}

bool ScreenRectsApart(const ScreenRect& a, const ScreenRect& b) {
    for (int axis = 0; axis < 2; ++axis) {
        if (a.high[axis] < b.low[axis] || b.high[axis] < a.low[axis]) return true;
    }
    return false;
}

bool BoxOutOfView(const ViewVolume& volume, const float low[3], const float high[3]) {
    // Per plane, whether every corner seen so far lies outside it: x < low w, x > high w,
    // the same for y, z < -w (in front of the near plane) and z > w (beyond the far one).
    bool outside[6] = {true, true, true, true, true, true};
    for (int corner = 0; corner < 8; ++corner) {
        float clip[4];
        BoxCornerToClip(volume, low, high, corner, clip);
        const float w = clip[3];
        outside[0] = outside[0] && clip[0] < volume.low[0] * w;
        outside[1] = outside[1] && clip[0] > volume.high[0] * w;
        outside[2] = outside[2] && clip[1] < volume.low[1] * w;
        outside[3] = outside[3] && clip[1] > volume.high[1] * w;
        outside[4] = outside[4] && clip[2] < -w;
        outside[5] = outside[5] && clip[2] > w;
    }
    for (bool o : outside) {
        if (o) return true;
    }
    return false;
}

bool BoxOutOfView(const float low[3], const float high[3]) {
    if (plainSceneDrawing) return false;
    return BoxOutOfView(CurrentViewVolume(), low, high);
}
