// SPDX-License-Identifier: GPL-3.0-or-later
// The World Cup season: the points by place with shared places, the season file read back and
// refused when damaged, and a whole season across the shipped hills played through the real
// menus and frames with computer opponents, left and resumed after a restart on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/settings/game_options.h"
#include "game/settings/settings.h"
#include "game/settings/settings_file.h"
#include "game/shell/shell.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

TEST(SeasonPointsTest, EachPlaceEarnsItsWorldCupPoints) {
    const int expected[] = {100, 80, 60, 50, 45, 40, 36, 32, 29, 26,
                            24,  22, 20, 18, 16, 15, 14, 13, 12, 11};
    for (int place = 1; place <= 20; ++place)
        EXPECT_EQ(CupPointsForPlace(place), expected[place - 1]) << "place " << place;
    for (int place : {21, 22, 50, 100, 0, -1}) EXPECT_EQ(CupPointsForPlace(place), 0) << place;
}

TEST(SeasonPointsTest, EqualScoresShareThePlaceAndItsPoints) {
    EXPECT_EQ(PlacesByScore({50, 80, 80, 10, 50}), (std::vector<int>{3, 1, 1, 5, 3}));

    // Two winners get 100 each; the next is third (60), not second. Who did not jump is
    // not placed and pushes no one down.
    SeasonCompetition competition;
    competition.jumps = {
        {true, 300, 120}, {true, 310, 120}, {false, 0, 0}, {true, 200, 90}, {true, 100, -4}};
    EXPECT_EQ(CompetitionCupPoints(competition), (std::vector<int>{100, 100, 0, 60, 50}));

    // The 21st place and below earn nothing.
    SeasonCompetition field;
    for (int c = 0; c < 22; ++c) field.jumps.push_back({true, 200, 200 - c});
    const std::vector<int> cup = CompetitionCupPoints(field);
    EXPECT_EQ(cup[19], 11);
    EXPECT_EQ(cup[20], 0);
    EXPECT_EQ(cup[21], 0);
}

TEST(SeasonPointsTest, TheTablesRankByPlaceWithTiesInRosterOrder) {
    SeasonState state;
    state.competitors = 3;
    SeasonCompetition first, second;
    first.hill = "A";
    first.jumps = {{true, 200, 50}, {true, 361, 70}, {true, 199, 50}};
    second.hill = "B";
    second.jumps = {{true, 250, 90}, {true, 180, 40}, {false, 0, 0}};
    state.competitions = {first, second};
    state.current = 2;

    const std::vector<SeasonRow> rows = CompetitionStandings(state, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].competitor, 1);
    EXPECT_EQ(rows[0].cupPoints, 100);
    EXPECT_EQ(HalfMetresText(rows[0].jump.halfMetres), "180.5");
    EXPECT_EQ(rows[1].competitor, 0);
    EXPECT_EQ(rows[2].competitor, 2);
    EXPECT_EQ(rows[1].place, 2);
    EXPECT_EQ(rows[2].place, 2);
    EXPECT_EQ(rows[2].cupPoints, 80);

    // After both: 0 has 80 + 100, 1 has 100 + 80, 2 has 80 + nothing. Shared first place.
    const std::vector<SeasonRow> overall = OverallStandings(state, 2);
    EXPECT_EQ(overall[0].competitor, 0);
    EXPECT_EQ(overall[0].total, 180);
    EXPECT_EQ(overall[1].place, 1);
    EXPECT_EQ(overall[2].total, 80);
    EXPECT_EQ(overall[2].place, 3);
    // The second competition's table carries the totals after it; one who did not jump
    // stands last, unplaced.
    const std::vector<SeasonRow> rows2 = CompetitionStandings(state, 1);
    EXPECT_EQ(rows2[2].competitor, 2);
    EXPECT_EQ(rows2[2].place, 0);
    EXPECT_EQ(rows2[0].total, 180);
    EXPECT_EQ(HalfMetresText(-3), "-1.5");
    EXPECT_EQ(HalfMetresText(-1), "-0.5");
}

