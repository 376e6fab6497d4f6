// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the server stores, written once above the back-ends: the schema and its
// migrations, and every query, each with numbered parameters.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "server/server.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One entry per schema version: the statements that lead from the version before to it.
// "{id}" stands for the back-end's generated primary key.
const std::vector<std::vector<std::string>> kMigrations = {
    {
        "CREATE TABLE players (id {id}, name TEXT NOT NULL UNIQUE, "
        "key_hash TEXT NOT NULL UNIQUE, joined_at TEXT NOT NULL)",
        "CREATE TABLE jumps (id {id}, player_id BIGINT NOT NULL REFERENCES players (id), "
        "hill TEXT NOT NULL, mode TEXT NOT NULL, speed_tenths INTEGER NOT NULL, "
        "distance INTEGER NOT NULL, points REAL NOT NULL, marks TEXT NOT NULL, "
        "jumped_at TEXT NOT NULL, path TEXT NOT NULL, replay TEXT NOT NULL, "
        "replay_hash TEXT NOT NULL, received_at TEXT NOT NULL, "
        "UNIQUE (player_id, replay_hash))",
        "CREATE INDEX jumps_board ON jumps (hill, speed_tenths, mode, player_id, distance, "
        "points, id)",
    },
    // Each player's best jump per board, kept as jumps arrive, so a board is read without
    // ranking every jump on it.
    {
        "CREATE TABLE bests (hill TEXT NOT NULL, speed_tenths INTEGER NOT NULL, "
        "mode TEXT NOT NULL, player_id BIGINT NOT NULL REFERENCES players (id), "
        "jump_id BIGINT NOT NULL REFERENCES jumps (id), distance INTEGER NOT NULL, "
        "points REAL NOT NULL, PRIMARY KEY (hill, speed_tenths, mode, player_id))",
        "CREATE INDEX bests_order ON bests (hill, speed_tenths, mode, distance, points, jump_id)",
        "INSERT INTO bests (hill, speed_tenths, mode, player_id, jump_id, distance, points) "
        "SELECT hill, speed_tenths, mode, player_id, id, distance, points FROM (SELECT hill, "
        "speed_tenths, mode, player_id, id, distance, points, ROW_NUMBER() OVER (PARTITION BY "
        "hill, speed_tenths, mode, player_id ORDER BY distance DESC, points DESC, id) AS best "
        "FROM jumps) ranked WHERE best = 1",
    },
};

// Every "{id}" in the statement is replaced, so "id {id}" with "BIGSERIAL PRIMARY KEY" becomes "id
// BIGSERIAL PRIMARY KEY". The search starts from the front after each replacement, so idColumn
// must not itself contain the token or the loop would not end.
std::string WithIdColumn(std::string sql, const char* idColumn) {
    const std::string token = "{id}";
    for (size_t at = sql.find(token); at != std::string::npos; at = sql.find(token)) {
        sql.replace(at, token.size(), idColumn);
    }
    return sql;
}

// All queries here go through this call. Values travel as text, which is why the SQL casts numeric
// parameters. Both back-ends append to rows and do not clear it, and a null rows discards the
// result.
bool Run(StorageBackEnd& backEnd, const std::string& sql, const std::vector<std::string>& values,
         Rows* rows, std::string& error) {
    return backEnd.run(backEnd.handle, sql, values, rows, error);
}

