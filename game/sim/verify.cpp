// SPDX-License-Identifier: GPL-3.0-or-later
// A kept replay flown again with no window, picture or sound, and its end held against what
// its file says. The flight is the game's own: the replay starts as `game --replay` starts
// it and every frame runs the recorder's frame step, only with nobody watching.
#include <bit>
#include <cstdio>

#include "game/core/core.h"
#include "game/sim/sim.h"

namespace {

// Far beyond any recording the reader accepts, so the loop ends whatever happens.
constexpr int32_t kMostFrames = 1 << 22;

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::string Number(float value) {
    return FloatText(value);
}

// The figures a kept replay's header claims, in the order a reader of the file meets them;
// the first that the flight does not reach is the problem.
bool EndsAsClaimed(const ReplayHeader& header, const ReflownJump& flown, std::string& problem) {
    if (header.distance != flown.distance) {
        problem = "distance: the file says " + std::to_string(header.distance) + " m, the flight " +
                  std::to_string(flown.distance) + " m";
        return false;
    }
    if (!SameBits(header.points, flown.points)) {
        problem = "points: the file says " + Number(header.points) + ", the flight " +
                  Number(flown.points);
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        if (!SameBits(header.marks[i], flown.marks[i])) {
            problem = "mark " + std::to_string(i + 1) + ": the file says " +
                      Number(header.marks[i]) + ", the flight " + Number(flown.marks[i]);
            return false;
        }
    }
    if (!SameBits(header.endPosZ, flown.end.posZ)) {
        problem = "end position: the file says " + Number(header.endPosZ) + ", the flight " +
                  Number(flown.end.posZ);
        return false;
    }
    if (header.endDistanceSum != flown.end.distanceSum) {
        problem = "distance sum: the file says " + std::to_string(header.endDistanceSum) +
                  ", the flight " + std::to_string(flown.end.distanceSum);
        return false;
    }
    return true;
}

}  // namespace

bool VerifyReplay(const ReplayFile& replay, ReflownJump& flown, std::string& problem) {
    flown = ReflownJump{};
    problem.clear();
    SoundEngine* realSound = soundEngine;
    const bool realTaken = jumpScenePicturesTaken;
    const int realState = GameState;
    const bool realVerdict = replayVerdictPending;
    soundEngine = &silentSoundEngine;
    jumpScenePicturesTaken = false;

    StartSavedReplay(replay);
    replaySession.skipsIdleTail = false;  // the whole flight, to its last frame
    lastReplayEnd = JumpSnapshot{};
    for (int32_t frame = 0; ReplayRunning() && frame < kMostFrames; ++frame) {
        RunRecordedFrame(nullptr);
        if (ReplayRunning() && jump.runStarted) {
            flown.path.push_back({jump.posZ, jump.posY, jump.groundY});
        }
    }
    if (ReplayRunning()) EndReplay(false);
    const bool exact = lastReplayExact;
    const std::string difference = lastReplayDifference;

    replayVerdictPending = realVerdict;
    GameState = realState;
    jumpScenePicturesTaken = realTaken;
    soundEngine = realSound;

    flown.end = lastReplayEnd.jump;
    for (int i = 0; i < 5; ++i) flown.marks[i] = lastReplayEnd.judgeMarks[i];
    flown.distance = DistanceOf(flown.end);
    flown.points = PointsOf(lastReplayEnd, replay.recording.worldCup);
    flown.frames = replay.recording.frames;
    if (!EndsAsClaimed(replay.header, flown, problem)) return false;
    if (!exact) {
        problem = difference;
        return false;
    }
    return true;
}

bool VerifyReplayText(const char* text, size_t size, ReplayFile& replay, ReflownJump& flown,
                      std::string& problem) {
    replay = ReplayFile{};
    flown = ReflownJump{};
    if (!ParseReplay(text, size, replay, problem)) return false;
    return VerifyReplay(replay, flown, problem);
}