const char* const kGoodSeason =
    "valtrand-season 1\n"
    "competitors 3\n"
    "hill AUSTRIA K 190\n"
    "hill GERMANY K 90\n"
    "current 1 2\n"
    "jump 0 0 366 108\n"
    "jump 0 1 300 60\n"
    "jump 0 2 -4 -12\n"
    "jump 1 0 181 62\n"
    "jump 1 1 170 51\n";

TEST(SeasonFileTest, TheTextReadsBackToTheSameSeason) {
    SeasonState state;
    int line = -1;
    std::string reason;
    ASSERT_TRUE(ReadSeasonText(kGoodSeason, state, line, reason)) << line << ": " << reason;
    EXPECT_EQ(state.competitors, 3);
    ASSERT_EQ(state.competitions.size(), 2u);
    EXPECT_EQ(state.competitions[1].hill, "GERMANY K 90");
    EXPECT_EQ(state.current, 1);
    EXPECT_EQ(state.nextCompetitor, 2);
    EXPECT_EQ(state.competitions[0].jumps[2].halfMetres, -4);
    EXPECT_FALSE(state.competitions[1].jumps[2].jumped);
    EXPECT_EQ(SeasonText(state), kGoodSeason);
}

TEST(SeasonFileTest, DamagedTextsAreRefusedWithTheLineAndTheReason) {
    const std::string head = "valtrand-season 1\ncompetitors 3\nhill AUSTRIA K 190\n";
    struct Case {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {"", 0, "empty"},
        {"valtrand-season 2\n", 1, "not a season file"},
        {"\x01\x02garbage", 1, "not a season file"},
        {head, 0, "ends before the current"},
        {head + "current 0 0\ncurrent 0 0\n", 5, "twice"},
        {head + "current 0 3\n", 4, "in range"},
        {head + "current 2 0\n", 4, "in range"},
        {head + "current 1 1\n", 4, "after the last"},
        {head + "current 0 1\njump 0 1 200 50\n", 5, "still to jump"},
        {head + "current 0 2\njump 0 1 200 50\njump 0 1 200 50\n", 6, "twice"},
        {head + "current 1 0\njump 0 1 2x0 50\n", 5, "not a whole number"},
        {head + "current 1 0\njump 0 1 200 99999999999\n", 5, "not a whole number"},
        {head + "current 1 0\njump 0 1 200\n", 5, "expected 4"},
        {head + "current 1 0\nscore 0 1\n", 5, "unknown key"},
        {head + "current 0 0\nskipped 0\n", 5, "no competition is done"},
        {"valtrand-season 1\ncompetitors 0\n", 2, "in range"},
        {"valtrand-season 1\ncompetitors 101\n", 2, "in range"},
        {"valtrand-season 1\nhill A\n", 2, "before the competitors"},
        {"valtrand-season 1\ncompetitors 2\nhill bad/../name\n", 3, "label"},
        {"valtrand-season 1\ncompetitors 2\ncurrent 0 0\n", 3, "without hills"},
        {std::string(300 * 1024, 'x'), 0, "too large"},
    };
    for (const Case& c : cases) {
        SeasonState state;
        state.competitors = 77;  // untouched by a refusal
        int line = -1;
        std::string reason;
        EXPECT_FALSE(ReadSeasonText(c.text, state, line, reason)) << c.text.substr(0, 80);
        EXPECT_EQ(line, c.line) << c.text.substr(0, 80) << " -> " << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(state.competitors, 77);
    }
}

void ClickAt(int x, int y) {
    SendMouseMove(x, y);
    SendLeftClick();
}

