// SPDX-License-Identifier: GPL-3.0-or-later
// The shadow and the figure the jump draws at the jumper's position. The figure is read back
// in GL feedback mode once in its own model units; the shadow and the jumper drawn by the
// physics must be exactly that figure carried by the expected transform, vertex by vertex,
// so a wrong offset, scale, sign or lift moves them off.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "tests/support/feedback_geometry.h"
#include "tests/support/figure_steps.h"
#include "tests/support/game_fixture.h"

namespace {

// An orthographic box around a point of the hill, identity modelview.
void ViewAround(float x, float y, float z, float half = 3) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x - half, x + half, y - half, y + half, -(z + half), -(z - half));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Every pose ramp off or finished, so each draw of the figure is the same figure.
void HoldPoseStill() {
    jump.inrunActive = jump.crouchRamping = jump.airborne = jump.takeoffRamping = false;
    jump.twoFootLanding = jump.twoFootRamping = jump.telemarkLanding = false;
    jump.telemarkRamping = jump.fallen = jump.fallRamping = false;
    jump.landingDone = true;  // no fall detected
    jump.crouchPose = 80;
    jump.takeoffPose = 50;  // past the edge the take-off ramp would run on regardless
    jump.bodyAngle = 6;
    jump.landingBodyPitch = -4;
}

class SimulatedJumperTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glViewport(0, 0, 800, 800);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        edge = currentHill.inrunZ[11];
        landingZ = currentHill.landingZ;
        HoldPoseStill();
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        speedFactor = 1;
    }

    // The figure in its model units, as DrawJumper draws it in the current pose.
    static std::vector<Polygon> ModelFigure() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-300, 300, -300, 300, -300, 300);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        return TracePolygons(PlaceAndDrawJumper);
    }

    // Where the figure itself goes, the lifts as they stand now.
    static Matrix FigureFrame(float x, float y, float z, float sink = 0) {
        Matrix m;
        m.T(0, sink, 0).T(x, y + 0.2 + jump.inrunRaise + jump.flightRaise, z);
        return m.Rx(jump.bodyAngle).Rx(jump.landingBodyPitch).S(0.02, 0.02, 0.02);
    }

    float edge = 0;
    const float* landingZ = nullptr;
};

// Polygons drawn[offset...] are the model figure carried by frame, to a tenth of a millimetre.
void ExpectFigureAt(const std::vector<Polygon>& drawn, size_t offset,
                    const std::vector<Polygon>& model, const Matrix& frame, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_GE(drawn.size(), offset + model.size());
    double worst = 0;
    Point worstAt{}, worstExpected{};
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(drawn[offset + i].size(), model[i].size()) << "polygon " << i;
        for (size_t k = 0; k < model[i].size(); ++k) {
            const Point expected = frame.Apply(model[i][k]);
            const Point& got = drawn[offset + i][k];
            const double error =
                std::hypot(got[0] - expected[0], got[1] - expected[1], got[2] - expected[2]);
            if (error > worst) {
                worst = error;
                worstAt = got;
                worstExpected = expected;
            }
        }
    }
    EXPECT_LT(worst, 1e-4) << "drawn " << worstAt[0] << ", " << worstAt[1] << ", " << worstAt[2]
                           << " where " << worstExpected[0] << ", " << worstExpected[1] << ", "
                           << worstExpected[2] << " was expected";
}

struct ShadowCase {
    const char* name;
    float heightAboveGround;  // posY - groundY
    float passedGround;       // the ground height handed in, relative to groundY
    bool aloft;
};

// The shadow is the figure under its own matrix: on the ground squashed to a ten-thousandth
// of its height and moved 0.1 to the side, in the air turned upside down at a fiftieth of
// a model unit per 100; both at the ground height handed in, pitched by the shadow pitch.
TEST_F(SimulatedJumperTest, TheShadowIsTheFigureFlattenedOntoTheGround) {
    const ShadowCase cases[] = {
        {"in the air", 2, 0, true},
        {"in the air over the ground handed in", 2, -0.25f, true},
        {"on the ground", 0, 0, false},
        {"below the ground", -0.5f, 0, false},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = 0.4f, z = edge + 3;
        ASSERT_LT(landingZ[0], z);
        jump.posZ = z;
        jump.groundY = -1.5f;
        jump.posY = jump.groundY + c.heightAboveGround;
        jump.inrunRaise = 0.03f;
        jump.flightRaise = -0.02f;
        const auto model = ModelFigure();
        ASSERT_GT(model.size(), 100u);
        const float pitch = jump.shadowPitch;
        ASSERT_NE(pitch, 0) << "the landing segment's pitch";

        const float g = jump.groundY + c.passedGround;
        ViewAround(x, jump.posY, z);
        const auto drawn = TracePolygons([&] { PlaceAndDrawSimulatedJumper(x, jump.posY, z, g); });
        ASSERT_EQ(drawn.size(), 2 * model.size()) << "shadow and figure";

        Matrix shadow;
        shadow.T(c.aloft ? x : x - 0.1, g, z).Rx(pitch).Rz(180);
        shadow.S(0.02, c.aloft ? -0.002 : 0.0001, 0.02);
        ExpectFigureAt(drawn, 0, model, shadow, "shadow");
        ExpectFigureAt(drawn, model.size(), model, FigureFrame(x, jump.posY, z), "figure");
        EXPECT_FLOAT_EQ(jump.inrunRaise, 0.03f);
        EXPECT_FLOAT_EQ(jump.flightRaise, -0.02f);
    }
}

