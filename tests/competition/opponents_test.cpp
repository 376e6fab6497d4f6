// SPDX-License-Identifier: GPL-3.0-or-later
// Computer opponents in the World Cup: every competitor after the first jumps by itself
// through the jump controls, watched or skipped, and the cup runs to the standings with
// every result written, the same for the same seed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

bool OnTheGround() {
    const bool ended = jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
    return ended && jump.posY <= jump.groundY;
}

struct Result {
    int distance, points;
    bool operator==(const Result&) const = default;
};

class OpponentsTest : public GameWindowTest {
   protected:
    void SetUp() override { StartCup(1); }
    void TearDown() override {
        RemoveRosterFiles();
        ClearWorldCup();
        ResetJump();
        gameOptions.opponents = false;
        computerPlan = ComputerJumpPlan{};
    }

    // Everything from the start, the switch on, in the World Cup with the given competitor
    // ready (0 is the player).
    static void StartCup(unsigned seed, int firstCompetitor = 0) {
        ResetGameForTest();
        framesDrawn = false;  // only the state is looked at
        ClearWorldCup();
        computerPlan = ComputerJumpPlan{};
        SeedGameRandom(seed);
        gameOptions.opponents = true;
        currentCompetitor = static_cast<float>(firstCompetitor);
        WriteRosterFiles("Ann\nBen\nCid\nDag\nEli", "Ash\nBrown\nCole\nDahl\nEng",
                         "0\n7\n13\n14\n3");
        SendMouseMove(10, 10);
        SendLeftClick();
        SendMouseMove(700, 250);
        SendLeftClick();
        SendLeftClick();
        ASSERT_EQ(GameState, WorldCupJump);
    }

    // The player's own jump: no take-off, a fall, the click on the ground.
    static void PlayerFallsAndAdvances() {
        SendLeftClick();
        ASSERT_TRUE(jump.runStarted);
        ASSERT_TRUE(RunUntil(OnTheGround));
        RunFrame();
        SendLeftClick();
        ASSERT_EQ(currentCompetitor, 1);
    }

    // The computer's jumps to the standings, the first few watched, the others skipped with
    // a click.
    static std::vector<Result> RunComputerJumps(int watched) {
        for (int competitor = 1; competitor < 5; ++competitor) {
            EXPECT_EQ(currentCompetitor, competitor);
            if (competitor > watched) {
                RunFrames(3);
                SendLeftClick();  // skips: does not advance
                EXPECT_EQ(currentCompetitor, competitor);
            }
            EXPECT_TRUE(RunUntil(OnTheGround)) << "competitor " << competitor;
            RunFrames(2);  // the HUD writes the result
            SendLeftClick();
        }
        RunFrame();
        EXPECT_EQ(GameState, WorldCupResults);
        std::vector<Result> results;
        for (int k = 1; k < 5; ++k) results.push_back({roster[k].distance, roster[k].points});
        return results;
    }
};

TEST_F(OpponentsTest, ThePlayerJumpsFirstThenTheComputerTakesOffFliesAndLands) {
    PlayerFallsAndAdvances();
    bool tookOff = false;
    ASSERT_TRUE(RunUntil([&] {
        tookOff |= jump.inFlight;
        return OnTheGround();
    }));
    EXPECT_TRUE(tookOff);
    EXPECT_TRUE(jump.twoFootLanding || jump.telemarkLanding);
    RunFrames(2);
    EXPECT_GT(roster[1].distance, 20);
    EXPECT_NE(roster[1].points, 0);
}

TEST_F(OpponentsTest, EveryComputerJumpIsWrittenAndTheSameSeedGivesTheSameCup) {
    StartCup(1, 1);
    const std::vector<Result> watchedFirst = RunComputerJumps(1);
    for (const Result& r : watchedFirst) EXPECT_GT(r.distance, 20);
    StartCup(1, 1);
    // A skipped jump runs the same steps as a watched one, only without pictures.
    EXPECT_EQ(RunComputerJumps(0), watchedFirst);
    StartCup(2, 1);
    EXPECT_NE(RunComputerJumps(0), watchedFirst) << "another seed, another wind and another cup";
}

// The computer acts between the World Cup's two passes of a frame and plans his jump with the
// game's random numbers: the replay repeats both, so it ends exactly where his jump did, also
// when the recording began with the click that opened the cup at his turn.
TEST_F(OpponentsTest, TheReplayOfAComputersJumpEndsExactlyWhereHisJumpDid) {
    struct Case {
        bool field;
        bool cupOpensAtHisTurn;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.field ? "like a field" : "classic") +
                     (c.cupOpensAtHisTurn ? ", the cup opened at his turn" : ""));
        StartCup(1, c.cupOpensAtHisTurn ? 1 : 0);
        gameOptions.fieldOpponents = c.field;
        if (!c.cupOpensAtHisTurn) PlayerFallsAndAdvances();
        ASSERT_TRUE(RunUntil(OnTheGround));
        RunFrames(30);
        ASSERT_TRUE(JumpCanBeReplayed());
        SendChar('r');
        ASSERT_TRUE(RunUntil([] { return !ReplayRunning(); }, 20000));
        EXPECT_TRUE(lastReplayExact) << lastReplayDifference;

        std::string text;
        ASSERT_TRUE(CurrentReplayText(text));
        ReplayFile replay;
        ReflownJump flown;
        std::string problem;
        EXPECT_TRUE(VerifyReplayText(text.data(), text.size(), replay, flown, problem))
            << "kept as a file: " << problem;
        gameOptions.fieldOpponents = false;
    }
}