bool RunUntil(const std::function<bool()>& done, int limit = 6000) {
    for (int frame = 0; frame < limit; ++frame) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

bool OnTheGroundAfterTheJump() {
    const bool ended = jump.twoFootLanding || jump.telemarkLanding || jump.fallen;
    return ended && jump.posY <= jump.groundY;
}

constexpr int kCompetitors = 4;

class SeasonTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        framesDrawn = false;  // only the state is looked at
        ClearWorldCup();
        ReadInstalledHills(VALTRAND_RUN_DIR "/hills");
        gameOptions.season = true;
        WriteRosterFiles("Ann\nBen\nCid\nDan", "Ash\nBrown\nCole\nDale", "0\n7\n13\n14");
        std::filesystem::remove(kSeasonFile);
        ForgetSeason();
    }
    void TearDown() override {
        framesDrawn = true;
        std::filesystem::remove(kSeasonFile);
        ForgetSeason();
        RemoveRosterFiles();
        ClearWorldCup();
        ReadInstalledHills("no-such-folder");
        ResetJump();
    }

    // What a restart forgets: the season is only in its file.
    static void ForgetSeason() {
        season = SeasonState{};
        seasonExists = false;
        seasonProblem.clear();
        seasonCompetitionRunning = false;
        seasonShownCompetition = 0;
    }

    // Intro, main menu, World Cup menu, its Hills button.
    static void EnterSeasonMenu() {
        ClickAt(10, 10);
        ClickAt(700, 250);
        ASSERT_EQ(GameState, WorldCupMenu);
        ClickAt(700, 330);
        ASSERT_EQ(GameState, SeasonMenu);
    }

    static void Choose(SeasonMenuAction action) {
        RunFrame();  // the screen as the player sees it before the click
        const OptionsChoicePlace place = SeasonActionPlace(action);
        ClickAt(place.x, place.y);
    }

    // The player's own jump: the run started, no take-off; the click on the ground moves on.
    static void PlayerFallsAndMovesOn() {
        for (int click = 0; click < 3 && !jump.runStarted; ++click) SendLeftClick();
        ASSERT_TRUE(jump.runStarted);
        ASSERT_TRUE(RunUntil(OnTheGroundAfterTheJump));
        RunFrames(5);
        SendLeftClick();
    }

    // Every computer jump skipped with a click, then moved on from with another.
    static void ComputerJumpsToTheEnd() {
        while (GameState == WorldCupJump) {
            ASSERT_TRUE(ComputerJumpsNow()) << "competitor " << currentCompetitor;
            SendLeftClick();  // skip
            RunFrame();
            ASSERT_TRUE(RunUntil([] { return !ComputerJumpsNow(); }));
            RunFrames(3);
            SendLeftClick();  // next competitor
            RunFrame();
        }
    }

    // One competition from the season menu to its standings, then on to the season's.
    static void PlayCompetition() {
        Choose(SeasonMenuAction::NextCompetition);
        ASSERT_EQ(GameState, WorldCupJump);
        ASSERT_EQ(CurrentHillEntry().label, season.competitions[season.current].hill);
        if (static_cast<int>(currentCompetitor) == 0) PlayerFallsAndMovesOn();
        ComputerJumpsToTheEnd();
        ASSERT_EQ(GameState, SeasonResults);
        RunFrame();
        SendLeftClick();
        ASSERT_EQ(GameState, SeasonMenu);
    }
};