// UTC in a fixed-width form, so stored times compare in time order even as plain text.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// to_chars writes the shortest digits that read back as the same float, so points and marks
// survive the trip through text. It adds no terminating zero, hence the length taken from
// result.ptr.
std::string ShortFloat(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

float ReadFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

int64_t ReadWhole(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Five marks joined by single spaces, for example "18.5 19 18 18.5 19". ReadMarks is the inverse
// and relies on the same count and order.
std::string MarksText(const float* marks) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += (i ? " " : "") + ShortFloat(marks[i]);
    return text;
}

// strtof skips leading spaces, so the separators need no handling. If the text runs out early,
// nothing is converted, the position stays put and the remaining marks become 0.
void ReadMarks(const std::string& text, float* marks) {
    const char* at = text.c_str();
    for (int i = 0; i < 5; ++i) {
        char* end = nullptr;
        marks[i] = std::strtof(at, &end);
        at = end;
    }
}

// Each sample becomes "z,y,groundY" with two decimals and samples are parted by ";", as in
// "-5.00,1.25,0.00;-4.50,1.30,0.00". The rounding means a path read back by ReadPath is close to
// the flown one, not bit for bit the same.
std::string PathText(const std::vector<FlightSample>& path) {
    std::string text;
    char sample[64];
    for (const FlightSample& point : path) {
        std::snprintf(sample, sizeof sample, "%s%.2f,%.2f,%.2f", text.empty() ? "" : ";", point.z,
                      point.y, point.groundY);
        text += sample;
    }
    return text;
}

// Parsing stops at the first sample with a missing comma. That sample is dropped and those before
// it are kept, so damaged text gives a shorter path and no error. Empty text gives an empty path.
std::vector<FlightSample> ReadPath(const std::string& text) {
    std::vector<FlightSample> path;
    const char* at = text.c_str();
    while (*at != 0) {
        FlightSample point{};
        char* end = nullptr;
        point.z = std::strtof(at, &end);
        if (*end != ',') break;
        point.y = std::strtof(end + 1, &end);
        if (*end != ',') break;
        point.groundY = std::strtof(end + 1, &end);
        path.push_back(point);
        // The last sample is followed by the end of the text instead of ";", which is the normal
        // way out of the loop.
        if (*end != ';') break;
        at = end + 1;
    }
    return path;
}

bool ReadVersion(StorageBackEnd& backEnd, int& version, std::string& error) {
    Rows rows;
    if (!Run(backEnd, "SELECT version FROM schema_version", {}, &rows, error)) return false;
    // A table without a row means a new database. The row with version 0 has to be inserted here
    // because the migration loop only updates it, and an UPDATE on an empty table would record
    // nothing.
    if (rows.empty()) {
        version = 0;
        return Run(backEnd, "INSERT INTO schema_version (version) VALUES (0)", {}, nullptr, error);
    }
    version = static_cast<int>(ReadWhole(rows[0][0]));
    return true;
}

// Must run inside the back-end's locked call, as MigrateSchema arranges: the version is read and
// raised under one lock and in one transaction, so two servers starting together cannot both apply
// the same step.
bool MigrateLocked(StorageBackEnd& backEnd, std::string& error) {
    if (!Run(backEnd, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {},
             nullptr, error)) {
        return false;
    }
    int version = 0;
    if (!ReadVersion(backEnd, version, error)) return false;
    // An equal version passes and the loop below then has nothing to do. Only a higher one is
    // refused, since this program has no knowledge of that schema.
    if (version > static_cast<int>(kMigrations.size())) {
        error = "the database was made by a newer server (schema version " +
                std::to_string(version) + ")";
        return false;
    }
    // Entry number step leads from version step to step + 1. A database at version 1 skips
    // kMigrations[0], runs kMigrations[1] and is then marked as version 2.
    for (size_t step = static_cast<size_t>(version); step < kMigrations.size(); ++step) {
        for (const std::string& statement : kMigrations[step]) {
            if (!Run(backEnd, WithIdColumn(statement, backEnd.idColumn), {}, nullptr, error)) {
                return false;
            }
        }
        // The new version is written in the same transaction as the statements it stands for, so a
        // failure undoes both and the next start repeats the step from a consistent state.
        if (!Run(backEnd, "UPDATE schema_version SET version = CAST($1 AS INTEGER)",
                 {std::to_string(step + 1)}, nullptr, error)) {
            return false;
        }
    }
    return true;
}

// The columns of a stored jump as the board queries list them.
constexpr const char* kJumpColumns =
    "j.id, j.player_id, p.name, j.hill, j.mode, j.speed_tenths, j.distance, j.points, "
    "j.marks, j.jumped_at, j.path";

// The indexes follow the order of kJumpColumns, so a column added, removed or moved there needs
// the same change here.
StoredJump ReadJumpRow(const std::vector<std::string>& row) {
    StoredJump jump;
    jump.id = ReadWhole(row[0]);
    jump.playerId = ReadWhole(row[1]);
    jump.name = row[2];
    jump.hill = row[3];
    jump.mode = row[4];
    jump.speedTenths = static_cast<int>(ReadWhole(row[5]));
    jump.distance = static_cast<int>(ReadWhole(row[6]));
    jump.points = ReadFloat(row[7]);
    ReadMarks(row[8], jump.marks);
    jump.date = row[9];
    jump.path = ReadPath(row[10]);
    return jump;
}

}  // namespace

