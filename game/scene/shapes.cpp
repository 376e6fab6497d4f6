// SPDX-License-Identifier: GPL-3.0-or-later
// GLU's spheres and cylinders as indexed triangles. GLU sends each as quad strips that share
// no vertex with their neighbours (a 20 x 20 sphere is 840 vertices for 441 distinct ones),
// and the driver shades every vertex it is sent. So each shape is built as the distinct
// vertices GLU computes, with the very same arithmetic, and the triangles the driver makes
// of each strip's quads in the same order and vertex order: the same triangles reach the
// rasteriser with about half the vertices shaded.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scene/scene.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

GLushort At(const ShapeMesh& mesh, int row, int column) {
    return static_cast<GLushort>(row * (mesh.slices + 1) + column);
}

// The triangles of one of GLU's quad strips, whose every column sends the vertex of row
// `first` then that of row `second`. The driver splits each quad (v0 v1 v2 v3 in the strip's
// order) into (v2 v0 v3) and (v0 v1 v3), the quad's last vertex last in both; so do these.
void AddStripTriangles(ShapeMesh& mesh, int first, int second) {
    for (int i = 0; i < mesh.slices; ++i) {
        const GLushort v0 = At(mesh, first, i), v1 = At(mesh, second, i);
        const GLushort v2 = At(mesh, first, i + 1), v3 = At(mesh, second, i + 1);
        for (const GLushort v : {v2, v0, v3, v0, v1, v3}) mesh.indices.push_back(v);
    }
}

// GLU draws at most this many slices (and stacks) and silently uses fewer.
constexpr int kGluMostSlices = 239;

}  // namespace

// gluSphere with smooth normals, outside orientation and texture coordinates: rows from the
// +z pole (stack 0) to the -z pole, columns round the z axis.
ShapeMesh GluSphereMesh(double radius, int slices, int stacks) {
    ShapeMesh mesh;
    mesh.slices = std::min(slices, kGluMostSlices);
    mesh.stacks = std::min(stacks, kGluMostSlices);
    const int n = mesh.slices, m = mesh.stacks;
    std::vector<GLfloat> sinSlice(n + 1), cosSlice(n + 1);
    for (int i = 0; i < n; ++i) {
        const GLfloat angle = 2 * kPi * i / n;
        sinSlice[i] = std::sin(static_cast<double>(angle));
        cosSlice[i] = std::cos(static_cast<double>(angle));
    }
    sinSlice[n] = sinSlice[0];
    cosSlice[n] = cosSlice[0];
    std::vector<GLfloat> sinNormal(m + 1), cosNormal(m + 1), ringRadius(m + 1), ringZ(m + 1);
    for (int j = 0; j <= m; ++j) {
        const GLfloat angle = kPi * j / m;
        sinNormal[j] = std::sin(static_cast<double>(angle));
        cosNormal[j] = std::cos(static_cast<double>(angle));
        ringRadius[j] = radius * std::sin(static_cast<double>(angle));
        ringZ[j] = radius * std::cos(static_cast<double>(angle));
    }
    // The poles come to a point.
    ringRadius[0] = 0;
    ringRadius[m] = 0;
    for (int j = 0; j <= m; ++j) {
        for (int i = 0; i <= n; ++i) {
            mesh.vertices.push_back({1 - static_cast<float>(i) / n, 1 - static_cast<float>(j) / m,
                                     sinSlice[i] * sinNormal[j], cosSlice[i] * sinNormal[j],
                                     cosNormal[j], ringRadius[j] * sinSlice[i],
                                     ringRadius[j] * cosSlice[i], ringZ[j]});
        }
    }
    // GLU's strip j sends ring j + 1 before ring j in every column.
    for (int j = 0; j < m; ++j) AddStripTriangles(mesh, j + 1, j);
    return mesh;
}

// gluCylinder: rows from z = 0 up, the same normal all along a column.
ShapeMesh GluCylinderMesh(double baseRadius, double topRadius, double height, int slices,
                          int stacks) {
    ShapeMesh mesh;
    mesh.slices = std::min(slices, kGluMostSlices);
    mesh.stacks = stacks;
    const int n = mesh.slices;
    const GLfloat deltaRadius = baseRadius - topRadius;
    const GLfloat length = std::sqrt(deltaRadius * deltaRadius + height * height);
    const GLfloat xyNormalRatio = height / length;
    const GLfloat zNormal = deltaRadius / length;
    std::vector<GLfloat> sinSlice(n + 1), cosSlice(n + 1), sinNormal(n + 1), cosNormal(n + 1);
    for (int i = 0; i < n; ++i) {
        const GLfloat angle = 2 * kPi * i / n;
        sinSlice[i] = std::sin(static_cast<double>(angle));
        cosSlice[i] = std::cos(static_cast<double>(angle));
        sinNormal[i] = xyNormalRatio * std::sin(static_cast<double>(angle));
        cosNormal[i] = xyNormalRatio * std::cos(static_cast<double>(angle));
    }
    sinSlice[n] = sinSlice[0];
    cosSlice[n] = cosSlice[0];
    sinNormal[n] = sinNormal[0];
    cosNormal[n] = cosNormal[0];
    for (int j = 0; j <= stacks; ++j) {
        const GLfloat z = j * height / stacks;
        const GLfloat radius = baseRadius - deltaRadius * (static_cast<float>(j) / stacks);
        for (int i = 0; i <= n; ++i) {
            mesh.vertices.push_back({1 - static_cast<float>(i) / n, static_cast<float>(j) / stacks,
                                     sinNormal[i], cosNormal[i], zNormal, radius * sinSlice[i],
                                     radius * cosSlice[i], z});
        }
    }
    // Each strip sends its lower ring first.
    for (int j = 0; j < stacks; ++j) AddStripTriangles(mesh, j, j + 1);
    return mesh;
}

void SendShapeTriangles(const ShapeMesh& mesh, const GLushort* indices, size_t count) {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glInterleavedArrays(GL_T2F_N3F_V3F, 0, mesh.vertices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices);
    glPopClientAttrib();
}

// The arrays are the client's own state: set for the shape and put back as they were.
void SendShapeMesh(const ShapeMesh& mesh) {
    SendShapeTriangles(mesh, mesh.indices.data(), mesh.indices.size());
}
