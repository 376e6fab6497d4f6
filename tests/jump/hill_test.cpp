// SPDX-License-Identifier: GPL-3.0-or-later
// The hill's segment tests, lines and landing-segment lengths, and loading catalogue hills.
#include <gtest/gtest.h>

#include <numeric>

#include "game/jump/jump.h"

namespace {

struct SegmentCase {
    float z;
    int inrunSegment;    // 0: in no in-run segment 1..10
    int landingSegment;  // -1: in no landing segment
};

int InrunSegmentOf(float z) {
    int found = 0;
    for (int k = 1; k <= 10; ++k) {
        if (InrunSegmentContains(k, z)) found = found == 0 ? k : 99;  // 99: more than one
    }
    return found;
}

int LandingSegmentOf(float z) {
    int found = -1;
    for (int i = 0; i <= 10; ++i) {
        if (LandingSegmentContains(i, z)) found = found == -1 ? i : 99;
    }
    return found;
}

TEST(HillProfile, SegmentTestsAreHalfOpen) {
    const SegmentCase cases[] = {
        {-66, 0, -1},                  // on the start platform: segment 0 is never looked at
        {-65, 1, -1},                  // the start lies in the first segment
        {-57.5f, 2, -1},               // a point belongs to the segment that starts there
        {-0.001f, 10, -1}, {0, 0, 0},  // the edge: no in-run segment, landing segment 0
        {19.99f, 0, 0},    {20, 0, 1},      {164.9f, 0, 9},
        {165, 0, 10},      {259.9f, 0, 10},  // still the outrun
        {260, 0, -1},      {300, 0, -1},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(InrunSegmentOf(c.z), c.inrunSegment);
        EXPECT_EQ(LandingSegmentOf(c.z), c.landingSegment);
    }
}

TEST(HillProfile, SegmentLinesPassThroughBothEnds) {
    SetLandingSegmentLine(6);  // (70, -1) to (100, -28)
    EXPECT_FLOAT_EQ(jump.profileSlope, -0.9f);
    EXPECT_FLOAT_EQ(jump.profileIntercept, 62.0f);
    SetInrunSegmentLine(1);  // (-65, 69) to (-57.5, 60)
    EXPECT_FLOAT_EQ(jump.profileSlope, -1.2f);
    EXPECT_FLOAT_EQ(jump.profileSlope * -65 + jump.profileIntercept, 69.0f);
    EXPECT_NEAR(jump.profileSlope * -57.5f + jump.profileIntercept, 60.0f, 1e-4);
    SetInrunSegmentLine(10);
    EXPECT_FLOAT_EQ(jump.profileSlope, -0.15f);
    SetLandingSegmentLine(10);
    EXPECT_FLOAT_EQ(jump.profileSlope, 0.0f);
    EXPECT_FLOAT_EQ(jump.profileIntercept, -60.0f);
}

TEST(HillProfile, LandingSegmentLengthsAreWholeMetresRoundedDown) {
    ComputeLandingSegmentLengths();
    const int32_t expected[11] = {20, 10, 10, 10, 11, 12, 40, 24, 22, 26, 95};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(landingSegmentLength[i], expected[i]) << "segment " << i;
    EXPECT_EQ(std::accumulate(landingSegmentLength, landingSegmentLength + 10, 0), 185);
}

class LoadHillTest : public ::testing::Test {
   protected:
    void SetUp() override { saved = currentHill; }
    void TearDown() override { currentHill = saved; }
    HillProfile saved{};
};

TEST_F(LoadHillTest, CopiesEveryPointOfTheEntry) {
    currentHill.inrunZ[12] = 5;
    currentHill.landingY[3] = 0;
    currentHill.landingHalfWidth[11] = 1;
    jump.posZ = 12;
    LoadHill(1);
    EXPECT_EQ(currentHill.inrunZ[12], 0);
    EXPECT_EQ(currentHill.landingY[3], 15);
    EXPECT_EQ(currentHill.landingHalfWidth[11], 23);
    EXPECT_EQ(jump.posZ, 12);  // the jumper moves only at the next reset
}

TEST_F(LoadHillTest, AnIndexOutsideTheCatalogueChangesNothing) {
    currentHill.landingZ[5] = 61;
    for (int index : {-1, 2, 1000}) {
        LoadHill(index);
        EXPECT_EQ(currentHill.landingZ[5], 61) << "index " << index;
    }
}

}  // namespace
