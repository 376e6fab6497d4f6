// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry as OpenGL receives it: polygons read back in feedback mode, and a 4 x 4 matrix that
// composes translations, scales and turns exactly as the matrix stack does, to say where a
// part should land.
#pragma once

#include <array>
#include <functional>
#include <vector>

using Point = std::array<double, 3>;
using Polygon = std::vector<Point>;

// Column-major like OpenGL; every operation multiplies on the right, as the matrix stack does.
struct Matrix {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix& Times(const std::array<double, 16>& b);
    Matrix& T(double x, double y, double z);
    Matrix& S(double x, double y, double z);
    Matrix& Rx(double degrees);
    Matrix& Ry(double degrees);
    Matrix& Rz(double degrees);
    Point Apply(const Point& p) const;
};

// The polygons the drawing hands to OpenGL, in the coordinates of the frame current at the
// start (feedback mode, unprojected through the current matrices and viewport). Reports a
// test failure on a buffer overflow or a token other than a polygon.
std::vector<Polygon> TracePolygons(const std::function<void()>& draw);
