// SPDX-License-Identifier: GPL-3.0-or-later
// The online settings file, the outbox and the worker thread that talks to the server.
#include "game/online/online.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/settings/atomic_file.h"
#include "game/settings/letters.h"
#include "game/settings/player_file.h"
#include "game/settings/settings.h"
#include "platform/http.h"
#include "platform/random.h"

OnlineSettings onlineSettings;
// Holds what the screens show, without a lock: the worker's functions leave it alone and pass
// Answers, which TakeAnswer copies in on the frame's thread.
OnlineState online;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kRequestSeconds = 20;
constexpr auto kRetryAfter = std::chrono::seconds(15);
constexpr int kHudNoteFrames = 300;
// Counts bytes, not letters, so Clipped can cut through a UTF-8 character.
constexpr size_t kMostTextLength = 200;

// --- The worker ---------------------------------------------------------------------------

struct Task {
    enum class Kind { Join, Board, Replay } kind;
    std::string name;      // Join
    std::string query;     // Board
    int64_t id = 0;        // Replay
    bool asGhost = false;  // Replay: flown beside the player instead of played
};

struct Answer {
    enum class Kind { Joined, JoinRefused, Sent, Refused, Unreachable, Board, Replay, Failed } kind;
    // What it holds depends on the kind: the name for Joined, the distance for Sent, the raw
    // replay for Replay, nothing for Board, and an error text for the others.
    std::string text;
    std::vector<OnlineBoardRow> rows = {};
    int64_t id = 0;        // Replay
    bool asGhost = false;  // Replay
};

// What the frame's thread and the worker thread share. The lock guards tasks, answers, settings
// and the two outbox flags. The worker thread does not touch running, so that needs no lock.
struct Worker {
    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Task> tasks;
    std::vector<Answer> answers;
    bool outboxNudged = true;  // look once at start: a killed game may have left jumps
    bool retryOutbox = false;  // the server was away or busy: look again after a while
    OnlineSettings settings;   // the worker's copy, set under the lock
    // Atomic because it is read without the lock: by the loop, between two files of the outbox,
    // and through the pointer that Request hands to the HTTP call.
    std::atomic<bool> quit{false};
    bool running = false;
};
Worker worker;

void Tell(Answer answer) {
    std::lock_guard<std::mutex> hold(worker.lock);
    worker.answers.push_back(std::move(answer));
}

std::string Clipped(std::string text) {
    if (text.size() > kMostTextLength) text.resize(kMostTextLength);
    return text;
}

// The server's {"error": ...}, or the status when it gave none.
std::string ServerError(const HttpReply& reply) {
    const Json body = Json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return Clipped(body["error"].get<std::string>());
    }
    return "the server answered " + std::to_string(reply.status);
}

HttpReply Request(const char* method, const OnlineSettings& settings, const std::string& path,
                  const std::string& body, const char* type) {
    return PlatformHttpRequest(method, settings.server + path, settings.key, type, body,
                               kRequestSeconds, &worker.quit);
}

void RetryLater() {
    std::lock_guard<std::mutex> hold(worker.lock);
    worker.retryOutbox = true;
}

// True for status 0 (no answer) and for 500 and above; the caller must then give up on this
// request. So 503 reports the server as away and schedules another look at the outbox, while 404
// returns false and is left to the caller. It has to be asked before the status is judged in any
// other way.
bool Unreachable(const HttpReply& reply) {
    if (reply.status != 0 && reply.status < 500) return false;
    RetryLater();
    Tell({Answer::Kind::Unreachable, reply.status == 0
                                         ? Clipped(reply.error)
                                         : "the server answered " + std::to_string(reply.status)});
    return true;
}

