// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's field over many seeds at the shipped speed: its distances spread like a
// competition on this hill, falls are rare. Each jump is flown as a skipped one is, through
// the same controls, with nothing drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/game_options.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

constexpr int kSeeds = 50;
constexpr int kCompetitors = 20;

struct FieldJump {
    int distance;
    bool fell;
};

class OpponentsFieldTest : public GameWindowTest {
   protected:
    void TearDown() override {
        RemoveRosterFiles();
        ClearWorldCup();
        ResetJump();
        gameOptions.opponents = false;
        gameOptions.fieldOpponents = false;
        computerPlan = ComputerJumpPlan{};
        GameState = MainMenu;
    }

    // Every computer competitor of one cup, flown to the end of his jump.
    static std::vector<FieldJump> FlyTheField(unsigned seed) {
        ResetGameForTest();
        ClearWorldCup();
        // Spread over the generator's seeds as a clock would seed it.
        SeedGameRandom(seed * 2654435761u);
        InitWind();
        gameOptions.opponents = true;
        gameOptions.fieldOpponents = true;
        speedFactor = 0.5f;
        ReadRosterForWorldCup();
        GameState = WorldCupJump;
        std::vector<FieldJump> field;
        for (int competitor = 1; competitor < kCompetitors; ++competitor) {
            currentCompetitor = static_cast<float>(competitor);
            computerPlan = ComputerJumpPlan{};
            ResetJump();
            GameState = WorldCupJump;
            ChooseComputerStart();
            SkipComputerJump();
            EXPECT_FALSE(ComputerJumpsNow()) << "seed " << seed << ", competitor " << competitor;
            field.push_back({ShownDistance(), jump.fallen});
        }
        return field;
    }
};

TEST_F(OpponentsFieldTest, MostComputerJumpsLandBetween150And200MetresAndFallsAreRare) {
    WriteRosterFiles(JoinLines(NumberedLines("Jumper", kCompetitors)),
                     JoinLines(NumberedLines("Field", kCompetitors)),
                     JoinLines(std::vector<std::string>(kCompetitors, "3")));
    framesDrawn = false;
    equipmentHeld = true;  // the field jumps in whatever it wears: no file read per step
    std::vector<FieldJump> all;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        for (const FieldJump& j : FlyTheField(seed)) all.push_back(j);
    }
    framesDrawn = true;
    equipmentHeld = false;
    const auto count = [&](auto test) {
        return static_cast<int>(std::count_if(all.begin(), all.end(), test));
    };
    const int total = static_cast<int>(all.size());
    const int falls = count([](const FieldJump& j) { return j.fell; });
    const int inRange =
        count([](const FieldJump& j) { return j.distance >= 150 && j.distance <= 200; });
    // The table the README quotes.
    const int edges[] = {0, 100, 130, 150, 160, 170, 180, 190, 200, 210, 100000};
    for (size_t k = 0; k + 1 < std::size(edges); ++k) {
        const int n = count([&](const FieldJump& j) {
            return j.distance >= edges[k] && j.distance < edges[k + 1];
        });
        std::printf("%5d - %5d m: %4d\n", edges[k], edges[k + 1] - 1, n);
    }
    std::vector<int> distances;
    for (const FieldJump& j : all) distances.push_back(j.distance);
    std::sort(distances.begin(), distances.end());
    std::printf("jumps %d, falls %d, 150-200 m %d, median %d m, shortest %d, longest %d\n", total,
                falls, inRange, distances[distances.size() / 2], distances.front(),
                distances.back());
    EXPECT_GE(inRange * 10, total * 7) << "most of the field lands between 150 and 200 m";
    EXPECT_LE(falls * 100, total * 3) << "falls are rare";
    EXPECT_GT(distances.back() - distances.front(), 20) << "the field still spreads";
}

}  // namespace
