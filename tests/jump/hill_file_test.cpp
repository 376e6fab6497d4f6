// SPDX-License-Identifier: GPL-3.0-or-later
// Hill files: the built-in hill's file against the compiled values, a hill that writes and
// reads back unchanged, and damaged or impossible files refused with file, line and reason
// while the other hills of the folder still load.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/jump/jump.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A hill of its own, different from the built-in one in every number.
HillEntry SmallHill() {
    // Starting from the built-in hill keeps the entry valid. Lowering the heights and the ground
    // by the same 4 units leaves the drops between points unchanged, and a hill size of 100 lies
    // within K 90's range of 90 to 121.5.
    HillEntry h = BuiltInHill();
    h.name = "small-k90";
    h.label = "TEST K 90";
    h.country = "NOR";
    h.kPoint = 90;
    h.hillSize = 100;
    h.builtIn = false;
    for (int i = 0; i < 13; ++i) h.profile.inrunY[i] -= 4;
    for (int i = 0; i < 12; ++i) h.profile.landingY[i] -= 4;
    h.placement.groundY = -64.5f;
    return h;
}

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends and the zero byte as given. The temporary stream closes at the
    // end of the statement, so the file is complete before a folder read.
    std::ofstream(path, std::ios::binary) << text;
}

// Replaces the first line starting with key with the given line.
std::string WithLine(std::string text, const std::string& key, const std::string& line) {
    // The search includes the preceding newline, so the header line cannot match, and the trailing
    // space in a key keeps "inrun 1 " apart from "inrun 11 ". The key must be present: otherwise
    // at + 1 wraps to 0 and the header is replaced. The line's own newline stays, so later line
    // numbers hold.
    const size_t at = text.find("\n" + key);
    const size_t end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, line);
}

// Gives each test an emptied folder of its own, named after the random seed and the test, so
// leftovers of an aborted run cannot add hills or messages.
class HillFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("valtrand-hills-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        // Reading a folder that does not exist leaves just the built-in hill and no messages,
        // which clears this test's results out of the global lists.
        ReadInstalledHills("no-such-folder");
    }
    fs::path folder;
};

TEST(HillFile, BuiltInHillFromItsFileEqualsTheCompiledCatalogue) {
    const std::string text =
        ReadWholeFile(std::string(VALTRAND_RUN_DIR) + "/hills/austria-k190.hill");
    ASSERT_FALSE(text.empty()) << "the asset generator writes the built-in hill's file";
    HillEntry hill;
    int line = -1;
    std::string reason;
    ASSERT_TRUE(ReadHillText(text, hill, line, reason)) << line << ": " << reason;
    // A byte comparison allows no rounding: the numbers in the text must parse to exactly the
    // compiled floats. Both catalogue entries are expected to hold this same profile.
    EXPECT_EQ(0, std::memcmp(&hill.profile, &hillCatalogue[0], sizeof(HillProfile)));
    EXPECT_EQ(0, std::memcmp(&hill.profile, &hillCatalogue[1], sizeof(HillProfile)));
    EXPECT_EQ("AUSTRIA K 190", hill.label);
    EXPECT_EQ(190, hill.kPoint);
    // The scene's placement of today's hill.
    EXPECT_EQ(-60.5f, hill.placement.groundY);
    EXPECT_EQ(50, hill.placement.towerHeight);
    // Comparing the written texts also covers what the profile comparison leaves out, such as the
    // label and the sizes.
    EXPECT_EQ(HillText(BuiltInHill()), HillText(hill));
}

TEST(HillFile, WrittenHillReadsBackUnchanged) {
    const HillEntry small = SmallHill();
    HillEntry read;
    int line = -1;
    std::string reason;
    ASSERT_TRUE(ReadHillText(HillText(small), read, line, reason)) << line << ": " << reason;
    EXPECT_EQ(0, std::memcmp(&read.profile, &small.profile, sizeof(HillProfile)));
    EXPECT_EQ(HillText(small), HillText(read));
    EXPECT_FALSE(read.builtIn);
    // Comments, blank lines, spaces and Windows line ends are taken as well.
    std::string loose = HillText(small);
    // Goes in right after the header: an empty line, then a comment line.
    loose.insert(loose.find('\n') + 1, "\n# my hill\n");
    // After the replacement the newline sits at at + 1, so the search resumes at at + 2; one less
    // would find the same newline for ever.
    for (size_t at = loose.find('\n'); at != std::string::npos; at = loose.find('\n', at + 2))
        loose.replace(at, 1, "\r\n");
    // WithLine replaces everything up to the newline, including the carriage return just added, so
    // the new line brings its own.
    loose = WithLine(loose, "k ", "  k\t90  \r");
    ASSERT_TRUE(ReadHillText(loose, read, line, reason)) << line << ": " << reason;
    EXPECT_EQ(HillText(small), HillText(read));
}

struct Damage {
    const char* what;
    std::string text;
    int line;
    const char* reason;  // a part of the message
};

