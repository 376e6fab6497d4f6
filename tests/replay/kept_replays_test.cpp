// SPDX-License-Identifier: GPL-3.0-or-later
// Kept replays as a player meets them: a click or Escape ends a replay, the idle time after a
// settled jump is not watched, the records keep theirs apart in replays/records/, and the
// list reads both folders newest first, damaged files included.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/hud/hud.h"
#include "game/jump/jump.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/settings/atomic_file.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kEscape = 27;
// AReplay with this tail has to be mostly waiting: the idle-tail test asks that less than half of
// the recorded frames are watched, so the wait must outweigh the jump before it. A much shorter
// wait would break that test without any fault in the replay.
constexpr int kIdleFrames = 1500;  // on the snow after the result stands, as a player waits

// The tests share the game's globals and the real replay folder and records file. Both are emptied
// before and after a test, so the first landing of a test sets a record, and the list holds just
// the files that test made.
class KeptReplayTest : public GameWindowTest {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        fs::remove_all(kReplayFolder);
        fs::remove(kRecordsFile);
        records = RecordsTable{};
        currentCompetitor = 0;
        worldCupFinished = false;
        // Records are kept per speed, so the lookups below pass speedFactor itself instead of a
        // number of their own.
        speedFactor = 0.5f;
        // No pixel is looked at: one pixel keeps the many frames quick.
        glEnable(GL_SCISSOR_TEST);
        // Drawing outside the scissor box is discarded, but the frames still go through their
        // drawing, so jumpScenePictures is filled and can be read.
        glScissor(0, 0, 1, 1);
    }
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        ForgetJumpRecording();
        ResetJump();
        records = RecordsTable{};
        fs::remove(kRecordsFile);
        fs::remove_all(kReplayFolder);
    }

    // A training jump with a long wait on the snow after it, kept with S: the file's path.
    static std::string KeepJumpWithIdleTail() {
        // The landing sets a record in the emptied table, so two files of the same jump exist
        // afterwards: the records' own and the one written by S. The returned path is the second.
        EnterTraining();
        FlyAndLand(true);
        RunFrames(kIdleFrames);
        SendChar('s');
        // A helper that returns a value cannot use ASSERT_*, which returns void. The check is
        // noted as a failure and the path is handed back even when empty.
        EXPECT_FALSE(recordKeeping.savedPath.empty());
        return recordKeeping.savedPath;
    }

    static ReplayFile Load(const std::string& path) {
        ReplayFile replay;
        std::string error;
        EXPECT_TRUE(LoadReplayFile(path.c_str(), replay, error)) << error;
        return replay;
    }
};

// A replay file with nothing but its header's figures, for the list.
void WriteListedReplay(const std::string& path, const std::string& date, int distance) {
    // The recording keeps its default values. FormatReplay still writes a complete text, so the
    // list takes the file as playable. ASSERT_TRUE leaves just this helper: the calling test goes
    // on after a failed write.
    ReplayFile made;
    made.header.date = date;
    made.header.hill = kHillName;
    made.header.competitorName = "Training";
    made.header.distance = distance;
    made.header.points = 100.5f;
    const std::string text = FormatReplay(made);
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), text.data(), text.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the function returns, so the list can read it at once.
    std::ofstream(path, std::ios::binary) << text;
}

// A row of the list in client pixels (rows 20 text units apart from the top).
void ClickRow(int row) {
    // The 20 text units of a row are 32 pixels here, so row 2 is clicked at y = 140 + 64 = 204.
    // The row is counted from the top of the page shown and equals the index in ListedReplays()
    // just while the list is not scrolled.
    SendMouseMove(100, 140 + 32 * row);
    SendLeftClick();
    RunFrame();
}

// The name goes to SCOPED_TRACE, so a failure tells which ending it belongs to. Lambdas without
// captures convert to the plain function pointer.
struct Ending {
    const char* name;
    void (*send)();
};

const Ending kEndings[] = {
    {"left click", [] { SendLeftClick(); }},
    {"right click", [] { SendRightClick(); }},
    {"Escape", [] { SendKeyDown(kEscape); }},
};