TEST_F(SimulatedJumperTest, NoShadowUntilThePositionIsPastTheStartOfTheLandingHill) {
    for (const float z : {edge - 20, landingZ[0]}) {
        SCOPED_TRACE(z);
        jump.posZ = z;
        jump.groundY = 0;
        jump.posY = 1;
        const auto model = ModelFigure();
        ViewAround(0, 1, z);
        const auto drawn = TracePolygons([&] { PlaceAndDrawSimulatedJumper(0, 1, z, 0); });
        ASSERT_EQ(drawn.size(), model.size()) << "the figure alone";
        ExpectFigureAt(drawn, 0, model, FigureFrame(0, 1, z), "figure");
    }
}

struct LiftCase {
    const char* name;
    float posZ;
    float heightAboveGround;
    bool inrunActive, inFlight, twoFoot, twoFootRamping;
    float speed;
    float inrunRaiseStep, flightRaiseStep;  // expected change in one draw
};

// The lifts added to the figure's height: on the in-run a little more every draw, in flight
// up over the upper landing hill and down over its foot, and down fast while the knees
// bend into a two-footed landing. The figure is drawn with the lifts as they stand after
// the change.
TEST_F(SimulatedJumperTest, TheLiftsMoveOnlyWhereTheJumperIs) {
    const float e = currentHill.inrunZ[11];
    const float* l = currentHill.landingZ;
    const LiftCase cases[] = {
        {"in-run", e - 20, 1, true, false, false, false, 0.5f, 0.0005f, 0},
        {"in-run at the edge", e, 1, true, false, false, false, 1, 0.001f, 0},
        {"past the edge", e + 1, 1, true, false, false, false, 1, 0, 0},
        {"in-run not yet running", e - 20, 1, false, false, false, false, 1, 0, 0},
        {"flight over the upper hill", (l[0] + l[5]) / 2, 1, false, true, false, false, 0.1f, 0,
         0.001f},
        {"flight at the end of the upper hill", l[5], 1, false, true, false, false, 1, 0, 0.001f},
        {"flight at the start of the landing hill", l[0], 1, false, true, false, false, 1, 0, 0},
        {"flight on the snow", (l[0] + l[5]) / 2, 0, false, true, false, false, 1, 0, 0},
        {"flight over the middle of the hill", (l[5] + l[8]) / 2, 1, false, true, false, false, 1,
         0, 0},
        {"flight over the foot of the hill", (l[8] + l[10]) / 2, 1, false, true, false, false, 1, 0,
         -0.001f},
        {"flight at the outrun", l[10], 1, false, true, false, false, 1, 0, -0.001f},
        {"flight over the outrun", l[10] + 1, 1, false, true, false, false, 1, 0, 0},
        {"two-footed landing chosen in flight", (l[0] + l[5]) / 2, 1, false, true, true, false, 1,
         0, 0},
        {"knees bending high on the hill", l[4], 0, false, false, true, true, 0.5f, 0, -0.005f},
        {"knees bending lower down", l[4] + 1, 0, false, false, true, true, 0.5f, 0, -0.03f},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        HoldPoseStill();
        jump.landingPose = 0;  // a bending knee goes on bending through the draw
        jump.posZ = c.posZ;
        jump.groundY = 2;
        jump.posY = 2 + c.heightAboveGround;
        jump.inFlight = c.inFlight;
        jump.twoFootLanding = c.twoFoot;
        const auto model = ModelFigure();
        jump.inrunActive = c.inrunActive;
        jump.twoFootRamping = c.twoFootRamping;
        speedFactor = c.speed;
        jump.inrunRaise = 0.01f;
        jump.flightRaise = 0.02f;

        const float x = -0.3f;
        ViewAround(x, jump.posY, c.posZ);
        const auto drawn =
            TracePolygons([&] { PlaceAndDrawSimulatedJumper(x, jump.posY, c.posZ, 2); });
        EXPECT_NEAR(jump.inrunRaise - 0.01f, c.inrunRaiseStep, 1e-6);
        EXPECT_NEAR(jump.flightRaise - 0.02f, c.flightRaiseStep, 1e-6);
        // Landing choices move the skis and knees on every draw; the other cases are still.
        if (!c.twoFoot) {
            ExpectFigureAt(drawn, drawn.size() - model.size(), model,
                           FigureFrame(x, jump.posY, c.posZ), "figure");
        }
    }
}

