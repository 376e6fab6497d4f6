// SPDX-License-Identifier: GPL-3.0-or-later
// The pose animation: the ramps of the crouch, the take-off, the landings and the fall, the
// fall detection and the landing pitch values along the landing hill. Advanced once per draw
// of the figure, so past the edge (shadow and figure) twice per physics step.
#include "game/jump/jump.h"
#include "game/settings/settings.h"

namespace {

// Pitch values per landing segment 0..10, degrees.
struct LandingPitch {
    float shadow;
    float twoFootSkiStep;  // added to landSlope on every draw
    float twoFootBody;
    float telemarkSki;  // assigned to landSlope
    float telemarkBody;
};

constexpr LandingPitch kLandingPitches[11] = {
    {10, -20, 0, -20, 0}, {15, -15, 0, -15, 0}, {20, -10, 0, -10, 0},  {25, -5, 0, -5, 0},
    {30, 5, 0, 5, 0},     {35, 10, 0, 10, 0},   {40, 23, 0, 23, 0},    {35, 10, 0, 10, 0},
    {20, 5, 0, 10, -5},   {10, -5, -5, 5, -10}, {0, -10, -10, 0, -20},
};

float TakeoffEdgeZ() {
    return currentHill.inrunZ[11];
}

void AdvanceCrouch(float s) {
    if (!(jump.inrunActive && jump.crouchRamping)) return;
    jump.crouchPose += 2 * s;
    if (jump.crouchPose >= 80) {
        jump.crouchPose = 80;
        jump.crouchRamping = false;
    }
}

// A jumper who never clicks for the take-off still opens up 5 units past the edge.
void AdvanceTakeoff(float s) {
    if (!((jump.airborne && jump.takeoffRamping) || jump.posZ > TakeoffEdgeZ() + 5)) return;
    jump.takeoffPose += 5 * s;
    if (jump.takeoffPose >= 50) {
        jump.takeoffPose = 50;
        jump.takeoffRamping = false;
    }
}

// Touching the hill without a landing chosen is a fall, unless it happens on the knoll
// within 10 units past the edge.
void DetectAndAdvanceFall(float s) {
    const float edge = TakeoffEdgeZ();
    if (jump.groundY >= jump.posY && !jump.landingDone &&
        (jump.posZ < edge || jump.posZ > edge + 10)) {
        if (!jumpOutcome.fallSeen) {
            jumpOutcome.fallSeen = true;
            jumpOutcome.fallClock = jump.jumpClock;
        }
        jump.fallen = true;
        jump.fallRamping = true;
    }
    if (!(jump.fallen && jump.fallRamping)) return;
    jump.fallPose += 10 * s;
    if (jump.fallPose > 50) {
        jump.fallPose = 50;
        jump.fallRamping = false;
    } else if (jump.fallPose <= 40) {
        RollFallMarks();
    }
}

void AdvanceTwoFootKnees(float s) {
    if (!jump.twoFootRamping) return;
    jump.landingPose += 5 * s;
    RollTwoFootMarks();
    // The further the body leans back, the shallower the knee bend.
    const float b = jump.bodyAngle;
    if (b >= -10 && jump.landingPose >= 50) {
        jump.landingPose = 50;
        jump.twoFootRamping = false;
    }
    if (b < -10 && jump.landingPose >= 20) {
        jump.landingPose = 20;
        jump.twoFootRamping = false;
    }
    if (b < -20 && jump.landingPose >= 10) {
        jump.landingPose = 10;
        jump.twoFootRamping = false;
    }
}

// The arms rise to 10 and come back once; the swing ends in the call after it drops below 0.
void AdvanceArmSwing(float s) {
    if (!jump.armSwingReturning && jump.armSwingPending) jump.armSwing += 0.5f * s;
    if (jump.armSwing >= 10) jump.armSwingReturning = true;
    if (jump.armSwing < 0) {
        jump.armSwingReturning = false;
        jump.armSwingPending = false;
    } else if (jump.armSwingReturning) {
        jump.armSwing -= 0.5f * s;
    }
}

void AdvanceTelemarkStep(float s) {
    if (!jump.telemarkRamping) return;
    jump.telemarkPose += 10 * s;
    RollTelemarkMarks();
    const float b = jump.bodyAngle;
    if (b < -10 && jump.telemarkPose >= 50) {
        jump.telemarkPose = 50;
        jump.telemarkRamping = false;
    }
    if (b < -20 && jump.telemarkPose >= 10) {
        jump.telemarkPose = 10;
        jump.telemarkRamping = false;
    }
    if (b >= -10 && jump.telemarkPose >= 100) {
        jump.telemarkPose = 100;
        jump.telemarkRamping = false;
    }
}

// The arms stay held out.
void AdvanceTelemarkArms(float s) {
    jump.telemarkArms += 0.5f * s;
    if (jump.telemarkArms >= 15) jump.telemarkArms = 15;
}

// Shadow and landing pitches of the landing segment under the jumper; beyond the landing
// profile they keep their last values. The two-footed ski step is added on every draw, on
// top of the slope the physics sets each frame, which tips the skis further each draw.
void ApplyLandingPitches() {
    for (int i = 0; i < 11; ++i) {
        if (!LandingSegmentContains(i, jump.posZ)) continue;
        const LandingPitch& pitch = kLandingPitches[i];
        jump.shadowPitch = pitch.shadow;
        if (jump.twoFootLanding) {
            jump.landSlope += pitch.twoFootSkiStep;
            jump.landingBodyPitch = pitch.twoFootBody;
        }
        if (jump.telemarkLanding) {
            jump.landSlope = pitch.telemarkSki;
            jump.landingBodyPitch = pitch.telemarkBody;
        }
    }
}

}  // namespace

void AdvanceJumperPose() {
    const float s = speedFactor;
    AdvanceCrouch(s);
    AdvanceTakeoff(s);
    DetectAndAdvanceFall(s);
    if (jump.twoFootLanding) {
        AdvanceTwoFootKnees(s);
        AdvanceArmSwing(s);
    }
    if (jump.telemarkLanding) {
        AdvanceTelemarkStep(s);
        AdvanceTelemarkArms(s);
    }
    ApplyLandingPitches();
}
