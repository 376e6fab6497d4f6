// SPDX-License-Identifier: GPL-3.0-or-later
// The shared drawing primitives, captured in GL feedback mode (what reaches the rasteriser:
// positions, colours, texture coordinates, after culling and lighting) and read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "game/scene/scene.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"

namespace {

// --- Feedback capture ------------------------------------------------------------------------

// The viewport and orthographic volume used while capturing: object coordinates -8..8 on
// every axis map to window x, y 0..800 and depth 1..0.
constexpr float kHalfExtent = 8;
// 800 pixels over 16 units make 50 pixels to the unit, the scale by which ReadVertex turns window
// positions back into coordinates.
constexpr int kViewportSize = 800;

struct FedVertex {
    float x, y, z;  // object coordinates, recovered from the window coordinates
    float windowX, windowY;
    float r, g, b, a;
    float s, t;
};

// One face as fed back. A face merged from two triangles holds six vertices, two corners of which
// appear twice.
struct FedPolygon {
    std::vector<FedVertex> vertices;
    float signedArea;  // in window coordinates; positive when wound counter-clockwise
};

// Expects the 11 values of one GL_3D_COLOR_TEXTURE vertex. Window x 425 gives 425 / 50 - 8 = 0.5.
// The results are object coordinates only while the modelview matrix is the identity; under a
// rotation they are the turned positions.
FedVertex ReadVertex(const GLfloat* v) {
    const float scale = kViewportSize / (2 * kHalfExtent);
    FedVertex out{};
    out.windowX = v[0];
    out.windowY = v[1];
    out.x = v[0] / scale - kHalfExtent;
    out.y = v[1] / scale - kHalfExtent;
    // The orthographic volume maps z = 8 to depth 0 and z = -8 to depth 1, hence the reversed
    // sign. A depth of 0.4625 gives 8 * (1 - 0.925) = 0.6.
    out.z = kHalfExtent * (1 - 2 * v[2]);
    out.r = v[3];
    out.g = v[4];
    out.b = v[5];
    out.a = v[6];
    // Dividing by q turns the homogeneous texture coordinate into the plain s and t that the face
    // tables use.
    out.s = v[7] / v[10];
    out.t = v[8] / v[10];
    return out;
}

// The shoelace sum, with the modulo closing the outline from the last vertex to the first. Window
// y grows upwards, so counter-clockwise is positive: a unit square facing the viewer gives 50 * 50
// = 2500.
float SignedArea(const std::vector<FedVertex>& vertices) {
    float area = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const FedVertex& a = vertices[i];
        const FedVertex& b = vertices[(i + 1) % vertices.size()];
        area += a.windowX * b.windowY - b.windowX * a.windowY;
    }
    return area / 2;
}

