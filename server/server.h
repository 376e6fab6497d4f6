// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-server: the online leaderboard.
//
// Players join with a name and a random key the game made (only the key's SHA-256 is kept);
// the game then sends each finished jump as its kept replay. Every replay is flown again by
// the game's own simulation before it is stored, so the board holds only jumps the physics
// gives: a file whose claims differ from its re-flight is refused with the reason. The
// server answers a small versioned JSON API under /api/v1/, serves the leaderboard page at /
// (one picture of each flight over the hill profile) and /healthz.
//
// Storage is one small interface with two back-ends: SQLite (one file in --data DIR, WAL;
// the default) and PostgreSQL (--database postgresql://...), which lets several server
// processes behind a proxy serve one board. Every query is written once, above the
// interface, with numbered parameters both back-ends bind; the server creates and migrates
// the schema itself (table schema_version).
//
// Implemented: join, submit, leaderboard with the asker's own place, replay download, the
// page, per-key and per-address submission limits, one log line per request.
// Missing: limits are per process (two servers behind a proxy each count their own).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// --- Re-flying a submitted jump ----------------------------------------------------------

struct FlightSample {
    float z, y, groundY;  // hill coordinates in metres
};

// What a kept replay turned out to be once flown again.
struct VerifiedJump {
    std::string hill;
    std::string mode;     // "training" or "worldcup"
    int speedTenths = 0;  // the game speed times ten: 1, 5 or 10
    std::string date;     // as the replay gives it
    int distance = 0;
    float points = 0;
    float marks[5] = {};
    std::vector<FlightSample> path;  // a few dozen samples of the flight
};

// Parses and re-flies a replay's text without window, picture or sound. False with the reason
// (a parse error, a hill or speed the game does not have, the first claim that differs)
// in problem. The simulation is program-wide state, so calls are serialised inside.
bool VerifySubmittedReplay(const std::string& text, VerifiedJump& jump, std::string& problem);

// The hill's profile, in-run and landing, as (z, y) points for the pictures; empty for a hill
// the game does not know.
std::vector<std::pair<float, float>> HillOutline(const std::string& hill);

// --- Storage -------------------------------------------------------------------------------

// One back-end: runs one parameterised statement ($1, $2, ... in the text) with every value
// passed and returned as text (a null column reads as ""). The back-ends are safe to call
// from many threads at once.
struct StorageBackEnd {
    const char* name;  // "sqlite" or "postgresql"
    void* handle;
    bool (*run)(void* handle, const std::string& sql, const std::vector<std::string>& values,
                std::vector<std::vector<std::string>>* rows, std::string& error);
    // Runs body inside one transaction that holds the schema lock (migrations only).
    bool (*locked)(void* handle, const std::function<bool(std::string& error)>& body,
                   std::string& error);
    void (*close)(void* handle);
    const char* idColumn;  // the column type of a generated primary key
};

// durable: every commit synced (synchronous=FULL); otherwise synced at checkpoints.
bool OpenSqlite(const std::string& folder, bool durable, StorageBackEnd& backEnd,
                std::string& error);
bool OpenPostgres(const std::string& url, StorageBackEnd& backEnd, std::string& error);

inline constexpr int kSchemaVersion = 2;

// Creates or migrates the schema; every server does this at start, one at a time.
bool MigrateSchema(StorageBackEnd& backEnd, std::string& error);

struct PlayerRow {
    int64_t id = 0;
    std::string name;
};

enum class JoinOutcome { Joined, Rejoined, NameTaken, KeyTaken, Failed };

// The player of a name and a key hash: a new name is registered to the key; a name belongs
// to the key that registered it first, and a key to one name.
JoinOutcome JoinPlayer(StorageBackEnd& backEnd, const std::string& name, const std::string& keyHash,
                       PlayerRow& player, std::string& error);

// False on a storage failure; found says whether the key belongs to a player.
bool FindPlayerByKey(StorageBackEnd& backEnd, const std::string& keyHash, PlayerRow& player,
                     bool& found, std::string& error);

struct StoredJump {
    int64_t id = 0;
    int64_t playerId = 0;
    std::string name;
    std::string hill, mode;
    int speedTenths = 0;
    int distance = 0;
    float points = 0;
    float marks[5] = {};
    std::string date;
    std::vector<FlightSample> path;
};

// Stores a verified jump; the same replay sent again by the same player is stored once and
// gives the first id with duplicate set.
bool AddJump(StorageBackEnd& backEnd, int64_t playerId, const VerifiedJump& jump,
             const std::string& replayText, int64_t& id, bool& duplicate, std::string& error);

struct BoardKey {
    std::string hill;
    int speedTenths = 0;
    std::string mode;
};

// Each player's best jump (distance, then points, then the earlier) on one board, best first.
bool ReadBoard(StorageBackEnd& backEnd, const BoardKey& key, std::vector<StoredJump>& rows,
               std::string& error);

// Every board that has a jump.
bool ListBoards(StorageBackEnd& backEnd, std::vector<BoardKey>& boards, std::string& error);

bool ReadReplayText(StorageBackEnd& backEnd, int64_t id, std::string& text, bool& found,
                    std::string& error);

// --- Keys and names --------------------------------------------------------------------------

// The hex SHA-256 of a key: all the server ever keeps of it.
std::string HashKey(const std::string& key);

// A key the game made: 32 to 128 letters, digits, '-' or '_', with at least 8 different
// characters (a random one has nearly all); KeyProblem says why not, empty when it is.
bool KeyLooksRight(const std::string& key);
std::string KeyProblem(const std::string& key);

// A name trimmed of blanks at both ends, valid UTF-8, 1 to 24 characters, no control
// characters; false with the reason.
bool CleanPlayerName(const std::string& raw, std::string& name, std::string& problem);

// The name and key of a join's JSON body {"name": ..., "key": ...}, the name cleaned; false
// with the reason.
bool ReadJoinBody(const std::string& body, std::string& name, std::string& key,
                  std::string& problem);

// --- The HTTP side ----------------------------------------------------------------------------

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8580;  // 0: any free port, printed at start
    std::string dataFolder = ".";
    std::string databaseUrl;          // empty: SQLite in dataFolder
    bool sqliteDurable = false;       // sync SQLite at every commit
    int submissionsPerKey = 30;       // a minute; 0: no limit
    int submissionsPerAddress = 120;  // a minute; 0: no limit
    int threads = 0;                  // 0: one per core, at least 8
    bool trustProxy = false;          // the address is the last one a proxy put in X-Forwarded-For
};

inline constexpr size_t kMaxBodyBytes = 64 * 1024;
inline constexpr int kBoardSize = 100;

// Opens the storage, binds and serves until SIGINT or SIGTERM; prints "listening on
// HOST:PORT" once bound. Returns the process exit code.
int RunServer(const ServerSettings& settings);

// The leaderboard page: every board (or the one asked for), escaped, with the flights.
std::string LeaderboardPage(StorageBackEnd& backEnd, const BoardKey* only, std::string& error);

// Text made safe inside HTML elements and attribute values.
std::string EscapeHtml(const std::string& text);
