// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows settings program's writing: what OK leaves in the data folder for each choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/settings/settings_file.h"
#include "setup/win32/win32_setup.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, named after the test, and makes it the current
// directory, because the settings paths are relative.
class SettingsChoicesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("valtrand-setup-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files here, and they would spoil the checks on
        // content and count.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override {
        // Step out first: Windows does not remove a folder that is a process's current directory.
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
    }
    fs::path folder;
};

// The fixture makes no "data" folder, so the first call has to create it. The second call must
// replace, not append: speed goes from "3" to "1", never "31".
TEST_F(SettingsChoicesTest, EachChoiceWritesItsDigitAloneIntoAFreshDataFolder) {
    EXPECT_TRUE(WriteChosenSettings({"Fast", "English", "High"}).empty());
    EXPECT_EQ(ReadWholeFile(kSpeedFile), "3");
    EXPECT_EQ(ReadWholeFile(kLanguageFile), "2");
    EXPECT_EQ(ReadWholeFile(kDetailFile), "3");

    EXPECT_TRUE(WriteChosenSettings({"Slow", "Polski", "Normal"}).empty());
    EXPECT_EQ(ReadWholeFile(kSpeedFile), "1");
    EXPECT_EQ(ReadWholeFile(kLanguageFile), "1");
    EXPECT_EQ(ReadWholeFile(kDetailFile), "2");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "data")) ++entries;
    EXPECT_EQ(entries, 3) << "no temporary file is left beside the settings";
}

// A skipped list is no failure and does not hold up the others: language becomes "2" in the same
// call that leaves speed at "2" and detail at "1".
TEST_F(SettingsChoicesTest, AListWithoutAChoiceOrWithAnUnknownTextKeepsItsFile) {
    ASSERT_TRUE(WriteChosenSettings({"Normal", "Deutsch", "Low"}).empty());
    EXPECT_TRUE(WriteChosenSettings({"", "English", "high"}).empty());
    EXPECT_EQ(ReadWholeFile(kSpeedFile), "2");
    EXPECT_EQ(ReadWholeFile(kLanguageFile), "2");
    EXPECT_EQ(ReadWholeFile(kDetailFile), "1") << "the items are matched case by case";

    EXPECT_TRUE(WriteChosenSettings({"", "", ""}).empty());
    EXPECT_EQ(ReadWholeFile(kLanguageFile), "2");
}

TEST_F(SettingsChoicesTest, AFileThatCannotBeWrittenIsNamedAndTheOthersStillAre) {
    // This also creates the parent data folder.
    fs::create_directories(fs::path(kLanguageFile));  // a folder where the file should be
    const auto failures = WriteChosenSettings({"Fast", "Polski", "Low"});
    // Must stop the test on a mismatch, since failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], kLanguageFile);
    EXPECT_EQ(ReadWholeFile(kSpeedFile), "3");
    EXPECT_EQ(ReadWholeFile(kDetailFile), "1");
}

}  // namespace