// A fallen jumper sinks into the snow while the fall plays out, wherever he is drawn unless
// below the ground.
TEST_F(SimulatedJumperTest, AFallingJumperSinksOnlyOnTheSnowWhileTheFallPlays) {
    struct FallCase {
        const char* name;
        float heightAboveGround;
        bool fallRamping;
        float sinkStep;
    };
    const FallCase cases[] = {
        {"falling on the snow", 0, true, -0.005f},
        {"falling above the snow", 0.5f, true, -0.005f},
        {"falling, held below the snow", -0.5f, true, 0},
        {"fall played out", 0, false, 0},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float z = edge - 20;  // no shadow: one draw of the figure
        jump.posZ = z;
        jump.groundY = 3;
        jump.posY = 3 + c.heightAboveGround;
        jump.fallPose = 50;
        jump.fallSink = -0.01f;
        const auto model = ModelFigure();
        jump.fallen = true;
        jump.fallRamping = c.fallRamping;

        ViewAround(0, jump.posY, z);
        const auto drawn = TracePolygons([&] { PlaceAndDrawSimulatedJumper(0, jump.posY, z, 3); });
        EXPECT_NEAR(jump.fallSink + 0.01f, c.sinkStep, 1e-6);
        const float sink = c.sinkStep == 0 ? 0 : jump.fallSink;
        ExpectFigureAt(drawn, 0, model, FigureFrame(0, jump.posY, z, sink), "figure");
    }
}

// One physics step draws the figure at the jumper's position; past the take-off edge at the
// middle of the track and 0.15 higher, with the shadow on the snow below.
TEST_F(SimulatedJumperTest, AStepDrawsTheJumperWhereItLeftHimAndLiftsHimPastTheEdge) {
    // On the in-run, six seconds into the run.
    jump.posX = 0.35f;
    jump.jumpClock = 6;
    jump.posZ = 36 + currentHill.inrunZ[1];
    jump.inrunActive = true;
    ViewAround(0.35f, currentHill.inrunY[1], jump.posZ, 100);
    auto drawn = TracePolygons(StepJumpAndDraw);
    ASSERT_LT(jump.posZ, edge);
    EXPECT_FLOAT_EQ(jump.inrunRaise, 0.001f);
    const float inrunY = jump.posY, inrunZ = jump.posZ;
    auto model = ModelFigure();
    ASSERT_EQ(drawn.size(), model.size()) << "no shadow on the in-run";
    ExpectFigureAt(drawn, 0, model, FigureFrame(0.35f, inrunY, inrunZ), "in-run figure");

    // Rolling over the edge without a take-off, 2 m past it.
    HoldPoseStill();
    jump.inrunSpeed = 8.2f;
    jump.jumpClock = (edge + 2 - currentHill.inrunZ[1]) / 8.2f;
    jump.posZ = edge + 2;
    jump.inrunRaise = 0.004f;
    jump.flightRaise = 0;
    jump.shadowPitch = 12;
    ViewAround(0, currentHill.landingY[0], jump.posZ, 100);
    drawn = TracePolygons(StepJumpAndDraw);
    ASSERT_GT(jump.posZ, edge + 2);
    ASSERT_LT(jump.posZ, edge + 5);
    ASSERT_EQ(jump.posY, jump.groundY) << "on the snow";
    model = ModelFigure();
    ASSERT_EQ(drawn.size(), 2 * model.size());
    Matrix shadow;
    shadow.T(-0.1, jump.groundY, jump.posZ).Rx(12).Rz(180).S(0.02, 0.0001, 0.02);
    ExpectFigureAt(drawn, 0, model, shadow, "shadow");
    ExpectFigureAt(drawn, model.size(), model, FigureFrame(0, jump.posY + 0.15f, jump.posZ),
                   "figure past the edge");
}

}  // namespace
