// SPDX-License-Identifier: GPL-3.0-or-later
// The one seam between the server and the game's simulation: a submitted replay is parsed by
// the game's own reader and flown again by the game's own simulation (VerifyReplay, the code
// valtrand-verify runs), with no window, picture or sound. The server adds what a shared
// board needs on top: the hill and the speeds the game has, a jump that ended on the ground,
// and a length no finished jump exceeds.
#include <bit>
#include <cmath>
#include <mutex>

#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/sim/sim.h"
#include "server/server.h"

namespace {

constexpr size_t kMostSamples = 60;
constexpr float kPathStartZ = -5;  // the picture starts a little before the take-off edge
// A finished jump steps a few thousand frames even at the slowest speed; a file that claims
// more would only hold the simulation (which is one at a time) for seconds.
constexpr int32_t kMostSteppedFrames = 100000;

std::mutex simulationLock;  // the simulation is program-wide state

bool KnownSpeed(float speed, int& tenths) {
    for (float known : {0.1f, 0.5f, 1.0f}) {
        if (std::bit_cast<uint32_t>(speed) == std::bit_cast<uint32_t>(known)) {
            tenths = static_cast<int>(std::lround(known * 10));
            return true;
        }
    }
    return false;
}

std::vector<FlightSample> Thinned(const std::vector<FlightPoint>& path) {
    std::vector<FlightSample> flight;
    for (const FlightPoint& point : path) {
        if (point.z >= kPathStartZ) flight.push_back({point.z, point.y, point.groundY});
    }
    if (flight.size() <= kMostSamples) return flight;
    std::vector<FlightSample> kept;
    for (size_t i = 0; i < kMostSamples; ++i) {
        kept.push_back(flight[i * (flight.size() - 1) / (kMostSamples - 1)]);
    }
    return kept;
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
    ReflownJump flown;
    {
        std::lock_guard<std::mutex> hold(simulationLock);
        if (!VerifyReplay(replay, flown, error)) {
            problem = "the replay's claims do not hold: " + error;
            return false;
        }
    }
    if (!JumpEndedOnGround(flown.end)) {
        problem = "the jump in the replay has not ended on the ground";
        return false;
    }
    verified.hill = replay.header.hill;
    verified.mode = recording.worldCup ? "worldcup" : "training";
    verified.date = replay.header.date;
    verified.distance = flown.distance;
    verified.points = flown.points;
    for (int judge = 0; judge < 5; ++judge) verified.marks[judge] = flown.marks[judge];
    verified.path = Thinned(flown.path);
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
