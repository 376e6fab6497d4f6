// SPDX-License-Identifier: GPL-3.0-or-later
// What the recorder adds to the pictures of a frame once its passes have run, before the
// records take the frame's landing: the records line and the save note the HUD shows, and in
// training the ghost beside the player.
#include "game/core/core.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"

namespace {

void AddRecordsLine(JumpScenePicture& picture) {
    picture.replaying = ReplayRunning();
    const bool worldCup = picture.variant == JumpSceneVariant::WorldCup;
    if (const HillRecord* record = FindRecord(records, CurrentHillEntry().label, worldCup, speedFactor)) {
        picture.recordKnown = true;
        picture.recordDistance = record->bestDistance;
    }
    picture.recordsShown = gameOptions.records;
    picture.newRecord = recordKeeping.newRecord;
    picture.noteFrames = recordKeeping.noteFrames;
    picture.noteSaved = recordKeeping.noteSaved;
    picture.noteError = recordKeeping.noteError;
    picture.savedPath = recordKeeping.savedPath;
}

// The best jump of this hill and speed, see-through, beside the player: its state at the
// player's step, or waiting at the top until the player's run starts. Nothing when
// switched off or when there is no such replay.
void AddGhost(JumpScenePicture& picture) {
    if (!gameOptions.ghost || GameState != TrainingJump || ReplayRunning()) return;
    if (ghost.steps.empty() || !LiveJumpIsRecorded()) return;
    picture.ghostShown = true;
    for (int i = 0; i < 6; ++i) picture.ghostEquipment[i] = ghost.equipment[i];
    const JumpRecording& live = liveRecording;
    if (live.runStartFrame < 0) {
        picture.ghostWaiting = true;
        picture.ghost = JumpState{};
        return;
    }
    size_t step = static_cast<size_t>(live.frames - live.runStartFrame);
    if (step >= ghost.steps.size()) step = ghost.steps.size() - 1;
    picture.ghost = ghost.steps[step];
}

}  // namespace

void CompleteRecordedPicture(JumpScenePicture& picture) {
    AddRecordsLine(picture);
    if (picture.variant == JumpSceneVariant::Training) AddGhost(picture);
}

void CompleteRecordedPictures() {
    for (JumpScenePicture& picture : jumpScenePictures) CompleteRecordedPicture(picture);
}