// The polygons the drawing fed back, in order. The rasteriser may hand a polygon back as a
// fan of triangles, so consecutive triangles are merged back into the four-vertex faces
// every primitive draws.
std::vector<FedPolygon> Capture(const std::function<void()>& draw) {
    constexpr int kValuesPerVertex = 11;  // x y z, r g b a, s t r q
    // Static because 65536 floats take 256 KiB, a lot for the stack. Each capture overwrites it,
    // which is fine since the vertices are copied out before returning.
    static GLfloat buffer[1 << 16];
    // The buffer has to be named before feedback mode is entered; GL reports an error otherwise.
    // While the mode lasts, nothing is written to the framebuffer.
    glFeedbackBuffer(static_cast<GLsizei>(std::size(buffer)), GL_3D_COLOR_TEXTURE, buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if they did
    // not fit. In that case the loop below does not run and the caller gets an empty list besides
    // the failure.
    const int count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";

    std::vector<FedPolygon> pieces;
    // The index moves on inside the loop because records differ in length. A polygon of four
    // vertices takes 1 token + 1 count + 4 * 11 = 46 values.
    for (int i = 0; i < count;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            FedPolygon piece;
            for (int k = 0; k < n; ++k, i += kValuesPerVertex) {
                piece.vertices.push_back(ReadVertex(&buffer[i]));
            }
            piece.signedArea = SignedArea(piece.vertices);
            pieces.push_back(piece);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            // A pass-through record carries a single value after its token, which is skipped.
            i += 1;
        } else {
            // The length of a record not handled here is not worked out, so reading on could take
            // vertex data for tokens. Points, lines and bitmaps would also end up here.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }

    std::vector<FedPolygon> faces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Any two triangles in a row are taken for halves of one face. This holds while the
        // primitives draw nothing but four-cornered faces; a shape with real triangles would be
        // joined wrongly.
        if (pieces[i].vertices.size() == 3 && i + 1 < pieces.size() &&
            pieces[i + 1].vertices.size() == 3) {
            FedPolygon face = pieces[i];
            for (const FedVertex& v : pieces[i + 1].vertices) face.vertices.push_back(v);
            // Both halves of a face wind the same way, so their signed areas add up to that of the
            // whole face and the sign still tells the winding.
            face.signedArea = pieces[i].signedArea + pieces[i + 1].signedArea;
            faces.push_back(face);
            // Steps over the second half, which is already part of the face just stored.
            ++i;
        } else {
            faces.push_back(pieces[i]);
        }
    }
    return faces;
}

// A vertex reduced to what a face table names: position and texture coordinate, rounded.
using VertexKey = std::tuple<int, int, int, int, int>;

VertexKey Key(float x, float y, float z, float s, float t) {
    auto round = [](float v) { return static_cast<int>(std::lround(v * 1000)); };
    return {round(x), round(y), round(z), round(s), round(t)};
}

// A set drops order and duplicates, so a face merged from two triangles equals the same face fed
// back whole. Winding is lost here and is checked through signedArea instead.
std::set<VertexKey> VertexSet(const FedPolygon& face) {
    std::set<VertexKey> keys;
    for (const FedVertex& v : face.vertices) keys.insert(Key(v.x, v.y, v.z, v.s, v.t));
    return keys;
}

std::array<float, 4> CurrentColour() {
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    return colour;
}

// GL stores matrices by column, so elements 2, 6 and 10 form the row that yields eye z.
std::array<float, 16> ModelviewMatrix() {
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// --- Fixture ----------------------------------------------------------------------------------

// The window's context with a plain capture set-up: orthographic volume, no lighting, no
// culling, no texture generation. Everything is put back afterwards.
class PrimitivesTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Saves enables, lights, colour, viewport and matrix mode, but not the matrices
        // themselves. These need the pushes below, after which a test may load and rotate the
        // modelview matrix freely.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // An orthographic volume may have its near plane behind the eye. With -8 to 8 in depth,
        // shapes on both sides of z = 0 are captured unclipped.
        glOrtho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, kViewportSize, kViewportSize);
        // Without lighting, the colours fed back are the ones set with glColor, which lets the
        // tests compare them with the arguments.
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        // Texture generation would replace the coordinates given by the primitives with computed
        // ones.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
    }
    void TearDown() override {
        // A pop acts on the stack of the current matrix mode, so the mode is chosen before each
        // one. The attributes come last, undoing what SetUp and the test changed.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
};

// --- Boxes --------------------------------------------------------------------------------------

struct FaceCorner {
    float x, y, z;
    // Whether the corner takes the full repeat count along s or t, or 0.
    bool sRepeat, tRepeat;
};

// The corners serve the tests of position and texture, the normal those of winding and lighting.
struct ExpectedFace {
    const char* name;
    float normal[3];
    FaceCorner corners[4];
};

// The unit box, x 0..1, y 0..1, z 0..-1, in the order the boxes draw their faces.
constexpr ExpectedFace kUnitBox[6] = {
    {"front", {0, 0, 1}, {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}}},
    {"right", {1, 0, 0}, {{1, 0, 0, 0, 0}, {1, 0, -1, 1, 0}, {1, 1, -1, 1, 1}, {1, 1, 0, 0, 1}}},
    {"top", {0, 1, 0}, {{0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 1, -1, 1, 1}, {0, 1, -1, 0, 1}}},
    {"left", {-1, 0, 0}, {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {0, 1, -1, 1, 1}, {0, 0, -1, 1, 0}}},
    {"back", {0, 0, -1}, {{1, 0, -1, 0, 0}, {0, 0, -1, 1, 0}, {0, 1, -1, 1, 1}, {1, 1, -1, 0, 1}}},
    {"bottom", {0, -1, 0}, {{1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, -1, 1, 1}, {1, 0, -1, 0, 1}}},
};

