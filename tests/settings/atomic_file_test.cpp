// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer and the options file it serves: a failed write keeps the old bytes.
#include "game/settings/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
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

TEST_F(AtomicFileTest, AFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteFileAtomically((folder / "missing" / "x.zqd").string().c_str(), "1", 1));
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

}  // namespace
