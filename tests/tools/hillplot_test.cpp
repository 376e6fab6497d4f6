// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-hillplot, run as a player checking a hill runs it: a shipped hill flies to its K
// point and its hill size and is drawn, leaving nothing else in the folder it ran in (no
// records, no replays); a damaged copy is refused by line and reason, with no picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

const std::string kPlotter = std::string(VALTRAND_BINARY_DIR) + "/tools/hillplot/valtrand-hillplot";

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs it in a folder of its own, emptied first.
Outcome RunPlotter(const std::string& hill, const std::string& png, const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command =
        "cd '" + folder + "' && " + kPlotter + " '" + hill + "' '" + png + "' 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::string kShippedHill = VALTRAND_RUN_DIR "/hills/wierchy-k120.hill";

TEST(Hillplot, AShippedHillFliesToItsKPointAndHillSizeAndIsDrawn) {
    const std::string folder = fs::absolute("hillplot").string();
    const Outcome outcome = RunPlotter(kShippedHill, "k120.png", folder);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // As the shipped hills' own test flies them through the game's frames.
    EXPECT_NE(outcome.output.find("good       take-off 0.21 m before the edge, landed at 120.0 m"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("landed at 133.5 m"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("landed at 49.0 m"), std::string::npos) << outcome.output;
    const std::string header = ReadWholeFile(folder + "/k120.png").substr(0, 8);
    EXPECT_EQ(header, std::string("\x89PNG\r\n\x1a\n", 8));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "k120.png") << "and nothing else";
}

TEST(Hillplot, ADamagedHillIsRefusedByLineAndReasonWithNoPicture) {
    std::string text = ReadWholeFile(kShippedHill);
    const std::string edge = "inrun 11 0 24";
    const size_t at = text.find(edge);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, edge.size(), "inrun 11 3 24");
    const std::string hill = fs::absolute("damaged-k120.hill").string();
    std::ofstream(hill, std::ios::binary) << text;
    const std::string folder = fs::absolute("hillplot-damaged").string();
    const Outcome outcome = RunPlotter(hill, "damaged.png", folder);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.output.rfind(hill + ":", 0), 0u) << outcome.output;
    EXPECT_NE(outcome.output.find("edge"), std::string::npos) << outcome.output;
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
