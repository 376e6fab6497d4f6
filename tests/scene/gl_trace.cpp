// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/scene/gl_trace.h"

#include <GL/glu.h>
#include <dlfcn.h>

#include <cmath>

#include "game/assets/assets.h"

namespace {

// Marker values in the feedback stream: a kind plus the call's argument.
constexpr float kBindMarker = 1'000'000;
constexpr float kModeMarker = 2'000'000;
constexpr float kWindingMarker = 3'000'000;
// Taking a marker modulo this span strips the kind and leaves the argument: binding texture 7
// writes 1,000,007, which reads back as 7. Arguments must stay below a million, and at these sizes
// a float still holds integers exactly.
constexpr float kMarkerSpan = 1'000'000;

template <typename Function>
Function RealFunction(const char* name) {
    // RTLD_NEXT skips this program's own definition and finds the next one in lookup order; a
    // plain lookup by name could return the wrapper itself and recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// This program's own entry points shadow the library's: each passes the call on and leaves a
// marker that only feedback mode records.
extern "C" {

GLAPI void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) {
    static auto real = RealFunction<void (*)(GLenum, GLuint)>("glBindTexture");
    real(target, texture);
    // Outside feedback mode glPassThrough has no effect, so ordinary rendering is unchanged.
    glPassThrough(kBindMarker + static_cast<float>(texture));
}

GLAPI void GLAPIENTRY glTexEnvf(GLenum target, GLenum name, GLfloat value) {
    static auto real = RealFunction<void (*)(GLenum, GLenum, GLfloat)>("glTexEnvf");
    real(target, name, value);
    // Other parameters of the texture environment share this entry point, and their values would
    // be read back as modes. GL_REPLACE, for example, arrives as 2,007,681.
    if (name == GL_TEXTURE_ENV_MODE) glPassThrough(kModeMarker + value);
}

GLAPI void GLAPIENTRY glTexEnvi(GLenum target, GLenum name, GLint value) {
    static auto real = RealFunction<void (*)(GLenum, GLenum, GLint)>("glTexEnvi");
    real(target, name, value);
    if (name == GL_TEXTURE_ENV_MODE) glPassThrough(kModeMarker + static_cast<float>(value));
}

GLAPI void GLAPIENTRY glFrontFace(GLenum mode) {
    static auto real = RealFunction<void (*)(GLenum)>("glFrontFace");
    real(mode);
    glPassThrough(kWindingMarker + static_cast<float>(mode));
}

}  // extern "C"

namespace {

struct Unprojection {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
};

// Captured before drawing starts, because the drawing code may change the modelview while it runs,
// and positions are wanted in the starting frame.
Unprojection CurrentUnprojection() {
    Unprojection u{};
    glGetDoublev(GL_MODELVIEW_MATRIX, u.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, u.projection);
    glGetIntegerv(GL_VIEWPORT, u.viewport);
    return u;
}

// Feedback vertices arrive in window coordinates, so the saved matrices and viewport are run
// backwards to recover the position. Offsets follow the 11-value layout: position 0 to 2, colour 3
// to 6, texture coordinates 7 to 10, with s and t divided by q.
TracedVertex ReadVertex(const GLfloat* v, const Unprojection& u) {
    TracedVertex out{};
    GLdouble x, y, z;
    gluUnProject(v[0], v[1], v[2], u.modelview, u.projection, u.viewport, &x, &y, &z);
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    out.z = static_cast<float>(z);
    out.windowX = v[0];
    out.windowY = v[1];
    out.r = v[3];
    out.g = v[4];
    out.b = v[5];
    out.a = v[6];
    out.s = v[7] / v[10];
    out.t = v[8] / v[10];
    return out;
}

GLint CurrentInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

std::vector<TracedTriangle> TraceTriangles(const std::function<void()>& draw) {
    constexpr int kValuesPerVertex = 11;  // x y z, r g b a, s t r q
    // Static, so the 8,388,608 floats are allocated once and reused by later traces. A triangle
    // takes 35 of them (token, vertex count, 3 x 11 values), which leaves room for roughly 239,000
    // triangles.
    static std::vector<GLfloat> buffer(1 << 23);
    const Unprojection unprojection = CurrentUnprojection();
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    // The stream records changes of state and not the state itself, so triangles drawn before the
    // first marker need these starting values.
    GLuint texture = static_cast<GLuint>(CurrentInteger(GL_TEXTURE_BINDING_2D));
    GLenum textureMode = static_cast<GLenum>(mode);
    GLenum frontFace = static_cast<GLenum>(CurrentInteger(GL_FRONT_FACE));
    int textSerial = 0;

    // OpenGL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value on overflow;
    // the loop below then does not run and the result is empty.
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";

    std::vector<TracedTriangle> triangles;
    for (int i = 0; i < count;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            const float marker = buffer[i++];
            const float value = std::fmod(marker, kMarkerSpan);
            // Tested from the highest kind down, since a winding marker also exceeds the two lower
            // thresholds.
            if (marker >= kWindingMarker) {
                frontFace = static_cast<GLenum>(value);
            } else if (marker >= kModeMarker) {
                textureMode = static_cast<GLenum>(value);
            } else if (marker >= kBindMarker) {
                texture = static_cast<GLuint>(value);
                if (texture == texFont) ++textSerial;
            }
        } else if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            TracedTriangle triangle{};
            for (int k = 0; k < n; ++k, i += kValuesPerVertex) {
                triangle.vertices.push_back(ReadVertex(&buffer[i], unprojection));
            }
            triangle.texture = texture;
            triangle.textureMode = textureMode;
            triangle.frontFace = frontFace;
            triangle.textSerial = textSerial;
            triangles.push_back(triangle);
        } else {
            // Other tokens carry different amounts of data, so the position of the next token is
            // unknown and reading stops. Triangles gathered so far are still returned.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return triangles;
}

CornerKey Corner(float x, float y, float z) {
    // Rounding absorbs the small error of the trip through window coordinates: 1.2336 and 1.2344
    // both become 1234.
    auto mm = [](float v) { return std::lround(v * 1000); };
    return {mm(x), mm(y), mm(z)};
}

std::set<CornerKey> Corners(const TracedFace& face) {
    std::set<CornerKey> keys;
    for (const TracedVertex& v : face.vertices) keys.insert(Corner(v.x, v.y, v.z));
    return keys;
}

std::vector<TracedFace> PairIntoFaces(const std::vector<TracedTriangle>& triangles) {
    std::vector<TracedFace> faces;
    EXPECT_EQ(triangles.size() % 2, 0u) << "a face lost one of its triangles";
    // Writing the bound as i + 1 also handles an empty list, where size() - 1 would wrap around.
    // An odd triangle at the end is reported above and skipped here.
    for (size_t i = 0; i + 1 < triangles.size(); i += 2) {
        const TracedTriangle& first = triangles[i];
        const TracedTriangle& second = triangles[i + 1];
        EXPECT_EQ(first.vertices.size(), 3u) << "clipping cut a face; widen the trace view";
        EXPECT_EQ(first.texture, second.texture);
        TracedFace face{{}, first.texture, first.textureMode, first.frontFace};
        std::set<CornerKey> seen;
        for (const TracedTriangle* triangle : {&first, &second}) {
            for (const TracedVertex& v : triangle->vertices) {
                // Only corners not met before are added, in drawing order: triangles A B C and A C
                // D give A, B, C, D. Corners that coincide to the millimetre merge, so a collapsed
                // quad has fewer than four.
                if (seen.insert(Corner(v.x, v.y, v.z)).second) face.vertices.push_back(v);
            }
        }
        faces.push_back(face);
    }
    return faces;
}

std::vector<TracedFace> TraceFaces(const std::function<void()>& draw) {
    return PairIntoFaces(TraceTriangles(draw));
}

void SetTraceView(float halfExtent, int viewportSize) {
    glViewport(0, 0, viewportSize, viewportSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfExtent, halfExtent, -halfExtent, halfExtent, -halfExtent, halfExtent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SceneTraceTest::SetUp() {
    GameWindowTest::SetUp();
    // Attributes do not include the contents of the matrix stacks, so both matrices are pushed
    // separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    // Culling could remove one triangle of a quad and upset the pairing in PairIntoFaces.
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    SetTraceView(1000);
}

// Attributes are popped last, which also brings back the matrix mode that the pops above change.
void SceneTraceTest::TearDown() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
