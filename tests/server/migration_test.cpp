// SPDX-License-Identifier: GPL-3.0-or-later
// The schema the server made before is migrated by a newer server, on both back-ends: a
// board kept by a version-1 server (jumps, no table of bests) reads the same after the
// migration, and a database newer than the server is refused at start.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "tests/server/server_process.h"

namespace {

// What a version-1 server left: the schema as it made it, two players, three jumps.
std::vector<std::string> VersionOneBoard(const std::string& idColumn) {
    const std::string tail =
        "'AUSTRIA K 190', 'training', 5, %d, %s, '18 18 18 18 18', '2026-12-18 20:00:00', "
        "'0,24,24;50,10,11', 'replay %d', 'hash %d', '2026-12-18 20:00:01')";
    std::vector<std::string> statements = {
        "CREATE TABLE schema_version (version INTEGER NOT NULL)",
        "INSERT INTO schema_version (version) VALUES (1)",
        "CREATE TABLE players (id " + idColumn +
            ", name TEXT NOT NULL UNIQUE, key_hash TEXT NOT NULL UNIQUE, joined_at TEXT NOT "
            "NULL)",
        "CREATE TABLE jumps (id " + idColumn +
            ", player_id BIGINT NOT NULL REFERENCES players (id), hill TEXT NOT NULL, mode TEXT "
            "NOT NULL, speed_tenths INTEGER NOT NULL, distance INTEGER NOT NULL, points REAL NOT "
            "NULL, marks TEXT NOT NULL, jumped_at TEXT NOT NULL, path TEXT NOT NULL, replay "
            "TEXT NOT NULL, replay_hash TEXT NOT NULL, received_at TEXT NOT NULL, UNIQUE "
            "(player_id, replay_hash))",
        "CREATE INDEX jumps_board ON jumps (hill, speed_tenths, mode, player_id, distance, "
        "points, id)",
        "INSERT INTO players (name, key_hash, joined_at) VALUES ('Ada', 'h1', 'x')",
        "INSERT INTO players (name, key_hash, joined_at) VALUES ('Ben', 'h2', 'x')",
    };
    const struct {
        int player, distance;
        const char* points;
    } jumps[] = {{1, 100, "150"}, {1, 120, "170.5"}, {2, 110, "160"}};
    int n = 0;
    for (const auto& jump : jumps) {
        char values[512];
        std::snprintf(values, sizeof values, tail.c_str(), jump.distance, jump.points, n, n);
        n += 1;
        statements.push_back(
            "INSERT INTO jumps (player_id, hill, mode, speed_tenths, distance, points, marks, "
            "jumped_at, path, replay, replay_hash, received_at) VALUES (" +
            std::to_string(jump.player) + ", " + values);
    }
    return statements;
}

class MigrationTest : public ::testing::TestWithParam<std::string> {
   protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            folder = MakeScratchFolder("valtrand-migration");
            storage = {"--data", folder};
            return;
        }
        ScratchPostgres& postgres = SharedPostgres();
        if (!postgres.problem.empty())
            GTEST_SKIP() << "PostgreSQL tests skipped: " << postgres.problem;
        url = postgres.NewDatabase();
        storage = {"--database", url};
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    void Run(const std::vector<std::string>& statements) {
        if (!folder.empty()) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((folder + "/valtrand.sqlite").c_str(), &db), SQLITE_OK);
            for (const std::string& sql : statements) {
                ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                    << sql << ": " << sqlite3_errmsg(db);
            }
            sqlite3_close(db);
            return;
        }
        pqxx::connection connection(url);
        pqxx::nontransaction work(connection);
        for (const std::string& sql : statements) work.exec(sql);
    }
    std::string IdColumn() const {
        return folder.empty() ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
    }

    std::string folder, url;
    std::vector<std::string> storage;
};

TEST_P(MigrationTest, AVersionOneBoardReadsTheSameAfterTheMigration) {
    Run(VersionOneBoard(IdColumn()));
    ServerProcess server(storage);
    ASSERT_TRUE(server.started()) << server.firstLine;
    httplib::Client client("127.0.0.1", server.port);
    const auto read = client.Get("/api/v1/leaderboard?hill=AUSTRIA%20K%20190&speed=0.5");
    ASSERT_TRUE(read);
    const nlohmann::json entries = nlohmann::json::parse(read->body)["entries"];
    ASSERT_EQ(entries.size(), 2u) << read->body;
    EXPECT_EQ(entries[0]["name"], "Ada");
    EXPECT_EQ(entries[0]["distance"], 120) << "each player's best, as before";
    EXPECT_EQ(entries[1]["name"], "Ben");
    EXPECT_EQ(entries[1]["distance"], 110);
}

TEST_P(MigrationTest, ADatabaseNewerThanTheServerIsRefused) {
    Run({"CREATE TABLE schema_version (version INTEGER NOT NULL)",
         "INSERT INTO schema_version (version) VALUES (99)"});
    ServerProcess server(storage);
    EXPECT_FALSE(server.started());
    EXPECT_EQ(server.Stop(), 1);
}

INSTANTIATE_TEST_SUITE_P(Storage, MigrationTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

}  // namespace
