// SPDX-License-Identifier: GPL-3.0-or-later
// The hill selection's list of every installed hill: a click on a hill below the built-in one
// trains on it from its own start, the built-in hill's name still trains on the built-in hill,
// and a replay of a hill that is not installed is refused by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/sim/sim.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
    RunFrame();
}

class HillListTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
        ClickAt(10, 10);
        ClickAt(700, 400);  // Training
        ClickAt(700, 250);  // Hills
        ASSERT_EQ(HillSelection, GameState);
    }
    void TearDown() override {
        ChooseHill(0);
        ResetGameForTest();
        ReadInstalledHills("no-such-folder");
    }
};

TEST_F(HillListTest, AClickOnAListedHillTrainsOnItFromItsStart) {
    ASSERT_EQ(7u, installedHills.size());
    // Rows of 36 text units, 57.6 pixels, below the built-in hill's name; the sixth is last.
    SendMouseMove(500, 480);
    EXPECT_EQ(6, HillRowUnderCursor());
    ClickAt(500, 480);
    EXPECT_EQ(TrainingJump, GameState);
    EXPECT_EQ(6, currentHillEntry);
    EXPECT_EQ("SLOVENIA K 200", CurrentHillEntry().label);
    EXPECT_EQ(0, std::memcmp(&currentHill, &installedHills[6].profile, sizeof(HillProfile)));
    EXPECT_EQ(installedHills[6].profile.inrunZ[1], jump.posZ);
}

TEST_F(HillListTest, TheBuiltInHillsNameStillTrainsOnTheBuiltInHill) {
    ClickAt(500, 480);
    ASSERT_EQ(6, currentHillEntry);
    GameState = HillSelection;  // as the way back through the training menu leaves it
    ClickAt(500, 110);          // "AUSTRIA K 190"
    EXPECT_EQ(TrainingJump, GameState);
    EXPECT_EQ(0, currentHillEntry);
    EXPECT_EQ(0, std::memcmp(&currentHill, &hillCatalogue[0], sizeof(HillProfile)));
    EXPECT_NEAR(-65, jump.posZ, 0.01f);
}

TEST_F(HillListTest, AReplayOfAHillThatIsNotInstalledSaysSo) {
    ReplayFile made;
    made.header.hill = "NOWHERE K 120";
    made.header.competitorName = "Training";
    const std::string text = FormatReplay(made);
    ReplayFile replay;
    ReflownJump flown;
    std::string problem;
    EXPECT_FALSE(VerifyReplayText(text.data(), text.size(), replay, flown, problem));
    EXPECT_NE(std::string::npos, problem.find("the hill NOWHERE K 120, which is not installed"))
        << problem;
}

}  // namespace
