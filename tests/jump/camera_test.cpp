// SPDX-License-Identifier: GPL-3.0-or-later
// The eight camera views: where each puts the eye and what it looks at.
#include <gtest/gtest.h>

#include <cmath>

#include "game/jump/jump.h"

namespace {

struct Vec {
    float x, y, z;
};

void ExpectLook(const CameraLook& look, Vec eye, Vec centre) {
    EXPECT_NEAR(look.eye[0], eye.x, 1e-4);
    EXPECT_NEAR(look.eye[1], eye.y, 1e-4);
    EXPECT_NEAR(look.eye[2], eye.z, 1e-4);
    EXPECT_NEAR(look.centre[0], centre.x, 1e-4);
    EXPECT_NEAR(look.centre[1], centre.y, 1e-4);
    EXPECT_NEAR(look.centre[2], centre.z, 1e-4);
}

class CameraTest : public ::testing::Test {
   protected:
    void PlaceJumper(float z, float y) {
        jump.posX = 0;
        jump.posZ = z;
        jump.posY = y;
    }
    void TearDown() override { jump = JumpState{}; }
};

TEST_F(CameraTest, FixedAndFollowingViews) {
    PlaceJumper(50, 12);
    const float a = 0.5f;
    const struct {
        int view;
        Vec eye;
        Vec centre;
    } cases[] = {
        {1, {-30, 19, 52}, {0, 14, 52}},
        {3, {15 * std::sin(a), 32, 50 - 15 * std::cos(a)}, {0, 12, 50}},
        {4, {-10, 70, -60}, {0, 12, 50}},
        {5, {-30, 19, 52}, {0, 14, 52}},  // the same picture as view 1
        {6, {0, 12, 55}, {0, 12, 50}},
        {7, {-1, 11, 53.5f}, {0, 12, 50}},
        {8, {-18.1f, 1, 26}, {1.1f, 12, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        ExpectLook(ChooseCameraLook(c.view, a), c.eye, c.centre);
    }
}

TEST_F(CameraTest, BroadcastViewFollowsTheJumpDownTheHill) {
    const float a = 1.0f;
    const struct {
        float z;
        float y;
        Vec eye;
        Vec centre;
    } cases[] = {
        {-30, 35, {-10, 33, -15}, {0, 35, -30}},  // 15 m downhill, 2 m below on the in-run
        {0, 24, {-10, 22, 15}, {0, 24, 0}},       // the edge itself: fixed at the take-off
        {29.9f, 18, {-10, 22, 15}, {0, 18, 29.9f}},
        {30, 18, {-10, 32, 15}, {0, 18, 30}},  // 15 m uphill, 14 m above
        {69.9f, -1, {-10, 13, 54.9f}, {0, -1, 69.9f}},
        {70, -1, {-10, -48, 148}, {0, -1, 70}},  // fixed at the lower landing hill
        {164.9f, -60, {-10, -48, 148}, {0, -60, 164.9f}},
        {165, -60, {10 * std::sin(a), -55, 165 - 10 * std::cos(a)}, {0, -60, 165}},  // orbit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        PlaceJumper(c.z, c.y);
        ExpectLook(ChooseCameraLook(2, a), c.eye, c.centre);
    }
}

}  // namespace