// The later jump takes the place only when it is longer, or as long with more points.
constexpr const char* kKeepBest =
    "INSERT INTO bests (hill, speed_tenths, mode, player_id, jump_id, distance, points) "
    "SELECT hill, speed_tenths, mode, player_id, id, distance, points FROM jumps WHERE id = "
    "CAST($1 AS BIGINT) ON CONFLICT (hill, speed_tenths, mode, player_id) DO UPDATE SET "
    "jump_id = excluded.jump_id, distance = excluded.distance, points = excluded.points "
    "WHERE excluded.distance > bests.distance OR (excluded.distance = bests.distance AND "
    "excluded.points > bests.points)";

// MigrateLocked goes by the size of kMigrations and not by this constant, so a new version changes
// the constant, this number and the list together.
static_assert(kSchemaVersion == 2, "a new schema version needs its migration in kMigrations");

// The body's result decides the transaction: true lets the back-end commit, false abandons every
// step made in this call.
bool MigrateSchema(StorageBackEnd& backEnd, std::string& error) {
    return backEnd.locked(
        backEnd.handle, [&](std::string& bodyError) { return MigrateLocked(backEnd, bodyError); },
        error);
}

// The key identifies the player, and the name must match the one stored with it. A known key with
// the same name is Rejoined, with another name KeyTaken; in both cases player holds the stored
// row. An unknown key leads to an insert.
JoinOutcome JoinPlayer(StorageBackEnd& backEnd, const std::string& name, const std::string& keyHash,
                       PlayerRow& player, std::string& error) {
    Rows rows;
    if (!Run(backEnd, "SELECT id, name FROM players WHERE key_hash = $1", {keyHash}, &rows,
             error)) {
        return JoinOutcome::Failed;
    }
    if (!rows.empty()) {
        player.id = ReadWhole(rows[0][0]);
        player.name = rows[0][1];
        return player.name == name ? JoinOutcome::Rejoined : JoinOutcome::KeyTaken;
    }
    rows.clear();
    // The unique name and key decide between two joins that race.
    if (!Run(backEnd,
             "INSERT INTO players (name, key_hash, joined_at) VALUES ($1, $2, $3) "
             "ON CONFLICT DO NOTHING RETURNING id",
             {name, keyHash, NowText()}, &rows, error)) {
        return JoinOutcome::Failed;
    }
    // No returned id means the insert hit an existing row, but not whether the name or the key
    // clashed. Looking the key up again tells them apart: if it is there now, another join stored
    // it after the first query; if not, the name belongs to someone else.
    if (rows.empty()) {
        bool found = false;
        if (!FindPlayerByKey(backEnd, keyHash, player, found, error)) return JoinOutcome::Failed;
        if (found) return player.name == name ? JoinOutcome::Rejoined : JoinOutcome::KeyTaken;
        return JoinOutcome::NameTaken;
    }
    player.id = ReadWhole(rows[0][0]);
    player.name = name;
    return JoinOutcome::Joined;
}

// The return value only tells whether the query ran. An unknown key is a success with found set to
// false and player left as it was.
bool FindPlayerByKey(StorageBackEnd& backEnd, const std::string& keyHash, PlayerRow& player,
                     bool& found, std::string& error) {
    Rows rows;
    if (!Run(backEnd, "SELECT id, name FROM players WHERE key_hash = $1", {keyHash}, &rows,
             error)) {
        return false;
    }
    found = !rows.empty();
    if (found) {
        player.id = ReadWhole(rows[0][0]);
        player.name = rows[0][1];
    }
    return true;
}