TEST_F(SeasonTest, ASeasonWithOpponentsRunsToItsEndAndResumesAfterARestart) {
    gameOptions.opponents = true;
    gameOptions.fieldOpponents = true;
    speedFactor = 0.5f;
    // The classic cup's progress, which the season leaves as it found it.
    currentCompetitor = 0;
    roster[2].points = 33;

    EnterSeasonMenu();
    Choose(SeasonMenuAction::NewSeason);
    ASSERT_TRUE(seasonExists);
    ASSERT_EQ(season.competitions.size(), installedHills.size());
    ASSERT_EQ(season.competitions.size(), 7u) << "the built-in hill and the six shipped ones";
    for (size_t k = 0; k < installedHills.size(); ++k)
        EXPECT_EQ(season.competitions[k].hill, installedHills[k].label);
    EXPECT_EQ(season.competitors, kCompetitors);

    for (int k = 0; k < 3; ++k) PlayCompetition();
    ASSERT_EQ(season.current, 3);

    // Left in the middle of the fourth competition with the abort key, after the player's
    // jump and one computer jump.
    Choose(SeasonMenuAction::NextCompetition);
    PlayerFallsAndMovesOn();
    SendLeftClick();
    RunFrame();
    ASSERT_TRUE(RunUntil([] { return !ComputerJumpsNow(); }));
    RunFrames(3);
    SendLeftClick();
    RunFrame();
    ASSERT_EQ(static_cast<int>(currentCompetitor), 2);
    SendChar('q');
    ASSERT_EQ(GameState, SeasonMenu);
    EXPECT_FALSE(seasonCompetitionRunning);
    EXPECT_EQ(currentCompetitor, 0) << "the classic cup's competitor is back";
    EXPECT_EQ(roster[2].points, 33) << "and its results";

    const std::string saved = SeasonText(season);
    const std::vector<SeasonRow> standings = OverallStandings(season, season.current);

    // A restart: nothing but the file.
    ResetGameForTest();
    ForgetSeason();
    ClearWorldCup();
    framesDrawn = false;
    gameOptions.season = true;
    gameOptions.opponents = true;
    gameOptions.fieldOpponents = true;
    speedFactor = 0.5f;
    EnterSeasonMenu();
    ASSERT_TRUE(seasonExists) << seasonProblem;
    EXPECT_EQ(SeasonText(season), saved);
    const std::vector<SeasonRow> again = OverallStandings(season, season.current);
    ASSERT_EQ(again.size(), standings.size());
    for (size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].competitor, standings[k].competitor);
        EXPECT_EQ(again[k].total, standings[k].total);
    }

    // The fourth competition goes on with the third competitor, then the rest.
    Choose(SeasonMenuAction::NextCompetition);
    EXPECT_EQ(static_cast<int>(currentCompetitor), 2);
    ComputerJumpsToTheEnd();
    ASSERT_EQ(GameState, SeasonResults);
    RunFrame();
    SendLeftClick();
    while (!SeasonOver(season)) PlayCompetition();

    // Every competition complete; the totals are the places' points added up.
    int falls = 0, jumps = 0;
    std::vector<int> totals(kCompetitors, 0);
    for (const SeasonCompetition& competition : season.competitions) {
        const std::vector<int> cup = CompetitionCupPoints(competition);
        std::printf("%-24s", competition.hill.c_str());
        for (int c = 0; c < kCompetitors; ++c) {
            std::printf(" %7s m %4d p.", HalfMetresText(competition.jumps[c].halfMetres).c_str(),
                        competition.jumps[c].points);
        }
        std::printf("\n");
        for (int c = 0; c < kCompetitors; ++c) {
            ASSERT_TRUE(competition.jumps[c].jumped) << competition.hill << " " << c;
            totals[c] += cup[c];
            jumps += 1;
            falls += competition.jumps[c].points <= 0;
        }
    }
    EXPECT_EQ(SeasonTotals(season, 7), totals);
    int awarded = 0;
    for (int t : totals) awarded += t;
    EXPECT_GE(awarded, 7 * (100 + 80 + 60 + 50)) << "ties can only raise the sum";
    std::printf("season: %d jumps, %d without points\n", jumps, falls);

    // The file says the same, and the classic cup was never touched.
    SeasonState read;
    int line = 0;
    std::string reason;
    ASSERT_TRUE(ReadSeasonText(ReadWholeFile(kSeasonFile), read, line, reason)) << reason;
    EXPECT_EQ(SeasonText(read), SeasonText(season));
    EXPECT_EQ(currentCompetitor, 0);
    EXPECT_FALSE(worldCupFinished);
    gameOptions.opponents = false;
}

TEST_F(SeasonTest, ADamagedFileIsNamedAndANewSeasonReplacesIt) {
    framesDrawn = true;  // the screen with its message is drawn
    WriteTextFile(kSeasonFile,
                  "valtrand-season 1\ncompetitors 4\nhill AUSTRIA K 190\ncurrent 0 x\n");
    EnterSeasonMenu();
    RunFrame();
    EXPECT_FALSE(seasonExists);
    EXPECT_EQ(seasonProblem.rfind("data/season.zqd:4: ", 0), 0u) << seasonProblem;
    // Nothing to continue: the only choice is a new season.
    Choose(SeasonMenuAction::NextCompetition);
    EXPECT_EQ(GameState, SeasonMenu);
    Choose(SeasonMenuAction::NewSeason);
    EXPECT_TRUE(seasonExists);
    EXPECT_TRUE(seasonProblem.empty());
    ASSERT_TRUE(LoadSeason());
    EXPECT_EQ(season.competitions.size(), 7u);
    EXPECT_EQ(season.current, 0);
}

