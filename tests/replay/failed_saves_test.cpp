// SPDX-License-Identifier: GPL-3.0-or-later
// Every save the player causes, on a full disk and in a folder that cannot be written: the
// old file stays, and the screen says which of the two stopped the save. A record that was
// not kept is not announced.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/assets/assets.h"
#include "game/jumper/jumper.h"
#include "game/menus/menus.h"
#include "game/replay/replay.h"
#include "game/settings/atomic_file.h"
#include "game/settings/game_options.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

// Each test first leaves a good file on disk, then causes one save by key, click or landing
// through SaveUnder, which holds the test's Trouble in place just for that save. Afterwards it
// compares the file with the bytes read before and the reported error with the text for that
// trouble. The game's state lives in globals shared by the tests, so FailedSaveTest clears them,
// and the files, on both sides of each test.
enum class Trouble { DiskFull, ReadOnlyFolders };

constexpr const char* kDiskFullText = "Not saved: the disk is full";
constexpr const char* kReadOnlyText = "Not saved: the folder cannot be written";

// data/ and replays/ refuse new files while it lives. Root passes permission bits by, so as
// root this thread checks files as the user nobody (the file system id alone: the rest of the
// process keeps its rights).
class ReadOnlyFolders {
   public:
    // All three write bits go, for whichever of owner, group or others this process counts as.
    // This comes before the change of user, as nobody may not change the mode of a folder that
    // root owns.
    ReadOnlyFolders() {
        for (const char* folder : {"data", kReplayFolder}) {
            fs::permissions(
                folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
            // setfsuid reports no error and returns the id in force before the call, so a second
            // call with the same id tells whether the first one took hold.
            checksAsNobody = setfsuid(65534) == 65534;
        }
    }
    // The ids go back before the permissions: as nobody the change of mode would be refused on
    // root's folders, and an exception from fs::permissions would end the program here, in a
    // destructor.
    ~ReadOnlyFolders() {
        if (geteuid() == 0) {
            setfsuid(0);
            setfsgid(0);
        }
        for (const char* folder : {"data", kReplayFolder}) {
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        }
    }
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

    // Whether writing there really fails for this process.
    static bool Holds() {
        // Found out by trying, as permission bits alone do not bind a privileged process. The
        // probe goes to data/ and needs a living ReadOnlyFolders to mean anything. Where the write
        // was refused there is no file, and fs::remove then returns false without throwing.
        const bool refused = !WriteFileAtomically("data/probe.zqd", "1", 1);
        fs::remove("data/probe.zqd");
        return refused;
    }

   private:
    bool checksAsNobody = false;
};

// Runs the save with the trouble in place.
void SaveUnder(Trouble trouble, const std::function<void()>& save) {
    // The object that makes the trouble lives in the same block as the save, so the caller's reads
    // and comparisons come after that block has ended.
    if (trouble == Trouble::DiskFull) {
        FileSizeLimit full(0);
        save();
    } else {
        ReadOnlyFolders readOnly;
        if (!ReadOnlyFolders::Holds()) GTEST_SKIP() << "this user writes into any folder";
        save();
    }
}

class FailedSaveTest : public GameWindowTest, public ::testing::WithParamInterface<Trouble> {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        fs::remove_all(kReplayFolder);
        // The folder must exist before ReadOnlyFolders is made, since fs::permissions throws on a
        // missing path. It starts empty, so a file found there later is this test's own.
        fs::create_directories(kReplayFolder);
        fs::remove(kRecordsFile);
        records = RecordsTable{};
        gameOptions = GameOptionsRecord{};
        // The record test enters and looks up its record at this same speed, 0.5.
        speedFactor = 0.5f;
    }
    void TearDown() override {
        ForgetJumpRecording();
        ResetJump();
        records = RecordsTable{};
        fs::remove(kRecordsFile);
        fs::remove(kGameOptionsFile);
        gameOptions = GameOptionsRecord{};
        // The failed saves in the editor and options tests leave these two flags set, and the next
        // test must not start with them.
        equipmentUnsaved = false;
        optionsSaveFailed = false;
    }

    const char* ExpectedText() const {
        return GetParam() == Trouble::DiskFull ? kDiskFullText : kReadOnlyText;
    }

    // The note under the record in the jump scene tells this trouble.
    void ExpectHudNote() const {
        EXPECT_GT(recordKeeping.noteFrames, 0) << "a note is shown";
        EXPECT_FALSE(recordKeeping.noteSaved);
        EXPECT_STREQ(SaveFailureText(recordKeeping.noteError), ExpectedText())
            << "errno " << recordKeeping.noteError;
    }
};

