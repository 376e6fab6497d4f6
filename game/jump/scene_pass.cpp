// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the jump scene, in the order its picture is drawn: the camera's orbit, the
// crowd of the stands, the HUD's scoring of a landed jump, then the jump's step (once the run
// has started) or the waiting figure. The picture keeps what each part of the drawing reads
// at its point of the pass.
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

std::vector<JumpScenePicture> jumpScenePictures;
bool jumpScenePicturesTaken = true;
uint32_t jumpScenePasses = 0;

namespace {

// On the ground past the take-off edge: the HUD shows the marks, the distance and the points.
bool JumperHasLanded() {
    return jump.posZ > currentHill.landingZ[0] && jump.groundY >= jump.posY;
}

// The landing is scored afresh in every pass, so the points follow any re-roll of the marks.
void ScoreLanding(JumpSceneVariant variant, JumpScenePicture& picture) {
    picture.landed = JumperHasLanded();
    if (!picture.landed) return;
    picture.shownDistance = ShownDistance();
    const HillEntry& hill = CurrentHillEntry();
    if (!hill.builtIn) {
        // Measured where the skis first met the snow; the slide down the outrun adds nothing.
        if (touchdownZ < 0) touchdownZ = jump.posZ;
        picture.measuredHill = true;
        picture.measuredDistance = JumpDistance();
        picture.shownDistance = static_cast<int>(picture.measuredDistance);
        jump.jumpPoints = ScoreHillJump(hill, picture.measuredDistance);
        picture.points = jump.jumpPoints;
        return;
    }
    const float base =
        variant == JumpSceneVariant::WorldCup ? kWorldCupPointsBase : kTrainingPointsBase;
    jump.jumpPoints = ScoreJump(static_cast<float>(picture.shownDistance), base);
    picture.points = jump.jumpPoints;
}

void TakeSceneState(JumpSceneVariant variant, int competitor, JumpScenePicture& picture) {
    picture.variant = variant;
    picture.competitor = competitor;
    picture.scene = jump;
    picture.placement = CurrentHillEntry().placement;
    for (int i = 0; i < 5; ++i) picture.judgeMarks[i] = judgeMarks[i];
    picture.wind[0] = wind1;
    picture.wind[1] = wind2;
    picture.wind[2] = wind3;
    picture.windClicks = windClicks;
    picture.gameState = GameState;
    picture.cameraView = SelectedCameraView();
    picture.hints = gameOptions.hints;
    picture.ending = EndingOf(jump, jumpOutcome);
    picture.previousEnding = previousJumpEnding;
    picture.settled = ResultSettled(jump);
    if (picture.settled) {
        picture.settledDistance = ResultDistance();
        picture.settledPoints = ResultPoints(variant == JumpSceneVariant::WorldCup);
    }
    picture.endingClickWaits = gameOptions.settledResults && ResultStillRolling(jump);
    picture.tookOff = jumpOutcome.tookOff;
    picture.takeoffKmh = jumpOutcome.takeoffSpeed * 3.6f;
    picture.sessionCount = trainingResultCount;
    for (int k = 0; k < trainingResultCount; ++k) picture.session[k] = trainingResults[k];
}

}  // namespace

JumpScenePicture& StepJumpScene(JumpSceneVariant variant, int competitor, bool unseen) {
    // Without pictures one scratch picture holds the pass's figures for the World Cup.
    static JumpScenePicture scratch;
    const bool taken = jumpScenePicturesTaken;
    JumpScenePicture& picture = taken ? jumpScenePictures.emplace_back() : scratch;
    jumpScenePasses += 1;
    picture.unseen = unseen;
    picture.variant = variant;
    picture.competitor = competitor;
    AdvanceCameraOrbit();
    picture.crowd = crowd;
    // The stands, and with them the crowd, are there at the highest detail only.
    if (detailLevel == 3.0f) StepCrowdOfStands(crowd);
    ScoreLanding(variant, picture);
    if (taken) TakeSceneState(variant, competitor, picture);
    picture.stepped = jump.runStarted;
    if (jump.runStarted) {
        StepJump(taken ? &picture.jumper : nullptr);
    } else {
        StepWaitingJumper(taken ? &picture.waiting : nullptr);
    }
    return picture;
}

JumpScenePicture ScoredJumpScenePicture(JumpSceneVariant variant, int competitor) {
    JumpScenePicture picture;
    picture.crowd = crowd;
    ScoreLanding(variant, picture);
    TakeSceneState(variant, competitor, picture);
    picture.waiting.placement = picture.waiting.pose = jump;
    picture.stepped = jump.runStarted;
    return picture;
}
