// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer and the options file it serves: a failed write keeps the old bytes.
#include "game/settings/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/settings/game_options.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
   protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("valtrand-atomic-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        target = (folder / "speed.zqd").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Only the target is left in the folder: no temporary file survives a write.
    void ExpectOnlyTheTarget() const {
        int entries = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename(), "speed.zqd");
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }

    fs::path folder;
    std::string target;
};

TEST_F(AtomicFileTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "3", 1));
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "12", 2));
    EXPECT_EQ(ReadAll(target), "12");
    ExpectOnlyTheTarget();
}

#ifndef _WIN32
TEST_F(AtomicFileTest, AWriteCutShortByAFileSizeLimitKeepsTheOldBytes) {
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "old", 3));
    const std::string big(64 * 1024, 'x');
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = WriteFileAtomically(target.c_str(), big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(SaveFailureOf(atomicWriteError), SaveFailure::DiskFull) << atomicWriteError;
    EXPECT_EQ(ReadAll(target), "old");
    ExpectOnlyTheTarget();
}
#else
// Windows will not replace a file that another program holds open without sharing its
// deletion, as the C runtime opens every file.
TEST_F(AtomicFileTest, ATargetHeldOpenKeepsTheOldBytes) {
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "old", 3));
    {
        std::ifstream reader(target, std::ios::binary);
        ASSERT_TRUE(reader.is_open());
        EXPECT_FALSE(WriteFileAtomically(target.c_str(), "new", 3));
    }
    EXPECT_EQ(ReadAll(target), "old");
    ExpectOnlyTheTarget();
    EXPECT_TRUE(WriteFileAtomically(target.c_str(), "new", 3)) << "closed, it is replaced";
    EXPECT_EQ(ReadAll(target), "new");
}
#endif

#ifndef _WIN32
// A link planted where the writer puts its bytes, beside the target or at the target itself,
// never carries them elsewhere: the file it points to stays as it was.
TEST_F(AtomicFileTest, ALinkAtTheTemporaryNameOrAtTheTargetRedirectsNothing) {
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside) << "mine";
    // The name a writer that counts by process would pick, and a guess at the new kind.
    fs::create_symlink(outside, target + ".tmp" + std::to_string(getpid()));
    fs::create_symlink(outside, target + ".tmp-AAAAAAAAAA");
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "2", 1));
    EXPECT_EQ(ReadAll(target), "2");
    EXPECT_EQ(ReadAll(outside), "mine");

    fs::remove(target);
    fs::create_symlink(outside, target);
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "3", 1));
    EXPECT_FALSE(fs::is_symlink(target)) << "the link is replaced, not written through";
    EXPECT_EQ(ReadAll(target), "3");
    EXPECT_EQ(ReadAll(outside), "mine");
}

TEST_F(AtomicFileTest, TheNewFileKeepsTheOldPermissionsOrTakesTheUmask) {
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "1", 1));
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0666 & ~mask));
    fs::permissions(target, static_cast<fs::perms>(0640));
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), "2", 1));
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(AtomicFileTest, OnlyTheWritersOwnStaleTemporaryFilesAreRemovedAtStart) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Entry {
        const char* name;
        bool stale;  // old enough
        bool removed;
    };
    const Entry entries[] = {
        {"speed.zqd.tmp-Ab3dE6gH9j", true, true},    // left by a killed writer
        {"records.zqd.tmp-ZZZZZZZZZZ", true, true},  //
        {"speed.zqd.tmp-Ab3dE6gH9k", false, false},  // a save going on right now
        {"speed.zqd.tmp-short", true, false},        // not a name the writer makes
        {"speed.zqd.tmp-Ab3dE6gH9!", true, false},   //
        {"notes.tmp", true, false},                  //
        {".tmp-Ab3dE6gH9j", true, false},            // no target name before the mark
        {"helm.zqd.tmp4242", true, true},            // left by an earlier game
        {"2026-12-18_203751_training_183m.replay.tmp77", true, true},
        {"notes.txt.tmp4242", true, false},  // not a file the game writes
        {"helm.zqd.tmp", true, false},
    };
    for (const Entry& entry : entries) {
        std::ofstream(folder / entry.name) << "x";
        if (entry.stale) fs::last_write_time(folder / entry.name, old);
    }
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside) << "mine";
    fs::last_write_time(outside, old);
    fs::create_symlink(outside, folder / "helm.zqd.tmp-Ab3dE6gH9j");  // a link, not its file
    fs::create_directory(folder / "buty.zqd.tmp-Ab3dE6gH9j");

    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.string().c_str()), 4);
    for (const Entry& entry : entries) {
        EXPECT_EQ(fs::exists(folder / entry.name), !entry.removed) << entry.name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "helm.zqd.tmp-Ab3dE6gH9j"));
    EXPECT_EQ(ReadAll(outside), "mine");
    EXPECT_TRUE(fs::is_directory(folder / "buty.zqd.tmp-Ab3dE6gH9j"));
    EXPECT_EQ(RemoveStaleTemporaryFiles((folder / "none").string().c_str()), 0);
}

