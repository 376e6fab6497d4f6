// SPDX-License-Identifier: GPL-3.0-or-later
// Kept replays: S writes the jump under replays/, another process plays the file to the same
// end state, and damaged or foreign files are refused with a reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "tests/support/game_fixture.h"
#include "tests/support/replay_jumps.h"
#include "tests/support/test_files.h"
#include "tools/harness/input.h"

namespace {

namespace fs = std::filesystem;

// The two variables carry the paths from the parent test to the process it starts. The child test
// skips itself when either is missing, as in a normal run of the whole program.
constexpr const char* kChildReplay = "VALTRAND_TEST_REPLAY_FILE";
constexpr const char* kChildReport = "VALTRAND_TEST_REPLAY_REPORT";

// The parameter picks the mode: false is training, true the World Cup.
class SavedReplayTest : public GameWindowTest, public ::testing::WithParamInterface<bool> {
   protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // Only the state is looked at: the frames step the jump without its pictures.
        framesDrawn = false;
        currentCompetitor = 0;
        worldCupFinished = false;
        fs::remove_all(kReplayFolder);
    }
    void TearDown() override {
        ForgetJumpRecording();
        currentCompetitor = 0;
        worldCupFinished = false;
        ResetJump();
    }
};

// "replays/2026-12-18_203751_training_183m.replay": the date first, so names sort by date.
bool NamedByDate(const std::string& path, const std::string& mode) {
    // A 'd' stands for any digit and other characters for themselves, which works because the
    // fixed part "replays/" has no d in it.
    const std::string pattern = "replays/dddd-dd-dd_dddddd_";
    // Checked first, since the loop reads the path at each position of the pattern.
    if (path.size() < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = path[i] >= '0' && path[i] <= '9';
        if (pattern[i] == 'd' ? !digit : path[i] != pattern[i]) return false;
    }
    const std::string rest = path.substr(pattern.size());
    const std::string tail = "m.replay";
    // The length is checked before the subtraction below, which would otherwise wrap around, and
    // it leaves room for at least one digit. For "training_183m.replay" it is 20 > 8 + 1 + 8, and
    // the distance is the 3 characters "183".
    if (rest.rfind(mode + "_", 0) != 0 || rest.size() <= mode.size() + 1 + tail.size()) {
        return false;
    }
    const std::string distance =
        rest.substr(mode.size() + 1, rest.size() - mode.size() - 1 - tail.size());
    // A numbered name such as "training_183m_2.replay" fails here, as it does not end in
    // "m.replay".
    return rest.ends_with(tail) && distance.find_first_not_of("0123456789") == std::string::npos;
}

// Runs this test program again with only the child test below, which plays the file.
std::string PlayInFreshProcess(const std::string& replay) {
    const std::string report = ScratchFolder() + "/child-report.txt";
    // A report left by an earlier run must not pass for this child's answer.
    fs::remove(report);
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the parent's own environment stays as it was.
        setenv(kChildReplay, replay.c_str(), 1);
        setenv(kChildReport, report.c_str(), 1);
        // Replacing the process image leaves no game state of the parent behind: what the child
        // knows about the jump comes from the file.
        execl("/proc/self/exe", "test_replay", "--gtest_filter=ReplayChild.*", nullptr);
        // Reached only when execl fails. _exit ends the copy without running the parent's exit
        // handlers or writing its buffered output a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A skipped child also exits with 0, but it writes no report, so the caller's comparison of
    // the text still catches it.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return ReadWholeFile(report);
}

TEST_P(SavedReplayTest, PlaysToTheSameEndInAFreshProcess) {
    const bool worldCup = GetParam();
    speedFactor = 0.5f;
    if (worldCup) {
        EnterWorldCup();
    } else {
        EnterTraining();
    }
    FlyAndLand(worldCup);
    // Described before anything is saved or replayed: this is the end state that the child has to
    // reach.
    const std::string end = DescribeSnapshot(CaptureJumpSnapshot());
    std::string path;
    SendChar('s');
    // S has already written the file. This second save returns its path, and the count below shows
    // that it made no other.
    ASSERT_TRUE(SaveCurrentReplay(path)) << "saving twice keeps one file";
    EXPECT_TRUE(NamedByDate(path, worldCup ? "worldcup" : "training")) << path;
    const auto files =
        std::count_if(fs::directory_iterator(kReplayFolder), fs::directory_iterator(),
                      [](const fs::directory_entry& entry) { return entry.is_regular_file(); });
    EXPECT_EQ(files, 1) << "the records keep theirs in " << kRecordReplayFolder;
    const auto size = fs::file_size(path);
    EXPECT_LT(size, 4000u) << "a jump is a few kilobytes";
    std::printf("replay %s: %ju bytes\n", path.c_str(), static_cast<uintmax_t>(size));

    // An absolute path holds whatever folder the child works in.
    const std::string report = PlayInFreshProcess(fs::absolute(path).string());
    // The report is the verdict, the end state and the screen reached afterwards, in the order the
    // child test puts them together.
    EXPECT_EQ(report, "exact\n" + end + "hill selection\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, SavedReplayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The mode becomes the last part of the test's name, in place of an
                             // index.
                             return std::string(param.param ? "WorldCup" : "Training");
                         });

