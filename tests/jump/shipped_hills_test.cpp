// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped hills flown: at the shipped speed in calm air a good jump lands near the K point,
// a perfect one near the hill size, and one that sits up far short; every hill reads, and the
// distance measure against the profile worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/jump/jump.h"
#include "tests/support/game_fixture.h"
#include "tests/support/hill_jumps.h"

namespace {

class ShippedHillsTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
    }
    void TearDown() override { ReadInstalledHills("no-such-folder"); }
};

TEST_F(ShippedHillsTest, AllSevenHillsReadAndTheBuiltInComesFirst) {
    for (const std::string& problem : hillProblems) ADD_FAILURE() << problem;
    ASSERT_EQ(7u, installedHills.size());
    EXPECT_TRUE(installedHills[0].builtIn);
    EXPECT_EQ("AUSTRIA K 190", installedHills[0].label);
    for (size_t i = 2; i < installedHills.size(); ++i)
        EXPECT_LE(installedHills[i - 1].kPoint, installedHills[i].kPoint);
}

TEST_F(ShippedHillsTest, GoodJumpsLandNearKPerfectOnesNearHillSizeAndSittingUpFarShort) {
    ASSERT_EQ(7u, installedHills.size());
    for (size_t i = 1; i < installedHills.size(); ++i) {
        const HillEntry hill = installedHills[i];
        SCOPED_TRACE(hill.label);
        const HillJump good = FlyScriptedJump(hill, JumpStyle::Good);
        const HillJump perfect = FlyScriptedJump(hill, JumpStyle::Perfect);
        const HillJump sitsUp = FlyScriptedJump(hill, JumpStyle::SitsUp);
        std::printf("%-18s K %3.0f HS %3.0f: good %6.1f  perfect %6.1f  sitting up %6.1f\n",
                    hill.label.c_str(), hill.kPoint, hill.hillSize, good.measured, perfect.measured,
                    sitsUp.measured);
        EXPECT_FALSE(good.fell);
        EXPECT_FALSE(perfect.fell);
        // The last step before the edge: within one step's way (2 v dt) of it.
        const float speedAtEdge = std::sqrt(-hill.profile.inrunZ[1]);
        EXPECT_LE(good.takeoffZ, 0);
        EXPECT_GT(good.takeoffZ, -2 * speedAtEdge * 0.025f);
        EXPECT_NEAR(good.measured, hill.kPoint, 0.04f * hill.kPoint);
        EXPECT_NEAR(perfect.measured, hill.hillSize, 0.03f * hill.hillSize);
        EXPECT_LT(sitsUp.measured, 0.6f * hill.kPoint);
    }
}

TEST(HillDistance, MeasuredAlongTheProfileInHalfMetres) {
    HillProfile hill = hillCatalogue[0];
    // Segments 0..2 are 20.396, 10.198 and 10.440 m long (by hand: sqrt(20^2 + 4^2), ...).
    EXPECT_FLOAT_EQ(0, ProfileDistance(hill, 0));
    EXPECT_NEAR(20.396f, ProfileDistance(hill, 20), 1e-3f);
    EXPECT_NEAR(20.396f + 10.198f / 2, ProfileDistance(hill, 25), 1e-3f);
    EXPECT_NEAR(20.396f + 10.198f + 10.440f * 0.3f, ProfileDistance(hill, 33), 1e-3f);
    EXPECT_EQ(33.5f, MeasuredHalfMetres(hill, 33));     // 33.726 m
    EXPECT_EQ(24.5f, MeasuredHalfMetres(hill, 24.5f));  // 20.396 + 4.589 = 24.985 m
    EXPECT_EQ(20.0f, MeasuredHalfMetres(hill, 19.8f));  // 20.192 m
}

TEST(HillDistance, PointsByHillSize) {
    struct Case {
        float k, hs, distance, points;
    } cases[] = {
        {90, 100, 90, 60},    {90, 100, 95.5f, 71},       {125, 140, 120, 51},
        {200, 240, 200, 120}, {200, 240, 230.5f, 156.6f},
    };
    for (float& mark : judgeMarks) mark = 0;
    for (const Case& c : cases) {
        HillEntry hill;
        hill.kPoint = c.k;
        hill.hillSize = c.hs;
        EXPECT_NEAR(c.points, ScoreHillJump(hill, c.distance), 1e-3f) << c.k << " " << c.distance;
    }
    const float marks[5] = {18, 19, 17, 18, 20};
    for (int i = 0; i < 5; ++i) judgeMarks[i] = marks[i];
    HillEntry normal;
    normal.kPoint = 90;
    normal.hillSize = 100;
    EXPECT_FLOAT_EQ(60 + 55, ScoreHillJump(normal, 90));
}

}  // namespace