// A game killed in the middle of its saves leaves temporary files; the next start clears
// them and the targets hold a whole old or new content.
TEST_F(AtomicFileTest, GamesKilledMidSaveLeaveNothingAfterTheNextStart) {
    const std::string big(256 * 1024, '7');
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) WriteFileAtomically(target.c_str(), big.data(), big.size());
        }
        usleep(2000 + 500 * kill);
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != "speed.zqd") {
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::minutes(5));
        }
    }
    RemoveStaleTemporaryFiles(folder.string().c_str());
    ExpectOnlyTheTarget();
    const std::string left = ReadAll(target);
    EXPECT_TRUE(left.empty() || left == big) << "never a part of the content";
}
#endif

TEST_F(AtomicFileTest, AFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteFileAtomically((folder / "missing" / "x.zqd").string().c_str(), "1", 1));
    EXPECT_EQ(SaveFailureOf(atomicWriteError), SaveFailure::FolderNotWritable);
}

TEST_F(AtomicFileTest, OptionsRoundTripAndUnknownOrBrokenLinesKeepDefaults) {
    GameOptionsRecord changed;
    changed.hints = false;
    changed.opponents = true;
    ASSERT_TRUE(WriteGameOptions(changed, target.c_str()));
    const GameOptionsRecord read = ReadGameOptions(target.c_str());
    EXPECT_FALSE(read.hints);
    EXPECT_TRUE(read.ghost);
    EXPECT_TRUE(read.opponents);

    const char broken[] = "future 1\nhints x\nghost 0\nopponents\n";
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), broken, sizeof broken - 1));
    const GameOptionsRecord partial = ReadGameOptions(target.c_str());
    EXPECT_TRUE(partial.hints);
    EXPECT_FALSE(partial.ghost);
    EXPECT_FALSE(partial.opponents);

    const GameOptionsRecord missing = ReadGameOptions((folder / "none.zqd").string().c_str());
    EXPECT_TRUE(missing.hints);
    EXPECT_TRUE(missing.ghost);
    EXPECT_FALSE(missing.opponents);
}

// The display and the three sound levels: written and read back, an older file without
// them keeps today's full screen and full levels, and values out of range are ignored.
TEST_F(AtomicFileTest, DisplayAndVolumesRoundTripAndOldFilesKeepTheDefaults) {
    GameOptionsRecord changed;
    changed.display = DisplayChoice::Window;
    changed.musicVolume = 0;
    changed.effectsVolume = 7;
    changed.loopsVolume = 10;
    ASSERT_TRUE(WriteGameOptions(changed, target.c_str()));
    const GameOptionsRecord read = ReadGameOptions(target.c_str());
    EXPECT_EQ(read.display, DisplayChoice::Window);
    EXPECT_EQ(read.musicVolume, 0);
    EXPECT_EQ(read.effectsVolume, 7);
    EXPECT_EQ(read.loopsVolume, 10);

    const char old[] = "hints 1\nghost 0\nopponents 1\n";
    ASSERT_TRUE(WriteFileAtomically(target.c_str(), old, sizeof old - 1));
    const GameOptionsRecord older = ReadGameOptions(target.c_str());
    EXPECT_EQ(older.display, DisplayChoice::Fullscreen);
    EXPECT_EQ(older.musicVolume, kFullVolume);
    EXPECT_EQ(older.effectsVolume, kFullVolume);
    EXPECT_EQ(older.loopsVolume, kFullVolume);

    struct Case {
        const char* text;
        DisplayChoice display;
        int music;
    };
    const Case cases[] = {
        {"display desktop\nmusicvolume 3", DisplayChoice::Desktop, 3},  // no final line break
        {"display windowed\nmusicvolume 11\n", DisplayChoice::Fullscreen, kFullVolume},
        {"display \nmusicvolume -1\n", DisplayChoice::Fullscreen, kFullVolume},
        {"display window\r\nmusicvolume 100000000000\n", DisplayChoice::Window, kFullVolume},
        {"displays window\nmusicvolume 4x\n", DisplayChoice::Fullscreen, kFullVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteFileAtomically(target.c_str(), c.text, std::strlen(c.text)));
        const GameOptionsRecord got = ReadGameOptions(target.c_str());
        EXPECT_EQ(got.display, c.display);
        EXPECT_EQ(got.musicVolume, c.music);
    }
}

}  // namespace
