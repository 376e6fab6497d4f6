// SPDX-License-Identifier: GPL-3.0-or-later
// A load test of valtrand-server on loopback: concurrent clients, each with players of its
// own, submit real kept replays and read boards for a bounded time, against SQLite (one server
// process) and against PostgreSQL (two server processes on one database, clients spread over
// both). Prints submissions and reads per second with their p50 and p99 latency, and checks
// that every accepted jump was stored exactly once and that the board holds each player once,
// with that player's best accepted jump.
//
//   bench_server_load [--seconds S] [--clients N] [--only sqlite|postgresql]
//
// The replays are the game's own jumps, jumped by a script through the recorder with the
// simulation alone; each submission is one of them under a date of its own, so every one is a
// new jump the server must fly again and store.
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <set>
#include <thread>

#include "bench/scripted_jump.h"
#include "game/core/core.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"
#include "tests/server/server_process.h"

namespace fs = std::filesystem;

namespace {

// A key of its own for each player, as a game's random one looks: 64 hex digits.
std::string BenchKey(uint64_t player) {
    // Each of the four rounds adds a constant to the running state, scrambles it into 64 bits and
    // writes those as 16 hex digits, lowest four bits first. The same number gives the same key on
    // every run, and different numbers give different keys because each mixing step can be undone.
    std::string key;
    uint64_t mixed = player;
    while (key.size() < 64) {
        mixed += 0x9E3779B97F4A7C15ull;
        uint64_t bits = mixed;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
        bits ^= bits >> 31;
        for (int digit = 0; digit < 16; ++digit)
            key += "0123456789abcdef"[(bits >> (4 * digit)) & 15];
    }
    return key;
}

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// An odd count matters: even operations submit and op % kPlayersPerClient picks the player, so
// with 2 the second player would never submit a jump.
constexpr int kPlayersPerClient = 3;
// A client stops at this count or at the end of its time, whichever comes first; half of the
// operations are submissions.
constexpr long kMostOperationsPerClient = 200000;

// Shared by all client threads; the atomic increment hands each submission its own n.
std::atomic<long> dateCounter{0};

// The replay under a date no other submission has.
std::string FreshText(ReplayFile replay) {
    const long n = dateCounter++;
    char date[40];
    // Reads n as seconds: n = 100000 gives month 01, day 02 and time 03:46:40. The day stays
    // within 1 to 28, so it exists in every month.
    std::snprintf(date, sizeof date, "2026-%02ld-%02ld %02ld:%02ld:%02ld", 1 + n / 2678400 % 12,
                  1 + n / 86400 % 28, n / 3600 % 24, n / 60 % 60, n % 60);
    // The parameter is a copy, so the replays shared between the client threads stay unchanged.
    replay.header.date = date;
    return FormatReplay(replay);
}

struct Player {
    std::string name, key;
    // Holds the ids and distances the server answered with, which the checks after the load
    // compare with the board and the table.
    std::map<int64_t, int> accepted;  // id: distance
};

// Each client thread fills one of its own, so no lock is needed; RunLoad reads them only after
// joining the threads, and uses one more for the totals.
struct ClientResult {
    std::vector<double> submitMs, readMs;
    // For a submission, 201 counts as accepted, 200 as a duplicate, another status as refused and
    // no answer as failed. A read without a 200 also counts as failed.
    long accepted = 0, duplicates = 0, refused = 0, failed = 0;
    std::vector<Player> players;
};

// Takes a copy because it sorts. The index is p times the size, cut to a whole number and held to
// the last element: with 10 values, 0.5 picks index 5 and 0.99 picks index 9, the largest.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// Runs as one client's thread: it joins its players, then alternates submissions and board reads,
// one request at a time, so a slow answer delays the next request.
void RunClient(int index, int port, const std::vector<ReplayFile>& replays, double seconds,
               ClientResult& result) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // Otherwise small writes could be held back to be sent together, and that wait would show in
    // the latencies.
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30);
    for (int p = 0; p < kPlayersPerClient; ++p) {
        Player player;
        player.name = "load " + std::to_string(index) + "-" + std::to_string(p);
        // Keeps player numbers apart between clients while a client has at most 100 players:
        // client 2's player 1 is number 201.
        player.key = BenchKey(index * 100 + p);
        const auto joined =
            client.Post("/api/v1/players", Json{{"name", player.name}, {"key", player.key}}.dump(),
                        "application/json");
        // Ends the whole program, the other clients included, since a missing player would spoil
        // the load and its checks.
        if (!joined || joined->status != 201) {
            std::fprintf(stderr, "join failed\n");
            std::exit(1);
        }
        result.players.push_back(player);
    }
    // The time limit counts from here, after the joins. The cast is needed because fractional
    // seconds don't convert to the clock's whole ticks by themselves.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    for (long op = 0; op < kMostOperationsPerClient && Clock::now() < end; ++op) {
        Player& player = result.players[op % kPlayersPerClient];
        // op / 2 moves one replay on per submission, and index gives neighbouring clients
        // different starts: with four replays, client 1 sends 1, 2, 3, 0 at operations 0, 2, 4, 6.
        const ReplayFile& replay = replays[(op / 2 + index) % replays.size()];
        // FreshText runs after this point, so a submission's time includes writing the replay
        // text.
        const Clock::time_point start = Clock::now();
        if (op % 2 == 0) {
            const auto sent =
                client.Post("/api/v1/jumps", {{"Authorization", "Bearer " + player.key}},
                            FreshText(replay), "text/plain");
            result.submitMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!sent) {
                result.failed += 1;
            } else if (sent->status == 201) {
                const Json body = Json::parse(sent->body);
                player.accepted[body["id"].get<int64_t>()] = body["distance"].get<int>();
                result.accepted += 1;
            } else if (sent->status == 200) {
                result.duplicates += 1;
            } else {
                result.refused += 1;
            }
        } else {
            // The speed matches the one main gives its jumps, so this is the board those
            // submissions are checked against.
            const auto read = client.Get("/api/v1/leaderboard?hill=AUSTRIA%20K%20190&speed=0.5");
            result.readMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!read || read->status != 200) result.failed += 1;
        }
    }
}

