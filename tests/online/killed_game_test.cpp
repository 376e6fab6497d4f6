// SPDX-License-Identifier: GPL-3.0-or-later
// The outbox across a killed game, with real processes: the game (driven by the snapshot
// tool's input script, in a run folder of its own) flies a training jump while its server is
// down, is killed with SIGKILL, and started again once the server is up sends the jump once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game/online/online.h"
#include "game/replay/replay.h"
#include "tests/server/server_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A whole training jump at full pace, the click that resets for the next one, and then frames
// enough to outlast the test, which ends the game itself.
const char kJumpScript[] = R"(seed 1
set speedFactor 1
click 512 400
frames 1
click 700 400
frames 1
click 700 250
frames 1
click 500 110
frames 30
left
until posZ > -0.5
left
until jumpClock > 1
move 500 120
move 500 130
move 500 140
until jumpClock > 4
move 500 150
until posZ > 100 max 4000
right
until jumpClock > 16 max 4000
until posZ > 170 max 8000
left
frames 1000000
)";

const char kIdleScript[] = "seed 1\nframes 1000000\n";

// A run folder of the game's own: the built run folder's files linked in, data/ copied, so
// the game's settings, records and outbox stay inside it.
std::string MakeRunFolder() {
    const std::string folder = MakeScratchFolder("valtrand-killed");
    for (const auto& entry : fs::directory_iterator(VALTRAND_RUN_DIR)) {
        const fs::path target = fs::path(folder) / entry.path().filename();
        if (entry.path().filename() == "data") {
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        } else if (entry.path().filename() != "online" && entry.path().filename() != "replays") {
            fs::create_symlink(entry.path(), target);
        }
    }
    return folder;
}

// The snapshot tool running a script in the run folder; its output goes to game.log there.
pid_t StartGame(const std::string& runFolder, const char* script) {
    const std::string scriptPath = runFolder + "/script.txt";
    std::ofstream(scriptPath) << script;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(runFolder.c_str()) != 0) _exit(126);
        FILE* log = std::fopen("game.log", "a");
        if (log != nullptr) {
            dup2(fileno(log), 1);
            dup2(fileno(log), 2);
        }
        execl(VALTRAND_SNAPSHOT_PROGRAM, VALTRAND_SNAPSHOT_PROGRAM, "--script", scriptPath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Kill(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Alive(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// Waits for done() for at most the given time, false if it never held.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds most) {
    const auto end = Clock::now() + most;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

std::vector<fs::path> OutboxJumps(const std::string& runFolder) {
    std::vector<fs::path> jumps;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(runFolder + "/" + kOutboxFolder, ignored)) {
        if (entry.path().extension() == ".replay") jumps.push_back(entry.path());
    }
    return jumps;
}

std::string WholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GameLog(const std::string& runFolder) {
    return WholeFile(runFolder + "/game.log");
}

TEST(KilledGame, KeepsItsFinishedJumpInTheOutboxAndSendsItOnceWhenStartedAgain) {
    const std::string runFolder = MakeRunFolder();
    const std::string dataFolder = MakeScratchFolder("valtrand-killed-server");
    const int port = FreeLoopbackPort();
    const std::vector<std::string> serverArguments = {"--data", dataFolder, "--listen",
                                                      "127.0.0.1:" + std::to_string(port)};
    OnlineSettings settings;
    settings.server = "http://127.0.0.1:" + std::to_string(port);
    settings.name = "Survivor";
    settings.key = MakeOnlineKey();
    std::ofstream(runFolder + "/" + kOnlineFile) << FormatOnlineSettings(settings);
    {
        // The player joined this server once; now it is down.
        ServerProcess server(serverArguments);
        ASSERT_EQ(server.port, port) << server.firstLine;
        httplib::Client client("127.0.0.1", port);
        const nlohmann::json join = {{"name", settings.name}, {"key", settings.key}};
        const auto joined = client.Post("/api/v1/players", join.dump(), "application/json");
        ASSERT_TRUE(joined && joined->status == 201);
        ASSERT_EQ(server.Stop(), 0);
    }

    const pid_t first = StartGame(runFolder, kJumpScript);
    ASSERT_GT(first, 0);
    const bool queued = WaitFor([&] { return !OutboxJumps(runFolder).empty() || !Alive(first); },
                                std::chrono::seconds(240));
    // A moment more, so the worker has tried the server that is down.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool stillRunning = Alive(first);
    Kill(first);
    ASSERT_TRUE(queued && stillRunning) << GameLog(runFolder);

    const std::vector<fs::path> waiting = OutboxJumps(runFolder);
    ASSERT_EQ(waiting.size(), 1u) << "one jump, and no half-written file counted as one";
    ReplayFile replay;
    std::string problem;
    const std::string text = WholeFile(waiting[0]);
    ASSERT_TRUE(ParseReplay(text.data(), text.size(), replay, problem)) << problem;
    const int distance = replay.header.distance;

    ServerProcess server(serverArguments);
    ASSERT_EQ(server.port, port) << server.firstLine;

    const pid_t second = StartGame(runFolder, kIdleScript);
    ASSERT_GT(second, 0);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    nlohmann::json board;
    auto boardHasAJump = [&] {
        const auto reply =
            client.Get("/api/v1/leaderboard?hill=AUSTRIA%20K%20190&speed=1&mode=training");
        if (!reply || reply->status != 200) return false;
        board = nlohmann::json::parse(reply->body, nullptr, false);
        return board.is_object() && board.contains("entries") && !board["entries"].empty();
    };
    const bool sent = WaitFor(boardHasAJump, std::chrono::seconds(60));
    const bool emptied =
        WaitFor([&] { return OutboxJumps(runFolder).empty(); }, std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // time for a second sending, if any
    Kill(second);
    std::string serverLog;
    for (const std::string& line : server.LogLines()) serverLog += line + "\n";
    ASSERT_TRUE(sent) << GameLog(runFolder) << serverLog;
    EXPECT_TRUE(emptied) << "a stored jump leaves the outbox";

    ASSERT_TRUE(boardHasAJump());
    ASSERT_EQ(board["entries"].size(), 1u);
    EXPECT_EQ(board["entries"][0]["name"], "Survivor");
    EXPECT_EQ(board["entries"][0]["distance"], distance);
    int stored = 0;
    for (const std::string& line : server.LogLines()) {
        stored += line.find("POST /api/v1/jumps 201") != std::string::npos;
    }
    EXPECT_EQ(stored, 1) << "the jump is sent once";

    server.Stop();
    fs::remove_all(runFolder);
    fs::remove_all(dataFolder);
}

}  // namespace
