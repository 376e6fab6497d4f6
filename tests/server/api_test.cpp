// SPDX-License-Identifier: GPL-3.0-or-later
// The server's API against both storage back-ends, through real server processes: joining,
// submitting kept replays of real jumps, the refusals, the board, the limits and the log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/server/made_replays.h"
#include "tests/server/server_process.h"

namespace {

using Json = nlohmann::json;

const char* const kHill = "AUSTRIA K 190";
const std::string kKeyA = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string kKeyB = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

struct Answer {
    int status = 0;
    Json body;
    std::string text;
};

Answer Read(const httplib::Result& result) {
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.text = result->body;
    answer.body = Json::parse(result->body, nullptr, false);
    return answer;
}

// A client of one server process.
struct Api {
    explicit Api(int port) : client("127.0.0.1", port) {
        client.set_connection_timeout(5);
        client.set_read_timeout(30);
    }

    Answer Join(const std::string& name, const std::string& key) {
        return Read(client.Post("/api/v1/players", Json{{"name", name}, {"key", key}}.dump(),
                                "application/json"));
    }
    Answer PostJoinBody(const std::string& body) {
        return Read(client.Post("/api/v1/players", body, "application/json"));
    }
    Answer Submit(const std::string& key, const std::string& replay) {
        httplib::Headers headers;
        if (!key.empty()) headers.emplace("Authorization", "Bearer " + key);
        return Read(client.Post("/api/v1/jumps", headers, replay, "text/plain"));
    }
    Answer Board(const std::string& query, const std::string& key = "") {
        httplib::Headers headers;
        if (!key.empty()) headers.emplace("Authorization", "Bearer " + key);
        return Read(client.Get(("/api/v1/leaderboard?" + query).c_str(), headers));
    }
    Answer Get(const std::string& path) { return Read(client.Get(path.c_str())); }

    httplib::Client client;
};

std::string TrainingBoard() {
    return "hill=AUSTRIA%20K%20190&speed=0.5&mode=training";
}

// The storage a test's servers share: a fresh SQLite folder or a fresh PostgreSQL database.
class ApiTest : public ::testing::TestWithParam<std::string> {
   protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            folder = MakeScratchFolder("valtrand-server");
            storage = {"--data", folder};
            return;
        }
        ScratchPostgres& postgres = SharedPostgres();
        if (!postgres.problem.empty())
            GTEST_SKIP() << "PostgreSQL tests skipped: " << postgres.problem;
        storage = {"--database", postgres.NewDatabase()};
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = storage;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto server = std::make_unique<ServerProcess>(arguments);
        EXPECT_TRUE(server->started()) << "the server did not start: " << server->firstLine;
        return server;
    }

    std::string folder;
    std::vector<std::string> storage;
};

TEST_P(ApiTest, ANameBelongsToTheFirstKeyAndAKeyToOneName) {
    auto server = Start();
    Api api(server->port);
    EXPECT_EQ(api.Join("Łucja Wąs-Größe", kKeyA).status, 201) << "Polish and German letters";
    EXPECT_EQ(api.Join("Łucja Wąs-Größe", kKeyA).status, 200) << "joining again";
    const Answer taken = api.Join("Łucja Wąs-Größe", kKeyB);
    EXPECT_EQ(taken.status, 409);
    EXPECT_NE(taken.body.value("error", "").find("another player"), std::string::npos);
    EXPECT_EQ(api.Join("Someone Else", kKeyA).status, 409) << "a key joins as one name";
    EXPECT_EQ(api.Join("  Bo  ", kKeyB).body.value("name", ""), "Bo") << "blanks trimmed";
}

TEST_P(ApiTest, AJoinThatIsNotRightIsRefusedWithTheReason) {
    auto server = Start();
    Api api(server->port);
    const struct {
        std::string body;
        const char* reason;
    } cases[] = {
        {"not json", "JSON object"},
        {"[1,2]", "JSON object"},
        {R"({"name": "A"})", "\"key\""},
        {R"({"name": 5, "key": ")" + kKeyA + "\"}", "both strings"},
        {R"({"name": "A", "key": "short"})", "32 to 128"},
        {R"({"name": "A", "key": ")" + kKeyA.substr(0, 31) + "\"}", "32 to 128"},
        {R"({"name": "A", "key": ")" + kKeyA + "=\"}", "letters, digits"},
        {R"({"name": "A", "key": ")" + std::string(64, 'a') + "\"}", "too plain"},
        {R"({"name": "A", "key": ")" + std::string(40, 'k') + "1000201\"}", "too plain"},
        {R"({"name": "   ", "key": ")" + kKeyA + "\"}", "empty"},
        {R"({"name": "a\tb", "key": ")" + kKeyA + "\"}", "control"},
        {R"({"name": "abcdefghijklmnopqrstuvwxy", "key": ")" + kKeyA + "\"}", "24"},
        {"{\"name\": \"\xC3\x28\", \"key\": \"" + kKeyA + "\"}", ""},  // bad UTF-8: JSON refuses
    };
    for (const auto& entry : cases) {
        const Answer answer = api.PostJoinBody(entry.body);
        EXPECT_EQ(answer.status, 400) << entry.body;
        ASSERT_TRUE(answer.body.is_object()) << answer.text;
        EXPECT_NE(answer.body.value("error", "").find(entry.reason), std::string::npos)
            << entry.body << " -> " << answer.text;
    }
}

