// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP side: the routes of /api/v1/, the page, the health check, the submission limits
// and the request log. Every refusal is JSON: {"error": "why"}.
#include <httplib.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/server.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Submissions in the last minute per key or address.
struct RateWindow {
    // Guards seen: the handlers run on a pool of threads and two submissions can arrive together.
    std::mutex lock;
    // Times of the submissions admitted, under the caller's key hash in one window and the address
    // in the other. Refused ones are not stored, so a queue holds no more entries than the limit.
    std::map<std::string, std::deque<Clock::time_point>> seen;
};

// What the handlers share. RunServer owns the one instance and the route lambdas hold references
// to it, so it must outlive the HTTP server. The settings are filled in before the routes are set
// up and are only read afterwards; the rate windows and the log bring their own locks.
struct Service {
    StorageBackEnd storage{};
    ServerSettings settings;
    RateWindow perKey, perAddress;
    std::mutex logLock;
};

// Set by the pre-routing handler and read by LogRequest. One worker thread takes a request through
// both, so a variable per thread needs no lock and requests running side by side do not mix their
// times.
thread_local Clock::time_point requestStart;

// Bytes that are not valid UTF-8 become replacement characters. With the library's default
// handling dump would throw on them, and text sent by the caller, such as the hill's name, is
// echoed in answers.
std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Sets status and body together; the error handler in Route relies on a refusal having a body to
// tell it from a bare error status.
void Reply(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    response.set_content(JsonText(body), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
    Reply(response, status, Json{{"error", why}});
}

// The storage's own message goes to standard error for the operator; the caller gets a general 503
// without its details.
void StorageFailed(httplib::Response& response, const std::string& error) {
    std::fprintf(stderr, "storage: %s\n", error.c_str());
    Refuse(response, 503, "the leaderboard's storage is not available");
}

// True when one more submission fits into the last minute's limit (counting it).
bool Admit(RateWindow& window, const std::string& who, int perMinute) {
    // A limit of zero or less switches the limit off, and nothing is recorded.
    if (perMinute <= 0) return true;
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> hold(window.lock);
    // Creates an empty queue for a new caller. The reference stays valid during the sweep below,
    // because erasing from a map leaves its other nodes in place and this caller's newest time is
    // then now, so its own entry is kept.
    std::deque<Clock::time_point>& times = window.seen[who];
    while (!times.empty() && now - times.front() >= std::chrono::minutes(1)) times.pop_front();
    // A refusal is not recorded, so trying again does not prolong the wait. With a limit of 3 and
    // submissions at 0, 10 and 20 s, one at 30 s is refused; at 60 s the first has expired, two
    // remain and the next is admitted.
    if (times.size() >= static_cast<size_t>(perMinute)) return false;
    times.push_back(now);
    // Forget the callers that have been quiet for a minute, now and then.
    if (window.seen.size() > 10000) {
        // Walks the whole map with the lock held, which is why it waits for more than 10000
        // callers. erase returns the following iterator, so the loop goes on correctly after a
        // removal.
        for (auto it = window.seen.begin(); it != window.seen.end();) {
            it = it->second.empty() || now - it->second.back() >= std::chrono::minutes(1)
                     ? window.seen.erase(it)
                     : std::next(it);
        }
    }
    return true;
}

// Returns an empty string both for a missing or different header and for "Bearer " with nothing
// after it, so callers test one case. The prefix is compared with its case and single space
// exactly as written.
std::string BearerKey(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.compare(0, prefix.size(), prefix) != 0) return "";
    return header.substr(prefix.size());
}

// "0.1", "0.5", "1" or "1.0" as tenths; 0 for anything else.
int SpeedTenths(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Text left over after the number, as in "1x", is refused here, and so are infinity and NaN,
    // which strtod accepts.
    if (text.empty() || end == nullptr || *end != 0 || !std::isfinite(value)) return 0;
    const long tenths = std::lround(value * 10);
    // Rounding alone would let near values through: "0.52" gives 5.2, which rounds to 5, but the
    // difference of 0.2 refuses it. The small tolerance is for decimals that binary cannot hold
    // exactly.
    if (std::fabs(value * 10 - static_cast<double>(tenths)) > 1e-6) return 0;
    return tenths == 1 || tenths == 5 || tenths == 10 ? static_cast<int>(tenths) : 0;
}

