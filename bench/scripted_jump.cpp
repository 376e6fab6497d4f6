// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/scripted_jump.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/core.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"

namespace {

// Plays one jump by passing clicks and mouse moves between undrawn simulation frames, then saves
// it and reads it back. JumpAndKeep forgets the old recording and resets the jump before it sets
// speed, wind and mode, and only then clicks. Its waits poll the shared jump state, the last one
// through Settled.
bool Settled() {
    return JumpEndedOnGround(jump) && !jump.twoFootRamping && !jump.telemarkRamping &&
           !jump.fallRamping;
}

void Frames(int count) {
    for (int k = 0; k < count; ++k) StepJumpSceneFrameUndrawn();
}

}  // namespace

ReplayFile JumpAndKeep(const ScriptedJump& script) {
    ForgetJumpRecording();
    ResetJump();
    speedFactor = script.speed;
    if (script.setUpperWind) wind1 = script.upperWind;
    GameState = script.worldCup ? WorldCupJump : TrainingJump;
    currentCompetitor = 0;
    worldCupFinished = false;
    PassLeftClick();
    Frames(5);
    PassLeftClick();
    // The count bounds the wait, so a jump that never gets here can't hang the program.
    for (int k = 0; k < 100000 && !(jump.posZ > -1.2f && !jump.crouchRamping); ++k) Frames(1);
    PassLeftClick();
    for (int k = 0; k < 6; ++k) {
        Frames(2);
        PassMouseMove(1);
    }
    for (int k = 0; k < 100000 && !jump.landingDone && jump.posY > jump.groundY; ++k) {
        Frames(1);
        // The height is measured from the ground under the jumper, and the click repeats on each
        // such frame until the flight ends.
        if (jump.posZ > 60 && jump.posY - jump.groundY < 1.5f) PassRightClick();
    }
    for (int k = 0; k < 100000 && !Settled(); ++k) Frames(1);
    Frames(30);
    std::string path;
    std::string error;
    ReplayFile replay;
    if (!SaveCurrentReplay(path) || !LoadReplayFile(path.c_str(), replay, error)) {
        std::fprintf(stderr, "the jump could not be kept: %s\n", error.c_str());
        std::exit(1);
    }
    return replay;
}
