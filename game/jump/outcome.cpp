// SPDX-License-Identifier: GPL-3.0-or-later
// How a jump ended and when its result stands: what the guidance tells the player, and what
// the session's list, the records and the standings keep.
#include <cmath>

#include "game/jump/jump.h"

JumpOutcome jumpOutcome;
JumpEnding previousJumpEnding = JumpEnding::None;

namespace {

bool OnTheSnowPastTheEdge(const JumpState& state) {
    return state.posZ > currentHill.landingZ[0] && state.groundY >= state.posY;
}

float LandingSegmentSlope(int i) {
    const float dz = currentHill.landingZ[i + 1] - currentHill.landingZ[i];
    if (!(dz > 0)) return 0;
    return (currentHill.landingY[i + 1] - currentHill.landingY[i]) / dz;
}

// From the segment under the jumper on, no segment falls away more steeply than the one
// before it: a parabola that meets the snow here stays on it.
bool SnowAheadOnlyFlattens(float z) {
    int segment = -1;
    for (int i = 0; i <= 10; ++i) {
        if (LandingSegmentContains(i, z)) segment = i;
    }
    if (segment < 0) return true;  // beyond the profile: the flat end
    for (int i = segment; i < 10; ++i) {
        if (LandingSegmentSlope(i + 1) < LandingSegmentSlope(i)) return false;
    }
    return true;
}

}  // namespace

JumpEnding EndingOf(const JumpState& state, const JumpOutcome& outcome) {
    if (state.telemarkLanding) return JumpEnding::Telemark;
    if (state.twoFootLanding) return JumpEnding::TwoFooted;
    if (!state.fallen) return JumpEnding::None;
    if (!state.inFlight) return JumpEnding::FallNoTakeoff;
    return outcome.lateLandingClick ? JumpEnding::FallLateLanding : JumpEnding::FallNoLanding;
}

bool ResultSettled(const JumpState& state) {
    const bool ended = state.twoFootLanding || state.telemarkLanding || state.fallen;
    if (!ended || !OnTheSnowPastTheEdge(state)) return false;
    if (state.twoFootRamping || state.telemarkRamping || state.fallRamping) return false;
    // Without a take-off the jumper only slides along the profile.
    if (!state.inFlight || !state.moving) return true;
    return SnowAheadOnlyFlattens(state.posZ);
}

bool ResultStillRolling(const JumpState& state) {
    const bool ended = state.twoFootLanding || state.telemarkLanding || state.fallen;
    return ended && OnTheSnowPastTheEdge(state) && !ResultSettled(state);
}

int ResultDistance() {
    return static_cast<int>(JumpDistance());
}

float ResultPoints(bool worldCup) {
    return JumpPoints(worldCup);
}
