// SPDX-License-Identifier: GPL-3.0-or-later
// The forest laid out around the hill shown: the built-in hill keeps every tree pair, no
// shipped hill reaches one, and where a hill's placement moves a planted column onto it,
// the pairs beside its in-run, landing hill and outrun are left out and the rest stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/jump/jump.h"
#include "game/scene/scene.h"
#include "tests/scene/gl_trace.h"

namespace {

constexpr size_t kAllPairs = 300;

class ForestLayoutTest : public SceneTraceTest {
   protected:
    void TearDown() override {
        LayForestAround(hillCatalogue[0], 0, 0);
        ReadInstalledHills("no-such-folder");
        SceneTraceTest::TearDown();
    }
};

// Every planted pair's cards stay out of the band the hill and its embankments take across
// the ground, along the hill's whole length; measured in the scene's metres.
void ExpectNoPairOnTheHill(const HillProfile& hill, float shiftX, float shiftZ) {
    const float* w = hill.landingHalfWidth;
    const float halfWidth = *std::max_element(w, w + 12) + 20;
    for (const StandPartBounds& pair : ForestPairBounds()) {
        const float x0 = pair.low[0] - 575 + shiftX, x1 = pair.high[0] - 575 + shiftX;
        const float z0 = pair.low[2] + 1530 + shiftZ, z1 = pair.high[2] + 1530 + shiftZ;
        const bool alongTheHill = z1 >= hill.inrunZ[0] && z0 <= hill.landingZ[11];
        if (!alongTheHill) continue;
        EXPECT_TRUE(x1 < -halfWidth || x0 > halfWidth)
            << "a pair from x " << x0 << " to " << x1 << " at z " << z0 << " to " << z1;
    }
}

TEST_F(ForestLayoutTest, EveryShippedHillKeepsTheWholeForestClearOfIt) {
    ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
    ASSERT_EQ(7u, installedHills.size());
    const HillPlacement builtIn;
    for (const HillEntry& hill : installedHills) {
        SCOPED_TRACE(hill.label);
        const float shiftX = hill.placement.terrain[0] - builtIn.terrain[0];
        const float shiftZ = hill.placement.terrain[2] - builtIn.terrain[2];
        LayForestAround(hill.profile, shiftX, shiftZ);
        EXPECT_EQ(kAllPairs, ForestPairBounds().size());
        ExpectNoPairOnTheHill(hill.profile, shiftX, shiftZ);
    }
}

TEST_F(ForestLayoutTest, PairsOfAColumnMovedOntoTheHillAreLeftOutOnlyBesideIt) {
    // Column 2 stands 185 m to the left of the built-in hill; moved by that, it runs down the
    // middle of the flying hill.
    const HillEntry& flying = [] {
        ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
        return installedHills.back();
    }();
    ASSERT_EQ("SLOVENIA K 200", flying.label);
    LayForestAround(flying.profile, 185, 0);
    const size_t planted = ForestPairBounds().size();
    EXPECT_LT(planted, kAllPairs);
    EXPECT_GT(planted, kAllPairs - 25) << "the column's pairs far up and down the valley stay";
    ExpectNoPairOnTheHill(flying.profile, 185, 0);
    // Back on the built-in hill every pair is planted again.
    LayForestAround(hillCatalogue[0], 0, 0);
    EXPECT_EQ(kAllPairs, ForestPairBounds().size());
}

}  // namespace
