// SPDX-License-Identifier: GPL-3.0-or-later
// What a piece of drawing code hands to OpenGL, read back in GL feedback mode: every triangle
// that reaches the rasteriser (after culling, lighting and clipping) with its positions in the
// coordinates of the frame the trace started in, its colours and texture coordinates, and the
// texture, texture environment and front-face winding in effect when it was drawn.
//
// The state comes from this test program's own glBindTexture, glTexEnvf/i and glFrontFace:
// they pass the call on to OpenGL and drop a marker into the feedback stream (gl_trace.cpp).
// Markers are compiled into display lists like any other call, so drawing through a list
// traces the same way.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/game_fixture.h"

struct TracedVertex {
    float x, y, z;  // object coordinates of the frame the trace started in
    float windowX, windowY;
    float r, g, b, a;  // as fed to the rasteriser: lit and clamped
    float s, t;
};

// A triangle, or the polygon that clipping left of one.
struct TracedTriangle {
    std::vector<TracedVertex> vertices;
    GLuint texture;      // bound when it was drawn
    GLenum textureMode;  // GL_TEXTURE_ENV_MODE last set
    GLenum frontFace;    // winding last set
    int textSerial;      // count of font binds so far: every PrintText binds the font once
};

// A quad or polygon put back together from the two triangles it was cut into.
struct TracedFace {
    std::vector<TracedVertex> vertices;  // the distinct corners
    GLuint texture;
    GLenum textureMode;
    GLenum frontFace;
};

// Runs draw in feedback mode and returns its triangles in order. The texture, mode and
// winding start as they are when the trace begins.
std::vector<TracedTriangle> TraceTriangles(const std::function<void()>& draw);

// Consecutive pairs of triangles drawn under the same state, as the faces they came from.
// Only for drawing whose faces are all quads and with culling off.
std::vector<TracedFace> PairIntoFaces(const std::vector<TracedTriangle>& triangles);

std::vector<TracedFace> TraceFaces(const std::function<void()>& draw);

// A position rounded to millimetres, for comparing corners.
using CornerKey = std::tuple<long, long, long>;
CornerKey Corner(float x, float y, float z);
std::set<CornerKey> Corners(const TracedFace& face);

// A square viewport and an orthographic box of the given half-extent around the origin,
// looking down -z, with an identity modelview the caller may turn.
void SetTraceView(float halfExtent, int viewportSize = 800);

// The game window with a plain trace set-up (SetTraceView(1000); lighting, culling and
// texture generation off, counter-clockwise front faces); all GL state and both matrices are
// put back afterwards.
class SceneTraceTest : public GameWindowTest {
   protected:
    void SetUp() override;
    void TearDown() override;
};
