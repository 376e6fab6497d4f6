// SPDX-License-Identifier: GPL-3.0-or-later
// The frame step of the jump scenes: the frame dispatch's state changes for them, with the
// drawing left to the shell.
#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/sim/sim.h"

void StopInrunSoundPastTheEdge() {
    if (jump.posZ > currentHill.inrunZ[11]) StopSound("najazd.wav");
}

void StepTrainingSceneFrame() {
    RunRecordedFrame([] { StepJumpScene(JumpSceneVariant::Training, 0, false); });
}

void StepWorldCupSceneFrame() {
    RunRecordedFrame(StepWorldCupFrame);
}

bool StepJumpSceneFrameUndrawn() {
    if (GameState != WorldCupJump && GameState != TrainingJump) return false;
    StopInrunSoundPastTheEdge();
    if (GameState == WorldCupJump) {
        StepWorldCupSceneFrame();
    } else {
        StepTrainingSceneFrame();
    }
    return true;
}

JumpScenePicture ScoredStillPicture(JumpSceneVariant variant, int competitor) {
    JumpScenePicture picture = ScoredJumpScenePicture(variant, competitor);
    if (variant == JumpSceneVariant::WorldCup) CompleteCupPicture(picture);
    CompleteRecordedPicture(picture);
    return picture;
}
