// SPDX-License-Identifier: GPL-3.0-or-later
// The recording of the jump in progress, and the replays that play a recording again in the
// jump scene: instant ones (R, in the scene of the jump) and saved ones (from a file).
//
// A recording begins lazily, at the first frame or message of a jump scene after a reset,
// so it starts from whatever the menus left (the hill selection clears windStarted, the
// World Cup picks the competitor). It ends when ResetJump runs, which the recorder sees as
// a change of jumpResets. The message that caused the reset is not kept: the jump ends in
// the state just before it.
#include <cstring>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"

bool lastReplayExact = true;
std::string lastReplayDifference;

JumpRecording liveRecording;
bool recordingActive = false;
RecordKeeping recordKeeping;
ReplaySession replaySession;

namespace {

bool recordingExists = false;
uint32_t recordingResets = 0;
// While a live frame runs, the scene passes it has taken so far are counted from here.
bool insideLiveFrame = false;
uint32_t passesBeforeFrame = 0;

bool InJumpScene() {
    return GameState == TrainingJump || GameState == WorldCupJump;
}

bool RecordedJumpHasEnded() {
    return jumpResets != recordingResets;
}

void ReadEquipmentInto(int (&equipment)[6]) {
    ReadEquipment();
    GetEquipment(equipment);
}

void BeginRecording() {
    liveRecording = JumpRecording{};
    liveRecording.start = CaptureJumpSnapshot();
    liveRecording.worldCup = GameState == WorldCupJump;
    liveRecording.competitor = liveRecording.worldCup ? static_cast<int>(currentCompetitor) : 0;
    liveRecording.speed = speedFactor;
    ReadEquipmentInto(liveRecording.equipment);
    recordingExists = true;
    recordingActive = true;
    recordingResets = jumpResets;
    recordKeeping = RecordKeeping{};
    recordKeeping.computerJump = liveRecording.worldCup && ComputerJumpsFor(jump);
    if (!liveRecording.worldCup) PrepareGhost();
}

// True when the scene's jump is being recorded, beginning a recording if none runs.
bool EnsureRecording() {
    if (!InJumpScene()) return false;
    if (recordingActive && !RecordedJumpHasEnded()) return true;
    BeginRecording();
    return true;
}

void Note(bool recorded, JumpInputKind kind, int view) {
    if (!recorded) return;
    if (RecordedJumpHasEnded()) {
        recordingActive = false;
        return;
    }
    const int pass = insideLiveFrame ? static_cast<int>(jumpScenePasses - passesBeforeFrame) : 0;
    liveRecording.inputs.push_back({liveRecording.frames, kind, view, pass});
}

}  // namespace

const JumpRecording* CurrentRecording() {
    return recordingExists ? &liveRecording : nullptr;
}

void ForgetJumpRecording() {
    if (ReplayRunning()) EndReplay(false);
    liveRecording = JumpRecording{};
    recordingExists = false;
    recordingActive = false;
    recordKeeping = RecordKeeping{};
}

bool LiveJumpIsRecorded() {
    return recordingActive && !RecordedJumpHasEnded() && InJumpScene();
}

void RunRecordedFrame(void (*liveFrame)()) {
    jumpScenePictures.clear();
    if (recordKeeping.noteFrames > 0) recordKeeping.noteFrames -= 1;
    if (ReplayRunning()) {
        StepReplayFrame();
        return;
    }
    // The computer plans his jump as the frame begins: before the recording's start when it
    // begins now, a message of the recording when it began with a click.
    const bool planned = GameState == WorldCupJump && PlanComputerJumpIfDue();
    const bool began = !LiveJumpIsRecorded();
    const bool recorded = EnsureRecording();
    if (planned && !began) Note(recorded, JumpInputKind::ComputerPlan, 0);
    // The start click came before this frame, so this frame takes the first step.
    if (recorded && jump.runStarted && liveRecording.runStartFrame < 0) {
        liveRecording.runStartFrame = liveRecording.frames;
    }
    insideLiveFrame = true;
    passesBeforeFrame = jumpScenePasses;
    liveFrame();
    insideLiveFrame = false;
    CompleteRecordedPictures();
    if (!recorded) return;
    if (RecordedJumpHasEnded()) {
        recordingActive = false;
        return;
    }
    liveRecording.frames += 1;
    KeepRecords();
}

void PassLeftClick() {
    if (ReplayRunning()) return;  // the recording drives the jump
    const bool recorded = EnsureRecording();
    OnJumpLeftClick();
    Note(recorded, JumpInputKind::LeftClick, 0);
}

void PassRightClick() {
    if (ReplayRunning()) return;
    const bool recorded = EnsureRecording();
    OnJumpRightClick();
    Note(recorded, JumpInputKind::RightClick, 0);
}

// Only moves that turn the jumper change anything, and only by their direction.
void PassMouseMove(int dy) {
    if (ReplayRunning()) return;
    const bool turns = dy != 0 && MouseMoveTurnsJumper();
    const bool recorded = turns && EnsureRecording();
    OnJumpMouseMove(dy);
    Note(recorded, dy > 0 ? JumpInputKind::MouseDown : JumpInputKind::MouseUp, 0);
}

void NoteViewKey(int view) {
    if (ReplayRunning()) {
        // From now on the watcher's choice holds over the recorded one.
        replaySession.viewerChoseView = true;
        return;
    }
    Note(EnsureRecording(), JumpInputKind::View, view);
}

bool JumpEndedOnGround(const JumpState& state) {
    const bool ended = state.twoFootLanding || state.telemarkLanding || state.fallen;
    return ended && state.posY <= state.groundY;
}

bool JumpCanBeReplayed() {
    return LiveJumpIsRecorded() && liveRecording.frames > 0 && JumpEndedOnGround(jump);
}

void HandleReplayKey(char upper) {
    switch (upper) {
        case 'R':
            if (ReplayRunning()) {
                BeginPlayback();  // from the top again
            } else if (JumpCanBeReplayed()) {
                StartInstantReplay();
            }
            break;
        case 'S':
            if (SavedReplayRunning()) break;  // it is a file already
            if (JumpCanBeReplayed() || ReplayRunning()) {
                std::string path;
                const bool saved = SaveCurrentReplay(path);
                ShowSaveNote(saved, atomicWriteError);
            }
            break;
        case 'G':
            gameOptions.ghost = !gameOptions.ghost;
            // The switch holds for this run either way; the player hears when it will not last.
            if (!WriteGameOptions(gameOptions)) ShowSaveNote(false, atomicWriteError);
            break;
        default:
            break;
    }
}
