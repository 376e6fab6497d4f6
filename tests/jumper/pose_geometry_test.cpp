// SPDX-License-Identifier: GPL-3.0-or-later
// Where the figure's skis and hands end up in poses other than rest. The figure is read back
// in GL feedback mode and each piece found by its place in the drawing order; its position is
// compared with the same chain of transforms worked out here on a small 4x4 matrix, so a
// wrong sign, divisor, branch or leg shows as a ski or hand in the wrong place.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/scene/scene.h"
#include "tests/support/feedback_geometry.h"
#include "tests/support/figure_steps.h"
#include "tests/support/game_fixture.h"

namespace {

// The figure's primitives in drawing order: spheres, cylinders and the two ski boxes.
enum Piece { kSphere, kCylinder, kBox };
const Piece kArm[] = {kCylinder, kSphere, kCylinder, kSphere, kSphere, kSphere};
const Piece kLeg[] = {kSphere, kCylinder, kSphere, kCylinder, kSphere, kBox};

std::vector<Piece> FigurePieces() {
    std::vector<Piece> pieces = {kSphere, kSphere,   kCylinder, kCylinder, kCylinder,
                                 kSphere, kCylinder, kCylinder, kSphere,   kSphere};
    pieces.insert(pieces.end(), std::begin(kArm), std::end(kArm));
    pieces.push_back(kSphere);
    pieces.insert(pieces.end(), std::begin(kArm), std::end(kArm));
    pieces.insert(pieces.end(), std::begin(kLeg), std::end(kLeg));
    pieces.insert(pieces.end(), std::begin(kLeg), std::end(kLeg));
    return pieces;
}

// Indices into FigurePieces().
constexpr int kLeftHand = 10 + 4, kLeftThumb = 10 + 5;
constexpr int kRightHand = 17 + 4, kRightThumb = 17 + 5;
constexpr int kLeftSki = 23 + 5, kRightSki = 29 + 5;

struct Pose {
    const char* name;
    float crouch = 0, takeoff = 0, landing = 0, telemark = 0, fall = 0;
    float armSwing = 0, telemarkArms = 0;
    float bodyAngle = 0, inrunLean = 0, landSlope = 0;
    bool twoFoot = false, telemarkLanding = false;
};

// Sets the pose with every ramp finished or off, so drawing does not move it.
void HoldPose(const Pose& p) {
    jump.crouchPose = p.crouch;
    jump.takeoffPose = p.takeoff;
    jump.landingPose = p.landing;
    jump.telemarkPose = p.telemark;
    jump.fallPose = p.fall;
    jump.armSwing = p.armSwing;
    jump.telemarkArms = p.telemarkArms;
    jump.bodyAngle = p.bodyAngle;
    jump.inrunLean = p.inrunLean;
    jump.landSlope = p.landSlope;
    jump.twoFootLanding = p.twoFoot;
    jump.telemarkLanding = p.telemarkLanding;
    jump.inrunActive = jump.crouchRamping = jump.airborne = jump.takeoffRamping = false;
    jump.twoFootRamping = jump.telemarkRamping = jump.fallen = jump.fallRamping = false;
    jump.armSwingPending = jump.armSwingReturning = false;
    jump.landingDone = true;  // no fall is detected either
}

double BootPitch(double b) {
    return b > 0 ? -b / 2.5 : -3 * b;
}
double LandingKnee(double b, double bend) {
    if (b < -5) return -0.6 * bend;
    if (b < 0) return -0.1 * bend;
    if (b < 10) return -0.2 * bend;
    return -0.4 * bend;
}
double FallTilt(double b, double fall) {
    if (b < 0) return -(fall / 3) * 0.85;
    if (b < 10) return -fall / 4;
    return -(fall / 4) * 5.8;
}

// The frame a ski box is drawn in, worked out from the leg chain.
Matrix SkiFrame(const Pose& p, bool left) {
    const double tk = p.takeoff, lp = p.landing, tp = p.telemark, fp = p.fall, cp = p.crouch;
    const double side = left ? -1 : 1;
    Matrix m;
    m.T(0, tk / 6, -tk / 10).Rx(2.6 * tk).Rx(-lp).T(0, -lp / 12, lp / 12);
    m.Rx(-2 * fp).T(0, -fp / 6, fp / 48);
    if (left) {
        m.T(0, tp / 15, tp / 50).Rx(-1.1 * tp);
    } else {
        m.T(0, tp / 30, tp / 100).Rx(-tp / 2);
    }
    m.T(side * 3, 5, 0).Rx(-80);
    m.T(0, -0.3, 0).Rx(90).Ry(side * 10).Ry(side * tk / 10).Ry(-side * tp / 18);
    m.Rx(-90).T(0, -15, 0);
    m.T(0, -1, 0).Rx(90).Ry(-side * 10).Rx(cp / 5 + 100).Rx(-2.5 * tk).Ry(side * tk / 8);
    m.Rx(lp).Rx(left ? tp : 1.1 * tp);
    m.Rx(-90).Rx(-0.8 * tk).T(0, tk / 10 - 19, 3 - tk / 4).T(0, -lp / 30, -lp / 30);
    if (left) {
        m.Rx(p.inrunLean + 28 + lp).Rx(tp / 2.8).Rx(BootPitch(p.bodyAngle));
    } else {
        m.Rx(BootPitch(p.bodyAngle)).Rx(p.inrunLean + 28 + lp).Rx(-tp / 4);
    }
    m.S(0.6, 0.4, 1.3);
    m.S(1.4, 1.6, 0.7).T(-3, -3, 5).Rx(-cp / 4).Ry(side * tk / 3).Ry(-side * 0.4 * lp);
    if (left) m.Rx(tp / 6);
    m.Rx(LandingKnee(p.bodyAngle, lp)).Rx(p.landSlope).Ry(left ? tp / 4.6 : -tp / 5.2);
    m.Rx(FallTilt(p.bodyAngle, fp)).S(6, 1, 110);
    if (left) {
        if (p.twoFoot) m.S(1, 1, 1.2);
        if (p.telemarkLanding) m.S(1, 1, 1.1);
    } else if (p.twoFoot || p.telemarkLanding) {
        m.S(1, 1, 1.2);
    }
    return m.T(0, 0, 0.6);  // the box's own offset
}

// The centres of a hand and its thumb, worked out from the upper body and arm chains.
std::array<Point, 2> HandAndThumb(const Pose& p, bool left) {
    const double tk = p.takeoff, lp = p.landing, tp = p.telemark, fp = p.fall, cp = p.crouch;
    const double as = p.armSwing, ta = p.telemarkArms;
    const double side = left ? -1 : 1;
    Matrix m;
    m.Rx(cp).Rx(-tk / 10).Rx(-lp).Rx(-tp / 2).Rx(-1.5 * fp);
    m.T(0, -cp / 18, -cp / 15).T(0, lp / 20, 0).T(0, tp / 20, tp / 40).T(0, fp / 20, tp / 40);
    m.T(-side * cp / 8, cp / 12, -cp / 15).T(side * tk / 8, -tk / 12, tk / 15);
    m.T(side * 1.2 * as, -as / 3, -as / 8).T(side * 1.2 * ta, -ta / 8, -ta / 8);
    m.Rx(cp / 5).Rz(-side * cp / 3).Rx(-tk / 5).Rz(side * tk / 3);
    m.Rz(side * 3 * as).Rz(side * 3 * ta);
    m.T(side * 13, 15.5, 0).Rx(90).Ry(side * tk / 2).Rx(-90).T(0, -10, 0).S(1, 2, 0.7);
    const Point hand = m.Apply({0, 0, 0});
    m.T(-side * 1.5, -0.5, 0);
    return {hand, m.Apply({0, 0, 0})};
}

// The polygons of each piece of the figure, by piece.
class PoseGeometryTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-300, 300, -300, 300, -300, 300);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, 800, 800);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        for (const char* file :
             {kHelmetFile, kSleevesFile, kGlovesFile, kTrousersFile, kBootsFile, kSkisFile}) {
            WriteTextFile(file, "1");
        }
        sphereCount = TracePolygons([] { gluSphere(sphereQuadric, 1, 20, 20); }).size();
        cylinderCount = TracePolygons([] { gluCylinder(cylinderQuadric, 1, 1, 1, 20, 2); }).size();
        boxCount = TracePolygons([] { DrawShadedBox(0, 0, 0, 1, 1); }).size();
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    // The figure's polygons grouped by piece.
    std::vector<std::vector<Polygon>> TraceFigure() {
        const auto polygons = TracePolygons(PlaceAndDrawJumper);
        std::vector<std::vector<Polygon>> pieces;
        size_t next = 0;
        for (const Piece piece : FigurePieces()) {
            const size_t n = piece == kSphere     ? sphereCount
                             : piece == kCylinder ? cylinderCount
                                                  : boxCount;
            if (next + n > polygons.size()) break;
            pieces.emplace_back(polygons.begin() + next, polygons.begin() + next + n);
            next += n;
        }
        EXPECT_EQ(next, polygons.size()) << "the figure is not the pieces expected";
        EXPECT_EQ(pieces.size(), FigurePieces().size());
        return pieces;
    }

    size_t sphereCount = 0, cylinderCount = 0, boxCount = 0;
};