TEST_F(KeptReplayTest, AClickOrEscapeEndsAReplayPlayedFromTheList) {
    KeepJumpWithIdleTail();
    // The jump's recording in memory is dropped before the list is opened, so what plays below
    // comes from a file.
    ForgetJumpRecording();
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        OpenReplayList();
        RunFrame();
        ASSERT_EQ(ReplayList, GameState);
        ASSERT_FALSE(ListedReplays().empty());
        // The record's file and the one kept with S tell of the same jump, so the test does not
        // count on which is listed first. With two rows, if row 0 is the record's, the wanted one
        // is row 1.
        const int row = ListedReplays()[0].record ? 1 : 0;  // the one kept with S
        ClickRow(row);
        ASSERT_TRUE(SavedReplayRunning());
        RunFrames(30);
        ASSERT_FALSE(jumpScenePictures.empty());
        EXPECT_STREQ("Replay — click or Escape to end it", GuidanceHint(jumpScenePictures.back()))
            << "the status bar says what a click does now";
        ending.send();
        EXPECT_FALSE(ReplayRunning());
        EXPECT_TRUE(RunFrame()) << "the game goes on";
        EXPECT_EQ(ReplayList, GameState) << "back where the replay was started";
        // Sent after the two clicks as well, so the list has to outlast a release with no press
        // before it, besides the release that follows a real Escape.
        SendKeyUp(kEscape);
        EXPECT_TRUE(RunFrame()) << "a released Escape ends nothing";
    }
}

TEST_F(KeptReplayTest, AClickEndsAnInstantReplayAndGivesTheJumpBackUntouched) {
    EnterTraining();
    FlyAndLand(false);
    // Taken before the replay, which steps the same jump state. The comparison after the click
    // shows that the player's landed jump was put back.
    const JumpSnapshot end = CaptureJumpSnapshot();
    // A click on a finished jump would normally start the next one. The count of resets shows
    // whether the ending click was also taken as that.
    const uint32_t resets = jumpResets;
    SendChar('r');
    RunFrames(20);
    ASSERT_TRUE(ReplayRunning());
    SendLeftClick();
    EXPECT_FALSE(ReplayRunning());
    EXPECT_EQ(resets, jumpResets) << "the ending click does not start the next jump";
    std::string difference;
    EXPECT_TRUE(SameJumpSnapshot(CaptureJumpSnapshot(), end, &difference)) << difference;
    EXPECT_EQ(TrainingJump, GameState);
    // Escape ends it as well, and the game.
    SendChar('r');
    RunFrame();
    SendKeyDown(kEscape);
    EXPECT_FALSE(ReplayRunning());
    EXPECT_TRUE(RunFrame());
    // The release makes the next Escape a press of its own. The first press was spent on the
    // replay, so RunFrame still returned true. The second finds no replay and makes it return
    // false.
    SendKeyUp(kEscape);
    SendKeyDown(kEscape);
    EXPECT_FALSE(RunFrame()) << "outside a replay Escape ends the game as ever";
    SendKeyUp(kEscape);
}

TEST_F(KeptReplayTest, TheIdleTailIsSkippedAndTheResultIsTheFilesOwn) {
    const std::string path = KeepJumpWithIdleTail();
    const ReplayFile replay = Load(path);
    // More recorded frames than the wait alone proves that the tail is in the file, so a short
    // playback below is due to skipping and not to a short recording.
    ASSERT_GT(replay.recording.frames, kIdleFrames);
    ForgetJumpRecording();
    StartSavedReplay(replay);
    int frames = 0;
    JumpScenePicture last;
    // The ten frames beyond the recording are a bound: a replay that fails to end stops the loop
    // and fails the next check instead of hanging the test.
    while (ReplayRunning() && frames < replay.recording.frames + 10) {
        RunFrame();
        frames += 1;
        // The picture is copied because the list changes from frame to frame. After the loop it
        // holds the last one drawn, which must already show the settled result.
        if (!jumpScenePictures.empty()) last = jumpScenePictures.back();
    }
    EXPECT_FALSE(ReplayRunning());
    // With 1900 recorded frames, for example, at most 949 may be watched.
    EXPECT_LT(frames * 2, replay.recording.frames)
        << frames << " of " << replay.recording.frames << " recorded frames watched";
    EXPECT_TRUE(lastReplayExact) << lastReplayDifference;
    // This replay was started directly and not from the list, so it ends in the hill selection
    // instead of going back to ReplayList.
    EXPECT_EQ(HillSelection, GameState);
    EXPECT_TRUE(last.settled);
    EXPECT_EQ(replay.header.distance, last.settledDistance);
    EXPECT_EQ(replay.header.points, last.settledPoints);

    // The verifier still flies every frame of the file.
    ReflownJump flown;
    std::string problem;
    ASSERT_TRUE(VerifyReplay(replay, flown, problem)) << problem;
    // The flown path covers the frames after the run's start, so path and start frame together
    // must reach the recording's length, give or take a few. With 2000 frames and a start at 100,
    // a path of 1896 passes and one of 1895 does not. Skipping the tail here would miss by far.
    EXPECT_GT(flown.path.size() + replay.recording.runStartFrame + 5,
              static_cast<size_t>(replay.recording.frames));
}