// Every player on the board once, with the best of their accepted jumps.
bool BoardHoldsEveryPlayerOnce(int port, const std::vector<ClientResult>& results) {
    httplib::Client client("127.0.0.1", port);
    const auto read = client.Get("/api/v1/leaderboard?hill=AUSTRIA%20K%20190&speed=0.5");
    if (!read || read->status != 200) return false;
    const Json board = Json::parse(read->body);
    std::map<std::string, int> seen;
    std::map<std::string, int64_t> ids;
    // Entries are counted per name, so a player listed twice shows as 2 rather than being hidden
    // by the map.
    for (const Json& entry : board["entries"]) {
        seen[entry["name"].get<std::string>()] += 1;
        ids[entry["name"].get<std::string>()] = entry["id"].get<int64_t>();
    }
    bool good = true;
    for (const ClientResult& result : results) {
        for (const Player& player : result.players) {
            // A player with no accepted jump isn't expected on the board.
            if (player.accepted.empty()) continue;
            int best = 0;
            for (const auto& [id, distance] : player.accepted) best = std::max(best, distance);
            const auto id = ids.find(player.name);
            // A tie may be settled either way: with accepted jumps 7 at 180, 9 at 185 and 12 at
            // 185, the board may show 9 or 12 but not 7. A name not on the board reads as 0 here
            // and fails.
            if (seen[player.name] != 1 || id == ids.end() ||
                player.accepted.count(id->second) == 0 || player.accepted.at(id->second) != best) {
                std::fprintf(stderr, "the board is wrong for %s\n", player.name.c_str());
                good = false;
            }
        }
    }
    return good;
}

