// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost: in training, the best distance of this hill and speed flown again beside the
// player by a see-through figure, from the record's kept replay.
//
// The replay is run ahead of time when a jump begins, with the figure and the sounds off,
// keeping the state after every step. The ghost's first step goes with the player's first
// step, so both leave the gate together; before that it waits beside the player.
#include <GL/gl.h>

#include "game/assets/assets.h"
#include "game/assets/game_options.h"
#include "game/core/core.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"

GhostFlight ghost;

namespace {

constexpr float kGhostBeside = 0.9f;  // metres to the side, still on the 3 m in-run track
constexpr float kGhostAlpha = 0.5f;
constexpr float kFlightLift = 0.15f;  // as the jumper past the edge
constexpr size_t kMostSteps = 30000;  // the flight is long over by then, at any speed

void PlaySilence(const char*, bool) {}
void StopSilence(const char*) {}
void Silence() {}
SoundEngine silentEngine = {PlaySilence, StopSilence, Silence, Silence};

// The jumper as DrawSimulatedJumper places it after a step, moved to the side.
void PlaceFlyingFigure(const JumpState& state) {
    const bool pastEdge = state.posZ > currentHill.inrunZ[11];
    const float x = pastEdge ? 0 : state.posX;
    const float y = pastEdge ? state.posY + kFlightLift : state.posY;
    if (state.posY >= state.groundY && state.fallen && state.fallRamping) {
        glTranslatef(0, state.fallSink, 0);
    }
    glTranslatef(x + kGhostBeside, y + 0.2f + state.inrunRaise + state.flightRaise, state.posZ);
    glRotatef(state.bodyAngle, 1, 0, 0);
    glRotatef(state.landingBodyPitch, 1, 0, 0);
    glScalef(0.02f, 0.02f, 0.02f);
}

void PlaceWaitingFigure() {
    glTranslatef(kGhostBeside, currentHill.inrunY[0] + 0.2f, currentHill.inrunZ[1]);
    glScalef(0.02f, 0.02f, 0.02f);
}

void DrawFigureAs(const JumpState& state, bool waiting) {
    const JumpState real = jump;
    int equipment[6];
    GetEquipment(equipment);
    jump = state;
    SetEquipment(ghost.equipment);
    glPushMatrix();
    if (waiting) {
        PlaceWaitingFigure();
    } else {
        PlaceFlyingFigure(state);
    }
    DrawSeeThroughFigure(kGhostAlpha);
    glPopMatrix();
    jump = real;
    SetEquipment(equipment);
}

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
    soundEngine = &silentEngine;
    poseOnly = true;
    equipmentHeld = true;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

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
            DrawWaitingJumper();
        }
    }

    glPopMatrix();
    glPopAttrib();
    poseOnly = false;
    equipmentHeld = realHeld;
    soundEngine = realSound;
    jumpResets = realResets;
    GameState = realState;
    speedFactor = realSpeed;
    RestoreJumpSnapshot(real);
    return steps;
}

void PrepareGhost() {
    const HillRecord* record = FindRecord(records, kHillName, false, speedFactor);
    if (record == nullptr || record->bestDistanceReplay.empty()) {
        ghost = GhostFlight{};
        return;
    }
    if (record->bestDistanceReplay == ghost.replayPath) return;
    ghost = GhostFlight{};
    ghost.replayPath = record->bestDistanceReplay;
    ReplayFile replay;
    std::string error;
    if (!LoadReplayFile(record->bestDistanceReplay.c_str(), replay, error)) return;
    const JumpRecording& flown = replay.recording;
    if (flown.worldCup || flown.speed != speedFactor) return;
    ghost.steps = FlyRecording(flown);
    for (int i = 0; i < 6; ++i) ghost.equipment[i] = flown.equipment[i];
}

void DrawGhost() {
    if (!gameOptions.ghost || GameState != TrainingJump || ReplayRunning()) return;
    if (ghost.steps.empty() || !LiveJumpIsRecorded()) return;
    const JumpRecording& live = liveRecording;
    if (live.runStartFrame < 0) {
        DrawFigureAs(JumpState{}, true);
        return;
    }
    size_t step = static_cast<size_t>(live.frames - live.runStartFrame);
    if (step >= ghost.steps.size()) step = ghost.steps.size() - 1;
    DrawFigureAs(ghost.steps[step], false);
}