// A float as the shortest decimal that reads back to it (76.2, not 76.19999694824219).
Json FloatJson(float value) {
    // Ample for the shortest form of a float, so the result's error code is not looked at.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, hence the string built up to written.ptr. Reading it
    // back as a double gives the double nearest the short decimal, which the JSON writer then
    // prints just as short.
    return std::strtod(std::string(text, written.ptr).c_str(), nullptr);
}

// The pointer carries no length: the caller must pass at least five marks.
Json MarksJson(const float* marks) {
    Json list = Json::array();
    for (int i = 0; i < 5; ++i) list.push_back(FloatJson(marks[i]));
    return list;
}

// place counts from 1 and is given by the caller, as the stored jump does not hold its rank.
Json EntryJson(const StoredJump& jump, size_t place) {
    return Json{{"place", place},
                {"name", jump.name},
                {"distance", jump.distance},
                {"points", FloatJson(jump.points)},
                {"marks", MarksJson(jump.marks)},
                {"date", jump.date},
                {"id", jump.id}};
}

void Join(Service& service, const httplib::Request& request, httplib::Response& response) {
    std::string name, key, problem;
    // From here on name is the cleaned form ReadJoinBody returns, not the text as sent, and that
    // form is stored and quoted in refusals.
    if (!ReadJoinBody(request.body, name, key, problem)) return Refuse(response, 400, problem);
    PlayerRow player;
    std::string error;
    // The storage is given the key's hash, not the key. The switch has no default, so a compiler
    // can warn when a new outcome is left without an answer. A first join gives 201, a repeated
    // one 200 with the same fields.
    switch (JoinPlayer(service.storage, name, HashKey(key), player, error)) {
        case JoinOutcome::Joined:
            return Reply(response, 201, Json{{"name", player.name}, {"id", player.id}});
        case JoinOutcome::Rejoined:
            return Reply(response, 200, Json{{"name", player.name}, {"id", player.id}});
        case JoinOutcome::NameTaken:
            return Refuse(response, 409, "the name " + name + " belongs to another player");
        case JoinOutcome::KeyTaken:
            return Refuse(response, 409, "this key has joined as " + player.name);
        case JoinOutcome::Failed:
            return StorageFailed(response, error);
    }
}

// Behind a proxy every request comes from the proxy; the player's address is the one the
// proxy added last (earlier entries are the client's own word).
std::string CallerAddress(const Service& service, const httplib::Request& request) {
    // Without trustProxy the header is ignored, since a client connecting directly could write
    // anything into it and so choose its own rate window.
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    if (!service.settings.trustProxy || forwarded.empty()) return request.remote_addr;
    const size_t comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    // For "a, b" the part after the last comma is " b", and this leaves "b". If there are only
    // spaces, find_first_not_of returns npos, the whole string goes and the connection's address
    // is used instead.
    last.erase(0, last.find_first_not_of(' '));
    // The cut at 64 characters bounds the size of the rate window's map keys.
    return last.empty() ? request.remote_addr : last.substr(0, 64);
}