void Join(const OnlineSettings& settings, const std::string& name) {
    const Json body = {{"name", name}, {"key", settings.key}};
    // The replace handler swaps invalid UTF-8 for a replacement character. The default handler
    // would throw on a name cut in mid-character, and nothing on the worker thread catches it.
    const HttpReply reply =
        Request("POST", settings, "/api/v1/players",
                body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    if (Unreachable(reply)) return;
    if (reply.status == 200 || reply.status == 201) {
        Tell({Answer::Kind::Joined, name});
    } else {
        Tell({Answer::Kind::JoinRefused, ServerError(reply)});
    }
}

// A missing field, a field that is not a number, or an object that is no object at all gives 0. A
// fraction is cut off: 112.5 becomes 112.
int WholeOf(const Json& object, const char* field) {
    return object.contains(field) && object[field].is_number() ? object[field].get<int>() : 0;
}

// Tolerates any shape of body: without an "entries" array there are no rows, entries that are not
// objects are skipped, and fields that are missing or of the wrong type keep the row's defaults.
std::vector<OnlineBoardRow> BoardRows(const Json& body) {
    std::vector<OnlineBoardRow> rows;
    if (!body.is_object() || !body.contains("entries") || !body["entries"].is_array()) return rows;
    // Rows without an id keep 0, so starting from -1 keeps them from being marked as the player's
    // own when the server sent no "you".
    int64_t mine = -1;
    if (body.contains("you") && body["you"].is_object() && body["you"].contains("id") &&
        body["you"]["id"].is_number()) {
        mine = body["you"]["id"].get<int64_t>();
    }
    for (const Json& entry : body["entries"]) {
        if (!entry.is_object()) continue;
        OnlineBoardRow row;
        row.place = WholeOf(entry, "place");
        row.distance = WholeOf(entry, "distance");
        if (entry.contains("points") && entry["points"].is_number()) {
            row.points = entry["points"].get<float>();
        }
        if (entry.contains("name") && entry["name"].is_string()) {
            row.name = Clipped(entry["name"].get<std::string>());
        }
        if (entry.contains("id") && entry["id"].is_number()) row.id = entry["id"].get<int64_t>();
        row.mine = row.id == mine;
        rows.push_back(row);
    }
    return rows;
}

void Board(const OnlineSettings& settings, const std::string& query) {
    const HttpReply reply = Request("GET", settings, "/api/v1/leaderboard?" + query, "", "");
    if (Unreachable(reply)) return;
    if (reply.status != 200) return Tell({Answer::Kind::Failed, ServerError(reply)});
    Tell({Answer::Kind::Board, "", BoardRows(Json::parse(reply.body, nullptr, false))});
}

void Replay(const OnlineSettings& settings, int64_t id, bool asGhost) {
    const HttpReply reply =
        Request("GET", settings, "/api/v1/jumps/" + std::to_string(id) + "/replay", "", "");
    if (Unreachable(reply)) return;
    if (reply.status != 200) return Tell({Answer::Kind::Failed, ServerError(reply)});
    // The body goes over unparsed; TakeDownloadedReplay parses it on the frame's thread. The id
    // and asGhost travel along because the answer arrives on a later frame, when the request
    // itself is gone.
    Tell({Answer::Kind::Replay, reply.body, {}, id, asGhost});
}

// Sorting by path gives the order of the jumps, because NewOutboxName starts each name with a
// 13-digit count of milliseconds. Files still called .pending are passed over, and a folder that
// does not exist gives an empty list.
std::vector<fs::path> OutboxFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kOutboxFolder, error)) {
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A player's file read whole through the game's one reader (nothing but a regular file).
std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as empty text. Reading stops once 1 MiB has been
    // gathered, so an oversized file cannot fill the memory.
    std::string text;
    FILE* file = OpenPlayerFile(path.string().c_str(), "rb");
    if (file == nullptr) return text;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < (1u << 20)) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

void PutAside(const fs::path& file) {
    std::error_code error;
    fs::create_directories(kRefusedFolder, error);
    fs::rename(file, fs::path(kRefusedFolder) / file.filename(), error);
    // If the move fails the file is deleted instead; left in the outbox, it would be sent and
    // refused again on every later flush.
    if (error) fs::remove(file, error);
}

