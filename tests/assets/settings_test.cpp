// SPDX-License-Identifier: GPL-3.0-or-later
// The settings files: what each content means, and files that give nothing usable.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/assets/assets.h"
#include "tests/support/game_fixture.h"

namespace {

// Parsing starts at the first byte with no skipping of spaces or signs, so " 2" and "-3" give 0,
// the same as an empty text. It stops at the first non-digit, so "42abc" gives 42.
TEST(ParseLeadingIntTest, ReadsOnlyTheLeadingDigits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"1", 1}, {"2\n", 2}, {" 2", 0}, {"10", 10}, {"03", 3},
                 {"", 0},  {"x7", 0},  {"07", 7}, {"-3", 0},  {"42abc", 42}};
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

struct SettingCase {
    const char* content;  // null: the file is missing
    float speed;
    float language;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from GameWindowTest.
class SettingsFileTest : public GameWindowTest, public ::testing::WithParamInterface<SettingCase> {
   protected:
    // Puts usable settings back, since a case may have spoilt or removed the files that later
    // tests read.
    void TearDown() override {
        WriteTextFile(kSpeedFile, "3");
        WriteTextFile(kLanguageFile, "2");
        WriteTextFile(kDetailFile, "3");
    }
};

TEST_P(SettingsFileTest, MapsOneTwoThreeAndLeavesAnythingElse) {
    const SettingCase c = GetParam();
    for (const char* file : {kSpeedFile, kLanguageFile}) {
        if (c.content) {
            WriteTextFile(file, c.content);
        } else {
            std::filesystem::remove(file);
        }
    }
    // Starting values that unusable content must leave alone. Speed "3" also gives 1.0, so there
    // only the language shows that the file was read.
    speedFactor = 1.0f;
    language = 0;
    ReadSettings();
    EXPECT_EQ(speedFactor, c.speed);
    EXPECT_EQ(language, c.language);
}

INSTANTIATE_TEST_SUITE_P(Contents, SettingsFileTest,
                         ::testing::Values(SettingCase{"1", 0.1f, 1.0f},
                                           SettingCase{"2\n", 0.5f, 2.0f},
                                           SettingCase{"3", 1.0f, 3.0f}, SettingCase{" 2", 1.0f, 0},
                                           SettingCase{"10", 1.0f, 0},
                                           SettingCase{"03", 1.0f, 3.0f}, SettingCase{"", 1.0f, 0},
                                           SettingCase{nullptr, 1.0f, 0}));

// The folder does not exist, so opening the file fails and the result must be false.
TEST(SettingsWriteTest, AFileThatCannotBeWrittenIsReportedNotCrashedOn) {
    EXPECT_FALSE(WriteTextFile("/nonexistent-folder/speed.zqd", "3"));
}

}  // namespace
