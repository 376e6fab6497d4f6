// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the jump, and what placing the jumper and its shadow at the new position does
// to the state: the pose advances once per figure placed, the drawing lifts move on.
//
// The motion is kinematic: on the in-run (and whenever the jumper has not taken off) the
// position follows z = start + inrunSpeed * jumpClock and the height is read off the
// profile; after the take-off a parabola from the take-off point. The profile passes run in
// every phase, so in flight they briefly put the jumper back on the in-run law position
// before the flight law moves him again: the wind sections see that position, not the
// flying one. That is how the game has always flown.
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

namespace {

constexpr float kStepTime = 0.05f;        // jump time per step at speed factor 1
constexpr float kOutrunBraking = 0.005f;  // per step, whatever the speed factor
constexpr float kBaseSink = 0.6f;
constexpr float kFlightFactor = 0.05f;
constexpr float kSinkGrowth = 0.002f;
constexpr float kFlightLift = 0.15f;  // keeps the skis out of the snow past the edge

float InrunLawPosition() {
    return jump.inrunSpeed * jump.jumpClock + currentHill.inrunZ[1];
}

void StopInOutrun() {
    const float outrunStart = currentHill.landingZ[10];
    if (!jump.moving) jump.flightSpeed = 0;
    if ((!jump.moving || jump.flightSpeed <= 0) && jump.posZ >= outrunStart) jump.moving = false;
    if (jump.posZ > outrunStart && jump.moving && jump.flightSpeed > 0) {
        jump.flightSpeed -= kOutrunBraking;
    }
}

// Every segment is tested, each against posZ as the previous match left it, so a jumper
// who has moved on is caught by a later segment in the same pass.
void FollowInrun() {
    for (int k = 1; k <= 10; ++k) {
        if (!InrunSegmentContains(k, jump.posZ)) continue;
        SetInrunSegmentLine(k);
        jump.posZ = InrunLawPosition();
        jump.posY = jump.profileSlope * jump.posZ + jump.profileIntercept;
        jump.inrunLean = inrunLeanTable[k - 1];
    }
}

void FollowLandingHill() {
    for (int i = 0; i <= 10; ++i) {
        if (!LandingSegmentContains(i, jump.posZ)) continue;
        SetLandingSegmentLine(i);
        if (jump.twoFootLanding) jump.landSlope = jump.profileSlope;
        jump.posZ = InrunLawPosition();
        jump.posY = jump.profileSlope * jump.posZ + jump.profileIntercept;
    }
}

void FindGroundAtLawPosition() {
    for (int i = 0; i <= 10; ++i) {
        if (!LandingSegmentContains(i, jump.posZ)) continue;
        SetLandingSegmentLine(i);
        jump.groundZ = InrunLawPosition();
        jump.groundY = jump.profileSlope * jump.groundZ + jump.profileIntercept;
    }
}

void FindGroundUnderFlyer() {
    for (int k = 1; k <= 10; ++k) {
        if (!InrunSegmentContains(k, jump.posZ)) continue;
        SetInrunSegmentLine(k);
        jump.groundZ = InrunLawPosition();
        jump.groundY = jump.profileSlope * jump.posZ + jump.profileIntercept;
        jump.inrunLean = inrunLeanTable[k - 1];
    }
    for (int i = 0; i <= 10; ++i) {
        if (!LandingSegmentContains(i, jump.posZ)) continue;
        SetLandingSegmentLine(i);
        jump.groundZ = InrunLawPosition();
        jump.groundY = jump.profileSlope * jump.posZ + jump.profileIntercept;
    }
}

// The upper section's wind blows twice as hard on the jumper; between the sections and
// before the landing hill the upper wind's plain value holds.
void ChooseWindEffect(float z) {
    const float* landingZ = currentHill.landingZ;
    windEffect = wind1 / 10 * 0.05f;
    const float middle = wind2 / 10 * 0.05f;
    const float lower = wind3 / 10 * 0.05f;
    if (landingZ[0] < z && z <= landingZ[3]) windEffect = wind1 / 10 * 0.1f;
    if (landingZ[4] < z && z <= landingZ[7]) windEffect = middle;
    if (landingZ[8] < z && z <= landingZ[11]) windEffect = lower;
}

void DriftBodyAngleWithWind() {
    const bool free = jump.airborne && !jump.fallen;
    if (windEffect >= 0 && free && jump.bodyAngle > -10) jump.bodyAngle -= wind1 / 60;
    if (windEffect < 0 && free && jump.bodyAngle < 20) jump.bodyAngle -= wind1 / 60;
}

void Fly() {
    DriftBodyAngleWithWind();
    jump.bodyFactor = jump.bodyAngle / 700;
    ChooseWindEffect(jump.posZ);
    if (jump.twoFootLanding || jump.telemarkLanding) jump.landingSink += kSinkGrowth;
    if (jump.bodyFactor < 0) {
        // Leaning back costs height for the rest of the jump.
        jump.postureSink += kSinkGrowth;
        jump.bodyFactor = -jump.bodyFactor;
    }
    jump.posZ = jump.flightSpeed * jump.jumpClock + jump.takeoffZ;
    const float sink =
        ((kBaseSink - windEffect + jump.postureSink + jump.landingSink) - jump.bodyFactor / 1300) *
        kFlightFactor * jump.gravity;
    jump.posY = jump.takeoffY - jump.jumpClock * sink * jump.jumpClock;
    FindGroundUnderFlyer();
}

}  // namespace