// Without opponents the player jumps for every competitor, as in the classic cup.
TEST_F(SeasonTest, WithoutOpponentsThePlayerJumpsForEveryCompetitor) {
    EnterSeasonMenu();
    Choose(SeasonMenuAction::NewSeason);
    Choose(SeasonMenuAction::NextCompetition);
    for (int c = 0; c < kCompetitors; ++c) {
        ASSERT_EQ(GameState, WorldCupJump);
        ASSERT_FALSE(ComputerJumpsNow());
        PlayerFallsAndMovesOn();
        RunFrame();
    }
    ASSERT_EQ(GameState, SeasonResults);
    for (const SeasonJump& entry : season.competitions[0].jumps) EXPECT_TRUE(entry.jumped);
    EXPECT_EQ(season.current, 1);
}

// A hill that is gone since the season began is passed over, earning no one anything.
TEST_F(SeasonTest, AHillNoLongerInstalledIsPassedOver) {
    WriteTextFile(kSeasonFile,
                  "valtrand-season 1\ncompetitors 4\nhill NOWHERE K 1\nhill GERMANY K 90\n"
                  "current 0 0\n");
    EnterSeasonMenu();
    ASSERT_TRUE(seasonExists) << seasonProblem;
    Choose(SeasonMenuAction::NextCompetition);
    ASSERT_EQ(GameState, WorldCupJump);
    EXPECT_EQ(CurrentHillEntry().label, "GERMANY K 90");
    EXPECT_EQ(season.current, 1);
    EXPECT_TRUE(season.competitions[0].skipped);
    EXPECT_EQ(SeasonTotals(season, 1), std::vector<int>(kCompetitors, 0));
    SendChar('q');
    EXPECT_EQ(GameState, SeasonMenu);
}

TEST_F(SeasonTest, ASeasonUnderWayIsReplacedOnlyAfterASecondClick) {
    EnterSeasonMenu();
    Choose(SeasonMenuAction::NewSeason);
    ASSERT_TRUE(seasonExists);
    season.current = 2;
    ASSERT_TRUE(SaveSeason());
    Choose(SeasonMenuAction::NewSeason);
    EXPECT_TRUE(seasonRestartAsked);
    ASSERT_TRUE(LoadSeason());
    EXPECT_EQ(season.current, 2) << "one click keeps the season";
    Choose(SeasonMenuAction::NewSeason);
    ASSERT_TRUE(LoadSeason());
    EXPECT_EQ(season.current, 0);
    EXPECT_FALSE(seasonRestartAsked);
}

// A field longer than a page scrolls by whole rows and no further than its last page.
TEST_F(SeasonTest, TheWheelScrollsALongFieldByRows) {
    WriteRosterFiles(JoinLines(NumberedLines("Jumper", 25)), JoinLines(NumberedLines("Field", 25)),
                     JoinLines(std::vector<std::string>(25, "3")));
    EnterSeasonMenu();
    Choose(SeasonMenuAction::NewSeason);
    ASSERT_EQ(season.competitors, 25);
    ScrollSeasonTables(3);
    EXPECT_EQ(seasonScrollRows, 3);
    ScrollSeasonTables(10);
    EXPECT_EQ(seasonScrollRows, 5);
    ScrollSeasonTables(-9);
    EXPECT_EQ(seasonScrollRows, 0);
}

TEST_F(SeasonTest, WithTheSwitchOffTheHillsButtonDoesNothingAsTheMenuFirstHadIt) {
    gameOptions.season = false;
    ClickAt(10, 10);
    ClickAt(700, 250);
    ClickAt(700, 330);
    EXPECT_EQ(GameState, WorldCupMenu);
    EXPECT_FALSE(std::filesystem::exists(kSeasonFile));
}

}  // namespace