TEST_P(FailedSaveTest, ARecordThatCannotBeKeptIsNotAnnounced) {
    RecordsTable old;
    // A best distance of 1 gives the flown jump something easy to beat, so that its landing tries
    // to save a record.
    EnterJump(old, kHillName, false, 0.5f, 1, -300, "");
    ASSERT_TRUE(WriteRecords(old));
    ReadRecords();
    const std::string before = ReadWholeFile(kRecordsFile);
    EnterTraining();
    SaveUnder(GetParam(), [] { FlyAndLand(true); });
    EXPECT_FALSE(recordKeeping.newRecord) << "NEW RECORD only for a record the file holds";
    ExpectHudNote();
    EXPECT_EQ(ReadWholeFile(kRecordsFile), before);
    // The table in memory must agree with the file: the better distance may not stay in it once
    // the save has failed.
    ASSERT_NE(FindRecord(records, kHillName, false, 0.5f), nullptr);
    EXPECT_EQ(FindRecord(records, kHillName, false, 0.5f)->bestDistance, 1)
        << "the record shown is the one kept";
    // The search goes into subfolders and minds files only, so an empty folder is allowed but a
    // half-written file fails the test.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kReplayFolder)) {
        EXPECT_FALSE(entry.is_regular_file()) << "no replay is kept: " << entry.path();
    }
}

TEST_P(FailedSaveTest, TheSaveKeyKeepsTheReplayKeptBefore) {
    EnterTraining();
    // This landing saves without trouble and gives the replay that the S key must leave alone. Its
    // note says nothing of failure, so the one checked below comes from the key.
    FlyAndLand(false);
    ASSERT_TRUE(recordKeeping.newRecord);
    const std::string path = recordKeeping.recordPath;
    ASSERT_FALSE(path.empty());
    const std::string before = ReadWholeFile(path);
    SaveUnder(GetParam(), [] { SendChar('s'); });
    ExpectHudNote();
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_P(FailedSaveTest, TheGhostKeySaysTheSwitchWasNotKept) {
    ASSERT_TRUE(WriteGameOptions(gameOptions));
    const std::string before = ReadWholeFile(kGameOptionsFile);
    EnterTraining();
    // The key changes the option in memory and then fails to write it: ghost turns false while the
    // file keeps its old bytes.
    SaveUnder(GetParam(), [] { SendChar('g'); });
    EXPECT_FALSE(gameOptions.ghost) << "the switch holds for this run";
    ExpectHudNote();
    EXPECT_EQ(ReadWholeFile(kGameOptionsFile), before);
}

TEST_P(FailedSaveTest, TheEquipmentEditorSaysWhy) {
    WriteTextFile(kHelmetFile, "3");
    GameState = EquipmentEditor;
    // The pointer is placed beforehand, and the click alone runs under the trouble.
    SendMouseMove(340, 140);  // the green helmet
    SaveUnder(GetParam(), [] { EquipmentClick(); });
    // The choice stays in memory though the file does not follow: colour 4 is worn, the file still
    // says 3, and equipmentUnsaved marks the difference.
    EXPECT_EQ(helmetColour, 4);
    EXPECT_TRUE(equipmentUnsaved);
    EXPECT_STREQ(SaveFailureText(equipmentSaveError), ExpectedText());
    EXPECT_EQ(ReadWholeFile(kHelmetFile), "3");
}

TEST_P(FailedSaveTest, TheOptionsScreenSaysWhy) {
    ASSERT_TRUE(WriteGameOptions(gameOptions));
    const std::string before = ReadWholeFile(kGameOptionsFile);
    GameState = Options;
    // The place comes from the game's own layout, so the click still finds the choice if the
    // screen is rearranged.
    const OptionsChoicePlace off = OptionsChoiceAt(3, 1);  // hints off
    SendMouseMove(off.x, off.y);
    SaveUnder(GetParam(), [] { OptionsClick(); });
    EXPECT_FALSE(gameOptions.hints);
    EXPECT_TRUE(optionsSaveFailed);
    EXPECT_STREQ(SaveFailureText(optionsSaveError), ExpectedText());
    EXPECT_EQ(ReadWholeFile(kGameOptionsFile), before);
}

// Five tests with two troubles make ten runs. The names given here end each test's name in place
// of an index, and GoogleTest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Troubles, FailedSaveTest,
                         ::testing::Values(Trouble::DiskFull, Trouble::ReadOnlyFolders),
                         [](const ::testing::TestParamInfo<Trouble>& param) {
                             return std::string(
                                 param.param == Trouble::DiskFull ? "DiskFull" : "ReadOnlyFolders");
                         });

}  // namespace
