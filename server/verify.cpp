// The one seam between the server and the game's simulation: a submitted replay is parsed by
// the game's own reader and flown again by the game's own jump step, frame by frame with
// the recorded messages, exactly as a replay plays in the game (the HUD's scoring before
// each step, the World Cup's two steps per frame on catalogue hills 0 and 1), with no
// picture and no sound. The jump's claims are then compared bit for bit with the flight.
#include <bit>
#include <cmath>
#include <mutex>

#include "game/assets/assets.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"
#include "server/server.h"

namespace {

constexpr size_t kMostSamples = 60;
constexpr float kTrainingBase = 228;
constexpr float kWorldCupBase = 60;
constexpr float kPathStartZ = -5;  // the picture starts a little before the take-off edge
// A finished jump steps a few thousand frames even at the slowest speed; a file that claims
// more would only hold the simulation (which is one at a time) for seconds.
constexpr int32_t kMostSteppedFrames = 100000;

std::mutex simulationLock;  // the simulation is program-wide state

void PlaySilence(const char*, bool) {}
void StopSilence(const char*) {}
void Silence() {}
SoundEngine silentEngine = {PlaySilence, StopSilence, Silence, Silence};

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool Landed() {
    return jump.posZ > currentHill.landingZ[0] && jump.groundY >= jump.posY;
}

// One scene's worth of simulation: the HUD scores a landed jump, then the jumper moves.
void SimulateScene(float base) {
    if (Landed()) jump.jumpPoints = ScoreJump(static_cast<float>(ShownDistance()), base);
    if (jump.runStarted) {
        StepJump();
    } else {
        DrawWaitingJumper();
    }
}

void SimulateFrame(const JumpRecording& recording, std::vector<FlightSample>& samples) {
    if (!recording.worldCup) {
        SimulateScene(kTrainingBase);
    } else {
        for (int hill = 0; hill < 2; ++hill) {
            LoadHill(hill);
            SimulateScene(kWorldCupBase);
        }
    }
    if (jump.runStarted && jump.posZ >= kPathStartZ) {
        samples.push_back({jump.posZ, jump.posY, jump.groundY});
    }
}

void ApplyInputsUpTo(const JumpRecording& recording, int32_t frame, size_t& next) {
    while (next < recording.inputs.size() && recording.inputs[next].frame <= frame) {
        ApplyRecordedInput(recording.inputs[next], false);
        next += 1;
    }
}

// Flies the recording from its start; false when a recorded message reset the jump.
bool Refly(const JumpRecording& recording, std::vector<FlightSample>& samples) {
    LoadHill(0);
    ComputeLandingSegmentLengths();
    RestoreJumpSnapshot(recording.start);
    speedFactor = recording.speed;
    SetEquipment(recording.equipment);
    equipmentHeld = true;
    poseOnly = true;
    soundEngine = &silentEngine;
    GameState = recording.worldCup ? WorldCupJump : TrainingJump;
    if (recording.worldCup) currentCompetitor = static_cast<float>(recording.competitor);
    const uint32_t resets = jumpResets;
    size_t next = 0;
    for (int32_t frame = 0; frame < recording.frames; ++frame) {
        ApplyInputsUpTo(recording, frame, next);
        SimulateFrame(recording, samples);
        if (jumpResets != resets) return false;
    }
    ApplyInputsUpTo(recording, recording.frames, next);
    return jumpResets == resets;
}

std::vector<FlightSample> Thinned(const std::vector<FlightSample>& samples) {
    if (samples.size() <= kMostSamples) return samples;
    std::vector<FlightSample> kept;
    for (size_t i = 0; i < kMostSamples; ++i) {
        kept.push_back(samples[i * (samples.size() - 1) / (kMostSamples - 1)]);
    }
    return kept;
}

std::string Figure(float value) {
    return FloatText(value);
}

// The first claim of the file that the flight does not bear out.
bool ClaimsHold(const ReplayHeader& header, std::string& problem) {
    const int distance = ShownDistance();
    if (header.distance != distance) {
        problem = "the replay claims " + std::to_string(header.distance) +
                  " m but the jump flies " + std::to_string(distance) + " m";
    } else if (!SameBits(header.endPosZ, jump.posZ) || header.endDistanceSum != jump.distanceSum) {
        problem = "the replay claims to end at " + Figure(header.endPosZ) +
                  " m but the jump ends at " + Figure(jump.posZ) + " m";
    } else if (!SameBits(header.points, jump.jumpPoints)) {
        problem = "the replay claims " + Figure(header.points) + " points but the jump scores " +
                  Figure(jump.jumpPoints);
    } else {
        for (int judge = 0; judge < 5; ++judge) {
            if (SameBits(header.marks[judge], judgeMarks[judge])) continue;
            problem = "the replay claims a mark of " + Figure(header.marks[judge]) +
                      " from judge " + std::to_string(judge + 1) + " but the jump earns " +
                      Figure(judgeMarks[judge]);
            break;
        }
    }
    return problem.empty();
}

bool KnownSpeed(float speed, int& tenths) {
    const float speeds[] = {0.1f, 0.5f, 1.0f};
    for (float known : speeds) {
        if (SameBits(speed, known)) {
            tenths = static_cast<int>(std::lround(known * 10));
            return true;
        }
    }
    return false;
}

}  // namespace

bool VerifySubmittedReplay(const std::string& text, VerifiedJump& verified, std::string& problem) {
    ReplayFile replay;
    std::string error;
    if (!ParseReplay(text.data(), text.size(), replay, error)) {
        problem = "not a replay of this game: " + error;
        return false;
    }
    if (replay.header.hill != kHillName) {
        problem = "the replay is of a hill this server does not have: " + replay.header.hill;
        return false;
    }
    if (!KnownSpeed(replay.recording.speed, verified.speedTenths)) {
        problem = "the replay was jumped at a game speed the game does not have";
        return false;
    }
    const JumpRecording& recording = replay.recording;
    if (recording.runStartFrame < 0 ||
        recording.frames - recording.runStartFrame > kMostSteppedFrames) {
        problem = "the replay is longer than any finished jump";
        return false;
    }
    std::lock_guard<std::mutex> hold(simulationLock);
    std::vector<FlightSample> samples;
    if (!Refly(replay.recording, samples)) {
        problem = "a recorded message ends the jump before its last frame";
        return false;
    }
    if (!JumpEndedOnGround(jump)) {
        problem = "the jump in the replay has not ended on the ground";
        return false;
    }
    if (!ClaimsHold(replay.header, problem)) return false;
    verified.hill = replay.header.hill;
    verified.mode = replay.recording.worldCup ? "worldcup" : "training";
    verified.date = replay.header.date;
    verified.distance = ShownDistance();
    verified.points = jump.jumpPoints;
    for (int judge = 0; judge < 5; ++judge) verified.marks[judge] = judgeMarks[judge];
    verified.path = Thinned(samples);
    return true;
}

std::vector<std::pair<float, float>> HillOutline(const std::string& hill) {
    std::vector<std::pair<float, float>> outline;
    if (hill != kHillName) return outline;
    const HillProfile& profile = hillCatalogue[0];
    for (int i = 1; i <= 11; ++i) outline.emplace_back(profile.inrunZ[i], profile.inrunY[i]);
    for (int i = 0; i < 12; ++i) outline.emplace_back(profile.landingZ[i], profile.landingY[i]);
    return outline;
}