// Returns -1 when the database can't be opened or queried, which can't equal an accepted count, so
// the check in RunLoad fails.
long StoredJumpsInSqlite(const std::string& folder) {
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open((folder + "/valtrand.sqlite").c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM jumps", -1, &statement, nullptr);
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Called even after a failed open, since SQLite may still have made a handle; closing null
    // does nothing.
    sqlite3_close(db);
    return count;
}

// pqxx throws when the connection or query fails, so there is no -1 result here.
long StoredJumpsInPostgres(const std::string& url) {
    pqxx::connection connection(url);
    pqxx::nontransaction work(connection);
    return work.exec("SELECT COUNT(*) FROM jumps")[0][0].as<long>();
}

// The load against the given servers, the clients spread over them; false when a check fails.
bool RunLoad(const char* label, const std::vector<ServerProcess*>& servers,
             const std::vector<ReplayFile>& replays, double seconds, int clients,
             const std::function<long()>& storedJumps) {
    // Sized before the threads start, because each keeps a reference to its element and growing
    // the vector could move them.
    std::vector<ClientResult> results(clients);
    std::vector<std::thread> threads;
    const Clock::time_point start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back(RunClient, c, servers[c % servers.size()]->port, std::cref(replays),
                             seconds, std::ref(results[c]));
    }
    for (std::thread& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    ClientResult all;
    // The set drops repeated ids while idCount counts every player's entries, so they differ when
    // two players were given the same id: {5, 6} and {6, 7} make 3 against 4.
    std::set<int64_t> ids;
    long idCount = 0;
    for (const ClientResult& result : results) {
        all.submitMs.insert(all.submitMs.end(), result.submitMs.begin(), result.submitMs.end());
        all.readMs.insert(all.readMs.end(), result.readMs.begin(), result.readMs.end());
        all.accepted += result.accepted;
        all.duplicates += result.duplicates;
        all.refused += result.refused;
        all.failed += result.failed;
        for (const Player& player : result.players) {
            for (const auto& entry : player.accepted) {
                ids.insert(entry.first);
                idCount += 1;
            }
        }
    }
    // The boards are asked for while the servers still run; with two, both must show the right
    // board, whichever one took the jumps.
    const bool boardRight =
        BoardHoldsEveryPlayerOnce(servers[0]->port, results) &&
        (servers.size() < 2 || BoardHoldsEveryPlayerOnce(servers[1]->port, results));
    for (ServerProcess* server : servers) server->Stop();
    const long stored = storedJumps();
    const bool storedOnce = stored == all.accepted && static_cast<long>(ids.size()) == idCount;
    std::printf(
        "%-28s %6.1f s  %8.0f submissions/s (p50 %5.2f ms, p99 %6.2f ms)  "
        "%8.0f reads/s (p50 %5.2f ms, p99 %6.2f ms)\n",
        label, elapsed, static_cast<double>(all.submitMs.size()) / elapsed,
        Percentile(all.submitMs, 0.5), Percentile(all.submitMs, 0.99),
        static_cast<double>(all.readMs.size()) / elapsed, Percentile(all.readMs, 0.5),
        Percentile(all.readMs, 0.99));
    std::printf(
        "%-28s accepted %ld, duplicates %ld, refused %ld, failed %ld; stored %ld: %s; "
        "board: %s\n",
        "", all.accepted, all.duplicates, all.refused, all.failed, stored,
        storedOnce ? "each accepted jump once" : "MISMATCH",
        boardRight ? "every player once with their best" : "WRONG");
    // Duplicates are printed but don't fail the run by themselves.
    return storedOnce && boardRight && all.refused == 0 && all.failed == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int clients = 8;
    std::string only;
    // Arguments are read in pairs, so a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::min(60.0, std::atof(argv[i + 1]));
        if (std::strcmp(argv[i], "--clients") == 0) {
            // atoi gives 0 for text that isn't a number, which becomes one client.
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 64);
        }
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    const fs::path folder = MakeScratchFolder("valtrand-load");
    // JumpAndKeep keeps its files in replays/ of the working folder, so both must be set before
    // the first jump.
    fs::create_directories(folder / "replays");
    fs::current_path(folder);
    soundEngine = &silentSoundEngine;
    jumpScenePicturesTaken = false;
    std::vector<ReplayFile> replays;
    for (float wind : {-10.0f, 0.0f, 10.0f, 20.0f})
        replays.push_back(JumpAndKeep({false, 0.5f, true, wind}));
    std::printf("%d clients, %d players each, %zu jumps (%d to %d m), %g s per back-end\n", clients,
                kPlayersPerClient, replays.size(), replays[0].header.distance,
                replays.back().header.distance, seconds);

    // All clients share the loopback address and send without pause, so limits could turn the load
    // into refusals, which fail the run.
    const std::vector<std::string> unlimited = {"--key-limit", "0", "--address-limit", "0"};
    bool good = true;
    if (only.empty() || only == "sqlite") {
        const std::string data = (folder / "sqlite").string();
        fs::create_directories(data);
        std::vector<std::string> arguments = {"--data", data};
        arguments.insert(arguments.end(), unlimited.begin(), unlimited.end());
        ServerProcess server(arguments);
        if (!server.started()) return 1;
        good = RunLoad("sqlite, one server", {&server}, replays, seconds, clients,
                       [&] { return StoredJumpsInSqlite(data); }) &&
               good;
    }
    if (only.empty() || only == "postgresql") {
        ScratchPostgres postgres(true);  // commits synced, as in production
        // A skip leaves good as it was, so the program can still exit with 0.
        if (!postgres.problem.empty()) {
            std::printf("postgresql skipped: %s\n", postgres.problem.c_str());
        } else {
            const std::string url = postgres.NewDatabase();
            std::vector<std::string> arguments = {"--database", url};
            arguments.insert(arguments.end(), unlimited.begin(), unlimited.end());
            ServerProcess one(arguments), two(arguments);
            if (!one.started() || !two.started()) return 1;
            // RunLoad stands left of the &&, so this load runs and prints even when the SQLite one
            // failed.
            good = RunLoad("postgresql, two servers", {&one, &two}, replays, seconds, clients,
                           [&] { return StoredJumpsInPostgres(url); }) &&
                   good;
        }
    }
    // Steps out of the folder before removing it.
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return good ? 0 : 1;
}
