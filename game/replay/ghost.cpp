// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost: in training, the best distance of this hill and speed flown again beside the
// player by a see-through figure, from the record's kept replay.
//
// The replay is run ahead of time when a jump begins, with no picture and no sound, keeping
// the state after every step. The ghost's first step goes with the player's first step, so
// both leave the gate together; before that it waits beside the player. A jump the player
// picked (downloaded from the server's board) flies in the record's place on its hill.
#include "game/core/core.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"

GhostFlight ghost;
ChosenGhost chosenGhost;

namespace {

constexpr size_t kMostSteps = 30000;  // the flight is long over by then, at any speed

}  // namespace

std::vector<JumpState> FlyRecording(const JumpRecording& recording) {
    std::vector<JumpState> steps;
    const JumpSnapshot real = CaptureJumpSnapshot();
    const float realSpeed = speedFactor;
    const int realState = GameState;
    const uint32_t realResets = jumpResets;
    SoundEngine* realSound = soundEngine;
    const bool realHeld = equipmentHeld;

    RestoreJumpSnapshot(recording.start);
    speedFactor = recording.speed;
    GameState = TrainingJump;
    soundEngine = &silentSoundEngine;
    equipmentHeld = true;

    size_t next = 0;
    for (int32_t frame = 0; frame < recording.frames && steps.size() < kMostSteps; ++frame) {
        while (next < recording.inputs.size() && recording.inputs[next].frame <= frame) {
            ApplyRecordedInput(recording.inputs[next], false);
            next += 1;
        }
        if (jumpResets != realResets) break;  // no recording of this game does that
        // The scene's jumper: the physics once the run has started, the waiting figure before.
        if (jump.runStarted) {
            StepJump();
            steps.push_back(jump);
        } else {
            StepWaitingJumper(nullptr);
        }
    }

    equipmentHeld = realHeld;
    soundEngine = realSound;
    jumpResets = realResets;
    GameState = realState;
    speedFactor = realSpeed;
    RestoreJumpSnapshot(real);
    return steps;
}

bool ChooseGhost(const ReplayFile& replay, const std::string& source, std::string& problem) {
    if (replay.recording.worldCup) {
        problem = "a World Cup jump cannot fly as the ghost";
        return false;
    }
    if (FindInstalledHill(replay.header.hill) == nullptr) {
        problem = "the hill " + replay.header.hill + " is not installed";
        return false;
    }
    chosenGhost = ChosenGhost{source, replay, false};
    return true;
}

void ForgetChosenGhostOutsideTraining() {
    if (!chosenGhost.flown) return;
    const int state = GameState;
    if (state == TrainingJump || state == TrainingMenu || state == HillSelection ||
        state == EquipmentEditor) {
        return;
    }
    chosenGhost = ChosenGhost{};
}

namespace {

void FlyGhost(const std::string& source, const JumpRecording& flown) {
    if (source == ghost.replayPath) return;
    ghost = GhostFlight{};
    ghost.replayPath = source;
    if (flown.worldCup || flown.speed != speedFactor) return;
    ghost.steps = FlyRecording(flown);
    for (int i = 0; i < 6; ++i) ghost.equipment[i] = flown.equipment[i];
}

}  // namespace

void PrepareGhost() {
    const std::string& hill = CurrentHillEntry().label;
    if (!chosenGhost.source.empty() && chosenGhost.replay.header.hill == hill &&
        chosenGhost.replay.recording.speed == speedFactor) {
        chosenGhost.flown = true;
        FlyGhost(chosenGhost.source, chosenGhost.replay.recording);
        return;
    }
    const HillRecord* record = FindRecord(records, hill, false, speedFactor);
    if (record == nullptr || record->bestDistanceReplay.empty()) {
        ghost = GhostFlight{};
        return;
    }
    if (record->bestDistanceReplay == ghost.replayPath) return;
    ReplayFile replay;
    std::string error;
    if (!LoadReplayFile(record->bestDistanceReplay.c_str(), replay, error)) {
        ghost = GhostFlight{};
        ghost.replayPath = record->bestDistanceReplay;
        return;
    }
    FlyGhost(record->bestDistanceReplay, replay.recording);
}