// Moves the unit face by the offset and scales its texture corners by the repeats. With offset
// (0.5, -1, 2) and repeats 2 and 3, the front corner (1, 1, 0) becomes (1.5, 0, 2) with texture
// (2, 3). With singleTexel each corner gets texture (0, 0).
std::set<VertexKey> ExpectedVertexSet(const ExpectedFace& face, float dx, float dy, float dz,
                                      float s, float t, bool singleTexel = false) {
    std::set<VertexKey> keys;
    for (const FaceCorner& c : face.corners) {
        const float cs = singleTexel || !c.sRepeat ? 0 : s;
        const float ct = singleTexel || !c.tRepeat ? 0 : t;
        keys.insert(Key(c.x + dx, c.y + dy, c.z + dz, cs, ct));
    }
    return keys;
}

// The tolerance is a little under one step of an 8-bit colour (1 / 255 is about 0.0039), so
// neighbouring shades are told apart.
void ExpectFaceColour(const FedPolygon& face, float r, float g, float b) {
    for (const FedVertex& v : face.vertices) {
        EXPECT_NEAR(v.r, r, 0.003f);
        EXPECT_NEAR(v.g, g, 0.003f);
        EXPECT_NEAR(v.b, b, 0.003f);
    }
}

TEST_F(PrimitivesTest, TintedBoxDrawsSixFacesAtItsPositionWithRepeatsAndTopColour) {
    const auto before = ModelviewMatrix();
    const auto faces =
        Capture([] { DrawTintedBox(0.5f, -1, 2, 2, 3, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f); });
    ASSERT_EQ(faces.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kUnitBox[i].name);
        EXPECT_EQ(VertexSet(faces[i]), ExpectedVertexSet(kUnitBox[i], 0.5f, -1, 2, 2, 3));
        // Index 2 is the top in kUnitBox. The faces are matched by position, so this test also
        // fixes the order in which they are drawn.
        if (i == 2) {
            ExpectFaceColour(faces[i], 0.4f, 0.5f, 0.6f);
        } else {
            ExpectFaceColour(faces[i], 0.1f, 0.2f, 0.3f);
        }
    }
    EXPECT_EQ(ModelviewMatrix(), before) << "the translation stays inside the box";
    // The top is drawn third and the three faces after it have the side colour again, which is
    // then what the caller finds current.
    const auto colour = CurrentColour();
    EXPECT_FLOAT_EQ(colour[0], 0.1f) << "the side colour remains current";
    EXPECT_FLOAT_EQ(colour[1], 0.2f);
    EXPECT_FLOAT_EQ(colour[2], 0.3f);
}

TEST_F(PrimitivesTest, ShadedBoxSpansFromPointSixToMinusPointFourWithFixedShades) {
    const auto before = ModelviewMatrix();
    const auto faces = Capture([] { DrawShadedBox(0, 0, 0, 1, 1); });
    ASSERT_EQ(faces.size(), 6u);
    // Shades as fed to the rasteriser, where the 255 of the top saturates to 1.
    const float shades[6] = {0.65f, 0.65f, 1, 0.65f, 0.6f, 0.65f};
    float nearest = -100, farthest = 100;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kUnitBox[i].name);
        const bool bottom = i == 5;
        // The expected box is moved by 0.6 in z, so the unit box's 0 to -1 becomes 0.6 to -0.4.
        EXPECT_EQ(VertexSet(faces[i]), ExpectedVertexSet(kUnitBox[i], 0, 0, 0.6f, 1, 1, bottom))
            << (bottom ? "the bottom shows only the texel at the origin" : "");
        ExpectFaceColour(faces[i], shades[i], shades[i], shades[i]);
        for (const FedVertex& v : faces[i].vertices) {
            nearest = std::max(nearest, v.z);
            farthest = std::min(farthest, v.z);
        }
    }
    EXPECT_NEAR(nearest, 0.6f, 1e-4f);
    EXPECT_NEAR(farthest, -0.4f, 1e-4f);
    EXPECT_EQ(ModelviewMatrix(), before);
    const auto colour = CurrentColour();
    EXPECT_FLOAT_EQ(colour[0], 0.65f) << "0.65 grey remains current";
    EXPECT_FLOAT_EQ(colour[2], 0.65f);
}

TEST_F(PrimitivesTest, ShadedBoxRepeatsItsTextureOnTheOtherFaces) {
    const auto faces = Capture([] { DrawShadedBox(1, 2, -3, 4, 20); });
    ASSERT_EQ(faces.size(), 6u);
    // z = -3 plus the fixed 0.6 gives -2.4. The unequal repeats 4 and 20 would reveal s and t
    // being swapped.
    EXPECT_EQ(VertexSet(faces[0]), ExpectedVertexSet(kUnitBox[0], 1, 2, -2.4f, 4, 20));
    EXPECT_EQ(VertexSet(faces[3]), ExpectedVertexSet(kUnitBox[3], 1, 2, -2.4f, 4, 20));
}