// Sends the outbox oldest first; stops at the first jump that cannot go now.
void FlushOutbox(const OnlineSettings& settings) {
    // Without a key the files simply wait. This also covers a worker that starts before
    // NudgeOutbox or Give has handed it any settings.
    if (settings.key.empty()) return;
    for (const fs::path& file : OutboxFiles()) {
        if (worker.quit) return;
        const HttpReply reply =
            Request("POST", settings, "/api/v1/jumps", ReadFile(file), "text/plain");
        // Nothing has happened to the file at this point, so it stays first in line. Unreachable
        // has already set retryOutbox, which brings the worker back here after kRetryAfter.
        if (Unreachable(reply)) return;
        if (reply.status == 200 || reply.status == 201) {
            std::error_code ignored;
            fs::remove(file, ignored);
            const Json body = Json::parse(reply.body, nullptr, false);
            // The distance shown is the one in the server's reply, not one read from the file, and
            // 0 if the reply is no JSON object.
            Tell({Answer::Kind::Sent,
                  std::to_string(body.is_object() ? WholeOf(body, "distance") : 0)});
        } else if (reply.status == 429) {
            RetryLater();
            return Tell({Answer::Kind::Refused, ServerError(reply)});  // stays for later
        } else if (reply.status == 401) {
            // Stays until the player joins this server again.
            return Tell({Answer::Kind::Refused, ServerError(reply)});
        } else {
            PutAside(file);
            Tell({Answer::Kind::Refused, ServerError(reply)});
        }
    }
}

// Each pass takes one task or, with no task waiting, looks at the outbox once. The lock is held
// only to copy or change shared fields, not during a request, so the frame's thread does not wait
// on the network when it takes the lock.
void WorkerLoop() {
    while (!worker.quit) {
        Task task{};
        bool haveTask = false;
        OnlineSettings settings;
        {
            std::unique_lock<std::mutex> hold(worker.lock);
            // The result is the predicate's value: false means that kRetryAfter ran out with no
            // task, nudge or quit. Flags set before the wait began count too, because the
            // predicate is tested first.
            const bool woken = worker.wake.wait_for(hold, kRetryAfter, [] {
                return worker.quit || !worker.tasks.empty() || worker.outboxNudged;
            });
            if (worker.quit) return;
            if (!worker.tasks.empty()) {
                task = worker.tasks.front();
                worker.tasks.pop_front();
                haveTask = true;
            }
            // Woken for nothing but the clock: try the outbox again (the server may be back).
            if (!woken && worker.retryOutbox) worker.outboxNudged = true;
            // A private copy, so a request keeps one matching server and key even if the player
            // changes them while it runs.
            settings = worker.settings;
        }
        if (haveTask) {
            switch (task.kind) {
                case Task::Kind::Join:
                    Join(settings, task.name);
                    break;
                case Task::Kind::Board:
                    Board(settings, task.query);
                    break;
                case Task::Kind::Replay:
                    Replay(settings, task.id, task.asGhost);
                    break;
            }
            // outboxNudged is still set if it was before, so a postponed flush happens as soon as
            // the queue is empty.
            continue;  // the outbox after the tasks the player waits for
        }
        bool flush = false;
        {
            std::lock_guard<std::mutex> hold(worker.lock);
            flush = worker.outboxNudged;
            // Both flags are cleared before the flush, not after it. A nudge that arrives while
            // files are being sent, or a RetryLater from the flush itself, then survives for a
            // later pass.
            worker.outboxNudged = false;
            if (flush) worker.retryOutbox = false;
        }
        if (flush) FlushOutbox(settings);
    }
}

void StartWorker() {
    if (worker.running) return;
    worker.running = true;
    // Reset before the thread starts: after an earlier StopOnline it would still be true, and
    // WorkerLoop would return at once.
    worker.quit = false;
    worker.thread = std::thread(WorkerLoop);
    // Registered while the game runs, so at exit it is called before the global worker is
    // destroyed. Destroying a std::thread that has not been joined would terminate the program.
    std::atexit(StopOnline);
}

// Settings and task go in under one lock, so a worker that sees the task also sees the settings it
// was made with. A join depends on this, because its new key was made only a moment before.
void Give(Task task) {
    StartWorker();
    {
        std::lock_guard<std::mutex> hold(worker.lock);
        worker.settings = onlineSettings;
        worker.tasks.push_back(std::move(task));
    }
    worker.wake.notify_one();
}

// Does not start the worker; callers do that first or check that it runs. It also refreshes the
// worker's settings, so a flush uses the current key and server.
void NudgeOutbox() {
    {
        std::lock_guard<std::mutex> hold(worker.lock);
        worker.settings = onlineSettings;
        worker.outboxNudged = true;
    }
    worker.wake.notify_one();
}

// --- Answers on the frame's thread -------------------------------------------------------