// Stores the jump, then offers it to the player's best on that board. Sending the same replay
// again is not an error: duplicate is set and id names the jump stored earlier. Repeating the
// second statement is harmless, because a jump is neither longer than itself nor has more points.
bool AddJump(StorageBackEnd& backEnd, int64_t playerId, const VerifiedJump& jump,
             const std::string& replayText, int64_t& id, bool& duplicate, std::string& error) {
    // The hash is unique per player, not overall, so the same replay text sent by two players
    // makes two jumps.
    const std::string replayHash = HashKey(replayText);
    Rows rows;
    if (!Run(backEnd,
             "INSERT INTO jumps (player_id, hill, mode, speed_tenths, distance, points, marks, "
             "jumped_at, path, replay, replay_hash, received_at) VALUES (CAST($1 AS BIGINT), $2, "
             "$3, CAST($4 AS INTEGER), CAST($5 AS INTEGER), CAST($6 AS REAL), $7, $8, $9, $10, "
             "$11, $12) ON CONFLICT DO NOTHING RETURNING id",
             {std::to_string(playerId), jump.hill, jump.mode, std::to_string(jump.speedTenths),
              std::to_string(jump.distance), ShortFloat(jump.points), MarksText(jump.marks),
              jump.date, PathText(jump.path), replayText, replayHash, NowText()},
             &rows, error)) {
        return false;
    }
    // RETURNING yields a row only when one was really inserted. On a conflict rows stays empty, so
    // the lookup below puts the earlier jump's id in the same place, rows[0][0].
    duplicate = rows.empty();
    if (duplicate) {
        if (!Run(backEnd,
                 "SELECT id FROM jumps WHERE player_id = CAST($1 AS BIGINT) AND replay_hash = $2",
                 {std::to_string(playerId), replayHash}, &rows, error)) {
            return false;
        }
        if (rows.empty()) {
            error = "the jump was neither stored nor found";
            return false;
        }
    }
    id = ReadWhole(rows[0][0]);
    // Also for a duplicate: a server stopped between the two statements left it off the board.
    return Run(backEnd, kKeepBest, {std::to_string(id)}, nullptr, error);
}

// bests holds one row per player and board, so no player appears twice. Distance ranks before
// points: 125 with 110.5 points stands above 124 with 120. On a full tie the lower jump id, stored
// first, stays ahead.
bool ReadBoard(StorageBackEnd& backEnd, const BoardKey& key, std::vector<StoredJump>& board,
               std::string& error) {
    Rows rows;
    const std::string sql = std::string("SELECT ") + kJumpColumns +
                            " FROM bests b JOIN jumps j ON j.id = b.jump_id JOIN players p ON "
                            "p.id = b.player_id WHERE b.hill = $1 AND b.speed_tenths = CAST($2 "
                            "AS INTEGER) AND b.mode = $3 ORDER BY b.distance DESC, b.points "
                            "DESC, b.jump_id";
    if (!Run(backEnd, sql, {key.hill, std::to_string(key.speedTenths), key.mode}, &rows, error)) {
        return false;
    }
    // Cleared only after the query succeeded, so a failed read leaves the caller's board intact.
    board.clear();
    for (const auto& row : rows) board.push_back(ReadJumpRow(row));
    return true;
}

// Boards are taken from bests, so one without a jump is not listed. The descending mode puts
// "worldcup" before "training" on each hill, with speeds rising within a mode.
bool ListBoards(StorageBackEnd& backEnd, std::vector<BoardKey>& boards, std::string& error) {
    Rows rows;
    if (!Run(backEnd,
             "SELECT DISTINCT hill, speed_tenths, mode FROM bests ORDER BY hill, mode DESC, "
             "speed_tenths",
             {}, &rows, error)) {
        return false;
    }
    boards.clear();
    for (const auto& row : rows) {
        boards.push_back({row[0], static_cast<int>(ReadWhole(row[1])), row[2]});
    }
    return true;
}

// An id with no jump is a success with found set to false, and text keeps its former content;
// false is returned only when the query failed.
bool ReadReplayText(StorageBackEnd& backEnd, int64_t id, std::string& text, bool& found,
                    std::string& error) {
    Rows rows;
    if (!Run(backEnd, "SELECT replay FROM jumps WHERE id = CAST($1 AS BIGINT)",
             {std::to_string(id)}, &rows, error)) {
        return false;
    }
    found = !rows.empty();
    if (found) text = rows[0][0];
    return true;
}
