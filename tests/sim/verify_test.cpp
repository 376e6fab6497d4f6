// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-verify: the game's own kept replays (training and the World Cup, at every speed)
// fly to the end their files claim, and a file whose claims were edited, whose input was
// changed or that is damaged is refused with a message naming what differs. The program is
// run as a player runs it, and it needs no graphics library.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace fs = std::filesystem;

namespace {

const std::string kVerifier = std::string(VALTRAND_BINARY_DIR) + "/tools/verify/valtrand-verify";

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

Outcome RunVerifier(const std::vector<std::string>& files) {
    std::string command = kVerifier;
    for (const std::string& file : files) command += " '" + file + "'";
    command += " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

uint32_t Fnv(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// A changed text with its checksum made right again, so only a flight can tell.
std::string Reseal(std::string text) {
    text.resize(text.rfind("check "));
    char line[32];
    std::snprintf(line, sizeof line, "check %08x\n", Fnv(text));
    return text + line;
}

std::string ReplaceLine(const std::string& text, const std::string& start, const std::string& by) {
    const size_t at = text.find("\n" + start);
    if (at == std::string::npos) return text;
    const size_t end = text.find('\n', at + 1);
    return text.substr(0, at + 1) + by + text.substr(end);
}

// Every mouse move of the recording the other way: the jumper sits up where he leaned.
std::string TurnMouseMoves(std::string text) {
    const size_t inputs = text.find("\ninputs ");
    for (size_t at = text.find('\n', inputs + 1); at != std::string::npos;
         at = text.find('\n', at + 1)) {
        const size_t space = text.find(' ', at);
        if (space == std::string::npos || space + 1 >= text.size()) break;
        char& kind = text[space + 1];
        if (kind == 'D') kind = 'U';
    }
    return text;
}

std::string WriteCopy(const std::string& name, const std::string& text) {
    const std::string path = ScratchFolder() + "/" + name;
    WriteBinaryFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
}

class VerifierTest : public GameWindowTest {
   protected:
    static void SetUpTestSuite() {
        kept = new std::vector<std::string>();
        keptForRecords = new std::vector<std::string>();
        // Each mode at each speed, jumped through the real controls, kept with S.
        for (const bool worldCup : {false, true}) {
            for (const float speed : {0.1f, 0.5f, 1.0f}) {
                ResetGameForTest();
                ForgetJumpRecording();
                framesDrawn = false;
                speedFactor = speed;
                if (worldCup) {
                    EnterWorldCup();
                } else {
                    EnterTraining();
                }
                FlyAndLand(worldCup);
                // The records kept the jump's replay in the frame its marks settled.
                if (const HillRecord* record =
                        FindRecord(records, kHillName, worldCup, speedFactor)) {
                    const std::string copy =
                        ScratchFolder() + "/record-" + std::to_string(kept->size()) + ".replay";
                    fs::copy_file(record->bestDistanceReplay, copy,
                                  fs::copy_options::overwrite_existing);
                    keptForRecords->push_back(copy);
                }
                std::string path;
                if (SaveCurrentReplay(path)) kept->push_back(fs::absolute(path).string());
                fs::rename(path, path + ".kept");
                kept->back() += ".kept";
                ResetJump();
            }
        }
        framesDrawn = true;
        speedFactor = 1;
    }
    static void TearDownTestSuite() {
        delete kept;
        delete keptForRecords;
        kept = keptForRecords = nullptr;
    }

    static std::vector<std::string>* kept;            // with S, a few frames after settling
    static std::vector<std::string>* keptForRecords;  // by the records, as the marks settle
};
std::vector<std::string>* VerifierTest::kept = nullptr;
std::vector<std::string>* VerifierTest::keptForRecords = nullptr;

TEST_F(VerifierTest, TheGamesOwnKeptReplaysFlyToTheirEnd) {
    ASSERT_EQ(kept->size(), 6u);
    const Outcome outcome = RunVerifier(*kept);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    std::printf("%s", outcome.output.c_str());
    for (const std::string& path : *kept) {
        EXPECT_NE(outcome.output.find(path + ": AUSTRIA K 190, speed "), std::string::npos)
            << outcome.output;
    }
    EXPECT_NE(outcome.output.find("World Cup (competitor 1)"), std::string::npos);
    EXPECT_NE(outcome.output.find(", training, "), std::string::npos);
    EXPECT_NE(outcome.output.find(" points, marks "), std::string::npos);
}

TEST_F(VerifierTest, TheReplaysTheRecordsKeepFlyToTheirEndToo) {
    ASSERT_EQ(keptForRecords->size(), 6u);
    const Outcome outcome = RunVerifier(*keptForRecords);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST_F(VerifierTest, EditedClaimsAChangedInputAndDamageAreRefusedWithWhatDiffers) {
    const std::string text = ReadWholeFile(kept->at(1));  // training at the shipped speed
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ParseReplay(text.data(), text.size(), replay, error)) << error;
    const int distance = replay.header.distance;
    const std::string claimed = std::to_string(distance + 40);
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"longer.replay", Reseal(ReplaceLine(text, "distance ", "distance " + claimed)),
         "distance: the file says " + claimed + " m, the flight " + std::to_string(distance) +
             " m"},
        {"marks.replay", Reseal(ReplaceLine(text, "marks ", "marks 20 20 20 20 20")),
         "mark 1: the file says 20"},
        {"input.replay", Reseal(TurnMouseMoves(text)), "does not end as the file says"},
        {"damaged.replay", text.substr(0, text.size() / 2), "cannot be read as a replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteCopy(c.name, c.text);
        const Outcome outcome = RunVerifier({kept->at(0), path});
        EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(path + ": "), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(c.expected), std::string::npos) << outcome.output;
    }
}

// The same check in the game's own process puts everything back as it was.
TEST_F(VerifierTest, FlyingAReplayAgainLeavesTheGameAsItWas) {
    const std::string text = ReadWholeFile(kept->at(4));  // the World Cup at the shipped speed
    GameState = MainMenu;
    jump.posZ = -12;
    const JumpSnapshot before = CaptureJumpSnapshot();
    ReplayFile replay;
    ReflownJump flown;
    std::string problem;
    EXPECT_TRUE(VerifyReplayText(text.data(), text.size(), replay, flown, problem)) << problem;
    EXPECT_EQ(flown.distance, replay.header.distance);
    EXPECT_FALSE(flown.path.empty());
    std::string difference;
    EXPECT_TRUE(SameJumpSnapshot(CaptureJumpSnapshot(), before, &difference)) << difference;
    EXPECT_EQ(GameState, MainMenu);
    EXPECT_FALSE(ReplayRunning());
}

TEST(VerifierProgram, NeedsNoGraphicsSoundOrWindowLibrary) {
    const std::string command = "readelf -d '" + kVerifier + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string needed;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (std::string(line.data()).find("(NEEDED)") != std::string::npos) needed += line.data();
    }
    pclose(pipe);
    ASSERT_NE(needed.find("libc.so"), std::string::npos) << needed;
    for (const char* library :
         {"libGL", "libGLU", "libOpenGL", "libGLX", "libEGL", "libSDL2", "libasound", "libpulse"}) {
        EXPECT_EQ(needed.find(library), std::string::npos) << library << " in\n" << needed;
    }
}

}  // namespace