// Under a view from which every face is seen at a slant, each face is wound counter-
// clockwise exactly when its outside faces the viewer, so culling keeps the outer faces.
TEST_F(PrimitivesTest, BoxFacesAreWoundCounterClockwiseFromOutside) {
    const std::function<void()> boxes[] = {[] { DrawTintedBox(0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1); },
                                           [] { DrawShadedBox(0, 0, 0, 1, 1); }};
    const float views[][2] = {{30, 40}, {-35, 125}, {150, -60}};
    for (const auto& draw : boxes) {
        for (const auto& view : views) {
            SCOPED_TRACE(testing::Message() << "view " << view[0] << ", " << view[1]);
            // Each view starts from the identity, or the rotations of the view before would add
            // up.
            glLoadIdentity();
            glRotatef(view[0], 1, 0, 0);
            glRotatef(view[1], 0, 1, 0);
            const auto m = ModelviewMatrix();
            int facing = 0;
            // The pass before this one leaves culling on, and all six faces are needed to compare
            // windings.
            glDisable(GL_CULL_FACE);
            const auto faces = Capture(draw);
            ASSERT_EQ(faces.size(), 6u);
            for (int i = 0; i < 6; ++i) {
                const float* n = kUnitBox[i].normal;
                // Eye z of the rotated normal; above zero the face looks at the viewer. For the
                // view 30, 40 the front gives cos 40 * cos 30 = 0.66, the top sin 30 = 0.5 and the
                // left 0.56, while their opposites are negative, so facing ends at 3.
                const float eyeZ = m[2] * n[0] + m[6] * n[1] + m[10] * n[2];
                if (eyeZ > 0) ++facing;
                EXPECT_EQ(faces[i].signedArea > 0, eyeZ > 0) << kUnitBox[i].name;
            }
            // With culling on, the same drawing must feed back as many faces as were counted as
            // facing the viewer.
            glEnable(GL_CULL_FACE);
            EXPECT_EQ(static_cast<int>(Capture(draw).size()), facing);
        }
    }
}

// With one directional light and nothing else, a face is lit exactly when its normal points
// towards the light.
class LitPrimitivesTest : public PrimitivesTest {
   protected:
    void SetUp() override {
        // The base SetUp pushes the attributes first, so its TearDown also undoes the light and
        // material settings made here.
        PrimitivesTest::SetUp();
        const float none[4] = {0, 0, 0, 1};
        const float full[4] = {1, 1, 1, 1};
        glEnable(GL_LIGHTING);
        for (int light = 1; light < 8; ++light) glDisable(GL_LIGHT0 + light);
        glEnable(GL_LIGHT0);
        // Ambient, specular and emission are zeroed so that only the diffuse term is left: a face
        // along the light gets 1, one at right angles or turned away gets 0.
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, full);
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        // With two-sided lighting a back face would be lit by its reversed normal, which would
        // hide a normal pointing the wrong way.
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        // Lets glColor set the diffuse material. Without it the default material's grey would
        // apply and a fully lit white face would not reach 1.
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    }

    static void LightFrom(const float* direction) {
        // The zero in w makes the light directional. GL transforms the direction by the modelview
        // matrix at this call, and it stays as given because these tests leave that matrix at the
        // identity.
        const float position[4] = {direction[0], direction[1], direction[2], 0};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
    }

    // One channel of one vertex is enough, since the tests draw in white and a flat face has the
    // same light at each corner under a directional light.
    static float Brightness(const FedPolygon& face) { return face.vertices[0].r; }
};

TEST_F(LitPrimitivesTest, EachBoxFaceCarriesItsOutwardNormal) {
    for (const ExpectedFace& lit : kUnitBox) {
        SCOPED_TRACE(testing::Message() << "light from the " << lit.name);
        LightFrom(lit.normal);
        const auto faces = Capture([] { DrawTintedBox(0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1); });
        ASSERT_EQ(faces.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            // Compares addresses to find the face the light shines on. The other five are at right
            // angles or opposite to it and stay dark.
            EXPECT_NEAR(Brightness(faces[i]), &kUnitBox[i] == &lit ? 1 : 0, 0.01f)
                << kUnitBox[i].name;
        }
    }
}

