// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hill_jumps.h"

#include "game/core/core.h"
#include "game/settings/settings.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

// Flies one complete training jump by sending mouse input and running frames, choosing the moments
// for take-off and landing from the jump's own state. The game is reset first, then speed, hill
// and calm air are set over that reset; afterwards the first catalogue hill and the start state
// return. Each waiting loop has a frame limit, so a jump that never gets there still ends.
constexpr float kStep = 0.5f * 0.05f;  // jump time per frame at the shipped speed
constexpr float kGoodHeight = 2;       // a good jumper chooses the landing this high up

bool AboveGround() {
    return jump.posY > jump.groundY;
}

}  // namespace

HillJump FlyScriptedJump(const HillEntry& hill, JumpStyle style) {
    ResetGameForTest();
    // Set after the reset, which turns drawing on and the speed back to 1.
    framesDrawn = false;
    speedFactor = 0.5f;
    currentHill = hill.profile;
    ResetJump();
    wind1 = wind2 = wind3 = 0;
    windEffect = 0;
    GameState = TrainingJump;
    jump.windStarted = true;
    SendLeftClick();  // the run starts
    RunFrame();
    HillJump result;
    for (int frame = 0; frame < 5000; ++frame) {
        // Looks one frame ahead and stops before the edge at 0. With inrunZ[1] = -100 and a clock
        // of 9.98, next is 10.005 and its square 100.1, so the click comes now.
        const float next = jump.jumpClock + kStep;
        if (jump.inrunActive && !jump.crouchRamping && currentHill.inrunZ[1] + next * next > 0)
            break;
        RunFrame();
    }
    SendMouseMove(400, 300);
    SendLeftClick();
    RunFrame();
    result.takeoffZ = jump.takeoffZ;
    for (int i = 1; i <= 8; ++i) {
        // Eight moves of 10 pixels take y from 300 to 380, or to 220 for SitsUp.
        SendMouseMove(400, 300 + (style == JumpStyle::SitsUp ? -i : i) * 10);
        RunFrame();
    }
    const auto landingDue = [style] {
        if (style == JumpStyle::Perfect) return StepsToTouchdown(kStep) <= 1;
        // The first 10 units past the edge are left out, where a small height would not yet mean
        // the landing is near.
        return jump.posZ > 10 && jump.posY - jump.groundY <= kGoodHeight;
    };
    for (int frame = 0; frame < 8000 && AboveGround() && !landingDue(); ++frame) RunFrame();
    SendRightClick();  // telemark
    for (int frame = 0; frame < 8000 && AboveGround(); ++frame) RunFrame();
    // Read as soon as the descent loop ends, before the 60 further frames can move the jumper on.
    result.landingZ = jump.posZ;
    result.fell = jump.fallen;
    RunFrames(60);
    // Needs the flown hill's profile, so it comes before currentHill is put back.
    result.measured = MeasuredHalfMetres(currentHill, result.landingZ);
    // The other tests expect the built-in hill under a fresh jump.
    currentHill = hillCatalogue[0];
    ResetGameForTest();
    framesDrawn = true;
    return result;
}