double Distance(const Point& a, const Point& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Every corner the box was drawn with lies on one of the eight expected ones, and each of
// those is reached.
void ExpectBoxAt(const std::vector<Polygon>& box, const Matrix& frame, const char* which) {
    SCOPED_TRACE(which);
    std::vector<Point> expected;
    for (double x : {0, 1}) {
        for (double y : {0, 1}) {
            for (double z : {0, -1}) expected.push_back(frame.Apply({x, y, z}));
        }
    }
    std::vector<bool> reached(expected.size(), false);
    for (const Polygon& polygon : box) {
        for (const Point& corner : polygon) {
            double best = 1e9;
            size_t nearest = 0;
            for (size_t i = 0; i < expected.size(); ++i) {
                if (Distance(corner, expected[i]) < best) {
                    best = Distance(corner, expected[i]);
                    nearest = i;
                }
            }
            EXPECT_LT(best, 0.05) << "corner " << corner[0] << ", " << corner[1] << ", "
                                  << corner[2];
            reached[nearest] = true;
        }
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 8);
}

// A piece of a sphere is centrally symmetric, so the middle of its bounding box is its centre.
Point CentreOf(const std::vector<Polygon>& sphere) {
    Point low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    for (const Polygon& polygon : sphere) {
        for (const Point& p : polygon) {
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], p[a]);
                high[a] = std::max(high[a], p[a]);
            }
        }
    }
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
}