TEST_F(LitPrimitivesTest, SquaresAndBothSidesOfTheCardFacePlusZ) {
    const float fromFront[3] = {0, 0, 1};
    const float fromBehind[3] = {0, 0, -1};
    // The squares keep the caller's colour, so white must be current for a lit one to reach 1.
    glColor3f(1, 1, 1);
    const std::function<void()> shapes[] = {DrawUnitQuad, DrawUnitQuadTrimmed, DrawPlainQuad,
                                            DrawFigureCard};
    for (const auto& shape : shapes) {
        LightFrom(fromFront);
        for (const FedPolygon& face : Capture(shape)) EXPECT_NEAR(Brightness(face), 1, 0.01f);
        LightFrom(fromBehind);
        // Without culling the card returns both its sides. Both stay dark here, so its rear side
        // has the same +z normal as its front.
        for (const FedPolygon& face : Capture(shape)) EXPECT_NEAR(Brightness(face), 0, 0.01f);
    }
}

// --- Squares and the figure card ----------------------------------------------------------

TEST_F(PrimitivesTest, UnitSquaresCoverTheUnitSquareWithTheirTextureRanges) {
    struct Case {
        const char* name;
        void (*draw)();
        float topT;
    };
    for (const Case c :
         {Case{"unit quad", DrawUnitQuad, 1}, Case{"trimmed quad", DrawUnitQuadTrimmed, 0.99f}}) {
        SCOPED_TRACE(c.name);
        const auto faces = Capture(c.draw);
        ASSERT_EQ(faces.size(), 1u);
        const std::set<VertexKey> want = {Key(0, 0, 0, 0, 0), Key(1, 0, 0, 1, 0),
                                          Key(1, 1, 0, 1, c.topT), Key(0, 1, 0, 0, c.topT)};
        EXPECT_EQ(VertexSet(faces[0]), want);
        EXPECT_GT(faces[0].signedArea, 0) << "front faces +z";
    }
}

TEST_F(PrimitivesTest, SquaresKeepTheCallersColourAndThePlainOneItsTextureCoordinate) {
    glColor3f(0.25f, 0.5f, 0.75f);
    // Set before drawing because the plain square gives no texture coordinate of its own: its four
    // corners must all carry this current one.
    glTexCoord2f(0.3f, 0.7f);
    const auto faces = Capture(DrawPlainQuad);
    ASSERT_EQ(faces.size(), 1u);
    const std::set<VertexKey> want = {Key(0, 0, 0, 0.3f, 0.7f), Key(1, 0, 0, 0.3f, 0.7f),
                                      Key(1, 1, 0, 0.3f, 0.7f), Key(0, 1, 0, 0.3f, 0.7f)};
    EXPECT_EQ(VertexSet(faces[0]), want);
    ExpectFaceColour(faces[0], 0.25f, 0.5f, 0.75f);

    for (void (*draw)() : {DrawUnitQuad, DrawUnitQuadTrimmed, DrawPlainQuad}) {
        Capture(draw);
        const auto colour = CurrentColour();
        EXPECT_FLOAT_EQ(colour[0], 0.25f);
        EXPECT_FLOAT_EQ(colour[1], 0.5f);
        EXPECT_FLOAT_EQ(colour[2], 0.75f);
    }
}

TEST_F(PrimitivesTest, CullingDropsASquareSeenFromBehindButNotTheCard) {
    glEnable(GL_CULL_FACE);
    EXPECT_EQ(Capture(DrawUnitQuad).size(), 1u);
    EXPECT_EQ(Capture(DrawFigureCard).size(), 1u);
    // Half a turn about y shows the backs. The shapes move from x 0..1 to x -1..0, still inside
    // the volume, so a missing face was culled and not clipped.
    glRotatef(180, 0, 1, 0);
    EXPECT_EQ(Capture(DrawUnitQuad).size(), 0u);
    EXPECT_EQ(Capture(DrawPlainQuad).size(), 0u);
    EXPECT_EQ(Capture(DrawFigureCard).size(), 1u);
}

