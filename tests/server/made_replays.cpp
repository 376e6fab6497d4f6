// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/server/made_replays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"

namespace {

ReplayFile Parsed(const std::string& text) {
    ReplayFile replay;
    std::string error;
    EXPECT_TRUE(ParseReplay(text.data(), text.size(), replay, error)) << error;
    return replay;
}

}  // namespace

MadeJump MakeJump(bool worldCup, float speed, float wind, bool telemark) {
    OpenTestWindow();
    ResetGameForTest();
    speedFactor = speed;
    wind1 = wind;  // before the scene's first frame, which the recording starts from
    wind2 = 0;
    wind3 = 0;
    if (worldCup) {
        EnterWorldCup();
    } else {
        EnterTraining();
    }
    FlyAndLand(telemark);
    std::string path;
    MadeJump made;
    if (!SaveCurrentReplay(path)) {
        ADD_FAILURE() << "the replay was not kept";
        return made;
    }
    made.text = ReadWholeFile(path);
    const ReplayFile replay = Parsed(made.text);
    made.distance = replay.header.distance;
    made.points = replay.header.points;
    std::remove(path.c_str());
    return made;
}

const std::vector<MadeJump>& TrainingJumps() {
    static std::vector<MadeJump> jumps;
    if (!jumps.empty()) return jumps;
    for (float wind : {20.0f, 0.0f, -15.0f}) jumps.push_back(MakeJump(false, 0.5f, wind, true));
    std::sort(jumps.begin(), jumps.end(),
              [](const MadeJump& a, const MadeJump& b) { return a.distance > b.distance; });
    return jumps;
}

std::string EditedReplay(const std::string& text, int addMetres) {
    ReplayFile replay = Parsed(text);
    replay.header.distance += addMetres;
    return FormatReplay(replay);
}

std::string ReplayOfOtherHill(const std::string& text) {
    ReplayFile replay = Parsed(text);
    replay.header.hill = "OTHER K 90";
    return FormatReplay(replay);
}

std::string ReplayAtSpeed(const std::string& text, float speed) {
    ReplayFile replay = Parsed(text);
    replay.recording.speed = speed;
    return FormatReplay(replay);
}