TEST_F(HillFolder, DamagedFilesAreRefusedWithLineAndReasonAndTheOthersStillLoad) {
    // Most cases change one line of this valid text, so the expected reason is the one that
    // applies. The edge case moves points 11 and 12 together, since they share one z. The climb
    // case lifts point 7 to 0 while point 6 lies at -5. The binary case passes the length 17
    // because the string would otherwise end before its zero byte.
    const std::string good = HillText(SmallHill());
    // Line numbers of the written file: 1 header, 2 label, 3 country, 4 map, 5 k, 6 hs,
    // 7 comment, 8..20 in-run 0..12, 21 comment, 22..33 landing 0..11.
    const Damage damages[] = {
        {"empty", "", 0, "not a hill file"},
        {"otherformat", "valtrand-replay 1\n", 1, "not a hill file"},
        {"newer", "valtrand-hill 2\n" + good.substr(good.find('\n') + 1), 1, "version 2"},
        {"nonumber", WithLine(good, "k ", "k ninety"), 5, "not a number"},
        {"nan", WithLine(good, "k ", "k nan"), 5, "not a number"},
        {"bigk", WithLine(good, "k ", "k 900"), 5, "outside"},
        {"twice", WithLine(good, "hs ", "k 90"), 6, "given twice"},
        {"unknown", WithLine(good, "sky ", "sun 3"), 37, "unknown key 'sun'"},
        {"missing", WithLine(good, "tower ", "# no tower"), 0, "'tower' is missing"},
        {"order", WithLine(good, "inrun 3 ", "inrun 4 -48 46"), 11, "point 3 expected"},
        {"label", WithLine(good, "label ", "label my hill"), 2, "only A-Z"},
        {"edge",
         WithLine(WithLine(good, "inrun 11 ", "inrun 11 1 20"), "inrun 12 ", "inrun 12 1 20"), 0,
         "edge (in-run point 11) must be at z = 0"},
        {"rising", WithLine(good, "inrun 6 ", "inrun 6 -37 52"), 0,
         "does not descend after point 5"},
        {"climb", WithLine(good, "landing 7 ", "landing 7 100 0 17"), 0,
         "landing hill does not descend after point 6"},
        {"backwards", WithLine(good, "landing 3 ", "landing 3 19 11 10"), 0, "z must grow"},
        {"outrun", WithLine(good, "landing 11 ", "landing 11 260 -70 23"), 0, "must be flat"},
        {"size", WithLine(good, "hs ", "hs 150"), 0, "between K and 1.35 K"},
        {"width", WithLine(good, "landing 2 ", "landing 2 30 14 0"), 24, "half-width"},
        {"binary", std::string("valtrand-hill 1\n\0", 17), 0, "not text"},
    };
    for (const Damage& d : damages) WriteText(folder / (std::string(d.what) + ".hill"), d.text);
    WriteText(folder / "small-k90.hill", good);
    // The content is valid, so a refusal can come from the file name alone.
    WriteText(folder / "Bad Name.hill", good);
    WriteText(folder / "notes.txt", "not a hill, not read");

    ReadInstalledHills(folder.c_str());
    ASSERT_EQ(2u, installedHills.size());
    EXPECT_TRUE(installedHills[0].builtIn);
    EXPECT_EQ("TEST K 90", installedHills[1].label);
    EXPECT_EQ("small-k90", installedHills[1].name);
    // The result must point at the entry inside installedHills, not at a copy.
    EXPECT_EQ(installedHills.data() + 1, FindInstalledHill("TEST K 90"));

    for (const Damage& d : damages) {
        const std::string start = std::string(d.what) + ".hill:" + std::to_string(d.line) + ": ";
        bool found = false;
        for (const std::string& problem : hillProblems) {
            // rfind with position 0 tests just the start of the message. Looking through the whole
            // list keeps the check independent of the order in which files are read.
            if (problem.rfind(start, 0) == 0 && problem.find(d.reason) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << "no message '" << start << "..." << d.reason << "'";
    }
    bool badName = false;
    for (const std::string& problem : hillProblems)
        badName |= problem.rfind("Bad Name.hill:0:", 0) == 0;
    EXPECT_TRUE(badName);
    // One message for each damaged file plus one for the bad name: a file stops at its first
    // fault, and the text file and the good hill add none.
    EXPECT_EQ(std::size(damages) + 1, hillProblems.size());
}

TEST_F(HillFolder, BuiltInHillCannotBeChangedOrCopiedUnderItsLabel) {
    HillEntry edited = BuiltInHill();
    // One changed height is enough for the file carrying the built-in hill's name to be refused.
    edited.profile.landingY[8] -= 1;
    WriteText(folder / "austria-k190.hill", HillText(edited));
    HillEntry copy = SmallHill();
    // This file has a name and profile of its own, so the clash is in the label, which
    // FindInstalledHill searches by.
    copy.label = "AUSTRIA K 190";
    WriteText(folder / "copy.hill", HillText(copy));
    ReadInstalledHills(folder.c_str());
    ASSERT_EQ(1u, installedHills.size());
    EXPECT_EQ(0, std::memcmp(&installedHills[0].profile, &hillCatalogue[0], sizeof(HillProfile)));
    ASSERT_EQ(2u, hillProblems.size());
    // The fixed indexes rely on austria-k190.hill being reported before copy.hill.
    EXPECT_NE(std::string::npos,
              hillProblems[0].find("austria-k190.hill:0: differs from the built-in"));
    EXPECT_NE(std::string::npos, hillProblems[1].find("copy.hill:0: another hill already has"));
}

TEST_F(HillFolder, MissingFolderStillOffersTheBuiltInHill) {
    ReadInstalledHills((folder / "absent").c_str());
    ASSERT_EQ(1u, installedHills.size());
    EXPECT_EQ("AUSTRIA K 190", installedHills[0].label);
    // A missing folder is an ordinary case and leaves no message.
    EXPECT_TRUE(hillProblems.empty());
}

}  // namespace
