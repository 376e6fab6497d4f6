// SPDX-License-Identifier: GPL-3.0-or-later
// Personal records: the file's format and its damaged lines, the best of each figure, a write
// that fails halfway, and a landing that sets a record in the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game/assets/assets.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

RecordsTable TwoRecords() {
    RecordsTable table;
    EnterJump(table, kHillName, false, 1.0f, 183, 301.2f, "replays/a_183m.replay");
    EnterJump(table, kHillName, true, 0.5f, 150, 90.5f, "");
    return table;
}

TEST(RecordsFileTest, ReadsBackWhatWasWrittenAndSkipsDamagedLines) {
    const std::string text = FormatRecords(TwoRecords());
    EXPECT_EQ(FormatRecords(ParseRecords(text.data(), text.size())), text);

    const std::string damaged = text +
                                "record training 1 nine 1 1 1 - AUSTRIA K 190\n"
                                "record sideways 1 190 1 1 1 - AUSTRIA K 190\n"
                                "record training 0.1 190 1 1 1 ../../etc/passwd AUSTRIA K 190\n"
                                "record training 0.1 190 1 1 1 -\n"
                                "record training 1 999 1 1 1 - AUSTRIA K 190\n"  // a repeat
                                "record training 0.1 170 250 250 170 - AUSTRIA K 190";
    const RecordsTable read = ParseRecords(damaged.data(), damaged.size());
    ASSERT_EQ(read.records.size(), 3u) << "the two records and the last, unbroken line";
    const HillRecord* first = FindRecord(read, kHillName, false, 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bestDistance, 183) << "a repeated record does not replace the first";
    EXPECT_EQ(first->bestDistanceReplay, "replays/a_183m.replay");
    EXPECT_NE(FindRecord(read, kHillName, false, 0.1f), nullptr);
    EXPECT_EQ(FindRecord(read, kHillName, false, 0.5f), nullptr);

    const std::string foreign = "valtrand-records 2\n" + text.substr(text.find('\n') + 1);
    EXPECT_TRUE(ParseRecords(foreign.data(), foreign.size()).records.empty());
}

TEST(RecordsFileTest, EachFigureKeepsItsBest) {
    RecordsTable table;
    struct Jump {
        int distance;
        float points;
        bool record;
    };
    const Jump jumps[] = {
        {180, 280, true},   // the first jump is the record
        {170, 290, true},   // more points, shorter
        {175, 285, false},  // neither
        {180, 281, true},   // as long, more points than the longest had
        {190, 270, true},   // longer, fewer points
    };
    for (const Jump& jump : jumps) {
        EXPECT_EQ(EnterJump(table, kHillName, false, 1.0f, jump.distance, jump.points,
                            "replays/" + std::to_string(jump.distance) + ".replay"),
                  jump.record)
            << jump.distance << " m, " << jump.points;
    }
    const HillRecord* record = FindRecord(table, kHillName, false, 1.0f);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestDistance, 190);
    EXPECT_EQ(record->bestDistancePoints, 270);
    EXPECT_EQ(record->bestDistanceReplay, "replays/190.replay");
    EXPECT_EQ(record->bestPoints, 290);
    EXPECT_EQ(record->bestPointsDistance, 170);
    EXPECT_EQ(table.records.size(), 1u) << "one record per hill, speed and mode";
}

TEST(RecordsFileTest, SurviveAWriteThatFailsHalfway) {
    const fs::path folder = fs::temp_directory_path() / ("records-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "records.zqd").string();
    ASSERT_TRUE(WriteRecords(TwoRecords(), path.c_str()));
    const std::string before = ReadWholeFile(path);

    RecordsTable bigger = TwoRecords();
    for (int i = 0; i < 50; ++i) bigger.records.push_back(bigger.records[0]);
    bigger.records.back().bestDistance = 230;
    const pid_t child = fork();
    if (child == 0) {
        // The disk fills up after a few bytes of the new file.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {static_cast<rlim_t>(before.size() / 2),
                              static_cast<rlim_t>(before.size() / 2)};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(WriteRecords(bigger, path.c_str()) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is reported";
    EXPECT_EQ(ReadWholeFile(path), before);
    ReadRecords(path.c_str());
    EXPECT_EQ(records.records.size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file left behind";
    records = RecordsTable{};
    fs::remove_all(folder);
}

class RecordInGameTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
        fs::remove_all(kReplayFolder);
        fs::remove(kRecordsFile);
        records = RecordsTable{};
    }
    void TearDown() override {
        ForgetJumpRecording();
        ResetJump();
        records = RecordsTable{};
        fs::remove(kRecordsFile);
    }
};

TEST_F(RecordInGameTest, ASettledLandingIsKeptWithItsReplay) {
    EnterTraining();
    FlyAndLand(true);
    const HillRecord* record = FindRecord(records, kHillName, false, speedFactor);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestDistance, ShownDistance());
    EXPECT_EQ(record->bestPoints, jump.jumpPoints);
    EXPECT_TRUE(recordKeeping.newRecord);
    const std::string replay = record->bestDistanceReplay;
    EXPECT_TRUE(fs::exists(replay)) << replay;

    // What the file says is what the game reads at its next start.
    const RecordsTable kept = records;
    ReadRecords();
    EXPECT_EQ(FormatRecords(records), FormatRecords(kept));

    // A shorter jump at the same speed sets nothing; at another speed it is a record there.
    SendLeftClick();
    EnterJump(records, kHillName, false, speedFactor, 250, 400, replay);
    FlyAndLand(false);
    EXPECT_FALSE(recordKeeping.newRecord);
    EXPECT_EQ(FindRecord(records, kHillName, false, speedFactor)->bestDistance, 250);
}

// The kept replay's name, its header and the records line tell the same jump, also when the
// jump goes on after it first counted (the jumper left the snow again and came down further)
// and the points shown are still a frame behind the distance.
TEST_F(RecordInGameTest, TheReplaysNameHeaderAndRecordsLineAgree) {
    EnterTraining();
    FlyAndLand(true);
    const auto agree = [](const char* when) {
        SCOPED_TRACE(when);
        const HillRecord* record = FindRecord(records, kHillName, false, speedFactor);
        ASSERT_NE(record, nullptr);
        const std::string path = record->bestDistanceReplay;
        EXPECT_TRUE(path.ends_with("_" + std::to_string(record->bestDistance) + "m.replay"))
            << path << " for " << record->bestDistance << " m";
        ReplayFile replay;
        std::string error;
        ASSERT_TRUE(LoadReplayFile(path.c_str(), replay, error)) << error;
        EXPECT_EQ(replay.header.distance, record->bestDistance);
        EXPECT_EQ(replay.header.points, record->bestDistancePoints);
        EXPECT_EQ(replay.header.distance, ShownDistance());
        ReadRecords();
        EXPECT_EQ(FindRecord(records, kHillName, false, speedFactor)->bestDistanceReplay, path)
            << "the file holds the same line";
    };
    agree("first landing");
    const float shownPoints = jump.jumpPoints;
    jump.distanceSum += 30000;  // some 49 m further
    KeepRecords();
    EXPECT_EQ(jump.jumpPoints, shownPoints) << "the HUD has not scored the new distance yet";
    agree("after the jump went on");
}

}  // namespace
