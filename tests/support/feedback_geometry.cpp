// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/feedback_geometry.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Captures the polygons a drawing sends to OpenGL and offers a matrix for predicting where they
// land. TracePolygons runs the drawing in feedback mode, parses the floats that come back and
// turns window coordinates into the caller's frame again. Matrix changes itself in place and
// returns itself, so steps chain like calls on the matrix stack; its turns take degrees and go
// through Radians.
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}  // namespace

// Sums into a separate r because later cells still need the old m. The newest factor acts on a
// point first: T(1, 0, 0).S(2, 2, 2) takes (1, 0, 0) to (2, 0, 0), then to (3, 0, 0).
Matrix& Matrix::Times(const std::array<double, 16>& b) {
    std::array<double, 16> r{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) r[column * 4 + row] += m[k * 4 + row] * b[column * 4 + k];
        }
    }
    m = r;
    return *this;
}

Matrix& Matrix::T(double x, double y, double z) {
    return Times({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

Matrix& Matrix::S(double x, double y, double z) {
    return Times({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
}

Matrix& Matrix::Rx(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Times({1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
}

Matrix& Matrix::Ry(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Times({c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
}

Matrix& Matrix::Rz(double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Times({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

Point Matrix::Apply(const Point& p) const {
    Point r{};
    for (int row = 0; row < 3; ++row) {
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    }
    return r;
}

std::vector<Polygon> TracePolygons(const std::function<void()>& draw) {
    static std::vector<GLfloat> buffer(1 << 22);
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    // Saved before draw() can change them; every vertex is unprojected with this one set.
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Gives the number of floats written, or a negative value on overflow, and then the loop below
    // is skipped and the result is empty.
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";

    std::vector<Polygon> polygons;
    for (int i = 0; i < count;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        if (token != GL_POLYGON_TOKEN) {
            // The length of an unknown record can't be told, so parsing stops with the polygons
            // read so far.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        // A triangle fills 11 floats: the token, the count 3 and three x, y, z triples.
        const int n = static_cast<int>(buffer[i++]);
        Polygon polygon;
        for (int k = 0; k < n; ++k, i += 3) {
            Point p{};
            gluUnProject(buffer[i], buffer[i + 1], buffer[i + 2], modelview, projection, viewport,
                         &p[0], &p[1], &p[2]);
            polygon.push_back(p);
        }
        polygons.push_back(polygon);
    }
    return polygons;
}
