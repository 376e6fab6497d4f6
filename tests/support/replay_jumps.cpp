// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/replay_jumps.h"

#include <gtest/gtest.h>

#include <charconv>

#include "game/shell/shell.h"
#include "tools/harness/input.h"

namespace {

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

bool EndedOnGround() {
    return JumpEndedOnGround(jump);
}

std::string Text(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

void EnterTraining() {
    ClickAt(10, 10);
    ClickAt(700, 400);  // Training
    ClickAt(700, 250);  // Hills
    ClickAt(500, 110);  // "AUSTRIA K 190", which also starts the wind
    ASSERT_EQ(GameState, TrainingJump);
}

void EnterWorldCup() {
    ClickAt(10, 10);
    ClickAt(700, 250);
    ClickAt(700, 250);
    ASSERT_EQ(GameState, WorldCupJump);
}

bool RunFramesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

void FlyAndLand(bool telemark) {
    for (int click = 0; click < 3 && !jump.runStarted; ++click) SendLeftClick();
    ASSERT_TRUE(jump.runStarted);
    // The World Cup takes two steps a frame: stop early enough for the take-off window.
    ASSERT_TRUE(RunFramesUntil([] { return jump.posZ > -1.5f; }));
    SendLeftClick();
    ASSERT_TRUE(jump.inFlight);
    ASSERT_TRUE(RunFramesUntil([] { return !jump.takeoffRamping; }));
    SendChar('6');  // a view key in flight is part of the jump
    for (int move = 1; move <= 4; ++move) {
        SendMouseMove(300, 300 + 10 * move);  // down the screen: the body angle grows
        RunFrame();
    }
    SendMouseMove(300, 280);
    // At a low speed the unscaled sinks bring the jumper down sooner: land while aloft.
    ASSERT_TRUE(RunFramesUntil([] { return jump.posZ > 50 || jump.posY < jump.groundY + 3; }));
    if (telemark) {
        SendRightClick();
    } else {
        SendLeftClick();
    }
    ASSERT_TRUE(jump.landingDone);
    ASSERT_TRUE(RunFramesUntil(EndedOnGround));
    ASSERT_TRUE(RunFramesUntil(
        [] { return !jump.twoFootRamping && !jump.telemarkRamping && !jump.fallRamping; }));
    RunFrames(3);
}

std::string DescribeSnapshot(const JumpSnapshot& snapshot) {
    std::string text;
    for (int i = 0; i < kJumpStateFieldCount; ++i) {
        const JumpStateField& field = kJumpStateFields[i];
        text += field.name;
        text += ' ';
        if (field.real) text += Text(snapshot.jump.*field.real);
        if (field.flag) text += snapshot.jump.*field.flag ? "1" : "0";
        if (field.whole) text += std::to_string(snapshot.jump.*field.whole);
        text += '\n';
    }
    for (int i = 0; i < 3; ++i) {
        text += "wind " + Text(snapshot.wind[i]) + " step " + std::to_string(snapshot.windStep[i]) +
                "\n";
    }
    text += "windEffect " + Text(snapshot.windEffect) + "\n";
    text += "windClicks " + std::to_string(snapshot.windClicks) + "\n";
    for (float mark : snapshot.judgeMarks) text += "mark " + Text(mark) + "\n";
    text += "random " + std::to_string(snapshot.randomState) + "\n";
    return text;
}