TEST_P(ApiTest, KeptJumpsAreReflownStoredOnceAndRankedBestFirst) {
    const std::vector<MadeJump>& jumps = TrainingJumps();
    ASSERT_GT(jumps[0].distance, jumps[2].distance) << "the winds should part the jumps";
    auto server = Start();
    Api api(server->port);
    ASSERT_EQ(api.Join("Anna", kKeyA).status, 201);
    ASSERT_EQ(api.Join("Bert", kKeyB).status, 201);

    const Answer first = api.Submit(kKeyA, jumps[2].text);
    ASSERT_EQ(first.status, 201) << first.text;
    EXPECT_EQ(first.body["distance"], jumps[2].distance);
    EXPECT_EQ(first.body["points"].get<float>(), jumps[2].points);
    ASSERT_EQ(api.Submit(kKeyA, jumps[1].text).status, 201);
    ASSERT_EQ(api.Submit(kKeyB, jumps[0].text).status, 201) << "the record jump";
    const Answer again = api.Submit(kKeyA, jumps[2].text);
    EXPECT_EQ(again.status, 200) << "the same replay again is stored once";
    EXPECT_EQ(again.body["id"], first.body["id"]);

    const Answer board = api.Board(TrainingBoard(), kKeyA);
    ASSERT_EQ(board.status, 200) << board.text;
    const Json& entries = board.body["entries"];
    ASSERT_EQ(entries.size(), 2u) << "one row per player, their best";
    EXPECT_EQ(entries[0]["name"], "Bert");
    EXPECT_EQ(entries[0]["distance"], jumps[0].distance);
    EXPECT_EQ(entries[1]["name"], "Anna");
    EXPECT_EQ(entries[1]["distance"], jumps[1].distance);
    EXPECT_EQ(entries[1]["marks"].size(), 5u);
    EXPECT_FALSE(entries[1]["date"].get<std::string>().empty());
    EXPECT_EQ(board.body["you"]["place"], 2) << "the asking player's own place";
    EXPECT_TRUE(api.Board(TrainingBoard()).body["you"].is_null());
    EXPECT_TRUE(api.Board("hill=AUSTRIA%20K%20190&speed=1").body["entries"].empty());

    const int64_t id = entries[0]["id"];
    const Answer replay = api.Get("/api/v1/jumps/" + std::to_string(id) + "/replay");
    EXPECT_EQ(replay.status, 200);
    EXPECT_EQ(replay.text, jumps[0].text) << "the download is the kept replay itself";
    EXPECT_EQ(api.Get("/api/v1/jumps/999999/replay").status, 404);
}

TEST_P(ApiTest, AReplayWhoseClaimsTheFlightDoesNotBearOutIsRefused) {
    const std::string good = TrainingJumps()[1].text;
    std::string damaged = good;
    damaged[damaged.find("distance ") + 9] ^= 1;
    const struct {
        std::string body;
        int status;
        const char* reason;
    } cases[] = {
        {EditedReplay(good, 40), 422, "claims"}, {damaged, 422, "checksum"},
        {ReplayOfOtherHill(good), 422, "hill"},  {ReplayAtSpeed(good, 0.7f), 422, "speed"},
        {"hello", 422, "not a replay"},          {std::string(70 * 1024, 'x'), 413, "64 KiB"},
    };
    auto server = Start();
    Api api(server->port);
    ASSERT_EQ(api.Join("Cheater", kKeyA).status, 201);
    for (const auto& entry : cases) {
        const Answer answer = api.Submit(kKeyA, entry.body);
        EXPECT_EQ(answer.status, entry.status) << answer.text;
        EXPECT_NE(answer.body.value("error", "").find(entry.reason), std::string::npos)
            << answer.text;
    }
    EXPECT_EQ(api.Submit("", good).status, 401);
    EXPECT_EQ(api.Submit(kKeyB, good).status, 401) << "a key nobody joined with";
    EXPECT_TRUE(api.Board(TrainingBoard()).body["entries"].empty());
}

TEST_P(ApiTest, SubmissionsAreLimitedPerKeyAndPerAddress) {
    const std::string jump = TrainingJumps()[1].text;
    {
        auto server = Start({"--key-limit", "2", "--address-limit", "0"});
        Api api(server->port);
        ASSERT_EQ(api.Join("Quick", kKeyA).status, 201);
        EXPECT_EQ(api.Submit(kKeyA, jump).status, 201);
        EXPECT_EQ(api.Submit(kKeyA, jump).status, 200);
        const Answer third = api.Submit(kKeyA, jump);
        EXPECT_EQ(third.status, 429);
        EXPECT_NE(third.body.value("error", "").find("at most 2 a minute"), std::string::npos);
    }
    auto server = Start({"--key-limit", "0", "--address-limit", "1", "--trust-proxy", "yes"});
    Api api(server->port);
    ASSERT_EQ(api.Join("Other", kKeyB).status, 201);
    api.client.set_default_headers({{"X-Forwarded-For", "203.0.113.9, 198.51.100.1"}});
    EXPECT_EQ(api.Submit(kKeyB, jump).status, 201);
    const Answer second = api.Submit(kKeyB, jump);
    EXPECT_EQ(second.status, 429);
    EXPECT_NE(second.body.value("error", "").find("this address"), std::string::npos);
    api.client.set_default_headers({{"X-Forwarded-For", "203.0.113.9, 198.51.100.2"}});
    EXPECT_EQ(api.Submit(kKeyB, jump).status, 200) << "another player behind the same proxy";
}