TEST_F(KeptReplayTest, RecordsKeepTheirReplaysApartFromThoseKeptWithS) {
    EnterTraining();
    FlyAndLand(true);
    ASSERT_TRUE(recordKeeping.newRecord);
    const std::string recordPath = recordKeeping.recordPath;
    // rfind with position 0 can match at the very start alone, which makes it a prefix test.
    EXPECT_EQ(0u, recordPath.rfind("replays/records/", 0)) << recordPath;
    EXPECT_TRUE(fs::is_regular_file(recordPath));
    const HillRecord* record = FindRecord(records, kHillName, false, speedFactor);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(recordPath, record->bestDistanceReplay);
    // This refills the table that the pointer above points into, so the record is looked up anew
    // afterwards.
    ReadRecords();
    ASSERT_NE(nullptr, FindRecord(records, kHillName, false, speedFactor));
    EXPECT_EQ(recordPath, FindRecord(records, kHillName, false, speedFactor)->bestDistanceReplay)
        << "the records file reads the new folder back";

    SendChar('s');
    const std::string savedPath = recordKeeping.savedPath;
    EXPECT_EQ(fs::path(kReplayFolder), fs::path(savedPath).parent_path()) << savedPath;
    EXPECT_EQ(fs::path(recordPath).filename(), fs::path(savedPath).filename())
        << "both carry the jump's date and distance";
    EXPECT_TRUE(fs::is_regular_file(recordPath)) << "S leaves the record's own file";
}

// A jump entered again at a longer distance (it left the snow and came down further) is kept
// again under a name with the new distance; the records' file of the shorter one goes.
TEST_F(KeptReplayTest, AJumpThatLandsAgainFurtherKeepsOneRecordReplay) {
    EnterTraining();
    FlyAndLand(true);
    const std::string first = recordKeeping.recordPath;
    ASSERT_TRUE(fs::is_regular_file(first));
    SendChar('s');  // the player's own copy stays whatever the records do
    const std::string kept = recordKeeping.savedPath;
    // Integer division gives 6157, and some 616 of these units make a metre. The shown distance
    // therefore changes, and with it the file's name.
    jump.distanceSum += 117000 / 19;  // ten metres further
    // KeepRecords is not called by the test: the frame itself has to notice the longer distance
    // and replace the file.
    RunFrame();
    const std::string second = recordKeeping.recordPath;
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::is_regular_file(second));
    EXPECT_TRUE(fs::is_regular_file(kept));
    ASSERT_NE(nullptr, FindRecord(records, kHillName, false, speedFactor));
    EXPECT_EQ(second, FindRecord(records, kHillName, false, speedFactor)->bestDistanceReplay);
}

TEST(RecordsFile, ReadsReplaysOfBothFoldersAndNothingOutside) {
    struct Case {
        const char* replay;
        bool kept;
    };
    // The third path begins with an allowed folder but climbs out of it with "..", so comparing
    // the beginning alone would not be enough to refuse it.
    const Case cases[] = {
        {"replays/records/2026-12-18_203751_training_183m.replay", true},
        {"replays/2026-12-18_203751_training_183m.replay", true},  // kept by older games
        {"replays/records/../../data/helm.zqd", false},
        {"replays/other/x.replay", false},
        {"records/x.replay", false},
    };
    for (const Case& c : cases) {
        // The fields are the mode, speed, best distance with its points, best points with their
        // distance, replay and hill. A refused path costs the whole line, so the table stays
        // empty.
        const std::string text = std::string("valtrand-records 1\nrecord training 1 183 301.2 ") +
                                 "301.2 183 " + c.replay + " AUSTRIA K 190\n";
        const RecordsTable table = ParseRecords(text.data(), text.size());
        EXPECT_EQ(c.kept ? 1u : 0u, table.records.size()) << c.replay;
    }
}