TEST_F(OpponentsTest, ThePlayersMouseSteersNothingDuringAComputerJump) {
    StartCup(1, 1);
    ASSERT_TRUE(RunUntil([] { return jump.inFlight && !jump.takeoffRamping; }));
    const float angle = jump.bodyAngle;
    for (int k = 0; k < 5; ++k) SendMouseMove(500, 100 + 40 * k);
    EXPECT_EQ(jump.bodyAngle, angle);
}

TEST_F(OpponentsTest, SkillIsFixedByPlaceAndName) {
    ReadRosterForWorldCup();
    const float ben = CompetitorSkill(1);
    EXPECT_EQ(CompetitorSkill(1), ben);
    EXPECT_GE(ben, 0);
    EXPECT_LT(ben, 1);
    std::strcpy(roster[1].surname, "Berg");
    EXPECT_NE(CompetitorSkill(1), ben);
}

TEST_F(OpponentsTest, WithTheSwitchOffThePlayerJumpsForEveryone) {
    gameOptions.opponents = false;
    StartCup(1, 1);
    gameOptions.opponents = false;
    RunFrames(20);
    EXPECT_FALSE(jump.runStarted) << "nobody starts competitor 1's run";
    EXPECT_FALSE(ComputerJumpsNow());
}

TEST_F(OpponentsTest, WithOwnRecordsTheComputersJumpsLeaveThePlayersRecordsAlone) {
    records = RecordsTable{};
    EnterJump(records, kHillName, true, speedFactor, 5, 1, "");
    const RecordsTable before = records;
    StartCup(1, 1);
    gameOptions.ownRecords = true;
    bool announced = false;
    for (int competitor = 1; competitor < 5; ++competitor) {
        ASSERT_TRUE(RunUntil([&] {
            for (const JumpScenePicture& picture : jumpScenePictures)
                announced |= picture.newRecord;
            return OnTheGround();
        }));
        RunFrames(30);
        SendLeftClick();
    }
    ASSERT_EQ(records.records.size(), 1u);
    EXPECT_EQ(records.records[0].bestDistance, before.records[0].bestDistance);
    EXPECT_EQ(records.records[0].bestPoints, before.records[0].bestPoints);
    EXPECT_FALSE(announced) << "no NEW RECORD for a computer's jump";
    records = RecordsTable{};
    gameOptions.ownRecords = false;
}

TEST_F(OpponentsTest, WithSettledResultsTheStandingsTakeTheJumpOnceItStands) {
    gameOptions.settledResults = true;
    // The player takes off and never chooses a landing: down on the knoll, the fall rolls the
    // marks and slides on towards the steep part, where the flight may lift off again.
    SendLeftClick();
    ASSERT_TRUE(RunUntil([] { return !jump.crouchRamping && jump.posZ > -1.5f; }));
    SendLeftClick();
    ASSERT_TRUE(jump.inFlight);
    ASSERT_TRUE(RunUntil(OnTheGround));
    ASSERT_TRUE(jump.fallen);
    ASSERT_TRUE(ResultStillRolling(jump)) << "fell at z " << jump.posZ;
    SendLeftClick();
    EXPECT_EQ(currentCompetitor, 0) << "the click waits while the result does not stand";
    ASSERT_TRUE(RunUntil([] { return ResultSettled(jump); }));
    EXPECT_EQ(roster[0].distance, ResultDistance());
    EXPECT_EQ(roster[0].points, static_cast<int32_t>(ResultPoints(true)));
    const CompetitorRecord kept = roster[0];
    SendLeftClick();
    EXPECT_EQ(currentCompetitor, 1);
    EXPECT_EQ(roster[0].distance, kept.distance) << "what the standings show stays";
    EXPECT_EQ(roster[0].points, kept.points);
    // A computer's jump skipped runs on until it stands before the standings see it.
    RunFrames(3);
    SendLeftClick();
    RunFrame();
    ASSERT_FALSE(ComputerJumpsNow());
    EXPECT_FALSE(ResultStillRolling(jump));
    if (ResultSettled(jump)) {
        EXPECT_EQ(roster[1].distance, ResultDistance());
    }
    gameOptions.settledResults = false;
}

TEST_F(OpponentsTest, AFieldOpponentChoosesHisPaceByTheWindAndItIsPartOfTheRecordedStart) {
    gameOptions.fieldOpponents = true;
    PlayerFallsAndAdvances();
    const float pace = ComputerStartPace(CompetitorSkill(1), wind1, wind2, wind3);
    EXPECT_FLOAT_EQ(jump.inrunAcceleration, pace);
    RunFrame();
    ASSERT_NE(CurrentRecording(), nullptr);
    EXPECT_FLOAT_EQ(CurrentRecording()->start.jump.inrunAcceleration, pace)
        << "a replay starts from the pace the computer chose";
    ASSERT_TRUE(RunUntil(OnTheGround));
    EXPECT_FALSE(jump.fallen);
    gameOptions.fieldOpponents = false;
}

TEST_F(OpponentsTest, AHeadWindCallsForMorePaceATailWindForLess) {
    EXPECT_GT(ComputerStartPace(0.5f, -20, -20, -20), ComputerStartPace(0.5f, 0, 0, 0));
    EXPECT_LT(ComputerStartPace(0.5f, 20, 20, 20), ComputerStartPace(0.5f, 0, 0, 0));
    EXPECT_GE(ComputerStartPace(1, -50, -50, -50), 0.5f);
    EXPECT_LE(ComputerStartPace(1, -50, -50, -50), 1.8f);
}

}  // namespace