// The other half of the test above, run only in the child process: the command line's path
// to the replay, frames to its last one, and a report of the end state.
TEST(ReplayChild, PlaysTheFileItIsGiven) {
    // The parent sets these variables for this process; getenv returns null when they are not set.
    const char* replay = std::getenv(kChildReplay);
    const char* report = std::getenv(kChildReport);
    if (replay == nullptr || report == nullptr) GTEST_SKIP() << "run by the test above";
    ResetGameForTest();
    framesDrawn = false;
    const char* argv[] = {"game", "--replay", replay};
    ASSERT_TRUE(ReadCommandLine(3, argv));
    StartCommandLineReplay();
    // On failure the text of the first message box is shown, as that is where the game gives its
    // reason for refusing a file.
    ASSERT_TRUE(SavedReplayRunning())
        << (RecordedMessageBoxes().empty() ? std::string("no message")
                                           : RecordedMessageBoxes()[0].text);
    // The frame limit makes a replay that does not finish fail here instead of leaving the parent
    // waiting.
    ASSERT_TRUE(RunFramesUntil([] { return replaySession.finished; }, 100000));
    std::string text = lastReplayExact ? "exact\n" : "ended at " + lastReplayDifference + "\n";
    // Taken as soon as the replay has finished. The frame below moves on to the hill selection, so
    // it has to come after the description.
    text += DescribeSnapshot(CaptureJumpSnapshot());
    RunFrame();
    text += GameState == HillSelection && !ReplayRunning() ? "hill selection\n" : "elsewhere\n";
    // Opened last, so a child stopped by an earlier ASSERT leaves no report at all.
    FILE* out = std::fopen(report, "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

// --- Reading damaged and foreign files ------------------------------------------------------

uint32_t Fnv(const std::string& text) {
    // 32-bit FNV-1a: each byte is mixed in by xor and then multiplied, wrapping at 32 bits. It
    // must stay the same as the checksum of the format, or the resealed texts below would be
    // refused for their checksum and not for the change under test. Reading the characters as
    // unsigned keeps bytes from 0x80 up from being sign-extended.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// A changed text with a right checksum again, so the reader's other checks are what refuse it.
std::string Reseal(std::string text) {
    // The checksum line is the last one and covers all text before it, so the text is cut there
    // and hashed anew. The text must contain such a line.
    const size_t check = text.rfind("check ");
    text.resize(check);
    char line[32];
    std::snprintf(line, sizeof line, "check %08x\n", Fnv(text));
    return text + line;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Changes the first match. When there is none, the returned text has no checksum line, so
    // Reseal throws in resize: a case that no longer fits the format shows up instead of passing
    // as refused.
    if (at == std::string::npos) return "missing " + from;
    return text.replace(at, from.size(), to);
}

ReplayFile SmallReplay() {
    ReplayFile replay;
    replay.header = {"2026-12-18 20:01:33", kHillName, "Ann Ash", 183, 301.2f,
                     {18, 18, 19, 18, 18},  183.25f,   117432};
    JumpRecording& recording = replay.recording;
    recording.worldCup = true;
    recording.competitor = 3;
    recording.speed = 0.5f;
    for (int i = 0; i < 6; ++i) recording.equipment[i] = i + 1;
    recording.start.jump.posZ = -65;
    // Minus zero equals zero in a comparison, so it shows whether the sign is written too.
    recording.start.jump.bodyAngle = -0.0f;
    recording.start.jump.flightRaise = 0.1f + 0.2f;  // not a short decimal
    recording.start.jump.distanceSum = 117000;
    recording.start.wind[0] = -23;
    recording.start.windStep[2] = -2;
    recording.start.windEffect = 0.0125f;
    recording.start.windClicks = 1;
    // Above 2147483647, so it is lost if it is read as a signed 32-bit number.
    recording.start.randomState = 4000000000u;
    recording.frames = 500;
    recording.runStartFrame = 12;
    // The inputs stand in the order of their frames. Two may share a frame, as at 180, and the
    // last is on frame 500, the highest this recording allows.
    recording.inputs = {{0, JumpInputKind::LeftClick, 0},  {11, JumpInputKind::LeftClick, 0},
                        {170, JumpInputKind::View, 6},     {180, JumpInputKind::MouseDown, 0},
                        {180, JumpInputKind::MouseUp, 0},  {300, JumpInputKind::RightClick, 0},
                        {500, JumpInputKind::LeftClick, 0}};
    return replay;
}

TEST(ReplayFileTest, ReadsBackExactlyWhatWasWritten) {
    const ReplayFile written = SmallReplay();
    const std::string text = FormatReplay(written);
    ReplayFile read;
    std::string error;
    ASSERT_TRUE(ParseReplay(text.data(), text.size(), read, error)) << error;
    // Writing the read replay again and comparing the texts covers all that the format holds,
    // without naming each field.
    EXPECT_EQ(FormatReplay(read), text);
    EXPECT_TRUE(SameJumpSnapshot(read.recording.start, written.recording.start));
    // signbit is needed because -0.0f == 0.0f.
    EXPECT_TRUE(std::signbit(read.recording.start.jump.bodyAngle)) << "-0 stays -0";
    EXPECT_EQ(read.header.competitorName, "Ann Ash");
    EXPECT_EQ(read.recording.inputs.size(), written.recording.inputs.size());
    EXPECT_EQ(read.recording.inputs[2].view, 6);
    // Windows line breaks read the same.
    std::string crlf;
    // Puts a carriage return before each line break, which changes the bytes under the checksum,
    // so the parse must be refused.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_FALSE(ParseReplay(crlf.data(), crlf.size(), read, error))
        << "the checksum is over the bytes as written";
}

TEST(ReplayFileTest, DamagedAndForeignFilesAreRefusedWithAReason) {
    const std::string good = FormatReplay(SmallReplay());
    const std::string inputsStart = good.substr(good.find("0 L\n"));
    struct Damage {
        const char* what;
        std::string text;
    };
    // The first six texts are damaged without a new checksum. The others are resealed, so what
    // refuses them is the rule they break: version, hill, order of lines, ranges or counts.
    // Several sit right beside a good value: the message on frame 500 is fine and 501 is past the
    // end; 171 before 170 is out of order. The name with a zero byte is built with its length, 7,
    // because a plain literal would end at that byte.
    const Damage damages[] = {
        {"empty", ""},
        {"not a replay", "hello\n"},
        {"cut in the header", good.substr(0, 200)},
        {"cut in the messages", good.substr(0, good.find("170 V"))},
        {"cut before the checksum", good.substr(0, good.rfind("check"))},
        {"a byte changed", Replace(good, "distance 183", "distance 184")},
        {"newer version", Reseal(Replace(good, "valtrand-replay 1", "valtrand-replay 2"))},
        {"another hill", Reseal(Replace(good, "hill AUSTRIA K 190", "hill ZAKOPANE"))},
        {"state lines swapped",
         Reseal(Replace(good, "state posZ -65\nstate posY 0", "state posY 0\nstate posZ -65"))},
        {"messages out of order", Reseal(Replace(good, "11 L\n170 V", "171 L\n170 V"))},
        {"message past the last frame", Reseal(Replace(good, "500 L", "501 L"))},
        {"fewer messages than counted", Reseal(Replace(good, "300 R\n", ""))},
        {"huge frame count", Reseal(Replace(good, "frames 500", "frames 99999999999999999999"))},
        {"huge state value", Reseal(Replace(good, "state posZ -65", "state posZ 1e30"))},
        {"not a number", Reseal(Replace(good, "state posZ -65", "state posZ nan"))},
        {"foreign physics", Reseal(Replace(good, "state gravity 9.81", "state gravity 20"))},
        {"competitor past the roster", Reseal(Replace(good, "competitor 3", "competitor 100"))},
        {"unknown speed", Reseal(Replace(good, "speed 0.5", "speed 2"))},
        {"unknown message", Reseal(Replace(good, "300 R", "300 X"))},
        {"view out of range", Reseal(Replace(good, "170 V 6", "170 V 9"))},
        {"a control byte", Reseal(Replace(good, "Ann Ash", std::string("Ann\0Ash", 7)))},
        {"lines past the end", Reseal(Replace(good, "check", "0 L\ncheck"))},
    };
    for (const Damage& damage : damages) {
        ReplayFile read;
        std::string error;
        EXPECT_FALSE(ParseReplay(damage.text.data(), damage.text.size(), read, error))
            << damage.what;
        EXPECT_FALSE(error.empty()) << damage.what;
        // Also holds when the damage comes after good messages: a refused file leaves no inputs in
        // the result.
        EXPECT_TRUE(read.recording.inputs.empty()) << damage.what << ": nothing half read";
    }
}

class CommandLineReplayTest : public GameWindowTest {};

TEST_F(CommandLineReplayTest, ADamagedFileGivesAMessageAndTheNormalGame) {
    const std::string path = ScratchFolder() + "/broken.replay";
    const std::string good = FormatReplay(SmallReplay());
    // Half of a good text has a proper beginning, so the reader gets into the file before it ends,
    // which the message names as cut short.
    WriteTextFile(path.c_str(), good.substr(0, good.size() / 2).c_str());
    const char* argv[] = {"game", "--replay", path.c_str()};
    ASSERT_TRUE(ReadCommandLine(3, argv));
    StartCommandLineReplay();
    EXPECT_FALSE(ReplayRunning());
    EXPECT_EQ(GameState, Intro);
    ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes()[0].caption, "REPLAY");
    EXPECT_NE(RecordedMessageBoxes()[0].text.find("cut short"), std::string::npos)
        << RecordedMessageBoxes()[0].text;
    // The game must also stay in its intro while running, with no replay starting late.
    RunFrames(2);
    EXPECT_EQ(GameState, Intro);
}

}  // namespace