// Seen from either side, the card's left edge on screen takes s = 0 and its right edge 0.9:
// the picture is the same way round from behind.
TEST_F(PrimitivesTest, FigureCardIsOneByTwoAndNotMirroredFromBehind) {
    glEnable(GL_CULL_FACE);
    for (const float turn : {0.0f, 180.0f}) {
        SCOPED_TRACE(turn);
        glLoadIdentity();
        glRotatef(turn, 0, 1, 0);
        const auto faces = Capture(DrawFigureCard);
        ASSERT_EQ(faces.size(), 1u);
        float height = 0;
        float middle = 0;
        // The mean of the window x values separates left from right. It holds for a merged face
        // too, since the two corners that appear twice are diagonal, one on each side.
        for (const FedVertex& v : faces[0].vertices) middle += v.windowX;
        middle /= static_cast<float>(faces[0].vertices.size());
        for (const FedVertex& v : faces[0].vertices) {
            height = std::max(height, v.y);
            const bool leftOnScreen = v.windowX < middle;
            EXPECT_NEAR(v.s, leftOnScreen ? 0 : 0.9f, 1e-4f);
            // The card runs from y = 0 to 2, so y above 1 picks the upper corners, where t is 1.
            EXPECT_NEAR(v.t, v.y > 1 ? 1 : 0, 1e-4f);
        }
        EXPECT_NEAR(height, 2, 1e-4f);
    }
}

TEST_F(PrimitivesTest, FigureCardLeavesTheAlphaTestOnAndBlendingOff) {
    // Each state starts out different from what the card should leave, so the checks below cannot
    // pass on values that were already there.
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glAlphaFunc(GL_GREATER, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Neither the default environment mode nor the bound name 0, so a card that set or reset
    // either would be noticed.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    const auto before = ModelviewMatrix();

    const auto faces = Capture(DrawFigureCard);
    ASSERT_EQ(faces.size(), 2u) << "both sides without culling";
    ExpectFaceColour(faces[0], 1, 1, 1);

    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLint function = 0, source = 0, destination = 0, environment = 0, bound = 0;
    GLfloat reference = -1;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Greater than 0 drops only fragments whose alpha is zero, which is how texels of alpha 0 are
    // cut out without blending.
    EXPECT_EQ(function, GL_GREATER);
    EXPECT_EQ(reference, 0);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(environment, GL_DECAL) << "the texture environment is the caller's";
    EXPECT_EQ(bound, static_cast<GLint>(texture)) << "no primitive binds a texture";
    // GL keeps the current colour as given and clamps it on the way to the rasteriser, so 255 is
    // read here while the face above was fed back as 1.
    EXPECT_EQ(CurrentColour()[0], 255) << "white is left current, unclamped";
    EXPECT_EQ(ModelviewMatrix(), before);
    glDeleteTextures(1, &texture);
}

// --- Pixels ---------------------------------------------------------------------------------

// A card textured half black (alpha 0), half green, drawn over a blue background from the
// front and from behind: the green half shows on the same side of the screen both times and
// the black half lets the background through.
TEST_F(PrimitivesTest, FigureCardCutsOutBlackTexelsAndShowsFromBothSides) {
    const uint8_t texels[2 * 4] = {0, 0, 0, 0, 0, 255, 0, 255};  // left black, right green
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest filtering keeps the two texels from mixing. The default minifying filter would also
    // expect mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    // The texel's colour and alpha then replace the card's own colour, so the pixels read back are
    // pure texture values.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_SMOOTH);

    for (const float turn : {0.0f, 180.0f}) {
        SCOPED_TRACE(turn);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glRotatef(turn, 0, 1, 0);
        // The translation acts first: x 0..1 and y 0..2 become -0.5..0.5 and -1..1, then the scale
        // gives -2..2 and -3..3. The card is centred, so half a turn covers the same pixels.
        glScalef(4, 3, 1);
        glTranslatef(-0.5f, -1, 0);
        DrawFigureCard();
        // Waits for the drawing to finish before its pixels are read.
        glFinish();
        // Card spans x -2..2, y -3..3 of the capture volume: window x 300..500, y 250..550
        // from the bottom. Sample a quarter in from each side, halfway up.
        const auto left = ReadPixel(340, windowHeight - 1 - 400);
        // Pixel 460 is 0.8 of the way across the card, so s = 0.8 * 0.9 = 0.72, in the right
        // texel. Pixel 340 at 0.2 gives s = 0.18, in the left one.
        const auto right = ReadPixel(460, windowHeight - 1 - 400);
        EXPECT_EQ(left[1], 0);
        EXPECT_EQ(left[2], 255) << "black texels are cut out";
        EXPECT_EQ(right[1], 255) << "green on the right from either side";
        EXPECT_EQ(right[2], 0);
    }
    glDeleteTextures(1, &texture);
}

}  // namespace