void ShowHudNote(const std::string& note) {
    online.hudNote = note;
    // PollOnline counts this down by one per call, and a newer note replaces the old one and
    // starts the count afresh.
    online.hudNoteFrames = kHudNoteFrames;
}

void TakeDownloadedReplay(const Answer& answer) {
    ReplayFile replay;
    std::string error;
    if (!ParseReplay(answer.text.data(), answer.text.size(), replay, error)) {
        online.boardNote = "the jump cannot be played: " + error;
        return;
    }
    if (!answer.asGhost) {
        online.boardNote.clear();
        StartSavedReplay(replay);
        return;
    }
    // This text is also the ghost's identity: FlyGhost does nothing when the source equals the one
    // already prepared. With the id in it, another jump is flown anew and the same one is not
    // computed twice.
    const std::string source = "online jump " + std::to_string(answer.id);
    if (!ChooseGhost(replay, source, error)) {
        online.boardNote = "the jump cannot fly as the ghost: " + error;
        return;
    }
    // The name in the replay is the fallback; if the jump is still on the loaded board, the name
    // in that row is shown instead.
    std::string whose = replay.header.competitorName;
    for (const OnlineBoardRow& row : online.board) {
        if (row.id == answer.id) whose = row.name;
    }
    online.boardNote = "ghost: " + whose + ", " + std::to_string(replay.header.distance) +
                       " m, in the next training jump on " + replay.header.hill;
}

void TakeAnswer(const Answer& answer) {
    switch (answer.kind) {
        case Answer::Kind::Joined:
            online.connected = true;
            online.line = "connected";
            // Jumps that were held back by a 401 get their next chance here, now that the server
            // accepts the key.
            NudgeOutbox();
            break;
        case Answer::Kind::JoinRefused:
            online.connected = false;
            online.line = "refused: " + answer.text;
            break;
        case Answer::Kind::Sent:
            online.connected = true;
            online.line = "connected";
            ShowHudNote("sent " + answer.text + " m");
            break;
        case Answer::Kind::Refused:
            ShowHudNote("refused: " + answer.text);
            break;
        case Answer::Kind::Unreachable:
            online.connected = false;
            online.line = "server not reachable: " + answer.text;
            // Only a board being waited for takes over the message. The text must match the one
            // RequestBoard sets, letter for letter.
            if (online.boardNote == "loading...") online.boardNote = online.line;
            break;
        case Answer::Kind::Board:
            online.connected = true;
            online.line = "connected";
            online.board = answer.rows;
            online.boardNote = answer.rows.empty() ? "no jumps yet" : "";
            break;
        case Answer::Kind::Replay:
            // A download that arrives after the player has left the Competitors screen is dropped,
            // so a replay does not start in the middle of something else.
            if (GameState == OnlineCompetitors) TakeDownloadedReplay(answer);
            break;
        case Answer::Kind::Failed:
            online.boardNote = answer.text;
            break;
    }
}

// A finished live jump of the player's own: on the ground with the marks settled.
bool LiveJumpFinished() {
    if (GameState != TrainingJump && GameState != WorldCupJump) return false;
    if (ReplayRunning() || !LiveJumpIsRecorded() || ComputerJumpsNow()) return false;
    // The ramps must be over because the figures may still change while they run. KeepFinishedJump
    // asks this on every frame, so a jump not yet settled is picked up later.
    return JumpEndedOnGround(jump) && !jump.twoFootRamping && !jump.telemarkRamping &&
           !jump.fallRamping && jump.posZ > currentHill.landingZ[0];
}

std::string NewOutboxName(const char* extension) {
    static int counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    char name[96];
    // The padded time makes names sort in order of making, and the counter tells apart names made
    // in the same millisecond. It runs from 001 and wraps from 999 to 000.
    std::snprintf(name, sizeof name, "%s/%013lld_%03d%s", kOutboxFolder, ms, ++counter % 1000,
                  extension);
    return name;
}

// A finished jump is kept as outbox/NAME.pending, written again whenever its figures change
// (a jumper may leave the snow again), and becomes NAME.replay, which the worker sends, when
// the jump ends with its reset. A .pending file left by a killed game is a jump that ended.
void PromotePending(const std::string& pending) {
    std::error_code ignored;
    fs::path sent = pending;
    // Only the extension changes, so the jump keeps its time and its place in the sending order.
    // The worker does not pick the file up before the rename.
    sent.replace_extension(".replay");
    fs::rename(pending, sent, ignored);
}