// The checks run in a fixed order: address limit, key, player limit, replay, storage. The address
// is counted before the key is looked up, so calls with unknown keys use up the limit too, and a
// replay is verified only for a known player within both limits. A replay that fails verification
// has still been counted.
void Submit(Service& service, const httplib::Request& request, httplib::Response& response) {
    if (!Admit(service.perAddress, CallerAddress(service, request),
               service.settings.submissionsPerAddress)) {
        return Refuse(response, 429,
                      "too many jumps from this address: at most " +
                          std::to_string(service.settings.submissionsPerAddress) + " a minute");
    }
    const std::string key = BearerKey(request);
    if (key.empty()) return Refuse(response, 401, "the request needs Authorization: Bearer KEY");
    const std::string keyHash = HashKey(key);
    PlayerRow player;
    bool found = false;
    std::string error;
    if (!FindPlayerByKey(service.storage, keyHash, player, found, error)) {
        return StorageFailed(response, error);
    }
    if (!found) return Refuse(response, 401, "the key belongs to no player: join first");
    // Counted under the hash, so the key itself is not kept in the map.
    if (!Admit(service.perKey, keyHash, service.settings.submissionsPerKey)) {
        return Refuse(response, 429,
                      "too many jumps from this player: at most " +
                          std::to_string(service.settings.submissionsPerKey) + " a minute");
    }
    VerifiedJump jump;
    std::string problem;
    // The distance, points and marks stored and returned come from this verification of the body;
    // the request has no separate field for claiming a score.
    if (!VerifySubmittedReplay(request.body, jump, problem)) {
        return Refuse(response, 422, problem);
    }
    int64_t id = 0;
    bool duplicate = false;
    // The body goes to the storage along with the verified result. A jump reported as a duplicate
    // is answered with 200 and the flag set, not as an error, so a client can repeat a submission
    // whose answer was lost.
    if (!AddJump(service.storage, player.id, jump, request.body, id, duplicate, error)) {
        return StorageFailed(response, error);
    }
    Reply(response, duplicate ? 200 : 201,
          Json{{"id", id},
               {"distance", jump.distance},
               {"points", FloatJson(jump.points)},
               {"marks", MarksJson(jump.marks)},
               {"duplicate", duplicate}});
}

void Leaderboard(Service& service, const httplib::Request& request, httplib::Response& response) {
    BoardKey key;
    key.hill = request.get_param_value("hill");
    key.speedTenths = SpeedTenths(request.get_param_value("speed"));
    // An absent mode means training; one that is present but empty is refused below.
    key.mode = request.has_param("mode") ? request.get_param_value("mode") : "training";
    if (key.hill.empty()) return Refuse(response, 400, "the leaderboard needs ?hill=NAME");
    if (key.speedTenths == 0) return Refuse(response, 400, "speed must be 0.1, 0.5 or 1");
    if (key.mode != "training" && key.mode != "worldcup") {
        return Refuse(response, 400, "mode must be training or worldcup");
    }
    std::vector<StoredJump> board;
    std::string error;
    if (!ReadBoard(service.storage, key, board, error)) return StorageFailed(response, error);

    PlayerRow asker;
    bool known = false;
    const std::string askerKey = BearerKey(request);
    // The key is optional here. Without one the lookup is skipped, and an unknown key is not
    // refused: known stays false and "you" stays null. Only a storage error ends the request.
    if (!askerKey.empty() &&
        !FindPlayerByKey(service.storage, HashKey(askerKey), asker, known, error)) {
        return StorageFailed(response, error);
    }
    Json entries = Json::array();
    Json you = nullptr;
    // Runs over the whole board, not just its first kBoardSize rows, so that askers ranked below
    // the listed entries still get their own place. Index 0 is place 1.
    for (size_t i = 0; i < board.size(); ++i) {
        if (i < static_cast<size_t>(kBoardSize)) entries.push_back(EntryJson(board[i], i + 1));
        if (known && board[i].playerId == asker.id) you = EntryJson(board[i], i + 1);
    }
    Reply(response, 200,
          Json{{"hill", key.hill},
               {"speed", key.speedTenths / 10.0},
               {"mode", key.mode},
               {"players", board.size()},
               {"entries", entries},
               {"you", you}});
}

void Replay(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::string digits = request.matches[1];
    // The route's pattern admits digits alone but of any number. Eighteen fit into a 64-bit
    // integer whatever they are, so stoll cannot throw; a longer number gets the same answer as an
    // unknown jump.
    if (digits.size() > 18) return Refuse(response, 404, "no such jump");
    std::string text, error;
    bool found = false;
    if (!ReadReplayText(service.storage, std::stoll(digits), text, found, error)) {
        return StorageFailed(response, error);
    }
    if (!found) return Refuse(response, 404, "no such jump");
    response.set_content(text, "text/plain; charset=utf-8");
}

