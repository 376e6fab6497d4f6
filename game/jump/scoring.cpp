// SPDX-License-Identifier: GPL-3.0-or-later
// The distance, counted step by step along the landing profile, and the points.
#include <algorithm>
#include <cmath>

#include "game/jump/jump.h"

// Every airborne step past the edge adds the profile length from the edge to the end of
// the segment under the jumper plus the way into that segment, so the sum (and with it the
// distance) grows with the number of steps a flight takes.
void AccumulateDistance() {
    const float* landingY = currentHill.landingY;
    const float* landingZ = currentHill.landingZ;
    if (!(jump.groundY < jump.posY && jump.posZ > landingZ[0])) return;
    int32_t sum = jump.distanceSum;
    int segment = -1;
    for (int i = 0; i <= 10; ++i) {
        if (LandingSegmentContains(i, jump.posZ)) segment = i;
    }
    if (segment < 0) return;
    for (int i = 0; i <= segment; ++i) sum += landingSegmentLength[i];
    jump.distanceSum = sum;
    const float dz = jump.groundZ - landingZ[segment];
    const float dy = landingY[segment] - jump.groundY;
    const float squares = dz * dz + dy * dy;
    const float intoSegment = std::sqrt(squares);
    jump.distanceSum = static_cast<int32_t>(intoSegment + jump.distanceSum);
}

float touchdownZ = -1;

float JumpDistance() {
    if (CurrentHillEntry().builtIn) return static_cast<float>(ShownDistance());
    return touchdownZ < 0 ? 0 : MeasuredHalfMetres(currentHill, touchdownZ);
}

float JumpPoints(bool worldCup) {
    const HillEntry& hill = CurrentHillEntry();
    if (!hill.builtIn) return ScoreHillJump(hill, JumpDistance());
    return ScoreJump(static_cast<float>(ShownDistance()),
                     worldCup ? kWorldCupPointsBase : kTrainingPointsBase);
}

int ShownDistance() {
    return (jump.distanceSum * 190) / 117000;
}

float ProfileDistance(const HillProfile& hill, float z) {
    float along = 0;
    for (int i = 0; i <= 10; ++i) {
        const float z0 = hill.landingZ[i], z1 = hill.landingZ[i + 1];
        const float y0 = hill.landingY[i], y1 = hill.landingY[i + 1];
        const float length = std::hypot(z1 - z0, y1 - y0);
        if (z < z1 || i == 10) return along + length * std::max(0.0f, z - z0) / (z1 - z0);
        along += length;
    }
    return along;
}

float MeasuredHalfMetres(const HillProfile& hill, float z) {
    // A hair of rounding must not cost a half metre that was flown.
    return std::floor(2 * ProfileDistance(hill, z) + 1e-4f) / 2;
}

float MetreValue(const HillEntry& hill) {
    if (hill.hillSize >= 185) return 1.2f;
    if (hill.hillSize >= 110) return 1.8f;
    return 2.0f;
}

float PointsAtK(const HillEntry& hill) {
    return hill.hillSize >= 185 ? 120.0f : 60.0f;
}

namespace {

float StylePoints() {
    float marks[5];
    for (int i = 0; i < 5; ++i) marks[i] = judgeMarks[i];
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i < 4; ++i) {
            if (marks[i] > marks[i + 1]) {
                const float kept = marks[i];
                marks[i] = marks[i + 1];
                marks[i + 1] = kept;
            }
        }
    }
    // The highest and the lowest mark do not count.
    return marks[1] + marks[2] + marks[3];
}

}  // namespace

float ScoreHillJump(const HillEntry& hill, float distance) {
    return static_cast<float>(PointsAtK(hill) + MetreValue(hill) * (distance - hill.kPoint) +
                              StylePoints());
}

float ScoreJump(float d, float base) {
    const float style = StylePoints();
    // In double, so that whole-point totals do not come out a hair low and lose a point
    // when they are truncated for the results table.
    return static_cast<float>(base + 1.2 * (d - 190.0) + style);
}