void PromoteLeftoverPending() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kOutboxFolder, error)) {
        if (entry.path().extension() == ".pending") PromotePending(entry.path().string());
    }
}

void KeepFinishedJump() {
    // A changed jumpResets means the kept jump is over. This comes before the checks below because
    // the new jump is not finished yet, and they would return before the old file was released.
    if (!online.pendingPath.empty() && online.pendingReset != jumpResets) {
        PromotePending(online.pendingPath);
        online.pendingPath.clear();
        if (worker.running) NudgeOutbox();
    }
    if (!OnlineJoined() || !LiveJumpFinished()) return;
    // The points go in as the bits of the float, so even the smallest change gives a different
    // text: points of 100 add 1120403456.
    const std::string figures = std::to_string(DistanceOf(jump)) + " " +
                                std::to_string(std::bit_cast<uint32_t>(jump.jumpPoints));
    // Competitors opens on the board of the player's last jump.
    online.worldCupBoard = GameState == WorldCupJump;
    if (online.pendingPath.empty()) {
        std::error_code ignored;
        fs::create_directories(kOutboxFolder, ignored);
        online.pendingPath = NewOutboxName(".pending");
        online.pendingReset = jumpResets;
        online.pendingFigures.clear();
    }
    // The jump stays finished for many frames; without this test the file would be written again
    // on each of them.
    if (figures == online.pendingFigures) return;
    std::string text;
    if (!CurrentReplayText(text)) return;
    if (WriteFileAtomically(online.pendingPath.c_str(), text.data(), text.size())) {
        // Noted only after a successful write, so a failed one is tried again on the next frame.
        online.pendingFigures = figures;
    } else {
        ShowHudNote("not sent: the outbox cannot be written");
    }
}

// Two digits per byte, high half first: 0xA7 gives "a7", and 32 bytes give 64 digits.
std::string HexOf(const unsigned char* bytes, size_t count) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

// Keeps a line of the settings file on one line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// A hill's label as a query value: letters and digits as they are, every other byte as %XX.
std::string QueryValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string value;
    // Unsigned because std::isalnum must not be given a negative value, and so that the shift
    // gives an index from 0 to 15. "K-120" becomes "K%2D120", and a space becomes "%20".
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0) {
            value += static_cast<char>(c);
        } else {
            value += '%';
            value += kHex[c >> 4];
            value += kHex[c & 15];
        }
    }
    return value;
}

}  // namespace

std::string FormatOnlineSettings(const OnlineSettings& settings) {
    return "server " + OneLine(settings.server) + "\nname " + OneLine(settings.name) + "\nkey " +
           OneLine(settings.key) + "\n";
}

OnlineSettings ParseOnlineSettings(const std::string& text) {
    OnlineSettings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        // Only the first space separates, so a name may contain spaces itself. A line without a
        // space has an empty value, and if a word is repeated the later accepted line wins.
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        // An empty server line keeps the default address, whereas an empty name or key is taken as
        // it is and means not joined.
        if (word == "server" && !value.empty()) settings.server = Clipped(value);
        if (word == "name" && IsUtf8(value)) settings.name = Clipped(value);
        if (word == "key") settings.key = Clipped(value);
    }
    return settings;
}

void ReadOnlineSettings(const char* path) {
    // A missing file reads as empty text, which leaves the default server and no name or key.
    onlineSettings = ParseOnlineSettings(ReadFile(path));
}

bool WriteOnlineSettings(const char* path) {
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    const std::string text = FormatOnlineSettings(onlineSettings);
    // The key is the player's password on the server: for the player's eyes only.
    return WritePrivateFileAtomically(path, text.data(), text.size());
}

std::string MakeOnlineKey() {
    unsigned char bytes[32] = {};
    // An empty result is the sign of failure, and the caller must check for it before storing the
    // key.
    if (!PlatformRandomBytes(bytes, sizeof bytes)) return "";
    return HexOf(bytes, sizeof bytes);
}