void Page(Service& service, const httplib::Request& request, httplib::Response& response) {
    // Filled in and passed on only when the request names a hill; otherwise LeaderboardPage gets a
    // null pointer.
    BoardKey only;
    const bool filtered = request.has_param("hill");
    if (filtered) {
        only.hill = request.get_param_value("hill");
        only.speedTenths = SpeedTenths(request.get_param_value("speed"));
        only.mode = request.has_param("mode") ? request.get_param_value("mode") : "training";
    }
    std::string error;
    const std::string page = LeaderboardPage(service.storage, filtered ? &only : nullptr, error);
    // The error text is the failure signal here, as the page itself is the return value.
    if (!error.empty()) return StorageFailed(response, error);
    // Lets the browser load nothing and run no script; inline styles are the one exception. A page
    // that gains an image, a script or a style sheet of its own needs this header changed too.
    response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    response.set_content(page, "text/html; charset=utf-8");
}

void Health(Service& service, httplib::Response& response) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    // A real query, so the answer shows that the storage responds and not merely that the process
    // runs. The version read is not examined.
    if (!service.storage.run(service.storage.handle, "SELECT version FROM schema_version", {},
                             &rows, error)) {
        return StorageFailed(response, error);
    }
    Reply(response, 200, Json{{"status", "ok"}, {"storage", service.storage.name}});
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's own structure; plain gmtime may share one between threads, and
    // requests are logged from several.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// One line per request; the path without its query, nothing of the headers (the key).
void LogRequest(Service& service, const httplib::Request& request,
                const httplib::Response& response) {
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - requestStart).count();
    std::string path = request.path;
    for (char& c : path) {
        // The path is already percent-decoded, so a line break in it would split one entry into
        // two. The cast matters where char is signed: bytes of UTF-8 text would be negative and
        // count as below 32.
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    // Held over both the print and the flush. The address printed is the connection's own, so
    // behind a proxy it is the proxy's.
    std::lock_guard<std::mutex> hold(service.logLock);
    std::fprintf(stdout, "%s %s %s %s %d %zuB %.1fms\n", UtcNow().c_str(),
                 request.remote_addr.c_str(), request.method.c_str(), path.c_str(), response.status,
                 response.body.size(), ms);
    std::fflush(stdout);
}

void Route(httplib::Server& http, Service& service) {
    // A larger body is answered with 413. The error handler's message spells the size out, so
    // change the two together.
    http.set_payload_max_length(kMaxBodyBytes);
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Clock::now();
        // Unhandled lets the request go on to its route; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            // The library calls this for any error status, including those set by Refuse. A body
            // already there is the precise reason and is kept; only bare statuses, such as an
            // unknown path, get a general text.
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const std::string why = response.status == 413   ? "the body is larger than 64 KiB"
                                    : response.status == 404 ? "no such page"
                                    : response.status == 405 ? "that method is not allowed here"
                                                             : "the request was not understood";
            Refuse(response, response.status, why);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_logger([&service](const httplib::Request& request, const httplib::Response& response) {
        LogRequest(service, request, response);
    });
    http.Post("/api/v1/players",
              [&service](const httplib::Request& q, httplib::Response& r) { Join(service, q, r); });
    http.Post("/api/v1/jumps", [&service](const httplib::Request& q, httplib::Response& r) {
        Submit(service, q, r);
    });
    http.Get("/api/v1/leaderboard", [&service](const httplib::Request& q, httplib::Response& r) {
        Leaderboard(service, q, r);
    });
    // The captured digits reach Replay as matches[1]; matches[0] is the whole path.
    http.Get(
        R"(/api/v1/jumps/(\d+)/replay)",
        [&service](const httplib::Request& q, httplib::Response& r) { Replay(service, q, r); });
    http.Get("/healthz",
             [&service](const httplib::Request&, httplib::Response& r) { Health(service, r); });
    http.Get("/",
             [&service](const httplib::Request& q, httplib::Response& r) { Page(service, q, r); });
}