void StepJump(SimulatedJumperViews* views) {
    StopInOutrun();
    if (jump.posY == jump.groundY) jump.landSoundPending = false;
    jump.jumpClock += speedFactor * kStepTime;
    if (jump.posZ <= currentHill.inrunZ[11]) {
        jump.inrunSpeed = jump.inrunAcceleration * jump.jumpClock;
    }
    FollowInrun();
    FollowLandingHill();
    FindGroundAtLawPosition();
    if (jump.inFlight) Fly();
    if (jump.groundY >= jump.posY) jump.posY = jump.groundY;

    if (jump.posZ <= currentHill.inrunZ[11]) {
        StepSimulatedJumper(jump.posX, jump.posY, jump.posZ, jump.groundY, views);
    } else {
        StepSimulatedJumper(0, jump.posY + kFlightLift, jump.posZ, jump.groundY, views);
    }

    ComputeLandingSegmentLengths();
    AccumulateDistance();
    if (jump.groundY >= jump.posY && jump.landSoundPending) PlaySoundFile("land.wav", false);
}

namespace {

// Lifts that keep the figure clear of the snow as it is placed.
void UpdateDrawingLifts() {
    const float* landingZ = currentHill.landingZ;
    if (jump.inrunActive && jump.posZ <= currentHill.inrunZ[11]) {
        jump.inrunRaise += speedFactor * 0.001f;
    }
    if (jump.inFlight) {
        if (!jump.twoFootLanding && landingZ[0] < jump.posZ && jump.posZ <= landingZ[5] &&
            jump.posY != jump.groundY) {
            jump.flightRaise += 0.001f;
        }
        if (landingZ[8] < jump.posZ && jump.posZ <= landingZ[10]) jump.flightRaise -= 0.001f;
    }
    if (jump.twoFootLanding && jump.twoFootRamping) {
        jump.flightRaise -= speedFactor * (jump.posZ <= landingZ[4] ? 0.01f : 0.06f);
    }
}

// A figure placed: the equipment read (unless a replay holds it), the pose advanced once.
void PlaceFigure(FigureView* view) {
    if (!equipmentHeld) ReadEquipment();
    AdvanceJumperPose();
    if (view == nullptr) return;
    view->shown = true;
    view->pose = jump;
    GetEquipment(view->equipment);
}

}  // namespace

// The shadow is the figure itself flattened onto the snow, placed only past the knoll; the
// figure is placed after the lifts and, while a fall ramps on the ground, the sinking.
void StepSimulatedJumper(float x, float y, float z, float groundHeight,
                         SimulatedJumperViews* views) {
    if (views != nullptr) *views = SimulatedJumperViews{x, y, z, groundHeight, {}, {}};
    FigureView* shadow = views ? &views->shadow : nullptr;
    if (shadow) shadow->placement = jump;
    if (currentHill.landingZ[0] < jump.posZ) PlaceFigure(shadow);

    UpdateDrawingLifts();
    if (jump.posY >= jump.groundY && jump.fallen && jump.fallRamping) jump.fallSink -= 0.005f;
    FigureView* figure = views ? &views->figure : nullptr;
    if (figure) figure->placement = jump;
    PlaceFigure(figure);
}

void StepWaitingJumper(FigureView* view) {
    if (view != nullptr) view->placement = jump;
    PlaceFigure(view);
}

int StepsToTouchdown(float jumpTimePerStep) {
    const HillProfile& p = currentHill;
    const float sink =
        (kBaseSink + jump.postureSink + jump.landingSink) * kFlightFactor * jump.gravity;
    for (int n = 1; n < kNoTouchdown; ++n) {
        const float t = jump.jumpClock + n * jumpTimePerStep;
        const float z = jump.flightSpeed * t + jump.takeoffZ;
        const float y = jump.takeoffY - t * sink * t;
        for (int i = 0; i <= 10; ++i) {
            if (p.landingZ[i] <= z && z < p.landingZ[i + 1]) {
                const float slope =
                    (p.landingY[i + 1] - p.landingY[i]) / (p.landingZ[i + 1] - p.landingZ[i]);
                if (y <= p.landingY[i] + slope * (z - p.landingZ[i])) return n;
            }
        }
    }
    return kNoTouchdown;
}