TEST_F(KeptReplayTest, TheListReadsBothFoldersNewestFirstAndShowsDamagedFiles) {
    fs::create_directories(kRecordReplayFolder);
    // Written out of order on purpose. Newest first means 120 m, then 190 m from the records'
    // folder, then the damaged file of 15:00, then 150 m, which only a merged sort of both folders
    // gives.
    WriteListedReplay("replays/2026-12-18_100000_training_150m.replay", "2026-12-18 10:00:00", 150);
    WriteListedReplay("replays/2026-12-19_090000_training_120m.replay", "2026-12-19 09:00:00", 120);
    WriteListedReplay("replays/records/2026-12-18_200000_training_190m.replay",
                      "2026-12-18 20:00:00", 190);
    // The text stops before the date's value, so the 15:00 that places this row can come from the
    // file name alone.
    WriteText("replays/2026-12-18_150000_training_99m.replay", "valtrand-replay 1\ndate");
    WriteText("replays/notes.txt", "not a replay");

    GameState = HillSelection;
    SendMouseMove(500, 605);
    EXPECT_TRUE(ReplayListLinkUnderCursor());
    SendLeftClick();
    RunFrame();
    ASSERT_EQ(ReplayList, GameState);

    const std::vector<KeptReplay>& listed = ListedReplays();
    // Five files were written, and notes.txt is the one left out.
    ASSERT_EQ(4u, listed.size());
    EXPECT_EQ(120, listed[0].header.distance);
    EXPECT_EQ(190, listed[1].header.distance);
    EXPECT_TRUE(listed[1].record);
    EXPECT_FALSE(listed[2].playable) << "the damaged file stands by the date of its name";
    EXPECT_FALSE(listed[2].problem.empty());
    EXPECT_EQ(150, listed[3].header.distance);
    for (size_t i : {0u, 1u, 3u}) EXPECT_TRUE(listed[i].playable) << listed[i].problem;

    ClickRow(2);
    EXPECT_EQ(ReplayList, GameState) << "a damaged file plays nothing";
    EXPECT_FALSE(ReplayRunning());
    ScrollReplayList(5);
    EXPECT_EQ(0, replayListScroll) << "four rows fill no page";
    SendMouseMove(700, 650);
    SendLeftClick();
    RunFrame();
    EXPECT_EQ(HillSelection, GameState) << "Back";
}

TEST_F(KeptReplayTest, TheListScrollsAndTheLinkWaitsForAKeptReplay) {
    GameState = HillSelection;
    RunFrame();
    SendMouseMove(500, 605);
    EXPECT_FALSE(ReplayListLinkUnderCursor()) << "no kept replay, no link";
    fs::create_directories(kReplayFolder);
    for (int i = 0; i < 30; ++i) {
        char date[32];
        // The days run from 01 to 28 and begin again: i = 28 gives 01 and i = 29 gives 02, so each
        // date is valid.
        std::snprintf(date, sizeof date, "2026-12-%02d 10:00:00", i % 28 + 1);
        WriteListedReplay("replays/r" + std::to_string(i) + ".replay", date, 100 + i);
    }
    OpenReplayList();
    RunFrame();
    // Far more than the 30 rows. The scroll must stop at the last full page, above 0 and below 30.
    ScrollReplayList(100);
    EXPECT_GT(replayListScroll, 0);
    EXPECT_LT(replayListScroll, 30);
    SendMouseMove(100, 140);
    // The cursor gives an index into the whole list and not a row of the page, so the top row
    // answers with the scroll itself.
    EXPECT_EQ(replayListScroll, ReplayRowUnderCursor()) << "the first row shown";
    RunFrame();  // draws the last page
    ScrollReplayList(-100);
    EXPECT_EQ(0, replayListScroll);
}

}  // namespace