// Says only that the player has chosen to join, not that the server agreed: it is already true
// while the first request is on its way. Whether the server answered is in online.connected.
bool OnlineJoined() {
    return !onlineSettings.name.empty() && !onlineSettings.key.empty();
}

void RequestJoin(const std::string& name) {
    // A new name is a new player: it gets a key of its own.
    if (name != onlineSettings.name || onlineSettings.key.empty()) {
        const std::string key = MakeOnlineKey();
        if (key.empty()) {
            online.line = "not joined: the system gave no random key";
            return;
        }
        onlineSettings.key = key;
    }
    onlineSettings.name = name;
    // Failing to save does not stop the join; the name and key then last only as long as the game
    // runs.
    online.line = WriteOnlineSettings() ? "joining..." : "joining (data/online.zqd not saved)";
    Give({Task::Kind::Join, name, "", 0});
}

void RequestBoard() {
    // Speeds other than exactly 0.1 and 1.0 count as 0.5. The query then carries "0.1", "0.5" or
    // "1".
    const int tenths = speedFactor == 0.1f ? 1 : speedFactor == 1.0f ? 10 : 5;
    online.boardHill = CurrentHillEntry().label;
    const std::string query = "hill=" + QueryValue(online.boardHill) + "&speed=" +
                              std::string(tenths == 10 ? "1" : "0." + std::to_string(tenths)) +
                              "&mode=" + (online.worldCupBoard ? "worldcup" : "training");
    // The old rows go at once, so they are not shown under the new hill or mode while the answer
    // is awaited.
    online.board.clear();
    online.boardScroll = 0;
    online.boardNote = "loading...";
    Give({Task::Kind::Board, "", query, 0});
}

void RequestBoardReplay(int64_t id, bool asGhost) {
    online.boardNote = "downloading the jump...";
    Give({Task::Kind::Replay, "", "", id, asGhost});
}

// Writes straight to a .replay name, with no .pending stage, so the text must be that of a jump
// already over. If the player has not joined, the file waits in the outbox, because FlushOutbox
// returns without a key.
bool QueueJumpForServer(const std::string& replayText) {
    std::error_code ignored;
    fs::create_directories(kOutboxFolder, ignored);
    const std::string name = NewOutboxName(".replay");
    if (!WriteFileAtomically(name.c_str(), replayText.data(), replayText.size())) return false;
    StartWorker();
    NudgeOutbox();
    return true;
}

void PollOnline() {
    if (!online.settingsRead) {
        ReadOnlineSettings();
        // Must come before KeepFinishedJump makes a .pending file in this run, or the jump still
        // in progress would be released as if it had ended.
        PromoteLeftoverPending();
        online.settingsRead = true;
    }
    if (online.hudNoteFrames > 0) online.hudNoteFrames -= 1;
    // Typing belongs to the screen it started on.
    if ((textEntry.field == TextField::Name && GameState != OnlineMode) ||
        (textEntry.field == TextField::Server && GameState != Options)) {
        textEntry = TextEntry{};
    }
    static int framesToCount = 0;
    // Reading the folder on every frame would be wasteful, so the count is renewed on the first
    // frame of this screen and then on every 60th spent there.
    if (GameState == OnlineMode && --framesToCount <= 0) {
        online.pendingJumps = static_cast<int>(OutboxFiles().size());
        framesToCount = 60;
    }
    if (OnlineJoined() && !worker.running) {
        StartWorker();
        NudgeOutbox();
    }
    KeepFinishedJump();
    ForgetChosenGhostOutsideTraining();
    if (!worker.running) return;
    std::vector<Answer> answers;
    {
        std::lock_guard<std::mutex> hold(worker.lock);
        // The swap keeps the lock short, and the answers are handled after it is released.
        // Handling them under it would deadlock: Joined calls NudgeOutbox, which takes the same
        // mutex.
        answers.swap(worker.answers);
    }
    for (const Answer& answer : answers) TakeAnswer(answer);
}

void StopOnline() {
    // Makes a second call harmless, such as the one at exit after the worker was already stopped.
    if (!worker.running) return;
    // Set before the wake and the join: the loop, the flush and the running request all watch this
    // flag, and join waits until the thread has left them.
    worker.quit = true;
    worker.wake.notify_all();
    if (worker.thread.joinable()) worker.thread.join();
    worker.running = false;
}
