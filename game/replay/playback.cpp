// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a recording again: the real game's state is put aside, the recorded start put in,
// and each frame feeds the recorded messages of that frame to the controls before the scene
// is drawn exactly as it was. At the end the real state comes back whatever happened.
#include <bit>
#include <cstring>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"

namespace {

// An instant replay plays only the one-shot sounds of the jump: the loops that were running
// go on untouched and none is started twice, so the sound is as it was when the replay ends.
void OneShotOnly(const char* file, bool looped) {
    SoundEngine* real = replaySession.realSound;
    if (!looped && real != nullptr) real->play(file, false);
}
void IgnoreStop(const char*) {}
void IgnoreAll() {}
SoundEngine oneShotEngine = {OneShotOnly, IgnoreStop, IgnoreAll, IgnoreAll, nullptr};

bool Running() {
    return replaySession.kind != ReplaySession::Kind::None;
}

CompetitorRecord* RecordOf(int competitor) {
    return competitor >= 0 && competitor < kRosterSize ? &roster[competitor] : nullptr;
}

void PutRealAside(ReplaySession& session) {
    session.real = CaptureJumpSnapshot();
    session.realSpeed = speedFactor;
    GetEquipment(session.realEquipment);
    session.realGameState = GameState;
    session.realCompetitor = currentCompetitor;
    session.realCupFinished = worldCupFinished;
    if (const CompetitorRecord* record = RecordOf(session.played.competitor)) {
        session.realRecord = *record;
    }
    session.realResets = jumpResets;
    session.realCrowd = crowd;
    session.realPlan = computerPlan;
    session.realHill = currentHill;
    session.realSound = soundEngine;
}

void BringRealBack(const ReplaySession& session) {
    RestoreJumpSnapshot(session.real);
    speedFactor = session.realSpeed;
    SetEquipment(session.realEquipment);
    equipmentHeld = false;
    currentCompetitor = session.realCompetitor;
    worldCupFinished = session.realCupFinished;
    if (CompetitorRecord* record = RecordOf(session.played.competitor)) {
        *record = session.realRecord;
    }
    jumpResets = session.realResets;
    crowd = session.realCrowd;
    computerPlan = session.realPlan;
    currentHill = session.realHill;
    soundEngine = session.realSound;
}

void SelectView(int view) {
    if (view < 1 || view > 8 || cameraView[view]) return;
    for (bool& flag : cameraView) flag = false;
    cameraView[view] = true;
}

// The recorded messages that came before the given pass of the frame (the later ones of
// earlier frames included).
void ApplyInputsBeforePass(int32_t frame, int pass) {
    const std::vector<JumpInput>& inputs = replaySession.played.inputs;
    while (replaySession.nextInput < inputs.size()) {
        const JumpInput& input = inputs[replaySession.nextInput];
        if (input.frame > frame || (input.frame == frame && input.pass > pass)) break;
        ApplyRecordedInput(input, !replaySession.viewerChoseView);
        replaySession.nextInput += 1;
    }
}

// The frame's passes exactly as the recorded mode makes them, each after the messages that
// came before it: the World Cup steps twice per frame, both pictures shown in turn, and its
// computer jumper acts before each.
void StepRecordedFrame(const JumpRecording& recording, int32_t frame) {
    if (!recording.worldCup) {
        ApplyInputsBeforePass(frame, 0);
        StepJumpScene(JumpSceneVariant::Training, 0, false);
        return;
    }
    for (int hill = 0; hill < 2; ++hill) {
        LoadHill(hill);
        ApplyInputsBeforePass(frame, hill);
        StepCupJumpScene(recording.competitor, false);
    }
}

// Messages that came after the last frame, before the replay was asked for.
void ApplyInputsAfterTheEnd(int32_t frames) {
    ApplyInputsBeforePass(frames, 2);
}

// Once the result has stood this long (frames), the rest of the recording is not watched.
constexpr int kSettledHoldFrames = 90;

// The recording's frames from the next one up to (not including) its last, stepped with no
// picture and no sound: the idle time after a settled jump plays in an instant, and the end
// is still the recording's own, checked as ever.
void SkipToLastFrame(ReplaySession& session) {
    SoundEngine* sound = soundEngine;
    soundEngine = &silentSoundEngine;
    const uint32_t resets = jumpResets;
    while (session.frame + 1 < session.played.frames && jumpResets == resets) {
        StepRecordedFrame(session.played, session.frame);
        jumpScenePictures.clear();
        session.frame += 1;
    }
    soundEngine = sound;
}

// Counts the frames the result has stood; true once the idle tail may be skipped.
bool IdleTailReached(ReplaySession& session) {
    session.settledFrames = ResultSettled(jump) ? session.settledFrames + 1 : 0;
    return session.skipsIdleTail && session.settledFrames > kSettledHoldFrames;
}

bool SameFloatBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A saved replay is checked against the figures its file says the jump ended with.
// The points are those the records take, scored from the marks the jump ended with (the
// HUD's may be a frame behind).
bool EndsAsFileSays(const ReplayHeader& header, std::string& difference) {
    const float points = PointsOf(CaptureJumpSnapshot(), replaySession.played.worldCup);
    if (!SameFloatBits(jump.posZ, header.endPosZ)) difference = "posZ";
    if (jump.distanceSum != header.endDistanceSum) difference = "distanceSum";
    if (!SameFloatBits(points, header.points)) difference = "jumpPoints";
    for (int i = 0; i < 5; ++i) {
        if (!SameFloatBits(judgeMarks[i], header.marks[i])) difference = "judgeMarks";
    }
    return difference.empty();
}

void CheckEnd() {
    lastReplayEnd = CaptureJumpSnapshot();
    lastReplayDifference.clear();
    if (replaySession.kind == ReplaySession::Kind::Instant) {
        lastReplayExact =
            SameJumpSnapshot(CaptureJumpSnapshot(), replaySession.real, &lastReplayDifference);
    } else {
        lastReplayExact = EndsAsFileSays(replaySession.header, lastReplayDifference);
    }
}

}  // namespace