TEST_P(ApiTest, EveryRequestGetsOneLogLineAndErrorsAreJson) {
    auto server = Start();
    Api api(server->port);
    EXPECT_EQ(api.Get("/healthz").status, 200);
    const Answer missing = api.Get("/no/such/page");
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.contains("error"));
    EXPECT_EQ(api.Board("speed=0.5").status, 400);
    EXPECT_EQ(api.Board("hill=X&speed=0.3").status, 400);
    EXPECT_EQ(api.Board("hill=X&speed=0.5&mode=race").status, 400);
    EXPECT_EQ(api.Join("Logged", kKeyA).status, 201);
    server->Stop();
    const std::vector<std::string> lines = server->LogLines();
    ASSERT_EQ(lines.size(), 6u);
    // Written once each answer is out, so two requests in a row may log in either order.
    const auto logged = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(logged("GET /no/such/page 404"), 1);
    EXPECT_EQ(logged("POST /api/v1/players 201"), 1);
    EXPECT_EQ(logged("GET /api/v1/leaderboard 400"), 3);
    for (const std::string& line : lines) EXPECT_EQ(line.find(kKeyA), std::string::npos);
}

TEST_P(ApiTest, TheBoardOutlivesTheServer) {
    const MadeJump& jump = TrainingJumps()[0];
    {
        auto server = Start();
        Api api(server->port);
        ASSERT_EQ(api.Join("Kept", kKeyA).status, 201);
        ASSERT_EQ(api.Submit(kKeyA, jump.text).status, 201);
    }
    auto server = Start();
    Api api(server->port);
    const Answer board = api.Board(TrainingBoard(), kKeyA);
    ASSERT_EQ(board.body["entries"].size(), 1u);
    EXPECT_EQ(board.body["you"]["name"], "Kept");
    EXPECT_EQ(api.Join("Kept", kKeyB).status, 409) << "the name is still taken";
}

INSTANTIATE_TEST_SUITE_P(Storage, ApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

// Two server processes on one PostgreSQL database serve one board.
TEST(TwoServers, OnOnePostgresShowTheSameBoard) {
    ScratchPostgres& postgres = SharedPostgres();
    if (!postgres.problem.empty()) GTEST_SKIP() << "PostgreSQL tests skipped: " << postgres.problem;
    const std::string url = postgres.NewDatabase();
    // Started together: the schema is made once, whichever migrates first.
    ServerProcess one({"--database", url});
    ServerProcess two({"--database", url});
    ASSERT_TRUE(one.started()) << one.firstLine;
    ASSERT_TRUE(two.started()) << two.firstLine;
    Api first(one.port), second(two.port);
    ASSERT_EQ(first.Join("Ola", kKeyA).status, 201);
    EXPECT_EQ(second.Join("Ola", kKeyB).status, 409) << "the name is taken on both";
    ASSERT_EQ(second.Join("Ute", kKeyB).status, 201);
    ASSERT_EQ(second.Submit(kKeyA, TrainingJumps()[2].text).status, 201);
    ASSERT_EQ(first.Submit(kKeyB, TrainingJumps()[0].text).status, 201);
    const Answer a = first.Board(TrainingBoard());
    const Answer b = second.Board(TrainingBoard());
    ASSERT_EQ(a.body["entries"].size(), 2u);
    EXPECT_EQ(a.body["entries"], b.body["entries"]);
}

// The embedded default needs nothing but a folder, and the page and the board agree.
TEST(WorldCupJumps, GoOnABoardOfTheirOwn) {
    const MadeJump cup = MakeJump(true, 0.5f, 0, false);
    const std::string folder = MakeScratchFolder("valtrand-server");
    {
        ServerProcess server({"--data", folder});
        ASSERT_TRUE(server.started());
        Api api(server.port);
        ASSERT_EQ(api.Join("Cup", kKeyA).status, 201);
        const Answer sent = api.Submit(kKeyA, cup.text);
        ASSERT_EQ(sent.status, 201) << sent.text;
        EXPECT_EQ(sent.body["distance"], cup.distance);
        const Answer board = api.Board("hill=AUSTRIA%20K%20190&speed=0.5&mode=worldcup");
        ASSERT_EQ(board.body["entries"].size(), 1u);
        EXPECT_TRUE(api.Board(TrainingBoard()).body["entries"].empty());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
