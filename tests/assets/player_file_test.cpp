// SPDX-License-Identifier: GPL-3.0-or-later
// Files a player can put anything in place of: a named pipe, a folder, a socket or a device
// at any path the game reads is taken as a missing file, and nothing waits on it. Each case
// runs in a child process with a time limit, so a reader that blocks fails the test instead
// of hanging it.
#include "game/settings/player_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "game/assets/assets.h"
#include "game/competition/competition.h"
#include "game/jumper/jumper.h"
#include "game/replay/replay.h"
#include "game/settings/game_options.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Pipe, Folder, Socket, Device };
constexpr Kind kKinds[] = {Kind::Pipe, Kind::Folder, Kind::Socket, Kind::Device};

const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Pipe:
            return "a named pipe";
        case Kind::Folder:
            return "a folder";
        case Kind::Socket:
            return "a socket";
        case Kind::Device:
            return "a device";
    }
    return "?";
}

// Puts the thing at the path; false when this machine cannot make it.
bool Plant(Kind kind, const std::string& path) {
    fs::remove_all(path);
    switch (kind) {
        case Kind::Pipe:
            return mkfifo(path.c_str(), 0644) == 0;
        case Kind::Folder:
            return fs::create_directory(path);
        case Kind::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.size() >= sizeof address.sun_path) return false;
            std::strcpy(address.sun_path, path.c_str());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const bool bound =
                fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) close(fd);  // the socket file stays
            return bound;
        }
        case Kind::Device:
            // /dev/zero never ends: a reader that took it would read forever.
            std::error_code error;
            fs::create_symlink("/dev/zero", path, error);
            return !error;
    }
    return false;
}

// Runs check in a child process; true when it returned true within the limit.
bool PassesInTime(const std::function<bool()>& check, std::chrono::seconds limit,
                  std::string& verdict) {
    const pid_t child = fork();
    if (child == 0) _exit(check() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            verdict = "still waiting after the time limit";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    verdict = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PlayerFileTest : public ::testing::Test {
   protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("valtrand-player-file-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "replays");
        fs::create_directories(folder / "textures");
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
    }
    fs::path folder;
};

struct Reader {
    const char* path;
    std::function<bool()> readsAsMissing;
};

// Every reader of a player's file, each with what it does when the file is not there.
const Reader kReaders[] = {
    {"data/speed.zqd", [] { return ReadLeadingIntFile("data/speed.zqd", 3) == 0; }},
    {"data/options.zqd",
     [] {
         const GameOptionsRecord read = ReadGameOptions("data/options.zqd");
         const GameOptionsRecord defaults;
         return read.hints == defaults.hints && read.ghost == defaults.ghost &&
                read.opponents == defaults.opponents && read.records == defaults.records;
     }},
    {"data/helm.zqd",
     [] {
         helmetColour = 5;  // a missing file keeps the colour the figure has
         ReadEquipment();
         return helmetColour == 5;
     }},
    {"data/imiona.zqd",
     [] {
         RosterFile file = OpenRosterFile("data/imiona.zqd");
         const bool missing = file.stream == nullptr;
         CloseRosterFile(file);
         return missing;
     }},
    {"data/records.zqd",
     [] {
         ReadRecords("data/records.zqd");
         return records.records.empty();
     }},
    {"replays/a.replay",
     [] {
         ReplayFile replay;
         std::string error;
         return !LoadReplayFile("replays/a.replay", replay, error) &&
                error == "the file cannot be opened";
     }},
    {"textures/snow.bmp",
     [] {
         BitmapInfo info{};
         return LoadBitmapRGB("textures/snow.bmp", info) == nullptr;
     }},
};

TEST_F(PlayerFileTest, AnythingButARegularFileReadsAsMissingWithoutWaiting) {
    for (const Reader& reader : kReaders) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(Name(kind)) + " at " + reader.path);
            ASSERT_TRUE(Plant(kind, reader.path));
            std::string verdict;
            EXPECT_TRUE(PassesInTime(reader.readsAsMissing, std::chrono::seconds(5), verdict))
                << verdict;
            fs::remove_all(reader.path);
        }
        // The same reader with nothing there: the baseline the cases above match.
        std::string verdict;
        EXPECT_TRUE(PassesInTime(reader.readsAsMissing, std::chrono::seconds(5), verdict))
            << reader.path << " missing: " << verdict;
    }
}

TEST_F(PlayerFileTest, ARegularFileAndALinkToOneStillRead) {
    WriteBinaryFile("data/speed.zqd", {'3'});
    EXPECT_EQ(ReadLeadingIntFile("data/speed.zqd", 3), 3);
    fs::create_symlink(folder / "data" / "speed.zqd", "data/lang.zqd");
    EXPECT_EQ(ReadLeadingIntFile("data/lang.zqd", 3), 3) << "an installed file linked in";
    EXPECT_TRUE(PlayerFileReadable("data/speed.zqd"));
    EXPECT_FALSE(PlayerFileReadable("data"));
    EXPECT_FALSE(PlayerFileReadable("data/none.zqd"));
}

// The whole game, started on a folder where every file it reads at start and in the intro is
// of one of these kinds (the intro's music too), draws its frames and ends by itself.
TEST_F(PlayerFileTest, TheGameStartsAndEndsOverFilesThatAreNotRegular) {
    const fs::path run = VALTRAND_RUN_DIR;
    for (const char* sound :
         {"jump.wav", "land.wav", "m2.wav", "najazd.wav", "start.wav", "wind.wav"}) {
        fs::create_symlink(run / sound, sound);
    }
    for (const auto& entry : fs::directory_iterator(run / "textures")) {
        fs::create_symlink(entry.path(), "textures" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(run / "data")) {
        fs::copy_file(entry.path(), "data" / entry.path().filename());
    }
    const char* planted[] = {
        "data/speed.zqd",    "data/lang.zqd",          "data/detal.zqd",  "data/options.zqd",
        "data/records.zqd",  "data/helm.zqd",          "data/imiona.zqd", "textures/snow.bmp",
        "textures/logo.bmp", "textures/czcionka2.bmp", "m2.wav"};
    const std::string game = (run / "game").string();
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        for (const char* path : planted) ASSERT_TRUE(Plant(kind, path)) << path;
        std::string verdict;
        EXPECT_TRUE(PassesInTime(
            [&] {
                execl(game.c_str(), "game", "--frames", "20", nullptr);
                return false;
            },
            std::chrono::seconds(60), verdict))
            << verdict;
    }
}

}  // namespace