// The branches of the boot pitch (body angle above or below 0), of the landing knee (below
// -5, -5..0, 0..10, from 10) and of the fall tilt (below 0, 0..10, from 10), their edges,
// the telemark's two different legs and the longer skis of either landing.
const Pose kPoses[] = {
    {.name = "rest"},
    {.name = "crouched on the in-run", .crouch = 80, .inrunLean = 12},
    {.name = "take-off, leaning forward", .takeoff = 50, .bodyAngle = 12},
    {.name = "take-off, leaning back", .takeoff = 50, .bodyAngle = -8},
    {.name = "two-footed, far back",
     .landing = 40,
     .fall = 30,
     .bodyAngle = -8,
     .landSlope = -15,
     .twoFoot = true},
    {.name = "two-footed, at -5", .landing = 40, .fall = 30, .bodyAngle = -5, .twoFoot = true},
    {.name = "two-footed, slightly back",
     .landing = 40,
     .fall = 30,
     .bodyAngle = -3,
     .twoFoot = true},
    {.name = "two-footed, at 0", .landing = 40, .fall = 30, .bodyAngle = 0, .twoFoot = true},
    {.name = "two-footed, forward", .landing = 40, .fall = 30, .bodyAngle = 5, .twoFoot = true},
    {.name = "two-footed, at 10", .landing = 40, .fall = 30, .bodyAngle = 10, .twoFoot = true},
    {.name = "two-footed, far forward",
     .landing = 40,
     .fall = 30,
     .bodyAngle = 15,
     .twoFoot = true},
    {.name = "telemark",
     .telemark = 60,
     .telemarkArms = 15,
     .landSlope = 5,
     .telemarkLanding = true},
    {.name = "telemark in flight", .takeoff = 50, .telemark = 90, .bodyAngle = 4},
    {.name = "arms swung out", .landing = 50, .armSwing = 6, .twoFoot = true},
};

