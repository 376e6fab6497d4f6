// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse controls of a jump. They only set flags and copy values; the physics and the
// pose animation act on them in the following frames.
#include <cmath>

#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

int windClicks = 0;

namespace {

bool InJumpScene() {
    return GameState == TrainingJump || GameState == WorldCupJump;
}

// The first click in a jump scene starts the wind sound, the second lets the in-run start.
// The count survives a reset on purpose: a jump aborted after the first click starts the
// wind at once next time.
void CountWindClick() {
    if (!InJumpScene() || jump.windStarted) return;
    windClicks += 1;
    if (windClicks == 1) PlaySoundFile("wind.wav", true);
    if (windClicks == 2) {
        jump.windStarted = true;
        windClicks = 0;
    }
}

void StartInrun() {
    PlaySoundFile("start.wav", false);
    if (jump.posZ <= currentHill.inrunZ[11]) {
        PlaySoundFile("najazd.wav", true);
    } else {
        StopSound("najazd.wav");
    }
    jump.runStarted = true;
    jump.inrunActive = true;
    jump.crouchRamping = true;
    jump.readyToStart = false;
}

// Landing clicks count only in flight, once the take-off extension has finished.
bool CanChooseLanding() {
    return jump.airborne && !jump.takeoffRamping && jump.posY != jump.groundY && !jump.fallen &&
           jump.posZ > currentHill.landingZ[0];
}

bool CanTakeOff() {
    return jump.inrunActive && !jump.crouchRamping && jump.posZ <= currentHill.inrunZ[11] + 0.5f &&
           !jump.fallen;
}

void TakeOff() {
    StopSound("najazd.wav");
    PlaySoundFile("jump.wav", false);
    if (!jump.inFlight) {
        jump.flightSpeed = jump.inrunSpeed;
        jump.takeoffZ = jump.posZ;
        jump.takeoffY = jump.posY;
        jump.jumpClock = 0;
        jump.inFlight = true;
        jumpOutcome.tookOff = true;
        jumpOutcome.takeoffSpeed =
            jump.inrunSpeed * std::sqrt(1 + jump.profileSlope * jump.profileSlope);
    }
    jump.airborne = true;
    jump.takeoffRamping = true;
    jump.inrunActive = false;
}

bool JumpHasEnded() {
    return jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
}

// A landing click just after a fall in flight: the player meant to land, a moment too late.
void NoteLateLandingClick() {
    if (!jump.fallen || !jump.inFlight || jump.landingDone || !jumpOutcome.fallSeen) return;
    if (jump.jumpClock - jumpOutcome.fallClock <= kLateLandingWindow) {
        jumpOutcome.lateLandingClick = true;
    }
}

// With settled results on, the click that ends a jump waits until the judges have marked
// it and it can no longer lift off the snow, so what is kept is what the player read.
bool EndingClickCounts() {
    return !gameOptions.settledResults || !ResultStillRolling(jump);
}

}  // namespace

void OnJumpLeftClick() {
    NoteLateLandingClick();
    CountWindClick();
    if (jump.readyToStart && InJumpScene() && jump.windStarted) {
        StartInrun();
    } else if (CanChooseLanding()) {
        jump.twoFootLanding = true;
        jump.twoFootRamping = true;
        jump.landingDone = true;
        jump.airborne = false;
    } else if (CanTakeOff()) {
        TakeOff();
    } else if (JumpHasEnded() && jump.posY <= jump.groundY && GameState == TrainingJump &&
               EndingClickCounts()) {
        RememberTrainingJump();
        ResetJump();
    }
    AdvanceWorldCup();
}

void OnJumpRightClick() {
    NoteLateLandingClick();
    if (CanChooseLanding()) {
        jump.telemarkLanding = true;
        jump.telemarkRamping = true;
        jump.landingDone = true;
        jump.airborne = false;
    }
    if (JumpHasEnded() && jump.groundY >= jump.posY && GameState == TrainingJump &&
        EndingClickCounts()) {
        RememberTrainingJump();
        ResetJump();
    }
    AdvanceWorldCup();
}

bool MouseMoveTurnsJumper() {
    return jump.inFlight && !jump.landingDone && jump.posY != jump.groundY;
}

void OnJumpMouseMove(int dy) {
    if (!MouseMoveTurnsJumper()) return;
    // A step of 0 holds the angle at its limit until a move the other way brings it back.
    if (dy > 0) {
        jump.bodyAngle += jump.angleStepUp;
        jump.angleStepUp = jump.bodyAngle > 28 ? 0.0f : 4.5f;
    } else if (dy < 0) {
        jump.bodyAngle -= jump.angleStepDown;
        jump.angleStepDown = jump.bodyAngle < -10 ? 0.0f : 4.5f;
    }
}