// An empty databaseUrl selects SQLite in the data folder, anything else PostgreSQL. On false
// nothing is left open: a storage that opened but could not be migrated is closed here, so the
// caller must not close it again.
bool OpenStorage(const ServerSettings& settings, StorageBackEnd& storage, std::string& error) {
    const bool opened =
        settings.databaseUrl.empty()
            ? OpenSqlite(settings.dataFolder, settings.sqliteDurable, storage, error)
            : OpenPostgres(settings.databaseUrl, storage, error);
    if (!opened) return false;
    if (MigrateSchema(storage, error)) return true;
    storage.close(storage.handle);
    return false;
}

}  // namespace

bool ReadJoinBody(const std::string& text, std::string& name, std::string& key,
                  std::string& problem) {
    // The last argument turns exceptions off, so malformed text gives a discarded value, which is
    // tested next.
    const Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        problem = "the body is not a JSON object";
        return false;
    }
    // contains must come first: indexing a const object with a key it lacks is undefined in this
    // library.
    if (!body.contains("name") || !body["name"].is_string() || !body.contains("key") ||
        !body["key"].is_string()) {
        problem = "the body needs a \"name\" and a \"key\", both strings";
        return false;
    }
    if (!CleanPlayerName(body["name"].get<std::string>(), name, problem)) return false;
    key = body["key"].get<std::string>();
    // An empty problem means the key is acceptable. On a refusal name and key may already have
    // been filled in, so callers must go by the return value.
    problem = KeyProblem(key);
    return problem.empty();
}

int RunServer(const ServerSettings& settings) {
    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started: new threads inherit the mask, and a thread without
    // it could take the signal and end the process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    Service service;
    service.settings = settings;
    std::string error;
    if (!OpenStorage(settings, service.storage, error)) {
        std::fprintf(stderr, "valtrand-server: %s\n", error.c_str());
        return 1;
    }
    httplib::Server http;
    // hardware_concurrency may return 0 when the count is unknown; the minimum of 8 covers that as
    // well.
    const int threads = settings.threads > 0
                            ? settings.threads
                            : std::max(8, static_cast<int>(std::thread::hardware_concurrency()));
    // The server calls this when it starts listening and owns the pool it returns. threads is
    // captured by value.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_tcp_nodelay(true);  // small answers go out at once, not after a delayed ack
    Route(http, service);

    // Both ways of binding end in one number: the port in use or a negative value. With port 0 the
    // system chooses a free one, and the line printed below tells which.
    const int port = settings.port == 0
                         ? http.bind_to_any_port(settings.host)
                         : (http.bind_to_port(settings.host, settings.port) ? settings.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "valtrand-server: cannot listen on %s:%d\n", settings.host.c_str(),
                     settings.port);
        service.storage.close(service.storage.handle);
        return 1;
    }
    std::fprintf(stdout, "listening on %s:%d (%s)\n", settings.host.c_str(), port,
                 service.storage.name);
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // might not see it.
    std::fflush(stdout);
    // Captures the signal set and the server by reference, so it must be joined before this
    // function returns.
    std::thread stopper([&] {
        int signalNumber = 0;
        sigwait(&stopSignals, &signalNumber);
        http.stop();
    });
    // Blocks until the server is stopped.
    const bool served = http.listen_after_bind();
    // A stop from elsewhere than a signal still ends the stopper thread.
    if (stopper.joinable()) {
        // The signal is directed at that one thread, where it is blocked, so sigwait picks it up
        // and SIGTERM's usual effect of ending the process does not occur.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    // Comes last because handlers use the storage until listening has ended.
    service.storage.close(service.storage.handle);
    return served ? 0 : 1;
}