TEST_F(PoseGeometryTest, SkisAndHandsFollowTheirChainsInEveryPose) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        HoldPose(pose);
        const auto pieces = TraceFigure();
        ASSERT_EQ(pieces.size(), FigurePieces().size());
        ExpectBoxAt(pieces[kLeftSki], SkiFrame(pose, true), "left ski");
        ExpectBoxAt(pieces[kRightSki], SkiFrame(pose, false), "right ski");
        for (const bool left : {true, false}) {
            SCOPED_TRACE(left ? "left arm" : "right arm");
            const auto [hand, thumb] = HandAndThumb(pose, left);
            EXPECT_LT(Distance(CentreOf(pieces[left ? kLeftHand : kRightHand]), hand), 0.01);
            EXPECT_LT(Distance(CentreOf(pieces[left ? kLeftThumb : kRightThumb]), thumb), 0.01);
        }
        EXPECT_FLOAT_EQ(jump.telemarkPose, pose.telemark) << "the pose did not move";
        EXPECT_FLOAT_EQ(jump.landingPose, pose.landing);
    }
}

// Tip of a ski: the middle of its front end.
Point SkiTip(const std::vector<Polygon>& box) {
    Point tip{0, 0, -1e9};
    std::vector<Point> corners;
    for (const Polygon& polygon : box)
        corners.insert(corners.end(), polygon.begin(), polygon.end());
    std::sort(corners.begin(), corners.end(),
              [](const Point& a, const Point& b) { return a[2] > b[2]; });
    for (int a = 0; a < 3; ++a) tip[a] = 0;
    for (int i = 0; i < 4; ++i) {
        for (int a = 0; a < 3; ++a) tip[a] += corners[i][a] / 4;
    }
    return tip;
}

// Standing, the skis lie level and side by side; in a telemark the legs turn in until the
// tips cross, and the right ski's tip ends lower: its shin bends 1.1 times as far and only
// the left foot pitches up by a sixth of the step.
TEST_F(PoseGeometryTest, ATelemarkBendsTheTwoLegsDifferently) {
    HoldPose({.name = "standing"});
    auto pieces = TraceFigure();
    ASSERT_EQ(pieces.size(), FigurePieces().size());
    const Point leftStanding = SkiTip(pieces[kLeftSki]);
    const Point rightStanding = SkiTip(pieces[kRightSki]);
    EXPECT_NEAR(leftStanding[1], rightStanding[1], 0.05);
    EXPECT_NEAR(leftStanding[2], rightStanding[2], 0.05);
    EXPECT_LT(leftStanding[0], rightStanding[0]);

    HoldPose({.name = "telemark", .telemark = 60, .telemarkLanding = true});
    pieces = TraceFigure();
    ASSERT_EQ(pieces.size(), FigurePieces().size());
    const Point left = SkiTip(pieces[kLeftSki]);
    const Point right = SkiTip(pieces[kRightSki]);
    EXPECT_GT(left[0], right[0]) << "the tips turn in and cross";
    EXPECT_GT(left[1] - right[1], 5) << "the right shin bends further, the left foot tips up";
    EXPECT_NEAR(left[2], right[2], 3) << "neither ski steps far ahead of the other";
}

}  // namespace