bool replayVerdictPending = false;
JumpSnapshot lastReplayEnd;

bool ReplayRunning() {
    return Running();
}

bool SavedReplayRunning() {
    return replaySession.kind == ReplaySession::Kind::Saved;
}

void ApplyRecordedInput(const JumpInput& input, bool views) {
    switch (input.kind) {
        case JumpInputKind::LeftClick:
            OnJumpLeftClick();
            break;
        case JumpInputKind::RightClick:
            OnJumpRightClick();
            break;
        case JumpInputKind::MouseDown:
            OnJumpMouseMove(1);
            break;
        case JumpInputKind::MouseUp:
            OnJumpMouseMove(-1);
            break;
        case JumpInputKind::View:
            if (views) SelectView(input.view);
            break;
        case JumpInputKind::ComputerPlan:
            PlanComputerJump(static_cast<int>(currentCompetitor));
            break;
    }
}

void BeginPlayback() {
    const JumpRecording& played = replaySession.played;
    RestoreJumpSnapshot(played.start);
    speedFactor = played.speed;
    SetEquipment(played.equipment);
    equipmentHeld = true;
    if (played.worldCup) currentCompetitor = static_cast<float>(played.competitor);
    if (replaySession.kind == ReplaySession::Kind::Instant) soundEngine = &oneShotEngine;
    replaySession.frame = 0;
    replaySession.nextInput = 0;
    replaySession.finished = false;
    replaySession.settledFrames = 0;
    replaySession.framesShown = 0;
}

bool StartInstantReplay() {
    if (Running() || !JumpCanBeReplayed()) return false;
    replaySession = ReplaySession{};
    replaySession.kind = ReplaySession::Kind::Instant;
    replaySession.played = liveRecording;
    PutRealAside(replaySession);
    BeginPlayback();
    return true;
}

void StartSavedReplay(const ReplayFile& replay, int returnState) {
    if (Running()) EndReplay(false);
    replaySession = ReplaySession{};
    replaySession.kind = ReplaySession::Kind::Saved;
    replaySession.returnState = returnState;
    replaySession.played = replay.recording;
    replaySession.header = replay.header;
    if (replay.recording.worldCup) ReadRosterForWorldCup();  // the names the HUD shows
    PutRealAside(replaySession);
    replaySession.realHillEntry = currentHillEntry;
    for (size_t i = 0; i < installedHills.size(); ++i) {
        if (installedHills[i].label != replay.header.hill) continue;
        currentHillEntry = static_cast<int>(i);
        currentHill = installedHills[i].profile;
    }
    GameState = replay.recording.worldCup ? WorldCupJump : TrainingJump;
    BeginPlayback();
}

// showVerdict: a kept replay that played to its end says so when it ended elsewhere.
void EndReplay(bool showVerdict) {
    if (!Running()) return;
    const bool saved = replaySession.kind == ReplaySession::Kind::Saved;
    BringRealBack(replaySession);
    if (saved) currentHillEntry = replaySession.realHillEntry;  // the real hill came back with it
    replaySession.kind = ReplaySession::Kind::None;
    if (!saved) return;
    // A kept replay ends where it was started from.
    StopAllSounds();
    GameState = replaySession.returnState;
    replayVerdictPending = showVerdict && !lastReplayExact;
}

void StepReplayFrame() {
    ReplaySession& session = replaySession;
    // A kept replay shows its last frame; the hill selection comes in the frame after.
    if (session.finished) {
        EndReplay(true);
        return;
    }
    const uint32_t resets = jumpResets;
    if (IdleTailReached(session)) SkipToLastFrame(session);
    StepRecordedFrame(session.played, session.frame);
    CompleteRecordedPictures();
    session.frame += 1;
    session.framesShown += 1;
    if (session.frame >= session.played.frames) ApplyInputsAfterTheEnd(session.played.frames);
    if (jumpResets != resets) {
        // A recorded message ended the jump: no recording of this game does that.
        lastReplayEnd = CaptureJumpSnapshot();
        lastReplayExact = false;
        lastReplayDifference = "a recorded message reset the jump";
    } else if (session.frame < session.played.frames) {
        return;
    } else {
        CheckEnd();
    }
    if (session.kind == ReplaySession::Kind::Saved) {
        session.finished = true;
    } else {
        EndReplay(false);
    }
}

bool EndReplayByPlayer() {
    if (!Running()) return false;
    EndReplay(false);
    return true;
}

bool EndReplayForAbort() {
    if (!Running()) return false;
    const bool saved = SavedReplayRunning();
    EndReplay(false);
    return saved;
}
