// SPDX-License-Identifier: GPL-3.0-or-later
// Distance counted along the landing profile, the distance shown, and the points.
#include <gtest/gtest.h>

#include "game/jump/jump.h"
#include "game/jumper/jumper.h"

namespace {

void SetMarks(float a, float b, float c, float d, float e) {
    const float marks[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) judgeMarks[i] = marks[i];
}

TEST(ScoreJump, DropsTheHighestAndLowestMark) {
    SetMarks(18, 19, 18, 19, 18);
    EXPECT_FLOAT_EQ(ScoreJump(190, kTrainingPointsBase), 228 + 55);
    SetMarks(4, 8, 5, 6, 7);
    EXPECT_FLOAT_EQ(ScoreJump(190, kTrainingPointsBase), 228 + 18);
    SetMarks(19, 14, 17, 15, 16);
    EXPECT_FLOAT_EQ(ScoreJump(190, kWorldCupPointsBase), 60 + 48);
}

TEST(ScoreJump, GivesOnePointTwoPerMetreAroundTheCriticalDistance) {
    SetMarks(18, 18, 18, 18, 18);
    const struct {
        float d;
        float base;
        float points;
    } cases[] = {
        {190, kTrainingPointsBase, 282},
        {190, kWorldCupPointsBase, 114},
        {200, kTrainingPointsBase, 294},
        {180, kTrainingPointsBase, 270},
        {191, kWorldCupPointsBase, 115.2f},
        {0, kTrainingPointsBase, 54},  // never took off: the distance part is base - 228
        {0, kWorldCupPointsBase, -114},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ScoreJump(c.d, c.base), c.points, 1e-4) << c.d << " m, base " << c.base;
    }
}

TEST(ScoreJump, WholePointTotalsTruncateToThemselves) {
    // The World Cup table stores the points truncated; a total that is a whole number must
    // not come out a hair below it.
    SetMarks(17, 17, 17, 17, 17);
    for (int d = 0; d <= 250; d += 5) {
        const float points = ScoreJump(static_cast<float>(d), kWorldCupPointsBase);
        const int expected = 60 + (d - 190) / 5 * 6 + 51;
        EXPECT_EQ(static_cast<int>(points), expected) << d << " m";
    }
}

TEST(ShownDistance, ScalesTheSumDownToWholeMetres) {
    const struct {
        int32_t sum;
        int metres;
    } cases[] = {{0, 0}, {615, 0}, {616, 1}, {116999, 189}, {117000, 190}, {123159, 200}};
    for (const auto& c : cases) {
        jump.distanceSum = c.sum;
        EXPECT_EQ(ShownDistance(), c.metres) << "sum " << c.sum;
    }
    jump.distanceSum = 0;
}

class AccumulateDistanceTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ComputeLandingSegmentLengths();
        jump.distanceSum = 100;
        jump.posZ = 35;  // landing segment 2, which starts at (30, 18)
        jump.posY = 30;
        jump.groundZ = 34;
        jump.groundY = 16;
    }
    void TearDown() override { jump = JumpState{}; }
};

TEST_F(AccumulateDistanceTest, AddsTheProfileUpToTheSegmentAndTheWayIntoIt) {
    AccumulateDistance();
    // 20 + 10 + 10 for segments 0..2, then |(34, 16) - (30, 18)| = 4.47 truncated with it.
    EXPECT_EQ(jump.distanceSum, 100 + 40 + 4);
}

TEST_F(AccumulateDistanceTest, CountsOnlyAboveTheGroundPastTheEdge) {
    const struct {
        float posZ;
        float posY;
        const char* why;
    } cases[] = {
        {35, 16, "on the ground"},
        {35, 15, "below the ground"},
        {0, 30, "at the edge"},
        {-5, 30, "over the in-run"},
        {260, 30, "past the end of the profile"},
    };
    for (const auto& c : cases) {
        jump.posZ = c.posZ;
        jump.posY = c.posY;
        AccumulateDistance();
        EXPECT_EQ(jump.distanceSum, 100) << c.why;
    }
}

TEST_F(AccumulateDistanceTest, MeasuresFromTheInrunLawPositionNotTheFlyer) {
    jump.posZ = 125;     // over segment 8, which starts at (120, -42)
    jump.groundZ = 123;  // the in-run law position the physics stores
    jump.groundY = -45;
    AccumulateDistance();
    // segments 0..8: 20+10+10+10+11+12+40+24+22 = 159; |(123,-45) - (120,-42)| = 4.24
    EXPECT_EQ(jump.distanceSum, 100 + 159 + 4);
}

}  // namespace
